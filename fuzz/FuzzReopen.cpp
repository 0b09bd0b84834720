// Reopening a root whose menu file is the input, then building it: whatever the menu names, nothing
// outside the root is changed and nothing of it is read into the root. The verdict is the canaries
// alone: files outside, reached from the root through a link to a file and a link to their folder,
// whose bytes and times must stay and whose text must appear in no file the root holds.
#include "fuzz/Canaries.h"
#include "fuzz/ConfiguratorWindow.h"

#include "configurator/KonfigMain.h"
#include "configurator/KonfigUtils.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace kavimaker;

using fuzzing::put;
using fuzzing::state;

namespace {

constexpr char kCanary[] = "KANARIENVOGEL-7f3a";


// Whether a regular file of the root, its links not followed, holds the canary's text.
bool rootHoldsCanary(const QString& root) {
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(kCanary))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024)
        return 0;
    fuzzing::ConfiguratorWindow& w = fuzzing::configuratorWindow("fuzz_reopen");
    static QTemporaryDir dir;
    static const QString root = dir.path() + QStringLiteral("/disc/");
    static const QString outside = dir.path() + QStringLiteral("/geheim/");
    static const QMap<QString, QByteArray> canaries = [] {
        QDir().mkpath(root + QStringLiteral("Filme"));
        put(root + QStringLiteral("Filme/Clip.avi"), "video");
        put(root + QStringLiteral("Filme/Notiz.avi"), "video");
        // What a menu may lead to outside: a video, a picture and an info text of the same name, the
        // general info text, a sound, and a library where a Linux folder would have it.
        for (const char* name : {"Brief.avi", "Clip.jpg", "Clip.txt", "Info.txt", "Ton.mp3", "lib/libjpeg.so.62"})
            put(outside + QLatin1String(name), QByteArray(kCanary) + ' ' + name);
        QFile::link(outside + QStringLiteral("Brief.avi"), root + QStringLiteral("Filme/Brief.avi"));
        QFile::link(outside + QStringLiteral("Clip.txt"), root + QStringLiteral("Filme/Notiz.txt"));
        QFile::link(outside, root + QStringLiteral("Ausgang"));
        // The configurator's own files, so the build runs.
        const QString program = kavimaker::ConfiguratorFolder();
        for (const char* name : {"Kavilo.EXE", "Kavilo.ico", "Sonvek.dll", "Linux/kavilo", "Linux/lib/libQt6Core.so.6"})
            put(program + QLatin1String(name), QByteArray(name) + " of the configurator");
        return state(outside);
    }();
    put(root + QStringLiteral("Kavilo.INI"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    w.main.chkAudioPlay->setChecked(false);
    w.main.Edit5->clear();
    w.main.chkExtraPath->setChecked(false);
    w.main.Edit4->clear();
    w.s.dialogs.folderAnswers.push_back(root);
    w.main.Button2Click();
    w.main.Button9Click();
    w.s.messages.boxes.clear();
    if (state(outside) != canaries)
        __builtin_trap(); // something outside the root was written, changed or removed
    if (rootHoldsCanary(root))
        __builtin_trap(); // something outside the root was read into it
    return 0;
}
