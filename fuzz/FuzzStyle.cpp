// The configurator's style reader: a style file opened through "Style öffnen" into the window's
// controls, then saved again.
#include "fuzz/ConfiguratorWindow.h"

#include "configurator/KonfigMain.h"
#include "configurator/KonfigUtils.h"
#include "platform/StandIns.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kavimaker;

namespace {

fuzzing::ConfiguratorWindow& window() {
    return fuzzing::configuratorWindow("fuzz_style");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ConfiguratorWindow& w = window();
    // One folder serves the whole process; each input overwrites the style file of the one before.
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Fuzz.style");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // The answer has to be queued before the click, since the handler asks for a file name while
    // it runs. The same goes for the save answer below.
    w.s.dialogs.openAnswers.push_back({path});
    w.main.ButtonOpenStyleClick(w.main.ButtonOpenStyle);
    w.s.dialogs.saveAnswers.push_back(dir.path() + QStringLiteral("/Wieder"));
    w.main.ButtonSaveStyleClick(w.main.ButtonSaveStyle);
    // Message boxes and file requests recorded by the two clicks are dropped, so they do not pile
    // up from input to input.
    w.s.messages.boxes.clear();
    w.s.dialogs.fileRequests.clear();
    return 0;
}
