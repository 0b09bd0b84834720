#pragma once
#include "configurator/KonfigMain.h"
#include "configurator/View.h"

#include "platform/Services.h"

namespace kavimaker {

// The configurator's two windows, made and wired in the one order the program, its batch runs and
// its tests share. Nothing is shown yet.
struct ConfiguratorWindows {
    explicit ConfiguratorWindows(const platform::Services& services);
    ConfiguratorWindows(const ConfiguratorWindows&) = delete;
    ConfiguratorWindows& operator=(const ConfiguratorWindows&) = delete;
    ~ConfiguratorWindows();

    TMainForm main;
    TFormView view;
};

} // namespace kavimaker
