#pragma once
#include "player-win32/Views.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace kavilo::win32 {

// The control panel: a borderless, always-on-top strip with the entry list, the buttons and the text
// labels on its skin, shaped by its outline. It drives the main window, which sits centred above it.
class TFormControl : public PanelView {
public:
    explicit TFormControl(MainView* mainForm);
    ~TFormControl() override;
    int height() const override;

    // ---- handlers
    void ListBox1Click() override;
    void ButtonPlayClick() override;
    void ButtonInfoClick();
    void ButtonListClick();
    void ButtonExitClick();
    void LabelFullSizeClick(int label);
    void LabelMuteClick();
    void ChangeVideoTool();
    void showFileSizeText(const std::string& text) override;
    void selectBy(int step) override;
    void entriesAdded(std::size_t first) override;
    // The video-tool chooser, created hidden with the panel; and the scan it shows at its first opening.
    std::unique_ptr<ChooserView> FormShell;
    std::unique_ptr<BrowserView> FormListView;   // created at the first press of "List"
    std::function<std::string()> FindVideoTools;

    // The text labels of the button panel, painted on the panel itself.
    enum Label { LabelFullSize, LabelFindTool, LabelMute, LabelMinimize, LabelCount };

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override;
    void FormCreate();
    void makeFonts();
    void deleteFonts();
    void dpiChanged() override;
    void loadEntryPicture(const std::string& picture, bool missingFromPanel, const std::string& missingName);
    std::string pictureOf(const std::string& fullTarget) const;
    int labelAt(POINT p) const;
    // Where a press of the left button starts a drag: the background and its two captions.
    bool dragArea(POINT p) const;
    RECT labelRect(int label) const;

    MainView* MainForm;
    HFONT listFont_ = nullptr, captionFont_ = nullptr, smallFont_ = nullptr, bigButtonFont_ = nullptr,
          buttonFont_ = nullptr, exitFont_ = nullptr;
    bool shaped_ = false;
    HBRUSH listBrush_ = nullptr, panelBrush_ = nullptr;
    HBITMAP skin_ = nullptr;   // tiled across the panel; without one the panel colour
    HBITMAP chooserStrip_ = nullptr;
    COLORREF backgroundColor_ = 0, listColor_ = 0, fontColor_ = 0, listFontColor_ = 0, panelColor_ = 0,
             buttonFontColor_ = 0;
    std::string caption_, fileSize_ = "File Size ";
    bool labelVisible_[LabelCount] = {true, true, false, true};
    int hover_ = -1;
    int pressedLabel_ = -1;
    bool selecting_ = false;
    bool dragging_ = false;
    POINT grab_{};
};

} // namespace kavilo::win32
