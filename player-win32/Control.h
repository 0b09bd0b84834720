#pragma once
#include <windows.h>

#include <string>

namespace kavilo::win32 {

class TMainForm;

// The control panel: a borderless, always-on-top strip with the entry list and the buttons, shaped by
// its outline. It drives the main window, which sits centred above it.
class TFormControl {
public:
    explicit TFormControl(TMainForm* mainForm);
    ~TFormControl();
    TFormControl(const TFormControl&) = delete;
    TFormControl& operator=(const TFormControl&) = delete;

    HWND handle() const { return hwnd_; }
    int height() const;

    void ListBox1Click();
    void ButtonPlayClick();
    void ButtonExitClick();
    void showFileSize(const std::string& file);

    HWND ListBox1 = nullptr;
    HWND Label1 = nullptr;
    HWND Label3 = nullptr;
    HWND ButtonPlay = nullptr, ButtonList = nullptr, ButtonInfo = nullptr, ButtonExit = nullptr;

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void FormCreate();
    void loadEntryPicture(const std::string& picture, bool missingFromPanel);
    std::string pictureOf(const std::string& fullTarget) const;

    TMainForm* MainForm;
    HWND hwnd_ = nullptr;
    HWND panel1_ = nullptr;
    HFONT listFont_ = nullptr, labelFont_ = nullptr, bigButtonFont_ = nullptr, buttonFont_ = nullptr;
    HBRUSH background_ = nullptr, listBrush_ = nullptr, panelBrush_ = nullptr;
    COLORREF backgroundColor_ = 0, listColor_ = 0, fontColor_ = 0, listFontColor_ = 0, panelColor_ = 0, buttonFontColor_ = 0;
    bool selecting_ = false;
};

// A colour of the files (a Delphi colour: BGR, or a negative system colour) as Windows takes it.
COLORREF toColorRef(int color);

} // namespace kavilo::win32
