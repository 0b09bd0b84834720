/*
 * Runs the player's panel window: a list of entries, four owner-drawn buttons and four text labels
 * that are painted and hit-tested by hand. onMessage() turns input into the click methods, which
 * ask the model of MainForm what to do and then carry out its answer on the windows, the audio or
 * the shell. The selected row of ListBox1 is the current entry, and its index is what the model
 * gets. Positions are written in unscaled units and pass through px() before they reach the
 * system, so drawing and hit tests must use the same numbers.
 */
#include "player-win32/Control.h"

#include "player-win32/Files.h"
#include "player-win32/Picture.h"
#include "player-win32/Resources.h"
#include "player-win32/shellvid.h"
#include "player-win32/WinText.h"

#include "core/DiscPath.h"
#include "core/InfoText.h"
#include "core/MenuKeys.h"
#include "core/Placement.h"
#include "core/Player.h"
#include "core/Text.h"
#include "core/VideoTools.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kavilo::win32 {

namespace keys = core::keys;

namespace {

constexpr wchar_t kClassName[] = L"KaviloFormControl";
constexpr int kWidth = 552, kHeight = 116;
constexpr RECT kPanel1{302, 30, 302 + 235, 30 + 64};   // the button panel
enum ControlId { IdList = 100, IdPlay, IdListButton, IdInfo, IdExit };

// The panel's outline: rounded top corners and bottom-left corner, the right part ending higher with a
// slope down to the full height.
HRGN outlineRegion() {
    // With px() at a scale of 1 the right part ends at y = 108 and the edge falls from (305, 108)
    // to (296, 116). The outline is 548 wide in a window of 552, so the last columns are cut off.
    // The caller owns the returned region until it gives it to a window.
    const int w = px(548), h = px(116), r = px(5), step = px(8);
    std::vector<POINT> p;
    // A quadratic corner from a over the control point c to b.
    const auto corner = [&](POINT a, POINT c, POINT b) {
        // Five points make up each corner. For the first one with r = 5 the middle point, t = 0.5,
        // is (1.25, 1.25) and rounds to (1, 1).
        for (int i = 0; i <= 4; ++i) {
            const double t = i / 4.0, u = 1 - t;
            p.push_back({LONG(std::lround(u * u * a.x + 2 * u * t * c.x + t * t * b.x)),
                         LONG(std::lround(u * u * a.y + 2 * u * t * c.y + t * t * b.y))});
        }
    };
    corner({0, r}, {0, 0}, {r, 0});
    corner({w - r, 0}, {w, 0}, {w, r});
    corner({w, h - step - r}, {w, h - step}, {w - r, h - step});
    p.push_back({px(305), h - step});
    p.push_back({px(296), h});
    corner({r, h}, {0, h}, {0, h - r});
    return CreatePolygonRgn(p.data(), int(p.size()), WINDING);
}

// The pixels are copied as one block of four bytes per element, so their rows must already lie as
// bitmapInfo() describes them. The caller owns the bitmap, which is null if it could not be
// created.
HBITMAP bitmapOf(const Picture& picture) {
    const BITMAPINFO bi = bitmapInfo(picture.width, picture.height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits)
        std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * 4);
    return bitmap;
}

// DT_NOPREFIX keeps an ampersand in a caption or file name as a character instead of underlining
// the next one.
void drawText(HDC dc, const std::string& utf8, RECT r, UINT format) {
    const std::wstring a = wide(utf8);
    DrawTextW(dc, a.c_str(), int(a.size()), &r, format | DT_NOPREFIX | DT_SINGLELINE);
}

namespace text = core::player::text;
// Both tables are indexed by the label number that labelAt() returns and labelVisible_ uses, so
// their order must stay in step with the label constants. The rectangles count from the corner of
// kPanel1, which labelRect() adds.
constexpr const char* kLabelTexts[] = {text::FullSize, text::FindTool, text::Mute, text::Minimize};
constexpr RECT kLabelRects[] = {{25, 1, 75, 14}, {87, 1, 137, 14}, {144, 1, 172, 14}, {180, 1, 230, 14}};

} // namespace

