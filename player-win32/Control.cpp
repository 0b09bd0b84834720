#include "player-win32/Control.h"

#include "player-win32/Files.h"
#include "player-win32/Main.h"
#include "player-win32/Picture.h"
#include "player-win32/WinText.h"

#include "core/DiscPath.h"
#include "core/MenuKeys.h"
#include "core/Placement.h"
#include "core/Text.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavilo::win32 {

namespace keys = core::keys;

namespace {

constexpr char kClassName[] = "KaviloFormControl";
constexpr int kWidth = 552, kHeight = 116;
enum ControlId { IdList = 100, IdPlay, IdList2, IdInfo, IdExit };

HFONT makeFont(const std::string& name, int points, bool bold, bool underline = false) {
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, underline, 0, ANSI_CHARSET, 0, 0,
                       DEFAULT_QUALITY, 0, ansi(name).c_str());
}

// The panel's outline: rounded top corners and bottom-left corner, the right part ending higher with a
// slope down to the full height.
HRGN outlineRegion() {
    const int w = 548, h = 116, r = 5, step = 8;
    std::vector<POINT> p;
    // A quadratic corner from a over the control point c to b.
    const auto corner = [&](POINT a, POINT c, POINT b) {
        for (int i = 0; i <= 4; ++i) {
            const double t = i / 4.0, u = 1 - t;
            p.push_back({LONG(std::lround(u * u * a.x + 2 * u * t * c.x + t * t * b.x)),
                         LONG(std::lround(u * u * a.y + 2 * u * t * c.y + t * t * b.y))});
        }
    };
    corner({0, r}, {0, 0}, {r, 0});
    corner({w - r, 0}, {w, 0}, {w, r});
    corner({w, h - step - r}, {w, h - step}, {w - r, h - step});
    p.push_back({305, h - step});
    p.push_back({296, h});
    corner({r, h}, {0, h}, {0, h - r});
    return CreatePolygonRgn(p.data(), int(p.size()), WINDING);
}

} // namespace

COLORREF toColorRef(int color) {
    if (color < 0)
        return GetSysColor(color & 0xff);
    return COLORREF(color & 0xffffff);
}

TFormControl::TFormControl(TMainForm* mainForm) : MainForm(mainForm) {
    MainForm->FormControl = this;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassExA(&wc);
    hwnd_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, "Control", WS_POPUP | WS_CLIPCHILDREN,
                            0, 0, kWidth, kHeight, nullptr, nullptr, wc.hInstance, this);
    const HINSTANCE inst = wc.hInstance;
    const auto child = [&](const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
        return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, hwnd_,
                               reinterpret_cast<HMENU>(INT_PTR(id)), inst, nullptr);
    };
    Label1 = child("STATIC", keys::FormControl::DefaultSelectCaption, SS_CENTER | SS_NOPREFIX, 19, 4, 263, 15, 0);
    Label3 = child("STATIC", "File Size ", SS_LEFT | SS_NOPREFIX, 305, 8, 120, 14, 0);
    ListBox1 = child("LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 11, 20, 279, 85, IdList);
    ButtonPlay = child("BUTTON", "Play", BS_OWNERDRAW, 302 + 10, 30 + 16, 77, 34, IdPlay);
    ButtonList = child("BUTTON", "List", BS_OWNERDRAW, 302 + 93, 30 + 16, 39, 34, IdList2);
    ButtonInfo = child("BUTTON", "Info", BS_OWNERDRAW, 302 + 138, 30 + 16, 39, 34, IdInfo);
    ButtonExit = child("BUTTON", "Exit", BS_OWNERDRAW, 302 + 186, 30 + 16, 39, 34, IdExit);
    labelFont_ = makeFont("MS Sans Serif", 10, true);
    SendMessageA(Label1, WM_SETFONT, WPARAM(labelFont_), FALSE);
    bigButtonFont_ = makeFont("MS Sans Serif", 14, true);
    buttonFont_ = makeFont("MS Sans Serif", 10, true);
    FormCreate();
}

TFormControl::~TFormControl() {
    if (MainForm->FormControl == this)
        MainForm->FormControl = nullptr;
    if (hwnd_)
        DestroyWindow(hwnd_);
    for (HGDIOBJ o : {HGDIOBJ(listFont_), HGDIOBJ(labelFont_), HGDIOBJ(bigButtonFont_), HGDIOBJ(buttonFont_),
                      HGDIOBJ(background_), HGDIOBJ(listBrush_), HGDIOBJ(panelBrush_)})
        if (o)
            DeleteObject(o);
}

