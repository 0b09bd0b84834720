#pragma once
#include "player-win32/Form.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace kavilo::win32 {

class TMainForm;
class TFormShell;
class TFormListView;

// The control panel: a borderless, always-on-top strip with the entry list, the buttons and the text
// labels on its skin, shaped by its outline. It drives the main window, which sits centred above it.
class TFormControl : public Form {
public:
    explicit TFormControl(TMainForm* mainForm);
    ~TFormControl() override;
    int height() const;

    // ---- handlers
    void ListBox1Click();
    void ButtonPlayClick();
    void ButtonInfoClick();
    void ButtonListClick();
    void ButtonExitClick();
    void LabelFullSizeClick(int label);
    void LabelMuteClick();
    void ChangeVideoTool();
    void showFileSizeText(const std::string& text);
    // The entry before or after the selected one, as the arrow keys choose in full size.
    void selectBy(int step);

    HWND ListBox1 = nullptr;
    HWND ButtonPlay = nullptr, ButtonList = nullptr, ButtonInfo = nullptr, ButtonExit = nullptr;
    // The video-tool chooser, created hidden with the panel; and the scan it shows at its first opening.
    std::unique_ptr<TFormShell> FormShell;
    std::unique_ptr<TFormListView> FormListView;   // created at the first press of "List"
    std::function<std::string()> FindVideoTools;

    // The text labels of the button panel, painted on the panel itself.
    enum Label { LabelFullSize, LabelFindTool, LabelMute, LabelMinimize, LabelCount };

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override;
    void FormCreate();
    void loadEntryPicture(const std::string& picture, bool missingFromPanel, const std::string& missingName);
    std::string pictureOf(const std::string& fullTarget) const;
    int labelAt(POINT p) const;
    // Where a press of the left button starts a drag: the background and its two captions.
    bool dragArea(POINT p) const;
    RECT labelRect(int label) const;

    TMainForm* MainForm;
    HFONT listFont_ = nullptr, captionFont_ = nullptr, smallFont_ = nullptr, bigButtonFont_ = nullptr,
          buttonFont_ = nullptr, exitFont_ = nullptr;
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

// A colour of the files (a Delphi colour: BGR, or a negative system colour) as Windows takes it.
COLORREF toColorRef(int color);
// A font of the forms by name, points and weight.
// A fixed pitch asks for a fixed-pitch font wherever the name is missing.
HFONT makeFont(const std::string& name, int points, bool bold, bool underline = false, bool fixedPitch = false);

} // namespace kavilo::win32