TFormControl::TFormControl(MainView* mainForm) : MainForm(mainForm) {
    // The main window sits above its panel from the panel's first picture on.
    MainForm->FormControl = this;
    // No button of its own on the task bar; it goes there and back with the window that has the button.
    // Not owned by the picture window: Wine leaves a hidden owner on the screen while one of its owned
    // windows is shown.
    create(kClassName, 0, nullptr, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_CLIPCHILDREN, text::PanelCaption, px(kWidth),
           px(kHeight));
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    ListBox1 = addChild(L"LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, {11, 20, 290, 105}, IdList);
    const auto button = [&](const char* caption, int x, int w, int id) {
        return addChild(L"BUTTON", caption, BS_OWNERDRAW, {kPanel1.left + x, kPanel1.top + 16, kPanel1.left + x + w, kPanel1.top + 50}, id);
    };
    ButtonPlay = button(text::Play, 10, 77, IdPlay);
    ButtonList = button(text::List, 93, 39, IdListButton);
    ButtonInfo = button(text::Info, 138, 39, IdInfo);
    ButtonExit = button(text::Exit, 186, 39, IdExit);
    for (HWND b : {ButtonPlay, ButtonList, ButtonInfo, ButtonExit})
        takeNoFocus(b);
    // The list and the buttons must exist by now, because FormCreate() fills ListBox1, sets its
    // font and enables or disables ButtonList. It also makes the first selection.
    FormCreate();
    chooserStrip_ = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_CHOOSER), IMAGE_BITMAP, 0, 0,
                                                    LR_CREATEDIBSECTION));
    FormShell = makeChooser(chooserStrip_);
    FindVideoTools = shellvid::FindVideoTools;
}

// The window goes first, since its painting uses the fonts, brushes and bitmaps released below.
// FormShell was made from chooserStrip_ and therefore goes before that bitmap. The pointers in
// MainForm are cleared only if they still point to this panel's objects.
TFormControl::~TFormControl() {
    destroy();
    FormShell.reset();
    if (MainForm->FormListView == FormListView.get())
        MainForm->FormListView = nullptr;
    FormListView.reset();
    if (MainForm->FormControl == this)
        MainForm->FormControl = nullptr;
    deleteFonts();
    for (HGDIOBJ o : {HGDIOBJ(listBrush_), HGDIOBJ(panelBrush_), HGDIOBJ(skin_), HGDIOBJ(chooserStrip_)})
        if (o)
            DeleteObject(o);
}

// Each handle is set to null as it is deleted, so makeFonts() and the destructor can both call
// this without deleting a font twice.
void TFormControl::deleteFonts() {
    for (HFONT* f : {&listFont_, &captionFont_, &smallFont_, &bigButtonFont_, &buttonFont_, &exitFont_})
        if (*f)
            DeleteObject(std::exchange(*f, nullptr));
}

// Only the list font comes from the menu file. The list box keeps the handle it was given and must
// be told of the new font each time, while the other fonts are picked up by the next paint.
void TFormControl::makeFonts() {
    const core::IniFile& ini = MainForm->menuFile();
    namespace K = keys::FormControl;
    deleteFonts();
    captionFont_ = makeFont("MS Sans Serif", 10, true);
    smallFont_ = makeFont("MS Sans Serif", 8, false);
    bigButtonFont_ = makeFont("MS Sans Serif", 14, true);
    buttonFont_ = makeFont("MS Sans Serif", 10, true);
    exitFont_ = makeFont("MS Sans Serif", 10, true, true);
    listFont_ = makeFont(ini.readString(K::Section, K::ListBoxFontName, K::DefaultListBoxFontName),
                         ini.readInteger(K::Section, K::ListBoxFontSize, K::DefaultListBoxFontSize),
                         ini.readBool(K::Section, K::ListBoxFontBold, K::DefaultListBoxFontBold));
    SendMessageW(ListBox1, WM_SETFONT, WPARAM(listFont_), FALSE);
}

