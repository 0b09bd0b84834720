/*
 * Runs the player's main window: it loads the menu file, then shows a picture, a placeholder or
 * info text, and handles full size, minimizing and closing. FormCreate fills the settings and
 * entries before it builds the model, whose state decides most later steps. The Show methods only
 * store what is to be seen and invalidate the window; paint() draws from that state. A worker
 * thread searches for linked entries and hands them over through links_, which the window's thread
 * takes only after joining it. The panel and the browser are separate windows and may not exist
 * yet, so they are tested before use.
 */
#include "player-win32/Main.h"

#include "player-win32/Files.h"
#include "player-win32/Resources.h"
#include "player-win32/WinText.h"

#include "core/DiscPath.h"
#include "core/MenuKeys.h"
#include "core/Placement.h"
#include "core/Text.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>

namespace kavilo::win32 {

namespace keys = core::keys;
using core::menu::changeExtension;
using core::menu::folderPart;

namespace {

constexpr wchar_t kClassName[] = L"KaviloMainForm";
constexpr UINT kLinksFound = WM_APP + 2;
// The ids start at 1 because TrackPopupMenu returns 0 when the menu is closed without a choice.
enum MenuId { kExecutePicture = 1, kFullSizePicture };

// The "*.jpg" files of a folder, hidden ones included; the pattern alone would also match through
// short names ("x.jpgx"), so the extension is checked again.
std::vector<std::string> listJpgs(const std::string& folder) {
    // The folder must end with its separator, since the pattern is appended as it is. The names
    // come back without the folder; a folder that is missing or has no match gives an empty list.
    std::vector<std::string> out;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((widePath(folder) + L"*.jpg").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    do {
        const std::string name = narrow(data.cFileName);
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            core::text::equalAscii(core::menu::extensionPart(name), ".jpg"))
            out.push_back(name);
    } while (FindNextFileW(h, &data));
    FindClose(h);
    return out;
}

} // namespace

// ---- TMainForm

TMainForm::TMainForm(const std::string& executable, const std::vector<std::string>& arguments) {
    // The program's task bar button is this window's, or the browser's while it stands in for it.
    create(kClassName, CS_DBLCLKS, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_KAVILO)), WS_EX_TOPMOST,
           WS_POPUP, "Kavilo", px(536), px(387));
    popup_ = CreatePopupMenu();
    AppendMenuW(popup_, MF_STRING, kExecutePicture, wide(core::player::text::ExecutePicture).c_str());
    AppendMenuW(popup_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup_, MF_STRING, kFullSizePicture, wide(core::player::text::ToFullSize).c_str());
    // Comes last, because it needs the window as owner of its messages, as target of the worker's
    // post and for the audio library.
    FormCreate(executable, arguments);
}

TMainForm::~TMainForm() {
    // The window goes before the menu, while this object's onMessage can still answer the messages
    // of its destruction.
    destroy();
    if (popup_)
        DestroyMenu(popup_);
}

