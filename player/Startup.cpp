#include "player/Startup.h"

namespace kavilo {

bool PlayerWindows::start(const platform::Services& services, const QString& executable,
                          const QStringList& arguments) {
    stop();
    main = std::make_unique<TMainForm>(services, executable, arguments);
    if (!main->started())
        return false;
    main->show();
    control = std::make_unique<TFormControl>(main.get(), services);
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
