#pragma once
#include <windows.h>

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
    void create(const char* className, UINT classStyle, HICON icon, DWORD exStyle, DWORD style, const char* title,
                int width, int height);
    // The window goes first in a form's destructor, while what it paints with is still there.
    void destroy();
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void paint(HDC dc) = 0;

    HWND hwnd_ = nullptr;

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace kavilo::win32
