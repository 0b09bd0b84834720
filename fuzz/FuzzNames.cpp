// The root scan's file names on their way to the player: names as bytes (NUL separates the files, "/"
// puts one in a folder) are made in a disc root, found by the scan, written as menu lines, and must
// lead the player's lookup to that very file, unless the build refuses the list or leaves the entry
// out with a warning.
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "fuzz/ConfiguratorWindow.h"

#include "configurator/KonfigMain.h"
#include "configurator/KonfigUtils.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"
#include "platform/StandIns.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavimaker;

namespace {

fuzzing::ConfiguratorWindow& window() {
    return fuzzing::configuratorWindow("fuzz_names");
}

int removeOne(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

// Makes the file; false when the bytes are no name this system can hold.
bool make(const QByteArray& root, const QByteArray& name) {
    const QList<QByteArray> parts = name.split('/');
    QByteArray path = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray part = i + 1 == parts.size() ? parts[i] + ".avi" : parts[i];
        if (part.isEmpty() || part == "." || part == ".." || part.size() > 200)
            return false;
        path += part;
        if (i + 1 < parts.size()) {
            if (::mkdir(path.constData(), 0755) != 0 && errno != EEXIST)
                return false;
            path += '/';
        }
    }
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QString entryName(const QString& line) {
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ConfiguratorWindow& w = window();
    static QTemporaryDir dir;
    const QByteArray rootBytes = platform::fs::encodeName(dir.path() + QStringLiteral("/r/"));
    ::nftw(rootBytes.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
    ::mkdir(rootBytes.constData(), 0755);
    const QList<QByteArray> names = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    if (names.size() > 8)
        return 0;
    for (const QByteArray& name : names) {
        if (!make(rootBytes, name))
            return 0;
    }

    const QString root = platform::fs::decodeName(rootBytes);
    w.s.dialogs.folderAnswers.push_back(root);
    w.main.Button2Click();
    w.s.messages.boxes.clear();
    w.s.dialogs.fileRequests.clear();
    QStringList misread;
    if (!w.main.CheckMenuEntries(&misread).isEmpty())
        return 0; // the build refuses, and says why
    platform::IniFile written = platform::IniFile::fromBytes({});
    w.main.WriteMenuFile(written, false);
    const platform::IniFile read = platform::IniFile::fromBytes(written.toBytes());
    const menu::Entries videos = menu::readVideos(read);

    // The scan names every video distinctly, so every one must lead back; entries that share a name all
    // the same (none should) are one key in the menu file and are not followed.
    QHash<QString, int> uses;
    for (int i = 0; i < w.main.ListBox3->count(); ++i)
        ++uses[entryName(w.main.ListBox3->text(i)).trimmed().toCaseFolded()];
    if (w.main.ListBox3->count() != w.main.ListBox1->count())
        __builtin_trap();
    for (int i = 0; i < w.main.ListBox3->count(); ++i) {
        const QString line = w.main.ListBox3->text(i);
        const QString name = entryName(line).trimmed();   // the reader takes blanks around a key away
        if (misread.contains(line) || uses.value(name.toCaseFolded()) > 1)
            continue;
        const qsizetype at = videos.names.indexOf(name);
        if (at < 0)
            __builtin_trap(); // written but not read
        const QString found = platform::fs::resolve(menu::resolveEntryPath(root, videos.paths[at]));
        if (!SameFile(found, w.main.ListBox1->text(i)))
            __builtin_trap(); // read, but leads elsewhere
    }
    return 0;
}