// Fonts and region are measured in device pixels, so both are built again for the new scale.
// SetWindowRgn replaces the old region, which the system frees.
void TFormControl::dpiChanged() {
    makeFonts();
    if (shaped_)
        SetWindowRgn(hwnd_, outlineRegion(), TRUE);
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
    // Background: the skin picture of the root, the built-in strip, or the plain colour.
    backgroundColor_ = toColorRef(readInt(K::Color, K::DefaultColor));
    if (readBool(K::UseSkin, K::DefaultUseSkin)) {
        // The lambda is the file test for the lookup: it gives a path back if the file is there
        // and an empty string if not. An empty result selects the built-in strip.
        const std::string skin = core::menu::skinPicture(
            MainForm->RootDir, [](const std::string& path) { return files::fileExists(path) ? path : std::string(); });
        if (!skin.empty()) {
            const Picture p = loadPictureForDisplay(skin, 4096, 4096);
            if (!p.empty())
                skin_ = bitmapOf(p);
            // An unreadable skin leaves the panel its colour.
        } else {
            skin_ = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_PANEL),
                                                    IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        }
    }
    shaped_ = readBool(K::ShapeForm, K::DefaultShapeForm);
    if (shaped_)
        SetWindowRgn(hwnd_, outlineRegion(), TRUE);   // the system owns the region from here
    fontColor_ = toColorRef(readInt(K::FontColor, K::DefaultFontColor));
    listColor_ = toColorRef(readInt(K::ListBoxColor, K::DefaultListBoxColor));
    listBrush_ = CreateSolidBrush(listColor_);
    listFontColor_ = toColorRef(readInt(K::ListBoxFontColor, K::DefaultListBoxFontColor));
    makeFonts();
    caption_ = ini.readString(K::Section, K::SelectCaption, K::DefaultSelectCaption);
    panelColor_ = toColorRef(readInt(K::ButtonPanelColor, K::DefaultButtonPanelColor));
    panelBrush_ = CreateSolidBrush(panelColor_);
    buttonFontColor_ = toColorRef(readInt(K::ButtonFontColor, K::DefaultButtonFontColor));
    labelVisible_[LabelMute] = MainForm->Audio.AudioLoaded();
    for (const std::string& name : MainForm->Entries.names)
        SendMessageW(ListBox1, LB_ADDSTRING, 0, LPARAM(wide(name).c_str()));
    // Setting the selection by message sends no LBN_SELCHANGE, so ListBox1Click() has to be called
    // by hand, here and in selectBy().
    SendMessageW(ListBox1, LB_SETCURSEL, 0, 0);
    ListBox1Click();
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const core::placement::Point at =
        core::placement::panelPosition(GetSystemMetrics(SM_CXSCREEN), work.bottom - work.top, {px(kWidth), px(kHeight)}, dpi());
    SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    MainForm->CenterMainWindow();
    EnableWindow(ButtonList, MainForm->M().listEnabled());
}

std::string TFormControl::pictureOf(const std::string& fullTarget) const {
    return core::menu::entryPicture(MainForm->RootDir, MainForm->ExtraPicturePath, fullTarget);
}

