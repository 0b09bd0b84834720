#include "player/Startup.h"

namespace kavilo {

bool PlayerWindows::start(const platform::Services& services, const QString& executable,
                          const QStringList& arguments) {
    stop();
    main = std::make_unique<TMainForm>(services, executable, arguments);
    if (!main->started())
        return false;
    // The panel's first selection shows the main window at its picture's size and place: mapped
    // before, the window manager could keep the size it was mapped with.
    control = std::make_unique<TFormControl>(main.get(), services);
    if (!main->isVisible())
        main->show();
    message = std::make_unique<TFormMessage>(main.get());
    main->FormMessage = message.get();
    control->show();
    return true;
}

void PlayerWindows::stop() {
    message.reset();
    if (main) {
        main->FormMessage = nullptr;
        main->FormControl = nullptr;
    }
    control.reset();
    main.reset();
}

} // namespace kavilo
