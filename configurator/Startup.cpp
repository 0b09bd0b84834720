#include "configurator/Startup.h"

namespace kavimaker {

ConfiguratorWindows::ConfiguratorWindows(const platform::Services& services) : main(services), view(&main) {
    main.FormView = &view;
}

// The view goes first; the main window must not reach it meanwhile.
ConfiguratorWindows::~ConfiguratorWindows() {
    main.FormView = nullptr;
}

} // namespace kavimaker
