/*
 * Lets the user pick a program path from a list or a file dialog, in a modal window with its own
 * message loop. choose fills the list box and calls exec, which pumps messages until a button
 * handler clears open_; the answer is then read back from Edit1. The list box doubles as the store
 * between calls, so `find` runs only while it is empty. The rest paints the tiled background,
 * colours the controls and converts their text to UTF-8.
 */
#include "player-win32/UnitShell.h"

#include "player-win32/WinText.h"

#include "core/Text.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace kavilo::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KaviloFormShell";
constexpr int kWidth = 305, kHeight = 190;
enum ControlId { IdList = 100, IdEdit, IdSearch, IdOk, IdStandard };
const COLORREF kSilver = RGB(192, 192, 192);

} // namespace

std::string windowText(HWND window) {
    // The extra character holds the terminator, and the returned count leaves it out: "abc" needs
    // a buffer of 4 and is cut back to 3.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return narrow(text);
}

std::string listItem(HWND list, int index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(index), 0);
    // An index outside the list, such as -1 for no selection, gives an empty string.
    if (length == LB_ERR)
        return {};
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(SendMessageW(list, LB_GETTEXT, WPARAM(index), LPARAM(text.data()))));
    return narrow(text);
}

TFormShell::TFormShell(HBITMAP strip) : strip_(strip) {
    create(kClassName, 0, nullptr, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_CLIPCHILDREN,
           "Found Video Tools", px(kWidth), px(kHeight));
    silver_ = CreateSolidBrush(kSilver);
    ListBox1 = addChild(L"LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, {8, 24, 298, 111}, IdList);
    Edit1 = addChild(L"EDIT", "", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, {8, 123, 298, 144}, IdEdit);
    SpeedButton1 = addChild(L"BUTTON", core::player::texts().chooserSearch, BS_OWNERDRAW, {53, 152, 134, 183}, IdSearch);
    Button1 = addChild(L"BUTTON", "OK", BS_OWNERDRAW, {135, 152, 216, 183}, IdOk);
    Button2 = addChild(L"BUTTON", "Standard", BS_OWNERDRAW, {216, 152, 297, 183}, IdStandard);
    for (HWND b : {SpeedButton1, Button1, Button2})
        takeNoFocus(b);
    // Makes the first fonts too, so it has to come after the list and the edit field exist.
    dpiChanged();
    SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - px(kWidth)) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - px(kHeight)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFormShell::dpiChanged() {
    // Both handles are null on the first call from the constructor, so nothing is deleted then.
    for (HFONT f : {font_, buttonFont_})
        if (f)
            DeleteObject(f);
    font_ = makeFont("MS Sans Serif", 8, false);
    buttonFont_ = makeFont("MS Sans Serif", 10, true);
    // The buttons are owner-drawn and get buttonFont_ with each WM_DRAWITEM, so only these two
    // controls need the message.
    for (HWND w : {ListBox1, Edit1})
        SendMessageW(w, WM_SETFONT, WPARAM(font_), TRUE);
}

TFormShell::~TFormShell() {
    // The window goes first, because its controls still use the fonts and the brush. strip_ is not
    // deleted here; the caller's bitmap must last as long as the window paints.
    destroy();
    for (HGDIOBJ o : {HGDIOBJ(font_), HGDIOBJ(buttonFont_), HGDIOBJ(silver_)})
        if (o)
            DeleteObject(o);
}

std::unique_ptr<ChooserView> makeChooser(HBITMAP strip) {
    return std::make_unique<TFormShell>(strip);
}

std::string TFormShell::choose(const std::function<std::string()>& find) {
    HWND list = ListBox1;
    std::vector<std::string> items;
    bool found = true;
    const int count = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (count > 0) {
        // The first scan of the run stays: its list, with paths added by "Suchen", is shown again.
        for (int i = 0; i < count; ++i)
            items.push_back(listItem(list, i));
    } else {
        const std::string text = find ? find() : std::string();
        for (std::size_t start = 0; start < text.size();) {
            // Without a further separator the item runs to the end of the text. "a\r\nb" gives "a"
            // (end 1, next start 3) and then "b"; a separator at the very end adds no empty item.
            const std::size_t end = std::min(text.find("\r\n", start), text.size());
            items.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        found = !text.empty();
    }
    if (!found)
        items = {NothingFound()};
    // The second test covers a later call, where the nothing-found line comes back from the list
    // box as an ordinary item while `found` is true.
    EnableWindow(Button1, found && !(items.size() == 1 && items[0] == NothingFound()));
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        SendMessageW(list, LB_ADDSTRING, 0, LPARAM(wide(item).c_str()));
    // No row starts out selected, so Edit1 keeps its text from the previous call until the user
    // picks something.
    SendMessageW(list, LB_SETCURSEL, WPARAM(-1), 0);
    exec();
    return windowText(Edit1);
}

void TFormShell::exec() {
    // Modal: every other window of the player waits until the chooser closes.
    std::vector<HWND> disabled;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM p) -> BOOL {
            auto* list = reinterpret_cast<std::vector<HWND>*>(p);
            list->push_back(w);
            return TRUE;
        },
        LPARAM(&disabled));
    // Windows that were disabled already are left out, so that the loop after closing does not
    // enable them by mistake.
    std::erase_if(disabled, [this](HWND w) { return w == hwnd_ || !IsWindowEnabled(w); });
    for (HWND w : disabled)
        EnableWindow(w, FALSE);
    open_ = true;
    // Brings Edit1 in line with the selection, if there is one.
    ListBox1Click();
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(ListBox1);
    MSG msg;
    while (open_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Only "OK" and "Standard" close the chooser.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // GetMessageW has taken the quit message out of the queue, so it is posted again for the outer
    // loop to end as well.
    if (msg.message == WM_QUIT)
        PostQuitMessage(int(msg.wParam));
    // The others are enabled before the chooser hides, so that Windows can activate one of them
    // instead of a window of another program.
    for (HWND w : disabled)
        EnableWindow(w, TRUE);
    ShowWindow(hwnd_, SW_HIDE);
}

void TFormShell::ListBox1Click() {
    const int index = int(SendMessageW(ListBox1, LB_GETCURSEL, 0, 0));
    if (index >= 0)
        SetWindowTextW(Edit1, wide(listItem(ListBox1, index)).c_str());
}

void TFormShell::Button1Click() {
    open_ = false;
}

void TFormShell::Button2Click() {
    // The empty field is what choose returns, and that stands for "Standard".
    SetWindowTextW(Edit1, L"");
    open_ = false;
}

void TFormShell::SpeedButton1Click() {
    // Room for a long path: the dialog fails on a name longer than its buffer.
    std::wstring file(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd_;
    // Pairs of label and pattern, each ended by a zero; the literal's own terminator adds the
    // second zero that closes the list.
    ofn.lpstrFilter = L"Anwendungen (*.exe)\0*.exe\0Alle\0*.*\0";
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    const std::wstring title = wide(core::player::texts().chooserDialogTitle);
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&ofn))
        return;
    // c_str() stops at the first zero, which cuts the 32768-character buffer down to the path.
    const std::string chosen = narrow(file.c_str());
    // The nothing-found line is a placeholder and has to go before a real path is added.
    if (SendMessageW(ListBox1, LB_GETCOUNT, 0, 0) > 0 && listItem(ListBox1, 0) == NothingFound())
        SendMessageW(ListBox1, LB_RESETCONTENT, 0, 0);
    const int count = int(SendMessageW(ListBox1, LB_GETCOUNT, 0, 0));
    if (count == 0) {
        SendMessageW(ListBox1, LB_ADDSTRING, 0, LPARAM(wide(chosen).c_str()));
    } else {
        int at = -1;
        // A path already listed, compared without regard to case, is selected again instead of
        // added twice.
        for (int i = 0; i < count && at < 0; ++i)
            if (core::text::equalFolded(listItem(ListBox1, i), chosen))
                at = i;
        if (at < 0)
            at = int(SendMessageW(ListBox1, LB_ADDSTRING, 0, LPARAM(wide(chosen).c_str())));
        SendMessageW(ListBox1, LB_SETCURSEL, WPARAM(at), 0);
    }
    SetWindowTextW(Edit1, wide(chosen).c_str());
    // choose may have disabled "OK" for lack of programs; now there is a path to confirm.
    EnableWindow(Button1, TRUE);
}

