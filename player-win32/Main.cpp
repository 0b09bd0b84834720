#include "player-win32/Main.h"

#include "player-win32/Control.h"
#include "player-win32/Files.h"
#include "player-win32/WinText.h"

#include "core/DiscPath.h"
#include "core/MenuKeys.h"
#include "core/Placement.h"
#include "core/Text.h"

#include <algorithm>

namespace kavilo::win32 {

namespace keys = core::keys;
using core::menu::changeExtension;
using core::menu::folderPart;

namespace {

constexpr char kClassName[] = "KaviloMainForm";

// The "*.jpg" files of a folder, hidden ones included; the pattern alone would also match through
// short names ("x.jpgx"), so the extension is checked again.
std::vector<std::string> listJpgs(const std::string& folder) {
    std::vector<std::string> out;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((ansiPath(folder) + "*.jpg").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    do {
        const std::string name = fromAnsi(data.cFileName);
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            core::text::equalAscii(core::menu::extensionPart(name), ".jpg"))
            out.push_back(name);
    } while (FindNextFileA(h, &data));
    FindClose(h);
    return out;
}

std::string modulePath(HMODULE module) {
    char buffer[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(module, buffer, DWORD(sizeof buffer));
    return fromAnsi(std::string_view(buffer, n));
}

} // namespace

void showError(HWND owner, const std::string& utf8Text) {
    MessageBoxA(owner, ansi(utf8Text).c_str(), "Kavilo", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// ---- LoadDLL

bool LoadDLL::LoadAudioLibrary(const std::string& libraryPath, HWND mainWindow) {
    if (module_)
        return true;
    // No message box of the system for a file that is no library for this system.
    const UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    module_ = LoadLibraryA(ansiPath(libraryPath).c_str());
    SetErrorMode(mode);
    if (!module_)
        return false;
    auto init = reinterpret_cast<void(__stdcall*)(std::uintptr_t)>(
        reinterpret_cast<void*>(GetProcAddress(module_, "Init")));
    playFile_ = reinterpret_cast<PlayFileFn>(reinterpret_cast<void*>(GetProcAddress(module_, "PlayFile")));
    closeFile_ = reinterpret_cast<CloseFileFn>(reinterpret_cast<void*>(GetProcAddress(module_, "CloseFile")));
    if (!init || !playFile_ || !closeFile_) {
        FreeLibrary(module_);
        module_ = nullptr;
        return false;
    }
    init(std::uintptr_t(mainWindow));
    return true;
}

void LoadDLL::PlayFile(const std::string& audioFile, int seconds) {
    if (module_)
        playFile_(ansiPath(audioFile).c_str(), seconds);
}

bool LoadDLL::StopAudio() {
    if (!module_)
        return false;
    closeFile_();
    FreeLibrary(module_);
    module_ = nullptr;
    return true;
}

// ---- TMainForm

TMainForm::TMainForm(const std::string& executable, const std::vector<std::string>& arguments) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(1));
    wc.lpszClassName = kClassName;
    RegisterClassExA(&wc);
    hwnd_ = CreateWindowExA(WS_EX_TOPMOST, kClassName, "Kavilo", WS_POPUP, 0, 0, 536, 387, nullptr, nullptr,
                            wc.hInstance, this);
    FormCreate(executable, arguments);
}

TMainForm::~TMainForm() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

void TMainForm::FormCreate(const std::string& executable, const std::vector<std::string>& arguments) {
    menuPath_ = changeExtension(executable, ".ini");
    std::string bytes;
    if (!files::fileExists(menuPath_) || !files::readFile(menuPath_, files::kIniFileLimit, &bytes)) {
        showError(hwnd_, "Datei Kavilo.ini fehlt\rDas Programm wird beendet.");
        return;
    }
    RootDir = std::string(folderPart(executable));
    KonfigMode = arguments.size() > 1 && core::text::equalAscii(arguments[1], "-k");
    ini_ = core::IniFile::fromBytes(bytes);
    ExtraPicturePath = core::menu::extraPicturePath(ini_.readString(keys::PictureOptions::Section,
                                                                    keys::PictureOptions::ExtraPath, ""));
    Entries = core::menu::readVideos(ini_);
    if (Entries.paths.empty()) {
        showError(hwnd_, "Keinen  Datei Eintrag in der Kavilo.ini gefunden.\rDas Program wird beendet.");
        return;
    }
    OriginalSize = ini_.readBool(keys::PictureOptions::Section, keys::PictureOptions::OriginalSize,
                                 keys::PictureOptions::DefaultOriginalSize);
    if (!OriginalSize)
        PictureWidth = ini_.readInteger(keys::PictureOptions::Section, keys::PictureOptions::Width,
                                        keys::PictureOptions::DefaultWidth);
    MainPictureMode = ini_.readBool(keys::FormControl::Section, keys::FormControl::MainPicture,
                                    keys::FormControl::DefaultMainPicture);
    if (!MainPictureMode && ini_.readBool(keys::FormControl::Section, keys::FormControl::LoadExtraPicture,
                                          keys::FormControl::DefaultLoadExtraPicture)) {
        const core::menu::Entries links = core::menu::linkEntries(RootDir, ExtraPicturePath, Entries, listJpgs);
        Entries.names.insert(Entries.names.end(), links.names.begin(), links.names.end());
        Entries.paths.insert(Entries.paths.end(), links.paths.begin(), links.paths.end());
    }
    const std::string autoPlay = ini_.readString(keys::Media::Section, keys::Media::AutoPlayFile, "");
    const std::string audio = core::menu::audioFile(RootDir, autoPlay);
    if (!autoPlay.empty() && files::fileExists(audio) &&
        Audio.LoadAudioLibrary(RootDir + keys::AudioLibraryFileName, hwnd_))
        Audio.PlayFile(audio, ini_.readInteger(keys::Media::Section, keys::Media::TimeOut, keys::Media::DefaultTimeOut));
    started_ = true;
    RECT r;
    GetWindowRect(hwnd_, &r);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(hwnd_, nullptr, (sw - (r.right - r.left)) / 2, (sh - (r.bottom - r.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string TMainForm::ResolveEntryPath(const std::string& targetText) {
    CurrentFile = core::menu::resolveEntryPath(RootDir, targetText);
    return CurrentFile;
}

std::string TMainForm::ResolveLinkedEntry(const std::string& fullPath) {
    const std::size_t i = core::menu::linkedEntryIndex(RootDir, ExtraPicturePath, Entries.paths, fullPath);
    if (i == core::menu::npos)
        return {};
    return ResolveEntryPath(Entries.paths[i]);
}

int TMainForm::panelHeight() const {
    return FormControl ? FormControl->height() : 0;
}

void TMainForm::setClientSize(int width, int height) {
    // The window has no frame: its size is its client area.
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainForm::ShowPicture(Picture picture) {
    picture_ = std::move(picture);
    placeholder_ = Placeholder::None;
    PictureRatio = double(picture_.fullWidth) / picture_.fullHeight;
    if (OriginalSize) {
        const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        setClientSize(std::min(picture_.fullWidth, sw), std::min(picture_.fullHeight, sh));
    }
    FitMainWindow();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TMainForm::ShowNoPicture(bool fromPanel) {
    picture_ = Picture();
    placeholder_ = fromPanel ? Placeholder::NoPicture : Placeholder::CannotLoad;
    const int w = std::min(GetSystemMetrics(SM_CXSCREEN), 640);
    setClientSize(w, w / 4 * 3);
    PictureRatio = 1.3333;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TMainForm::FitMainWindow() {
    if (OriginalSize)
        return;
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const core::placement::Size fit = core::placement::fitPicture(
        PictureWidth, PictureRatio, core::placement::availableHeight(work.bottom - work.top, panelHeight()));
    setClientSize(fit.width, fit.height);
}

void TMainForm::CenterMainWindow() {
    RECT r, work;
    GetWindowRect(hwnd_, &r);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const core::placement::Point at = core::placement::centredMainWindow(
        GetSystemMetrics(SM_CXSCREEN), work.bottom - work.top, {r.right - r.left, r.bottom - r.top}, panelHeight());
    SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainForm::paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd_, &client);
    const int w = client.right, h = client.bottom;
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!picture_.empty()) {
        // Proportional, centred in the window.
        const double f = std::min(double(w) / picture_.fullWidth, double(h) / picture_.fullHeight);
        const int dw = std::max(1, int(picture_.fullWidth * f + 0.5)), dh = std::max(1, int(picture_.fullHeight * f + 0.5));
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = picture_.width;
        bi.bmiHeader.biHeight = -picture_.height;   // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, (w - dw) / 2, (h - dh) / 2, dw, dh, 0, 0, picture_.width, picture_.height,
                      picture_.pixels.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    if (placeholder_ == Placeholder::None)
        return;
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(22, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, 0,
                             "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const auto textAt = [&](int x, int y, const std::string& text) {
        RECT r{x, y, w, h};
        const std::string a = ansi(text);
        DrawTextA(dc, a.c_str(), int(a.size()), &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    };
    if (placeholder_ == Placeholder::NoPicture) {
        SetTextColor(dc, RGB(255, 255, 0));
        textAt(5, h / 2 - 38, std::string(core::menu::fileNamePart(CurrentFile)));
        textAt(5, h / 2, "Kein Bild verfügbar");
    } else {
        SetTextColor(dc, RGB(255, 0, 0));
        textAt(5, h / 2 - 38, "Kann Bild nicht laden");
    }
    SelectObject(dc, old);
    DeleteObject(font);
}

void TMainForm::FormClose() {
    Audio.StopAudio();
}

LRESULT CALLBACK TMainForm::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TMainForm*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(self));
    }
    auto* self = reinterpret_cast<TMainForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    return self ? self->onMessage(message, wParam, lParam) : DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT TMainForm::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        paint(dc);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONUP:
        if (FormControl)
            SetWindowPos(FormControl->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return 0;
    case WM_CLOSE:
        FormClose();
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

std::string programPath() {
    return modulePath(nullptr);
}

} // namespace kavilo::win32
