// Kavilo.EXE, the player for Windows: lives in the disc root and shows its menu.
#include "player-win32/Control.h"
#include "player-win32/Main.h"
#include "player-win32/Picture.h"
#include "player-win32/WinText.h"

#include <windows.h>

#include <memory>
#include <vector>

using namespace kavilo::win32;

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
    TFormControl formControl(&mainForm);
    ShowWindow(formControl.handle(), SW_SHOW);
    SetForegroundWindow(formControl.handle());

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(formControl.handle(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
