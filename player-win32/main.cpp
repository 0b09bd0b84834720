// Kavilo.EXE, the player for Windows: lives in the disc root and shows its menu.
#include "player-win32/Control.h"
#include "player-win32/Main.h"
#include "player-win32/Picture.h"
#include "player-win32/UnitListView.h"
#include "player-win32/UnitMessage.h"
#include "player-win32/WinText.h"

#include <windows.h>

#include <vector>

using namespace kavilo::win32;

namespace {

// The forms see the keys of their controls first, as they handle Enter, Escape and the arrows.
bool previewKey(const MSG& msg, TMainForm& mainForm, TFormControl& formControl) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP)
        return false;
    const int key = int(msg.wParam);
    if (key != VK_RETURN && key != VK_ESCAPE && key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)
        return false;
    const HWND window = GetAncestor(msg.hwnd, GA_ROOT);
    if (window == mainForm.handle()) {
        if (msg.message == WM_KEYDOWN)
            mainForm.FormKeyDown(key);
        else
            mainForm.FormKeyUp(key);
        return true;
    }
    if (window == formControl.handle() && msg.message == WM_KEYUP && (key == VK_RETURN || key == VK_ESCAPE)) {
        formControl.FormKeyUp(key);
        return true;
    }
    if (mainForm.FormListView && window == mainForm.FormListView->handle() && msg.message == WM_KEYUP &&
        (key == VK_RETURN || key == VK_ESCAPE)) {
        mainForm.FormListView->FormKeyUp(key);
        return true;
    }
    return false;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ComScope com;
    std::vector<std::string> arguments{programPath()};
    for (int i = 1; i < __argc; ++i)
        arguments.push_back(fromAnsi(__argv[i]));

    // A start that ends with a message leaves before any other window exists.
    TMainForm mainForm(arguments[0], arguments);
    if (!mainForm.started())
        return 1;
    ShowWindow(mainForm.handle(), SW_SHOWNOACTIVATE);
    TFormMessage formMessage;
    mainForm.FormMessage = &formMessage;
    TFormControl formControl(&mainForm);
    ShowWindow(formControl.handle(), SW_SHOW);
    SetForegroundWindow(formControl.handle());
    SetFocus(formControl.ListBox1);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (previewKey(msg, mainForm, formControl))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
