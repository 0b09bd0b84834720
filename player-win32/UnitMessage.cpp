/*
 * Paints a small topmost notice in a borderless window by hand, with no child controls.
 * showCentered places and shows it, and setFontColor repaints it in another colour; both end in
 * UpdateWindow, so the result appears without waiting for the message loop.
 */
#include "player-win32/UnitMessage.h"


namespace kavilo::win32 {

namespace {
constexpr int kWidth = 205, kHeight = 51;
}

TFormMessage::TFormMessage() : font_(makeFont("MS Sans Serif", 14, true)) {
    create(L"KaviloFormMessage", 0, nullptr, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, "Kavilo", px(kWidth), px(kHeight));
}

TFormMessage::~TFormMessage() {
    destroy();
    DeleteObject(font_);
}

void TFormMessage::showCentered(HWND over) {
    RECT m;
    GetWindowRect(over, &m);
    // With px(kWidth) at 205 and `over` spanning 100 to 905, the left edge is 100 + (805 - 205) /
    // 2 = 400.
    SetWindowPos(hwnd_, HWND_TOPMOST, m.left + (m.right - m.left - px(kWidth)) / 2, m.top + (m.bottom - m.top - px(kHeight)) / 2,
                 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateWindow(hwnd_);
}

void TFormMessage::setFontColor(COLORREF color) {
    if (color == color_)
        return;
    color_ = color;
    // No erase is needed, since paint fills the whole rectangle first.
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void TFormMessage::paint(HDC target) {
    const Canvas canvas(target, px(kWidth), px(kHeight));
    const HDC dc = canvas.dc();
    RECT r{0, 0, px(kWidth), px(kHeight)};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    InflateRect(&r, -4, -4);
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color_);
    DrawTextW(dc, L"Search and Load", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

} // namespace kavilo::win32
