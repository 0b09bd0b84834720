#pragma once
// The configurator's window on the offscreen platform with stand-in services, made once per fuzz
// process: building it for every input would cost more than the input's own work.
#include "configurator/KonfigMain.h"
#include "configurator/KonfigUtils.h"
#include "platform/StandIns.h"

#include <QApplication>
#include <QTemporaryDir>

namespace fuzzing {

struct ConfiguratorWindow {
    ConfiguratorWindow() : main(s.services()) {}
    platform::standins::StandInServices s;
    kavimaker::TMainForm main;
};

inline ConfiguratorWindow& configuratorWindow(const char* programName) {
    static QTemporaryDir folder;
    static bool init = [programName] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char* argv[] = {const_cast<char*>(programName), nullptr};
        new QApplication(argc, argv);
        kavimaker::InitConfiguratorFolder(folder.path() + QStringLiteral("/Kavimaker"));
        return true;
    }();
    (void)init;
    static ConfiguratorWindow w;
    return w;
}

} // namespace fuzzing