void TMainForm::FormCreate(const std::string& executable, const std::vector<std::string>& arguments) {
    namespace text = core::player::text;
    menuPath_ = changeExtension(executable, ".ini");
    // This return and the one for an empty list leave model_ empty and started_ false. dpiChanged
    // tests the first and FormClose the second before they rely on a complete start.
    if (!files::fileExists(menuPath_)) {
        core::player::trace("message", core::player::texts().menuFileMissing);
        showError(hwnd_, core::player::texts().menuFileMissing);
        return;
    }
    // A file that is there but cannot be read (too large, locked) holds no entry the player could show.
    std::string bytes;
    if (files::readFile(menuPath_, files::kIniFileLimit, &bytes))
        ini_ = core::IniFile::fromBytes(bytes);
    RootDir = std::string(folderPart(executable));
    Look = core::player::readAppearance(ini_);
    ExtraPicturePath = Look.pictures.extraPath;
    Entries = core::menu::readVideos(ini_);
    if (Entries.paths.empty()) {
        core::player::trace("message", core::player::texts().noEntries);
        showError(hwnd_, core::player::texts().noEntries);
        return;
    }
    // The model reaches the disc only through these functions. Paths are passed on unchanged, and
    // a file it reads may have at most kInfoFileLimit bytes.
    core::player::Disc disc;
    disc.resolve = [](const std::string& path) { return path; };
    disc.isFile = files::fileExists;
    disc.sizeOf = files::fileSize;
    disc.read = [](const std::string& path, std::string* out) { return files::readFile(path, files::kInfoFileLimit, out); };
    disc.separator = '\\';
    // RootDir and ExtraPicturePath must be filled by now, since they are handed over here; M() is
    // used only from the next line on.
    model_.emplace(RootDir, ExtraPicturePath, Own, std::move(disc));
    M().konfigMode = core::player::konfigModeOf(arguments);
    M().mainPictureMode = Look.panel.mainPicture;
    const auto& o = Look.overlay;
    showText_ = o.show;
    textBack_ = toColorRef(o.backColor);
    textFore_ = toColorRef(o.fontColor);
    textSize_ = o.fontSize;
    textFontName_ = o.fontName;
    textTransparent_ = o.transparent;
    textX_ = o.x;
    textY_ = o.y;
    // With OriginalSize the configured width is not taken over. FitMainWindow, which reads
    // PictureWidth, returns early in that case.
    OriginalSize = Look.pictures.originalSize;
    if (!OriginalSize)
        PictureWidth = Look.pictures.width;
    if (!M().mainPictureMode && Look.panel.loadExtraPicture)
        findLinks();
    // The library is loaded only when there is a file to play, and PlayFile runs only after a
    // successful load.
    const std::string audio = core::menu::audioFile(RootDir, Look.media.autoPlayFile);
    if (!audio.empty() && files::fileExists(audio) &&
        Audio.LoadAudioLibrary(RootDir + keys::AudioLibraryFileName, hwnd_))
        Audio.PlayFile(audio, Look.media.timeOut);
    // Asked after the attempt above, so that the model learns the outcome and not the intention.
    M().audioLoaded = Audio.AudioLoaded();
    started_ = true;
    RECT r;
    GetWindowRect(hwnd_, &r);
    // Centres the window at its starting size on the primary screen. On 1920 × 1080 at 96 DPI, 536
    // × 387 lands at 692, 346.
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(hwnd_, nullptr, (sw - (r.right - r.left)) / 2, (sh - (r.bottom - r.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Starts the search for linked entries on a thread of its own, so that the window need not wait
// for the disc.
void TMainForm::findLinks() {
    // The worker reads the entries while this thread only reads them too: they grow in waitForLinks,
    // after the join.
    linkWorker_ = std::jthread([this](std::stop_token stop) {
        core::menu::Entries links = core::menu::linkEntries(RootDir, ExtraPicturePath, Entries,
                                                            [&](const std::string& folder) {
            // After a stop request each further folder looks empty, so the search runs out without
            // reading more of the disc.
            return stop.stop_requested() ? std::vector<std::string>() : listJpgs(folder);
        });
        if (stop.stop_requested())
            return;
        // Stored before the message is posted. The window's thread reads links_ only after the
        // join, so no lock is needed.
        links_ = std::move(links);
        // Posted and not sent: waitForLinks may be blocking the window's thread in join(), and a
        // sent message would then leave both threads waiting for each other.
        PostMessageW(hwnd_, kLinksFound, 0, 0);
    });
}

// Adds the worker's finds to the entries, waiting for it if it is still searching. Whoever calls
// first does the work; the message that arrives later finds nothing to join and returns.
void TMainForm::waitForLinks() {
    if (!linkWorker_.joinable())
        return;
    linkWorker_.join();
    // The index of the first new entry: with 12 entries and 3 links it is 12, and the new ones are
    // 12 to 14.
    const std::size_t first = Entries.names.size();
    // Names and paths are parallel lists, so both must grow by the same links in the same order
    // before the panel is told.
    Entries.names.insert(Entries.names.end(), std::make_move_iterator(links_.names.begin()),
                         std::make_move_iterator(links_.names.end()));
    Entries.paths.insert(Entries.paths.end(), std::make_move_iterator(links_.paths.begin()),
                         std::make_move_iterator(links_.paths.end()));
    links_ = {};
    if (FormControl)
        FormControl->entriesAdded(first);
}

std::string TMainForm::ResolveEntryPath(const std::string& targetText) {
    return M().resolveEntryPath(targetText);
}

std::string TMainForm::ResolveLinkedEntry(const std::string& fullPath) {
    return M().resolveLinkedEntry(fullPath);
}

// Counts as 0 until the panel exists, so that fitting and centring work without it.
int TMainForm::panelHeight() const {
    return FormControl ? FormControl->height() : 0;
}

void TMainForm::setClientSize(int width, int height) {
    // The window has no frame: its size is its client area.
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes the picture over and drops any placeholder or info text, so that paint() finds just one
// thing to show. An empty picture leaves the window black at its present size.
void TMainForm::ShowPicture(Picture picture) {
    picture_ = std::move(picture);
    placeholder_ = Placeholder::None;
    infoLines_.clear();
    M().face = picture_.empty() ? core::player::Face::Nothing : core::player::Face::Picture;
    // Leaves before the ratio is computed, which divides by the picture's height.
    if (picture_.empty()) {
        InvalidateRect(hwnd_, nullptr, FALSE);
        return;
    }
    // The full size sets the proportions and the layout; width and height describe the pixels held
    // in memory and may differ from it.
    PictureRatio = double(picture_.fullWidth) / picture_.fullHeight;
    // FitMainWindow does nothing with OriginalSize, so the window is sized here and cut to the
    // screen. At 96 DPI on 1920 × 1080, a 3000 × 1000 picture gets a 1920 × 1000 window, in which
    // paint() shrinks it to 1920 × 640.
    if (OriginalSize && !M().fullSize) {
        const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        setClientSize(std::min(px(picture_.fullWidth), sw), std::min(px(picture_.fullHeight), sh));
    }
    FitMainWindow();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TMainForm::ShowNoPicture(bool fromPanel, const std::string& fileName) {
    // dpiChanged passes placeholderName_ itself as fileName; assigning the string to itself leaves
    // it as it is.
    placeholderName_ = fileName;
    picture_ = Picture();
    infoLines_.clear();
    placeholder_ = fromPanel ? Placeholder::NoPicture : Placeholder::CannotLoad;
    M().face = fromPanel ? core::player::Face::NoPicture : core::player::Face::CannotLoad;
    // The placeholder window is 4:3 and no wider than the screen: 640 × 480 at 96 DPI.
    const int w = std::min(GetSystemMetrics(SM_CXSCREEN), px(640));
    if (!M().fullSize)
        setClientSize(w, w / 4 * 3);
    // Matches the placeholder's 4:3 shape, so that a later FitMainWindow does not use the ratio of
    // the picture shown before.
    PictureRatio = 1.3333;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// Sizes the window from the configured width and the picture's ratio, within the height that the
// work area leaves beside the panel.
void TMainForm::FitMainWindow() {
    // In full size the picture fills the screen; the window keeps its size.
    if (OriginalSize || M().fullSize)
        return;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const core::placement::Size fit = core::placement::fitPicture(
        px(PictureWidth), PictureRatio, core::placement::availableHeight(work.bottom - work.top, panelHeight(), dpi()));
    setClientSize(fit.width, fit.height);
}

// Info text is left alone, because ShowPicture and ShowNoPicture would both clear it. The model is
// tested first, since the display can change before FormCreate has built it.
void TMainForm::dpiChanged() {
    // Windows' suggested size only scales the old one: the picture or placeholder is fitted anew.
    if (!model_ || M().fullSize || !infoLines_.empty())
        return;
    // ShowPicture below is given a copy, because it moves its argument into picture_.
    if (placeholder_ != Placeholder::None)
        ShowNoPicture(placeholder_ == Placeholder::NoPicture, placeholderName_);
    else if (!picture_.empty())
        ShowPicture(Picture(picture_));
}

void TMainForm::CenterMainWindow() {
    if (M().fullSize)
        return;
    RECT r, work;
    // The position is worked out from the window's present size, so a new size must be set before
    // this is called.
    GetWindowRect(hwnd_, &r);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const core::placement::Point at = core::placement::centredMainWindow(
        GetSystemMetrics(SM_CXSCREEN), work.bottom - work.top, {r.right - r.left, r.bottom - r.top}, panelHeight(), dpi());
    SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainForm::paint(HDC target) {
    RECT client;
    GetClientRect(hwnd_, &client);
    // The client area can be empty, as in a minimized window; at least 1 × 1 keeps the bitmap and
    // the scale below usable.
    const int w = std::max<LONG>(1, client.right), h = std::max<LONG>(1, client.bottom);
    // Painted off screen first, so that a new picture never flickers through black.
    const Canvas canvas(target, w, h);
    const HDC dc = canvas.dc();
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    // Draws one line from x to the right edge; what does not fit is clipped, not wrapped.
    const auto textAt = [&](int x, int y, int height, const std::string& text) {
        RECT r{x, y, w, y + height};
        const std::wstring a = wide(text);
        DrawTextW(dc, a.c_str(), int(a.size()), &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    };
    // Info text wins over the picture, which stays stored beneath it; the placeholder comes last.
    // With none of them the window stays black.
    if (!infoLines_.empty()) {
        HFONT font = makeFont(core::player::text::InfoFontName, core::player::text::InfoFontPoints, false, false, true);
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, RGB(255, 255, 255));
        TEXTMETRICW tm;
        GetTextMetricsW(dc, &tm);
        // Lines are stacked by the font's real height, which follows the DPI because the font is
        // made anew at each paint.
        const int lineHeight = std::max<LONG>(1, tm.tmHeight);
        for (std::size_t i = 0; i < infoLines_.size(); ++i) {
            const int y = px(5) + int(i) * lineHeight;
            // Lines below the window's edge are skipped, so a long text costs no more than what
            // can be seen.
            if (y > h)
                break;
            textAt(px(10), y, lineHeight, infoLines_[i]);
        }
        SelectObject(dc, old);
        DeleteObject(font);
    } else if (!picture_.empty()) {
        // Proportional, centred in the window.
        const double f = std::min(double(w) / picture_.fullWidth, double(h) / picture_.fullHeight);
        const int dw = std::max(1, int(picture_.fullWidth * f + 0.5)), dh = std::max(1, int(picture_.fullHeight * f + 0.5));
        const BITMAPINFO bi = bitmapInfo(picture_.width, picture_.height);
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, (w - dw) / 2, (h - dh) / 2, dw, dh, 0, 0, picture_.width, picture_.height,
                      picture_.pixels.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
    } else if (placeholder_ != Placeholder::None) {
        HFONT font = makeFont("MS Sans Serif", 22, true);
        HGDIOBJ old = SelectObject(dc, font);
        if (placeholder_ == Placeholder::NoPicture) {
            SetTextColor(dc, RGB(255, 255, 0));
            textAt(px(5), h / 2 - px(38), h, placeholderName_);
            textAt(px(5), h / 2, h, core::player::texts().noPictureAvailable);
        } else {
            SetTextColor(dc, RGB(255, 0, 0));
            textAt(px(5), h / 2 - px(38), h, core::player::texts().cannotLoadPicture);
        }
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // Drawn last, so that the name lies over whatever was painted above, info text and placeholder
    // included.
    if (showText_ && !entryName_.empty()) {
        HFONT font = makeFont(textFontName_, textSize_, true);
        HGDIOBJ old = SelectObject(dc, font);
        const std::wstring a = wide(entryName_);
        SIZE size{};
        // The text is measured first, so that the coloured background covers just the name and not
        // the whole line.
        GetTextExtentPoint32W(dc, a.c_str(), int(a.size()), &size);
        RECT r{px(textX_), px(textY_), px(textX_) + size.cx, px(textY_) + size.cy};
        if (!textTransparent_) {
            HBRUSH b = CreateSolidBrush(textBack_);
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
        SetTextColor(dc, textFore_);
        DrawTextW(dc, a.c_str(), int(a.size()), &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

void TMainForm::ShowInfoText(std::vector<std::string> lines) {
    infoLines_ = std::move(lines);
    // paint() chooses the info text by infoLines_ not being empty. Without this blank line an
    // empty text would show the picture again.
    if (infoLines_.empty())
        infoLines_.push_back(std::string());
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TMainForm::ShowEntryName(const std::string& name) {
    entryName_ = name;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TMainForm::MinimizeAll() {
    // The browser is minimized in place of this window while it is shown, since it then holds the
    // task bar button.
    ShowWindow(browserShown() ? FormListView->handle() : hwnd_, SW_MINIMIZE);
}

// Hides the panel along with the minimized window and remembers whether it was shown. A second
// call must return early: it would find the panel already hidden, and the restore would not bring
// it back.
void TMainForm::buttonWindowMinimized() {
    if (minimized_)
        return;
    minimized_ = true;
    // The panel has no button of its own: minimized alone it would be a strip on the desktop.
    panelWasShown_ = FormControl && IsWindowVisible(FormControl->handle());
    if (panelWasShown_)
        ShowWindow(FormControl->handle(), SW_HIDE);
}

void TMainForm::buttonWindowRestored() {
    // WM_SIZE also comes with every ordinary resize. The exchange lets only the first one after
    // minimizing through and resets the flag in the same step.
    if (!std::exchange(minimized_, false))
        return;
    // Shown without being activated, so that the restored window keeps the keys.
    if (panelWasShown_ && FormControl)
        ShowWindow(FormControl->handle(), SW_SHOWNA);
    if (M().fullSize)
        SetForegroundWindow(hwnd_);
}

// Switches between normal and full size. The normal rectangle is saved on the way in and restored
// on the way out, and the popup menu's text changes to name the opposite step.
void TMainForm::FullSizePictureClick() {
    core::player::Model& m = M();
    if (!m.fullSize) {
        // The list button waits until full size ends, also when nothing is shown that could go full size.
        if (FormControl)
            EnableWindow(FormControl->ButtonList, FALSE);
        if (!m.canEnterFullSize())
            return;
        if (browserShown() && FormControl)
            FormControl->ListBox1Click();
        // Must be read before the window is enlarged, as it is the only record of where to return.
        GetWindowRect(hwnd_, &normal_);
        m.fullSize = true;
        if (FormControl)
            ShowWindow(FormControl->handle(), SW_HIDE);
        SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                     SWP_SHOWWINDOW);
        // The keys that end full size must reach this window.
        SetForegroundWindow(hwnd_);
        SetFocus(hwnd_);
        ModifyMenuW(popup_, kFullSizePicture, MF_BYCOMMAND | MF_STRING, kFullSizePicture,
                    wide(core::player::text::ToNormalSize).c_str());
    } else {
        // Cleared before FitMainWindow and CenterMainWindow, which both do nothing while the model
        // is in full size.
        m.fullSize = false;
        if (FormControl)
            EnableWindow(FormControl->ButtonList, m.listEnabled());
        // Back to the browser, when it is open; else to the picture above the panel.
        SetWindowPos(hwnd_, HWND_TOPMOST, normal_.left, normal_.top, normal_.right - normal_.left,
                     normal_.bottom - normal_.top, (browserShown() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW) | SWP_NOACTIVATE);
        // The saved rectangle may no longer suit: another picture may have been chosen in full
        // size, so the window is fitted and then centred anew.
        FitMainWindow();
        CenterMainWindow();
        if (FormControl) {
            ShowWindow(FormControl->handle(), SW_SHOW);
            SetForegroundWindow(FormControl->handle());
        }
        // Comes after the panel is activated, so that an open browser ends up in front with the
        // focus in its list.
        if (browserShown()) {
            SetForegroundWindow(FormListView->handle());
            SetFocus(FormListView->ListView1);
        }
        ModifyMenuW(popup_, kFullSizePicture, MF_BYCOMMAND | MF_STRING, kFullSizePicture,
                    wide(core::player::text::ToFullSize).c_str());
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TMainForm::ExecutePicture1Click() {
    const std::string picture = M().executePicture();
    // An empty path means there is nothing to open. With no verb given, the shell uses the file
    // type's default action.
    if (!picture.empty())
        ShellExecuteW(nullptr, nullptr, plainPath(picture).c_str(), L"", L"", 5);
}

// Carries out a command by calling the same handlers as the mouse and the menu. Commands for a
// panel or browser that does not exist are dropped.
void TMainForm::run(core::player::Command command) {
    using core::player::Command;
    switch (command) {
    case Command::ToggleFullSize:
        FullSizePictureClick();
        break;
    case Command::Previous:
    case Command::Next:
        if (FormControl)
            FormControl->selectBy(command == Command::Next ? 1 : -1);
        break;
    case Command::CloseBrowser:
        // Sent as WM_CLOSE, so that the browser closes by its own handler, and it has finished
        // when this returns.
        if (browserShown())
            SendMessageW(FormListView->handle(), WM_CLOSE, 0, 0);
        break;
    case Command::StopBuilding:
        if (FormListView)
            FormListView->stopBuilding();
        break;
    case Command::None:
        break;
    }
}

bool TMainForm::browserShown() const {
    return FormListView && IsWindowVisible(FormListView->handle());
}

void TMainForm::showPopupMenu() {
    POINT p;
    GetCursorPos(&p);
    // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND; a cancelled
    // menu returns 0 and matches no case.
    switch (TrackPopupMenu(popup_, TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd_, nullptr)) {
    case kExecutePicture:
        ExecutePicture1Click();
        break;
    case kFullSizePicture:
        FullSizePictureClick();
        break;
    }
}

void TMainForm::FormClose() {
    // Konfig mode: the browser's size inside its frame, when it was opened. The file is read again as
    // it is now: the configurator may have built the root anew meanwhile, and only these two keys are
    // the player's. A file that is gone or unreadable is left alone; a failure to write is ignored.
    if (started_ && M().konfigMode && FormListView) {
        std::string bytes;
        if (files::readFile(menuPath_, files::kIniFileLimit, &bytes)) {
            // The whole file is parsed, changed in two keys and written back, so the values of
            // other sections are those just read and not the ones from the start.
            core::IniFile now = core::IniFile::fromBytes(bytes);
            // The browser still exists here even when it is hidden, so its last size can be read.
            // A width of 900 pixels at 144 DPI is stored as 600.
            const SIZE size = FormListView->clientSize();
            // Kept at 96 DPI, as the file's other sizes, whatever this display's scale.
            now.writeInteger(keys::FormListView::Section, keys::FormListView::Width, unpx(size.cx));
            now.writeInteger(keys::FormListView::Section, keys::FormListView::Height, unpx(size.cy));
            files::writeFileAtomic(menuPath_, now.toBytes());
        }
    }
    // Runs in every mode and also after a start that broke off; without a loaded library it does
    // nothing.
    Audio.StopAudio();
}

LRESULT TMainForm::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kLinksFound:
        // The post is the worker's last act, so the join hardly waits here.
        waitForLinks();
        return 0;
    case WM_LBUTTONUP:
        // In full size a click shows or hides the panel; else it brings the panel up.
        if (FormControl) {
            // Only a shown panel is hidden. Outside full size the click just raises it, without
            // activating it.
            if (M().fullSize && IsWindowVisible(FormControl->handle())) {
                ShowWindow(FormControl->handle(), SW_HIDE);
            } else if (M().fullSize) {
                // In front of the picture and with the keys, which step and end full size from there too.
                ShowWindow(FormControl->handle(), SW_SHOW);
                SetWindowPos(FormControl->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                SetForegroundWindow(FormControl->handle());
            } else
                SetWindowPos(FormControl->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return 0;
    // Arrives only because the window class is registered with CS_DBLCLKS.
    case WM_LBUTTONDBLCLK:
        FullSizePictureClick();
        return 0;
    case WM_RBUTTONDOWN:
        showPopupMenu();
        return 0;
    case WM_CLOSE:
        // The settings are saved and the audio stopped while the browser and this window still
        // exist. WM_CLOSE is not passed on, so the window lasts until the destructor.
        FormClose();
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        // Every size message other than minimizing counts as a restore; buttonWindowRestored
        // ignores those that follow no minimizing.
        if (wParam == SIZE_MINIMIZED)
            buttonWindowMinimized();
        else
            buttonWindowRestored();
        return 0;
    }
    return Form::onMessage(message, wParam, lParam);
}

} // namespace kavilo::win32