void TFormShell::paint(HDC target) {
    const Canvas canvas(target, px(kWidth), px(kHeight));
    const HDC dc = canvas.dc();
    RECT all{0, 0, px(kWidth), px(kHeight)};
    // Plain button-face colour stands in when the strip cannot be tiled.
    if (!tileBitmap(dc, strip_, px(kWidth), px(kHeight)))
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    HGDIOBJ oldFont = SelectObject(dc, font_);
    RECT label = px(RECT{8, 7, 8 + 229, 7 + 13});
    const std::wstring caption = wide(core::player::texts().chooserPrompt);
    DrawTextW(dc, caption.c_str(), int(caption.size()), &label, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, oldFont);
}

LRESULT TFormShell::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:   // the read-only edit field
        SetTextColor(HDC(wParam), RGB(0, 0, 0));
        SetBkColor(HDC(wParam), kSilver);
        // Windows fills the control's background with the returned brush, so it stays owned by the
        // form and must outlive the controls.
        return LRESULT(silver_);
    case WM_DRAWITEM:
        drawSpeedButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), GetSysColorBrush(COLOR_BTNFACE), buttonFont_,
                        RGB(0, 0, 0), true);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IdList:
            if (HIWORD(wParam) == LBN_SELCHANGE)
                ListBox1Click();
            return 0;
        case IdSearch:
            SpeedButton1Click();
            return 0;
        case IdOk:
            Button1Click();
            return 0;
        case IdStandard:
            Button2Click();
            return 0;
        }
        break;
    case WM_CLOSE:
        // Returning here keeps the message from the default handling, which would destroy the
        // window while exec is still looping.
        return 0;   // no close box: "OK" or "Standard"
    }
    return Form::onMessage(message, wParam, lParam);
}

} // namespace kavilo::win32
