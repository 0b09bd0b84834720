// The configurator's style reader: a style file opened through "Style öffnen" into the window's
// controls, then saved again.
#include <KonfigMain.h>
#include <KonfigUtils.h>
#include <StandIns.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Window {
    Window() : main(s.services()) {}
    platform::standins::StandInServices s;
    TMainForm main;
};

Window& window() {
    static QTemporaryDir folder;
    static bool init = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_style";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        InitConfiguratorFolder(folder.path() + QStringLiteral("/Kavimaker"));
        return true;
    }();
    (void)init;
    static Window w;
    return w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Window& w = window();
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Fuzz.style");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    w.s.dialogs.openAnswers.push_back({path});
    w.main.ButtonOpenStyleClick(w.main.ButtonOpenStyle);
    w.s.dialogs.saveAnswers.push_back(dir.path() + QStringLiteral("/Wieder"));
    w.main.ButtonSaveStyleClick(w.main.ButtonSaveStyle);
    w.s.messages.boxes.clear();
    w.s.dialogs.fileRequests.clear();
    return 0;
}