int TFormControl::height() const {
    RECT r;
    GetWindowRect(hwnd_, &r);
    return r.bottom - r.top;
}

void TFormControl::FormCreate() {
    const core::IniFile& ini = MainForm->menuFile();
    namespace K = keys::FormControl;
    const auto readInt = [&](const char* key, int def) { return ini.readInteger(K::Section, key, def); };
    const auto readBool = [&](const char* key, bool def) { return ini.readBool(K::Section, key, def); };
    backgroundColor_ = toColorRef(readInt(K::Color, K::DefaultColor));
    background_ = CreateSolidBrush(backgroundColor_);
    if (readBool(K::ShapeForm, K::DefaultShapeForm))
        SetWindowRgn(hwnd_, outlineRegion(), TRUE);   // the system owns the region from here
    fontColor_ = toColorRef(readInt(K::FontColor, K::DefaultFontColor));
    listColor_ = toColorRef(readInt(K::ListBoxColor, K::DefaultListBoxColor));
    listBrush_ = CreateSolidBrush(listColor_);
    listFontColor_ = toColorRef(readInt(K::ListBoxFontColor, K::DefaultListBoxFontColor));
    listFont_ = makeFont(ini.readString(K::Section, K::ListBoxFontName, K::DefaultListBoxFontName),
                         readInt(K::ListBoxFontSize, K::DefaultListBoxFontSize),
                         readBool(K::ListBoxFontBold, K::DefaultListBoxFontBold));
    SendMessageA(ListBox1, WM_SETFONT, WPARAM(listFont_), FALSE);
    SetWindowTextA(Label1, ansi(ini.readString(K::Section, K::SelectCaption, K::DefaultSelectCaption)).c_str());
    panelColor_ = toColorRef(readInt(K::ButtonPanelColor, K::DefaultButtonPanelColor));
    panelBrush_ = CreateSolidBrush(panelColor_);
    buttonFontColor_ = toColorRef(readInt(K::ButtonFontColor, K::DefaultButtonFontColor));
    for (const std::string& name : MainForm->Entries.names)
        SendMessageA(ListBox1, LB_ADDSTRING, 0, LPARAM(ansi(name).c_str()));
    SendMessageA(ListBox1, LB_SETCURSEL, 0, 0);
    ListBox1Click();
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const core::placement::Point at =
        core::placement::panelPosition(GetSystemMetrics(SM_CXSCREEN), work.bottom - work.top, {kWidth, kHeight});
    SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    MainForm->CenterMainWindow();
    EnableWindow(ButtonList, !MainForm->MainPictureMode);
}

std::string TFormControl::pictureOf(const std::string& fullTarget) const {
    return core::menu::entryPicture(MainForm->RootDir, MainForm->ExtraPicturePath, fullTarget);
}

