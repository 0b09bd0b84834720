// Reopening a root whose menu file is the input: whatever it names, no path that leads out of the root
// reaches the entry list, the audio file or the picture folder, and nothing outside the root is written.
// The root holds a video, a link to a file outside and a link to a folder outside.
#include "fuzz/ConfiguratorWindow.h"

#include "configurator/KonfigMain.h"
#include "configurator/KonfigUtils.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace kavimaker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024)
        return 0;
    fuzzing::ConfiguratorWindow& w = fuzzing::configuratorWindow("fuzz_reopen");
    static QTemporaryDir dir;
    static const QString root = dir.path() + QStringLiteral("/disc/");
    static const QString outside = dir.path() + QStringLiteral("/geheim/");
    static const bool made = [] {
        QDir().mkpath(root + QStringLiteral("Filme"));
        QDir().mkpath(outside);
        QFile video(root + QStringLiteral("Filme/Clip.avi"));
        video.open(QIODevice::WriteOnly);
        QFile secret(outside + QStringLiteral("Brief.avi"));
        secret.open(QIODevice::WriteOnly);
        QFile::link(outside + QStringLiteral("Brief.avi"), root + QStringLiteral("Filme/Brief.avi"));
        QFile::link(outside, root + QStringLiteral("Ausgang"));
        return true;
    }();
    (void)made;
    QFile menu(root + QStringLiteral("Kavilo.INI"));
    if (!menu.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    menu.write(reinterpret_cast<const char*>(data), qint64(size));
    menu.close();

    w.main.chkAudioPlay->setChecked(false);
    w.main.Edit5->clear();
    w.main.chkExtraPath->setChecked(false);
    w.main.Edit4->clear();
    w.s.dialogs.folderAnswers.push_back(root);
    w.main.Button2Click();
    w.s.messages.boxes.clear();
    for (int i = 0; i < w.main.ListBox3->count(); ++i)
        // The list's own reading of a line, and the player's of what the build writes from it.
        if (PathLeavesRoot(root, EntryTarget(w.main.ListBox3->text(i))) ||
            PathLeavesRoot(root, MenuValueTarget(EntryTarget(w.main.ListBox3->text(i)))))
            __builtin_trap(); // an entry that leads out of the root was taken
    if (!w.main.Edit5->text().isEmpty() && !platform::fs::liesBelow(root, w.main.Edit5->text()) &&
        platform::fs::exists(w.main.Edit5->text()))
        __builtin_trap(); // an audio file from outside was taken
    if (!w.main.Edit4->text().isEmpty() && PathLeavesRoot(root, w.main.Edit4->text()))
        __builtin_trap(); // a picture folder outside was taken
    if (QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) != QStringList{QStringLiteral("Brief.avi")})
        __builtin_trap(); // something was written outside
    return 0;
}
