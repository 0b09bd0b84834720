#pragma once
#include "player/Control.h"
#include "player/Main.h"
#include "player/UnitMessage.h"

#include "platform/Services.h"

#include <QStringList>

#include <memory>

namespace kavilo {

// The player's windows, made and wired in the one order the program and its tests share.
class PlayerWindows {
public:
    PlayerWindows() = default;
    PlayerWindows(const PlayerWindows&) = delete;
    PlayerWindows& operator=(const PlayerWindows&) = delete;
    ~PlayerWindows() { stop(); }

    // The main window reads the menu of the root `executable` is in; when that succeeds the panel is
    // made, whose first selection shows the main window with its picture, then the notice, and the
    // panel is shown. False when the start ended with one of its messages: only the hidden main window
    // exists then, and the program ends.
    bool start(const platform::Services& services, const QString& executable, const QStringList& arguments);
    // The windows end in the reverse order.
    void stop();

    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TFormControl> control;
    std::unique_ptr<TFormMessage> message;
};

} // namespace kavilo
