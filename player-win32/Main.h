#pragma once
#include "player-win32/Views.h"

#include "core/IniFile.h"
#include "core/MenuRules.h"
#include "core/Player.h"

#include <optional>

#include <windows.h>

#include <memory>
#include <thread>
#include <string>
#include <vector>

namespace kavilo::win32 {

// The player's main window: borderless, always on top, one picture. Creating it reads the menu file,
// builds the entry lists with the link entries and starts the audio.
class TMainForm : public MainView {
public:
    TMainForm(const std::string& executable, const std::vector<std::string>& arguments);
    ~TMainForm() override;

    bool started() const { return started_; }

    int PictureWidth = 0;
    double PictureRatio = 1.0;
    bool OriginalSize = false;      // the window takes the picture's own size
    const core::IniFile& menuFile() const override { return ini_; }
    // The player's state with its decisions, from a successful start on.
    core::player::Model& M() override { return *model_; }
    const core::player::Model& M() const { return *model_; }

    std::string ResolveEntryPath(const std::string& targetText);
    std::string ResolveLinkedEntry(const std::string& fullPath);

    // ---- the picture
    void ShowPicture(Picture picture) override;
    void ShowNoPicture(bool fromPanel, const std::string& fileName) override;
    void ShowNoPicture(bool fromPanel) { ShowNoPicture(fromPanel, std::string()); }
    void ShowInfoText(std::vector<std::string> lines) override;
    void ShowEntryName(const std::string& name) override;
    void FitMainWindow();
    void CenterMainWindow() override;
    bool hasPicture() const override { return !picture_.empty(); }
    // Carries out a command of the keyboard map.
    void run(core::player::Command command);
    const Picture& picture() const { return picture_; }

    // ---- handlers
    void FullSizePictureClick() override;
    void ExecutePicture1Click();
    bool isFullSize() const { return model_ && model_->fullSize; }
    void MinimizeAll() override;
    void buttonWindowMinimized() override;
    void buttonWindowRestored() override;

    bool browserShown() const override;
    void showPopupMenu() override;
    void waitForLinks() override;

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override;
    void dpiChanged() override;
    void FormCreate(const std::string& executable, const std::vector<std::string>& arguments);
    void FormClose();
    void setClientSize(int width, int height);
    // The link entries are looked for beside the start; they join the list when found.
    void findLinks();
    int panelHeight() const;

    core::IniFile ini_;
    std::optional<core::player::Model> model_;
    std::string menuPath_;
    bool started_ = false;
    bool minimized_ = false;
    bool panelWasShown_ = false;   // when the program went to the task bar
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
    // Made by linkWorker_, taken on this thread once it has ended; the worker ends before the entries go.
    core::menu::Entries links_;
    std::jthread linkWorker_;
};

} // namespace kavilo::win32