void TFormControl::loadEntryPicture(const std::string& picture, bool missingFromPanel) {
    if (!files::fileExists(picture)) {
        MainForm->ShowNoPicture(missingFromPanel);
        return;
    }
    Picture p = loadPictureForDisplay(picture, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (p.empty())
        MainForm->ShowNoPicture(false);
    else
        MainForm->ShowPicture(std::move(p));
}

void TFormControl::ListBox1Click() {
    const int index = int(SendMessageA(ListBox1, LB_GETCURSEL, 0, 0));
    if (selecting_)
        return;
    if (index >= 0 && std::size_t(index) < MainForm->Entries.paths.size()) {
        selecting_ = true;
        const std::string target = MainForm->ResolveEntryPath(MainForm->Entries.paths[index]);
        if (!MainForm->MainPictureMode) {
            loadEntryPicture(pictureOf(target), false);
        } else if (!MainForm->hasPicture()) {
            const std::string first = pictureOf(MainForm->ResolveEntryPath(MainForm->Entries.paths[0]));
            MainForm->CurrentFile = target;
            loadEntryPicture(first, true);
        }
        if (!IsWindowVisible(MainForm->handle()))
            ShowWindow(MainForm->handle(), SW_SHOWNOACTIVATE);
        MainForm->CenterMainWindow();
        MainForm->ResolveLinkedEntry(MainForm->CurrentFile);
        showFileSize(MainForm->CurrentFile);
        selecting_ = false;
    }
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TFormControl::showFileSize(const std::string& file) {
    const std::int64_t size = std::max<std::int64_t>(0, files::fileSize(file));
    const std::string text = "File Size " + std::to_string(size / 1024 / 1024) + " MB";
    SetWindowTextA(Label3, text.c_str());
}

void TFormControl::ButtonExitClick() {
    SendMessageA(MainForm->handle(), WM_CLOSE, 0, 0);
}

void TFormControl::ButtonPlayClick() {
    // The audio stops, whatever follows.
    MainForm->Audio.StopAudio();
    const int index = int(SendMessageA(ListBox1, LB_GETCURSEL, 0, 0));
    if (index < 0 || std::size_t(index) >= MainForm->Entries.paths.size())
        return;
    std::string target = MainForm->ResolveEntryPath(MainForm->Entries.paths[index]);
    const std::string linked = MainForm->ResolveLinkedEntry(target);
    if (!linked.empty())
        target = linked;
    MainForm->CurrentFile = target;
    // The file's association decides: no owner, no verb, empty texts rather than missing ones.
    const auto result = std::uintptr_t(ShellExecuteA(nullptr, nullptr, ansiPath(target).c_str(), "", "", 5));
    if (result >= 32) {
        ShowWindow(MainForm->handle(), SW_MINIMIZE);
        ShowWindow(hwnd_, SW_MINIMIZE);
        return;
    }
    const std::string shortName = core::menu::shortPath(target);
    if (files::fileExists(target))
        showError(hwnd_, "Datei " + shortName + " ist eine " +
                             core::text::upperAscii(core::menu::extensionPart(target)) + " Datei.\r" +
                             "Es muß eine Anwendung mit diesem Dateityp assoziiert sein,\r" +
                             "damit die Datei ausgeführt werden kann.");
    else
        showError(hwnd_, "Datei " + shortName + " nicht gefunden");
}

LRESULT CALLBACK TFormControl::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TFormControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(self));
    }
    auto* self = reinterpret_cast<TFormControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    return self ? self->onMessage(message, wParam, lParam) : DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT TFormControl::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(hwnd_, &r);
        FillRect(HDC(wParam), &r, background_ ? background_ : HBRUSH(COLOR_BTNFACE + 1));
        RECT panel{302, 30, 302 + 235, 30 + 64};
        FillRect(HDC(wParam), &panel, panelBrush_ ? panelBrush_ : HBRUSH(COLOR_BTNFACE + 1));
        DrawEdge(HDC(wParam), &panel, BDR_SUNKENINNER, BF_RECT);
        return 1;
    }
    // The list box paints its items opaquely in the background colour of the DC, the rest with the brush.
    case WM_CTLCOLORSTATIC:
        SetTextColor(HDC(wParam), fontColor_);
        SetBkColor(HDC(wParam), backgroundColor_);
        return LRESULT(background_);
    case WM_CTLCOLORLISTBOX:
        SetTextColor(HDC(wParam), listFontColor_);
        SetBkColor(HDC(wParam), listColor_);
        return LRESULT(listBrush_);
    case WM_DRAWITEM: {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        FillRect(d->hDC, &d->rcItem, panelBrush_);
        char text[16];
        GetWindowTextA(d->hwndItem, text, sizeof text);
        const bool underline = d->CtlID == IdExit;
        HFONT font = d->CtlID == IdPlay ? bigButtonFont_ : buttonFont_;
        HFONT made = underline ? makeFont("MS Sans Serif", 10, true, true) : nullptr;
        HGDIOBJ old = SelectObject(d->hDC, made ? made : font);
        SetBkMode(d->hDC, TRANSPARENT);
        SetTextColor(d->hDC, (d->itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : buttonFontColor_);
        RECT r = d->rcItem;
        if (d->itemState & ODS_SELECTED) {
            DrawEdge(d->hDC, &r, BDR_SUNKENOUTER, BF_RECT);
            OffsetRect(&r, 1, 1);
        }
        DrawTextA(d->hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(d->hDC, old);
        if (made)
            DeleteObject(made);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IdList:
            if (HIWORD(wParam) == LBN_SELCHANGE)
                ListBox1Click();
            else if (HIWORD(wParam) == LBN_DBLCLK)
                ButtonPlayClick();
            return 0;
        case IdPlay:
            ButtonPlayClick();
            return 0;
        case IdExit:
            ButtonExitClick();
            return 0;
        }
        break;
    case WM_CLOSE:
        ButtonExitClick();
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

} // namespace kavilo::win32
