#pragma once
#include "player-win32/Views.h"

namespace kavilo::win32 {

// The notice "Search and Load" shown over the main window while the thumbnails are built.
class TFormMessage : public NoticeView {
public:
    TFormMessage();
    ~TFormMessage() override;
    void showCentered(HWND over) override;
    // The notice blinks from yellow to green while the thumbnails are made.
    void setFontColor(COLORREF color) override;

private:
    void paint(HDC dc) override;
    HFONT font_;
    COLORREF color_ = RGB(255, 255, 0);
};

} // namespace kavilo::win32
