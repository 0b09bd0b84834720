#pragma once
#include "player-win32/Form.h"
#include "player-win32/Picture.h"

#include "core/IniFile.h"
#include "core/MenuRules.h"
#include "core/Player.h"

#include <optional>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace kavilo::win32 {

class TFormControl;
class TFormListView;
class TFormMessage;

// The program's own path, as Windows names it.
std::string programPath();

// Shows a message box of the player; "\r" breaks lines.
void showError(HWND owner, const std::string& utf8Text);

// The binding of the audio library "Sonvek.dll" in the disc root, owned by the main window.
class LoadDLL {
public:
    ~LoadDLL() { StopAudio(); }
    // Loads the library, looks up Init, PlayFile and CloseFile and calls Init with the window. False,
    // with nothing loaded, when the file is missing, no library for this system or lacks an export.
    bool LoadAudioLibrary(const std::string& libraryPath, HWND mainWindow);
    void PlayFile(const std::string& audioFile, int seconds);
    // CloseFile, then the library is released. True when it was loaded.
    bool StopAudio();
    bool AudioLoaded() const { return module_ != nullptr; }

private:
    using PlayFileFn = void(__stdcall*)(const char* path, int seconds);
    using CloseFileFn = void(__stdcall*)();
    HMODULE module_ = nullptr;
    PlayFileFn playFile_ = nullptr;
    CloseFileFn closeFile_ = nullptr;
};

// The player's main window: borderless, always on top, one picture. Creating it reads the menu file,
// builds the entry lists with the link entries and starts the audio.
class TMainForm : public Form {
public:
    TMainForm(const std::string& executable, const std::vector<std::string>& arguments);
    ~TMainForm() override;

    bool started() const { return started_; }

    std::string RootDir;            // the disc root, ending with "/"
    std::string ExtraPicturePath;
    core::player::OwnEntries Own;
    core::menu::Entries& Entries = Own.entries;
    int PictureWidth = 0;
    double PictureRatio = 1.0;
    bool OriginalSize = false;      // the window takes the picture's own size
    const core::IniFile& menuFile() const { return ini_; }
    // The menu's appearance and the player's state with its decisions, from a successful start on.
    core::player::Appearance Look;
    core::player::Model& M() { return *model_; }
    const core::player::Model& M() const { return *model_; }
    LoadDLL Audio;

    std::string ResolveEntryPath(const std::string& targetText);
    std::string ResolveLinkedEntry(const std::string& fullPath);

    // ---- the picture
    // An entry's picture (an empty one clears it), the window fitted to it.
    void ShowPicture(Picture picture);
    // The placeholder: red "Kann Bild nicht laden" unless `fromPanel`, then the yellow file name and
    // "Kein Bild verfügbar".
    void ShowNoPicture(bool fromPanel, const std::string& fileName = std::string());
    // The lines of an info text painted over the picture, in the window's size.
    void ShowInfoText(std::vector<std::string> lines);
    // The entry-name overlay, when the menu file asks for it.
    void ShowEntryName(const std::string& name);
    void FitMainWindow();
    void CenterMainWindow();
    bool hasPicture() const { return !picture_.empty(); }
    // Carries out a command of the keyboard map.
    void run(core::player::Command command);
    const Picture& picture() const { return picture_; }

    // ---- handlers
    void FullSizePictureClick();
    void ExecutePicture1Click();
    bool isFullSize() const { return model_ && model_->fullSize; }
    // Both windows to the task bar, as the program minimizes.
    void MinimizeAll();

    // The other forms: the panel sets itself, the start sets the notice, the panel the browser.
    TFormControl* FormControl = nullptr;
    TFormMessage* FormMessage = nullptr;
    TFormListView* FormListView = nullptr;
    bool browserShown() const;
    void showPopupMenu();

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override;
    void FormCreate(const std::string& executable, const std::vector<std::string>& arguments);
    void FormClose();
    void setClientSize(int width, int height);
    int panelHeight() const;

    core::IniFile ini_;
    std::optional<core::player::Model> model_;
    std::string menuPath_;
    bool started_ = false;
    Picture picture_;
    enum class Placeholder { None, CannotLoad, NoPicture } placeholder_ = Placeholder::None;
    std::string placeholderName_;
    std::vector<std::string> infoLines_;   // shown instead of the picture while not empty
    RECT normal_{};                         // the window before full size
    // The entry-name overlay.
    bool showText_ = false, textTransparent_ = false;
    std::string entryName_, textFontName_;
    int textSize_ = 12, textX_ = 0, textY_ = 0;
    COLORREF textBack_ = 0, textFore_ = 0;
    HMENU popup_ = nullptr;
};

} // namespace kavilo::win32
