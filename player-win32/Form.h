#pragma once
#include <windows.h>

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace kavilo::win32 {

// A top-level window of the player whose messages reach its form object.
class Form {
public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND handle() const { return hwnd_; }

protected:
    virtual ~Form();
    // Registers the window class at its first use and creates the window, hidden.
    void create(const wchar_t* className, UINT classStyle, HICON icon, DWORD exStyle, DWORD style, const std::string& title,
                int width, int height);
    // A child control at its place in pixels at 96 DPI (left, top, right, bottom), which follows a
    // change of the display's DPI.
    HWND addChild(const wchar_t* className, const std::string& text, DWORD style, RECT at96, int id);
    // The window went to a display of another DPI: its size and its children's places are done; what
    // else depends on the DPI (fonts, regions) is made anew here.
    virtual void dpiChanged() {}
    // The window goes first in a form's destructor, while what it paints with is still there.
    void destroy();
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void paint(HDC dc) = 0;

    HWND hwnd_ = nullptr;

private:
    std::vector<std::pair<HWND, RECT>> children_;
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// The display's DPI, read at the start and followed when a window goes to a display of another: the
// forms' sizes are pixels at 96 DPI and grow with it, so that the player is as large at 200 % as at
// 100 %, and sharp. The player's windows stand together, so they share one.
int dpi();
inline int px(int pixels96) {
    return MulDiv(pixels96, dpi(), 96);
}
// Back to pixels at 96 DPI, for what the files keep and the core computes in them.
inline int unpx(int pixels) {
    return MulDiv(pixels, 96, dpi());
}
inline RECT px(const RECT& r) {
    return {px(r.left), px(r.top), px(r.right), px(r.bottom)};
}

// The exception a window's handler ended with, for the guard around the message loop to name.
std::exception_ptr& pendingFailure();
// What the guard says of an unexpected failure before the program ends.
std::string failureMessage(std::exception_ptr failure);

// A picture painted off screen and shown at once when it ends: the forms' tiles and texts would
// flicker otherwise.
class Canvas {
public:
    Canvas(HDC target, int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC target_, dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    int width_, height_;
};

// A flat speed button drawn for WM_DRAWITEM: its face, its caption in `font` and `color` (grey when
// disabled), a sunken edge while pressed, and a raised one at rest when `raised`.
void drawSpeedButton(const DRAWITEMSTRUCT& item, HBRUSH face, HFONT font, COLORREF color, bool raised);

// The header of a 32-bit top-down picture of width × height.
BITMAPINFO bitmapInfo(int width, int height);

// A bitmap repeated across width × height from the top left; false without one.
bool tileBitmap(HDC dc, HBITMAP bitmap, int width, int height);

// A button clicked by the mouse as a speed button is: it never takes the focus, so the keys stay with
// the list and Space cannot press it again.
void takeNoFocus(HWND button);

// Shows a message box of the player above its topmost shown window (else owned by `owner`); "\r" breaks
// lines.
void showError(HWND owner, const std::string& utf8Text);

// A colour of the files (a Delphi colour: BGR, or a negative system colour) as Windows takes it.
COLORREF toColorRef(int color);
// A font of the forms by name, points and weight.
// A fixed pitch asks for a fixed-pitch font wherever the name is missing.
HFONT makeFont(const std::string& name, int points, bool bold, bool underline = false, bool fixedPitch = false);

} // namespace kavilo::win32