// The two failures look different: a missing file shows the face and name the caller chose, while
// a file that exists but gives no picture shows the plain form without a name. The screen size is
// passed as the limit for loading.
void TFormControl::loadEntryPicture(const std::string& picture, bool missingFromPanel, const std::string& missingName) {
    if (!files::fileExists(picture)) {
        MainForm->ShowNoPicture(missingFromPanel, missingName);
        return;
    }
    Picture p = loadPictureForDisplay(picture, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (p.empty())
        MainForm->ShowNoPicture(false, std::string());
    else
        MainForm->ShowPicture(std::move(p));
}

void TFormControl::ListBox1Click() {
    const int index = int(SendMessageW(ListBox1, LB_GETCURSEL, 0, 0));
    // Showing a picture or moving the browser can lead back here before the selection is finished.
    // Such a nested call is dropped, and the outer one completes its work.
    if (selecting_)
        return;
    core::player::Model& m = MainForm->M();
    // The model decides whether a picture has to be loaded at all, knowing whether one is already
    // shown. An invalid selection, such as -1 from an empty list, should it be reported so, leaves
    // the windows' contents alone.
    const core::player::Model::Selection s = m.select(index, MainForm->hasPicture());
    if (s.valid) {
        selecting_ = true;
        if (s.loadPicture)
            loadEntryPicture(s.picture, s.whenMissing == core::player::Face::NoPicture, s.missingName);
        MainForm->ShowEntryName(s.caption);
        MainForm->CenterMainWindow();
        // The main window is shown without activation, so the keyboard stays with the list.
        if (!MainForm->browserShown() && !IsWindowVisible(MainForm->handle()))
            ShowWindow(MainForm->handle(), SW_SHOWNOACTIVATE);
        showFileSizeText(s.fileSize);
        // The browser follows a click in the list.
        if (MainForm->browserShown())
            FormListView->showItem(index);
        selecting_ = false;
    }
    // Showing other windows may have changed the stacking, so the panel is put on top again
    // without taking the focus.
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TFormControl::selectBy(int step) {
    const int count = int(SendMessageW(ListBox1, LB_GETCOUNT, 0, 0));
    const int index = int(SendMessageW(ListBox1, LB_GETCURSEL, 0, 0));
    // In a list of five, a step of 1 from index 4 stays at 4. The inner max keeps the upper bound
    // at 0 for an empty list, as std::clamp must not get an upper bound below the lower one.
    SendMessageW(ListBox1, LB_SETCURSEL, std::clamp(index + step, 0, std::max(0, count - 1)), 0);
    ListBox1Click();
}

// Rows and Entries.names share their indexes, so first must be the number of rows already in the
// list. Redrawing is off during the loop to avoid a repaint for each row, and the list is then
// invalidated once.
void TFormControl::entriesAdded(std::size_t first) {
    const auto& names = MainForm->Entries.names;
    SendMessageW(ListBox1, WM_SETREDRAW, FALSE, 0);
    for (std::size_t i = first; i < names.size(); ++i)
        SendMessageW(ListBox1, LB_ADDSTRING, 0, LPARAM(wide(names[i]).c_str()));
    SendMessageW(ListBox1, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(ListBox1, nullptr, TRUE);
}

void TFormControl::showFileSizeText(const std::string& text) {
    fileSize_ = text;
    // This area must cover the rectangle in which paint() draws fileSize_, or parts of the old
    // text would stay.
    const RECT r = px(RECT{305, 6, 430, 22});
    InvalidateRect(hwnd_, &r, TRUE);
}

void TFormControl::ButtonInfoClick() {
    core::player::Model& m = MainForm->M();
    const core::player::Model::InfoAction a = m.info();
    switch (a.kind) {
    case core::player::Model::InfoAction::Nothing:
        return;
    case core::player::Model::InfoAction::Back:
        // The picture is emptied before ListBox1Click(), because that passes hasPicture() to the
        // model, which answers whether to load the entry's picture.
        if (a.clearPicture)
            MainForm->ShowPicture(Picture());
        ListBox1Click();
        return;
    case core::player::Model::InfoAction::Open:
        ShellExecuteW(nullptr, nullptr, plainPath(a.file).c_str(), L"", L"", 5);
        return;
    case core::player::Model::InfoAction::Show:
        break;
    }
    if (a.closeBrowser && MainForm->browserShown())
        ShowWindow(FormListView->handle(), SW_HIDE);
    // The flag is read after the hiding above, so the model gets the new state of the browser.
    m.browserVisible = MainForm->browserShown();
    ShowWindow(MainForm->handle(), SW_SHOWNOACTIVATE);
    MainForm->ShowInfoText(a.lines);
    m.infoShown = true;
}

void TFormControl::ButtonListClick() {
    core::player::Model& m = MainForm->M();
    // The button stays disabled while the browser is built or filled, which can take a while. The
    // model decides at the end whether it may be used again.
    EnableWindow(ButtonList, FALSE);
    // The browser is made on first use and kept; later clicks only hide or show it. The links are
    // waited for before it is built.
    if (!FormListView) {
        if (MainForm->FormMessage)
            MainForm->FormMessage->showCentered(MainForm->handle());
        MainForm->waitForLinks();
        FormListView = makeBrowser(*MainForm, *this);
        MainForm->FormListView = FormListView.get();
        m.browserCreated = true;
    }
    if (IsWindowVisible(FormListView->handle())) {
        ShowWindow(FormListView->handle(), SW_HIDE);
        // The flag is cleared before ListBox1Click(), so the model makes that selection with the
        // browser already marked as hidden.
        m.browserVisible = false;
        ListBox1Click();
    } else {
        // The first showing builds the thumbnails while the notice is up.
        FormListView->FormShow();
    }
    // Visibility is asked for again instead of being assumed from the branch taken, and the main
    // window is shown exactly when the browser is not.
    const bool browser = IsWindowVisible(FormListView->handle());
    m.browserVisible = browser;
    ShowWindow(MainForm->handle(), browser ? SW_HIDE : SW_SHOWNOACTIVATE);
    if (!browser)
        MainForm->CenterMainWindow();
    EnableWindow(ButtonList, m.listEnabled());
    if (MainForm->FormMessage)
        ShowWindow(MainForm->FormMessage->handle(), SW_HIDE);
    m.infoShown = false;
}

// Closing is left to the main window. The panel's own WM_CLOSE comes here too, so both ways out
// take the same path.
void TFormControl::ButtonExitClick() {
    SendMessageW(MainForm->handle(), WM_CLOSE, 0, 0);
}

void TFormControl::ButtonPlayClick() {
    core::player::Model& m = MainForm->M();
    // The audio stops, whatever follows.
    if (MainForm->Audio.StopAudio()) {
        labelVisible_[LabelMute] = false;
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    const int index = int(SendMessageW(ListBox1, LB_GETCURSEL, 0, 0));
    // The model gets this test for a usable tool: the file must exist and have one of four program
    // extensions. The extension is put in upper case first, so "tool.exe" passes as ".EXE".
    const core::player::Model::Launch l = m.play(index, [](const std::string& tool) {
        const std::string ext = core::text::upperAscii(core::menu::extensionPart(tool));
        return files::fileExists(tool) && (ext == ".EXE" || ext == ".COM" || ext == ".BAT" || ext == ".CMD");
    });
    // ShellExecuteW reports success with a value above 32, and this error is 2. ToolMissing
    // therefore reaches launched() with the value of a failed start and needs no message code of
    // its own.
    std::uintptr_t result = ERROR_FILE_NOT_FOUND;
    switch (l.kind) {
    case core::player::Model::Launch::Nothing:
        return;
    case core::player::Model::Launch::ToolMissing:
        break;
    case core::player::Model::Launch::Tool:
        result = std::uintptr_t(ShellExecuteW(nullptr, nullptr, wide(l.file).c_str(), wide(l.parameters).c_str(),
                                              wide(l.folder).c_str(), 5));
        break;
    case core::player::Model::Launch::Association:
        // No owner, no verb, empty texts rather than missing ones.
        result = std::uintptr_t(ShellExecuteW(nullptr, nullptr, wide(l.file).c_str(), L"", L"", 5));
        break;
    }
    if (core::player::Model::launched(result))
        MainForm->MinimizeAll();
    else
        showError(hwnd_, m.launchFailed(l));
}

// Serves the labels for full size and minimizing; the release handler sends the other two
// elsewhere.
void TFormControl::LabelFullSizeClick(int label) {
    if (label == LabelFullSize)
        MainForm->FullSizePictureClick();
    else if (label == LabelMinimize)
        MainForm->MinimizeAll();
}

void TFormControl::ChangeVideoTool() {
    MainForm->M().videoTool = FormShell->choose(FindVideoTools);
}

void TFormControl::LabelMuteClick() {
    MainForm->Audio.StopAudio();
    MainForm->M().audioLoaded = false;
    labelVisible_[LabelMute] = false;
    // The label under the mouse has just gone, so no label may stay marked as hot.
    hover_ = -1;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// The panel corner is added before scaling. The last label, {180, 1, 230, 14}, becomes {482, 31,
// 532, 44} and is then scaled as a whole.
RECT TFormControl::labelRect(int label) const {
    RECT r = kLabelRects[label];
    OffsetRect(&r, kPanel1.left, kPanel1.top);
    return px(r);
}

bool TFormControl::dragArea(POINT p) const {
    // Not the button panel, the icon or the credit; the list is a window of its own.
    const RECT icon = px(RECT{430, 8, 446, 24}), credit = px(RECT{454, 8, 540, 22}), panel = px(kPanel1);
    return !PtInRect(&panel, p) && !PtInRect(&icon, p) && !PtInRect(&credit, p);
}

// Hidden labels are passed over, so they can neither light up nor be clicked. The result -1 means
// no label, as it does in hover_ and pressedLabel_.
int TFormControl::labelAt(POINT p) const {
    for (int i = 0; i < LabelCount; ++i) {
        const RECT r = labelRect(i);
        if (labelVisible_[i] && PtInRect(&r, p))
            return i;
    }
    return -1;
}

void TFormControl::paint(HDC target) {
    const int width = px(kWidth), height = px(kHeight);
    const Canvas canvas(target, width, height);
    const HDC dc = canvas.dc();
    RECT all{0, 0, width, height};
    // The plain colour is filled in only when tileBitmap() returns false. The panel and the labels
    // are drawn over the background afterwards, so this must come first.
    if (!tileBitmap(dc, skin_, width, height)) {
        HBRUSH b = CreateSolidBrush(backgroundColor_);
        FillRect(dc, &all, b);
        DeleteObject(b);
    }
    RECT panel = px(kPanel1);
    FillRect(dc, &panel, panelBrush_);
    DrawEdge(dc, &panel, BDR_SUNKENINNER, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fontColor_);
    HGDIOBJ oldFont = SelectObject(dc, captionFont_);
    drawText(dc, caption_, px(RECT{19, 4, 19 + 263, 4 + 16}), DT_CENTER | DT_TOP);
    SelectObject(dc, smallFont_);
    drawText(dc, fileSize_, px(RECT{305, 8, 430, 22}), DT_LEFT | DT_TOP);
    // LR_SHARED leaves the icon to the system, which is why it is not destroyed after drawing.
    if (HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_KAVILO),
                                                   IMAGE_ICON, px(16), px(16), LR_SHARED)))
        DrawIconEx(dc, px(430), px(8), icon, px(16), px(16), 0, nullptr, DI_NORMAL);
    drawText(dc, text::Credit, px(RECT{454, 8, 540, 22}), DT_LEFT | DT_TOP);
    // The text labels swap the panel colour and the button font colour while the mouse is over them.
    for (int i = 0; i < LabelCount; ++i) {
        if (!labelVisible_[i])
            continue;
        RECT r = labelRect(i);
        const bool hot = i == hover_;
        HBRUSH b = CreateSolidBrush(hot ? buttonFontColor_ : panelColor_);
        FillRect(dc, &r, b);
        DeleteObject(b);
        SetTextColor(dc, hot ? panelColor_ : buttonFontColor_);
        drawText(dc, kLabelTexts[i], r, DT_CENTER | DT_VCENTER);
    }
    // The earlier font goes back into the DC, because a font must not be deleted while it is
    // selected and makeFonts() may replace this one later.
    SelectObject(dc, oldFont);
}

LRESULT TFormControl::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const RECT panelRect = px(kPanel1);
    switch (message) {
    // The list box paints its items opaquely in the background colour of the DC, the rest with the brush.
    case WM_CTLCOLORLISTBOX:
        SetTextColor(HDC(wParam), listFontColor_);
        SetBkColor(HDC(wParam), listColor_);
        // The brush still belongs to the panel: the list uses it after this returns, so it has to
        // live as long as the window.
        return LRESULT(listBrush_);
    case WM_DRAWITEM: {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        drawSpeedButton(*d, panelBrush_, d->CtlID == IdPlay ? bigButtonFont_ : d->CtlID == IdExit ? exitFont_ : buttonFont_,
                        buttonFontColor_, false);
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
        case IdInfo:
            ButtonInfoClick();
            return 0;
        case IdListButton:
            ButtonListClick();
            return 0;
        case IdExit:
            ButtonExitClick();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: {
        // The casts to short keep the sign. With the mouse captured the pointer can be left of or
        // above the window, where a low word of 65531 means -5.
        const POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
        // A label is clicked by a press and a release on it, as a control is.
        pressedLabel_ = labelAt(p);
        // The labels lie inside the button panel, which dragArea() excludes, so a press on a label
        // does not start a drag.
        if (dragArea(p)) {
            dragging_ = true;
            grab_ = p;
            SetCapture(hwnd_);
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        const POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
        // A release that never arrived (the capture lost on the way) ends the drag here.
        if (dragging_ && !(wParam & MK_LBUTTON)) {
            dragging_ = false;
            ReleaseCapture();
        }
        if (dragging_) {
            // grab_ is in client coordinates and the cursor in screen coordinates. The popup has
            // no border, so grab_ is also the distance from the window's corner that SetWindowPos
            // moves.
            POINT cursor = p;
            ClientToScreen(hwnd_, &cursor);
            const core::placement::Point at = core::placement::dragged(
                {cursor.x, cursor.y}, {grab_.x, grab_.y}, {px(kWidth), px(kHeight)},
                {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
            SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        const int hot = labelAt(p);
        if (hot != hover_) {
            hover_ = hot;
            InvalidateRect(hwnd_, &panelRect, FALSE);
            // A leave request is used up by one WM_MOUSELEAVE, so it is made again at each change
            // of the hot label. Without that message a label could stay lit after the mouse has
            // gone.
            TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd_, 0};
            TrackMouseEvent(&t);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        if (hover_ >= 0) {
            hover_ = -1;
            InvalidateRect(hwnd_, &panelRect, FALSE);
        }
        return 0;
    case WM_LBUTTONUP: {
        // The release that ends a drag stops here and does not count as a click.
        if (dragging_) {
            dragging_ = false;
            ReleaseCapture();
            return 0;
        }
        int label = labelAt({short(LOWORD(lParam)), short(HIWORD(lParam))});
        // A press on one label and a release on another gives -1, and nothing is started.
        if (label != pressedLabel_)
            label = -1;
        pressedLabel_ = -1;
        if (label == LabelMute)
            LabelMuteClick();
        else if (label == LabelFindTool)
            ChangeVideoTool();
        else if (label >= 0)
            LabelFullSizeClick(label);
        return 0;
    }
    case WM_RBUTTONUP: {
        // Ctrl and a right click on the small icon open the chooser too.
        const POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
        const RECT icon = px(RECT{430, 8, 446, 24});
        if ((wParam & MK_CONTROL) && PtInRect(&icon, p))
            ChangeVideoTool();
        return 0;
    }
    // Another window may take the capture in the middle of a drag; the panel must then stop
    // following the mouse. ReleaseCapture() above leads here as well, where clearing the flag
    // again does no harm.
    case WM_CAPTURECHANGED:
        dragging_ = false;
        return 0;
    case WM_CLOSE:
        ButtonExitClick();
        return 0;
    case WM_SETFOCUS:
        // The panel's keys are the list's: an activation by a click anywhere on it gives them there.
        SetFocus(ListBox1);
        return 0;
    }
    return Form::onMessage(message, wParam, lParam);
}

} // namespace kavilo::win32
