/*
 * Ties each top-level window to its C++ object and supplies the drawing and DPI helpers that the
 * forms share. create() passes the object to Windows, windowProc stores it with the window and
 * sends later messages to the virtual onMessage, which calls paint() and dpiChanged(). One DPI
 * value serves all forms: WM_DPICHANGED updates it, and px() and makeFont() read it at each call.
 * An exception from a handler is parked in pendingFailure() and ends the message loop.
 */
#include "player-win32/Form.h"

#include "player-win32/WinText.h"

#include "core/Player.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <new>

namespace kavilo::win32 {

Form::~Form() {
    // Does nothing when the derived destructor has already called destroy(), because WM_NCDESTROY
    // has cleared hwnd_ by then.
    destroy();
}

void Form::destroy() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

void Form::create(const wchar_t* className, UINT classStyle, HICON icon, DWORD exStyle, DWORD style, const std::string& title,
                  int width, int height) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = icon;
    wc.lpszClassName = className;
    RegisterClassExW(&wc);   // fails harmlessly when the class is there
    // The result is not stored here: windowProc sets hwnd_ at WM_NCCREATE, so that handlers
    // running during creation can already use it.
    CreateWindowExW(exStyle, className, wide(title).c_str(), style, 0, 0, width, height, nullptr, nullptr, wc.hInstance, this);
}

