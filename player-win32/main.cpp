// Kavilo.EXE, the player for Windows: lives in the disc root and shows its menu.
#include "player-win32/Control.h"
#include "player-win32/Form.h"
#include "player-win32/Files.h"
#include "player-win32/Main.h"
#include "player-win32/Picture.h"
#include "player-win32/UnitListView.h"
#include "player-win32/UnitMessage.h"
#include "player-win32/WinText.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

using namespace kavilo::win32;

namespace {

// The keys that the forms handle, translated to the keyboard map's commands before the controls see them.
bool previewKey(const MSG& msg, TMainForm& mainForm, TFormControl& formControl) {
    using core::player::Key;
    using core::player::Window;
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP)
        return false;
    Key key;
    switch (msg.wParam) {
    case VK_RETURN: key = Key::Enter; break;
    case VK_ESCAPE: key = Key::Escape; break;
    case VK_LEFT: key = Key::Left; break;
    case VK_UP: key = Key::Up; break;
    case VK_RIGHT: key = Key::Right; break;
    case VK_DOWN: key = Key::Down; break;
    default: return false;
    }
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    Window window;
    if (root == mainForm.handle())
        window = Window::Main;
    else if (root == formControl.handle())
        window = Window::Panel;
    else if (mainForm.FormListView && root == mainForm.FormListView->handle())
        window = Window::Browser;
    else
        return false;
    // Bit 30 of a key-down: the key was down before, a held key's repetition.
    const bool release = msg.message == WM_KEYUP;
    // The release of a key pressed elsewhere (the Enter that closed a message box, the one that started
    // the program) is not the player's.
    static bool pressedHere[2] = {false, false};
    if (key == Key::Enter || key == Key::Escape) {
        bool& pressed = pressedHere[key == Key::Enter ? 0 : 1];
        if (!release)
            pressed = true;
        else if (!std::exchange(pressed, false))
            return true;
    }
    const bool repeat = !release && (msg.lParam & (1 << 30));
    const core::player::Command command =
        core::player::commandFor({window, key, release, repeat}, mainForm.isFullSize(),
                                  mainForm.FormListView && mainForm.FormListView->building());
    if (command == core::player::Command::None)
        return window == Window::Main;   // the main window has no control that wants keys
    mainForm.run(command);
    return true;
}

// A failure of the machine (an access violation, a stack overflow) ends the program with its code named,
// rather than without a word.
LONG WINAPI lastResort(EXCEPTION_POINTERS* e) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode));
    core::player::trace("message", std::string(core::player::texts().unexpectedError) + code);
    showError(nullptr, std::string(core::player::texts().unexpectedError) + code + core::player::texts().programEnds);
    return EXCEPTION_EXECUTE_HANDLER;
}

int run() {
    ComScope com;
    std::vector<std::string> arguments{programPath()};
    for (int i = 1; i < __argc; ++i)
        arguments.push_back(narrow(__wargv[i]));

    // A start that ends with a message leaves before any other window exists.
    TMainForm mainForm(arguments[0], arguments);
    if (!mainForm.started())
        return 1;
    TFormMessage formMessage;
    mainForm.FormMessage = &formMessage;
    // The panel's first selection maps the main window at its picture's size and place; mapped before,
    // it stood black at a size of its own until the picture came.
    TFormControl formControl(&mainForm);
    if (!IsWindowVisible(mainForm.handle()))
        ShowWindow(mainForm.handle(), SW_SHOWNOACTIVATE);
    ShowWindow(formControl.handle(), SW_SHOW);
    SetForegroundWindow(formControl.handle());
    SetFocus(formControl.ListBox1);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (previewKey(msg, mainForm, formControl))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (std::exception_ptr failure = std::exchange(pendingFailure(), nullptr))
        std::rethrow_exception(failure);
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    SetUnhandledExceptionFilter(lastResort);
    // The viewer's language is the one of Windows' user interface.
    core::player::setLanguage(PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? core::player::Language::German
                                                                                        : core::player::Language::English);
    try {
        return run();
    } catch (...) {
        const std::string message = failureMessage(std::current_exception());
        core::player::trace("message", message.substr(0, message.find('\r')));
        showError(nullptr, message);
        return 3;
    }
}