HWND Form::addChild(const wchar_t* className, const std::string& text, DWORD style, RECT at96, int id) {
    const RECT at = px(at96);
    const HWND child = CreateWindowExW(0, className, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                                       at.right - at.left, at.bottom - at.top, hwnd_,
                                       reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
    // The unscaled rectangle is kept, so each change of DPI scales from the 96 DPI values and
    // rounding errors never add up.
    children_.emplace_back(child, at96);
    return child;
}

LRESULT CALLBACK Form::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(form));
    }
    // Null for messages before WM_NCCREATE and after WM_NCDESTROY; those get the default handling.
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Cuts the link in both directions, so no later message reaches an object that may be
        // going away, and a second destroy() finds no window.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        form->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // An exception must not unwind through Windows' own frames: it is kept, the loop ends, and the
    // guard around the loop names it.
    try {
        return form->onMessage(message, wParam, lParam);
    } catch (...) {
        // The first failure is kept; one that follows before the loop ends does not replace it.
        if (!pendingFailure())
            pendingFailure() = std::current_exception();
        PostQuitMessage(3);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

namespace {

int& currentDpi() {
    static int value = [] {
        // GetDpiForSystem where Windows has it (10 from 1607 on); the screen's LOGPIXELSY before.
        using GetDpiForSystemFn = UINT(WINAPI*)();
        // Looked up at run time, because a direct import would keep the program from starting on a
        // Windows without this function.
        if (HMODULE user = GetModuleHandleW(L"user32.dll"))
            if (auto f = reinterpret_cast<GetDpiForSystemFn>(
                    reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForSystem"))))
                if (const UINT d = f(); d >= 48)
                    return int(d);
        HDC screen = GetDC(nullptr);
        const int d = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return d >= 48 ? d : 96;
    }();
    return value;
}

} // namespace

int dpi() {
    return currentDpi();
}

std::exception_ptr& pendingFailure() {
    static std::exception_ptr failure;
    return failure;
}

std::string failureMessage(std::exception_ptr failure) {
    std::string what;
    try {
        // Rethrowing lets the handlers sort the failure by type. bad_alloc must come before
        // std::exception, its base class, or it would never be reached.
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        what = "zu wenig Speicher";
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unbekannt";
    }
    return std::string(core::player::texts().unexpectedError) + what + core::player::texts().programEnds;
}

LRESULT Form::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        paint(dc);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;   // paint() covers every pixel
    case WM_DPICHANGED: {
        // The new DPI must be stored before the children are placed and dpiChanged() runs, since
        // both scale by it: a child at left 100 moves to 150 at 144 DPI.
        if (const int d = HIWORD(wParam); d >= 48)
            currentDpi() = d;
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        for (const auto& [child, at96] : children_) {
            const RECT at = px(at96);
            SetWindowPos(child, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        dpiChanged();
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    }
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// The bitmap is made from the target and not from the new memory DC, which starts with a
// monochrome bitmap and would yield another one.
Canvas::Canvas(HDC target, int width, int height)
    : target_(target), dc_(CreateCompatibleDC(target)), bitmap_(CreateCompatibleBitmap(target, width, height)),
      old_(SelectObject(dc_, bitmap_)), width_(width), height_(height) {}

Canvas::~Canvas() {
    // The picture reaches the window only here, so a Canvas must end while its target DC is still
    // valid; in paint() that is before EndPaint.
    BitBlt(target_, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void drawSpeedButton(const DRAWITEMSTRUCT& item, HBRUSH face, HFONT font, COLORREF color, bool raised) {
    RECT r = item.rcItem;
    FillRect(item.hDC, &r, face);
    const bool pressed = item.itemState & ODS_SELECTED;
    if (pressed || raised)
        DrawEdge(item.hDC, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    if (pressed)
        OffsetRect(&r, 1, 1);
    // A caption longer than 63 characters is cut to fit, with its terminator.
    wchar_t text[64];
    GetWindowTextW(item.hwndItem, text, int(std::size(text)));
    HGDIOBJ old = SelectObject(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : color);
    DrawTextW(item.hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, old);
}

BITMAPINFO bitmapInfo(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // A negative height makes the first row in memory the top one. At 32 bits per pixel the rows
    // need no padding.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

bool tileBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAP bm;
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, bitmap);
    // A tile grows with the display, as the forms do.
    const int tw = std::max(1, px(bm.bmWidth)), th = std::max(1, px(bm.bmHeight));
    // HALFTONE requires the brush origin to be set again afterwards, or the pattern may be
    // misaligned.
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // Tiles at the right and bottom may run past the area. A 100 pixel tile across 250 starts at
    // 0, 100 and 200, or at 0 and 150 when scaled to 144 DPI.
    for (int y = 0; y < height; y += th)
        for (int x = 0; x < width; x += tw)
            StretchBlt(dc, x, y, tw, th, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
    return true;
}

namespace {

// The player's shown window highest in the z-order: a box owned by it comes above it, also above the
// always-on-top picture in full size.
HWND topmostShown(HWND fallback) {
    const DWORD self = GetCurrentProcessId();
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        // A minimized window still counts as visible to Windows, so it is ruled out separately.
        if (process == self && IsWindowVisible(w) && !IsIconic(w))
            return w;
    }
    return fallback;
}

// Handles the mouse in place of the button's own procedure, which would take the focus on a press.
// The pressed look is kept in the button's state, and the parent gets the usual BN_CLICKED.
LRESULT CALLBACK speedButtonProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a quick double click arrives as this message; treated as a press, it
    // counts as a click of its own.
    case WM_LBUTTONDBLCLK:
        SetCapture(w);
        SendMessageW(w, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == w) {
            RECT r;
            GetClientRect(w, &r);
            // While captured, the mouse can be left of or above the button. The cast to short
            // keeps such coordinates negative, where -1 would otherwise read as 65535.
            const POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
            SendMessageW(w, BM_SETSTATE, PtInRect(&r, p), 0);
        }
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == w) {
            // Read before the capture goes: losing it lifts the button.
            const bool inside = SendMessageW(w, BM_GETSTATE, 0, 0) & BST_PUSHED;
            ReleaseCapture();
            // The button is lifted before the parent is told, so a handler that takes long does
            // not leave it looking pressed.
            SendMessageW(w, BM_SETSTATE, FALSE, 0);
            if (inside)
                SendMessageW(GetParent(w), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w), BN_CLICKED), LPARAM(w));
        }
        return 0;
    case WM_CAPTURECHANGED:
        SendMessageW(w, BM_SETSTATE, FALSE, 0);
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(w, speedButtonProc, 0);
        break;
    }
    return DefSubclassProc(w, message, wParam, lParam);
}

} // namespace

void takeNoFocus(HWND button) {
    SetWindowSubclass(button, speedButtonProc, 0, 0);
}

void showError(HWND owner, const std::string& utf8Text) {
    MessageBoxW(topmostShown(owner), wide(utf8Text).c_str(), L"Kavilo",
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND);
}

COLORREF toColorRef(int color) {
    // The low byte of a negative value is the system colour's index: -16777201 is 0xFF00000F and
    // gives 15.
    if (color < 0)
        return GetSysColor(color & 0xff);
    return COLORREF(color & 0xffffff);
}

HFONT makeFont(const std::string& name, int points, bool bold, bool underline, bool fixedPitch) {
    // A negative height asks for the character height without internal leading. 22 points at 96
    // DPI give -29.
    const int height = -MulDiv(points, dpi(), 72);
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, underline, 0, ANSI_CHARSET, 0, 0,
                       DEFAULT_QUALITY, fixedPitch ? FIXED_PITCH | FF_MODERN : 0, wide(name).c_str());
}

} // namespace kavilo::win32
