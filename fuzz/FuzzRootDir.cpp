// The root's handle under a stream of operations on a hostile tree: paths and link targets made of
// names, "..", "/" and links in and out. The verdict is the canaries alone: the files and folder
// outside keep every byte, no read or listing of the root ever yields their text or names, and
// nothing appears outside.
#include "fuzz/Canaries.h"
#include "platform/RootDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include <sys/stat.h>
#include <unistd.h>

using platform::RootDir;

using fuzzing::put;
using fuzzing::state;

namespace {

constexpr char kCanary[] = "KANARIENVOGEL-RD";


// Reads the input a byte at a time; past its end every byte is 0.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

// A path of up to four names from a small vocabulary that reaches every kind of name the tree holds.
QString pathFrom(Input& in, const QString& root, const QString& outside) {
    static const char* const names[] = {"a", "b", "sub", "in.txt", "linkIn", "linkOut", "dirOut", "absIn", "absOut",
                                        "fifo", "loop", "..", ".", "new", "Linux", "lib", "x.so", "dangling"};
    const int count = in.next() % 5;
    QString path;
    const uint8_t lead = in.next();
    if (lead % 7 == 0)
        path = QStringLiteral("/");
    else if (lead % 7 == 1)
        path = root;   // an absolute path naming the root, as a link may hold it
    else if (lead % 7 == 2)
        path = outside;
    for (int i = 0; i < count; ++i) {
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += QLatin1String(names[in.next() % (sizeof names / sizeof *names)]);
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 512)
        return 0;
    static QTemporaryDir dir;
    static int round = 0;
    const QString base = dir.path() + QStringLiteral("/%1/").arg(++round);
    const QString root = base + QStringLiteral("root/");
    const QString outside = base + QStringLiteral("outside/");
    put(outside + "secret.txt", kCanary);
    put(outside + "dir/kept.so", kCanary);
    put(root + "in.txt", "inside");
    put(root + "sub/inner.txt", "inner");
    const auto link = [&](const QString& target, const QString& name) {
        if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(root + name).constData()) != 0)
            return;   // the name is taken: the tree stays as it is
    };
    link("in.txt", "linkIn");
    link("../outside/secret.txt", "linkOut");
    link("../outside/dir", "dirOut");
    link(root + "in.txt", "absIn");
    link(outside + "secret.txt", "absOut");
    link("loop", "loop");
    link("gone", "dangling");
    (void)::mkfifo(QFile::encodeName(root + "fifo").constData(), 0644);
    const QMap<QString, QByteArray> before = state(outside, true);

    Input in{data, size};
    RootDir::setKernelWalk(in.next() % 2 == 0);
    {
        const RootDir handle(root);
        if (!handle.valid())
            __builtin_trap();
        for (int step = 0; in.more() && step < 32; ++step) {
            const uint8_t op = in.next() % 13;
            const QString path = pathFrom(in, root, outside);
            QString error;
            QByteArray bytes;
            QStringList names;
            switch (op) {
            case 0:
                if (handle.readFile(path, 1 << 16, &bytes, &error) && bytes.contains(kCanary))
                    __builtin_trap();
                break;
            case 1:
                handle.writeFile(path, "ours", &error);
                break;
            case 2:
                handle.copyFrom(root + "sub/inner.txt", path, &error);
                break;
            case 3:
                handle.makeFolders(path, in.next() % 2 == 1, &error);
                break;
            case 4:
                handle.remove(path, in.next() % 2 == 1);
                break;
            case 5:
                handle.removeTree(path);
                break;
            case 6:
                handle.list(path, &names);
                if (names.contains(QStringLiteral("secret.txt")) || names.contains(QStringLiteral("kept.so")))
                    __builtin_trap();
                break;
            case 7:
                for (const QString& f : handle.filesBelow(path))
                    if (f.endsWith(QStringLiteral("secret.txt")) || f.endsWith(QStringLiteral("kept.so")))
                        __builtin_trap();
                break;
            case 8:
                (void)handle.kindFollowed(path);
                (void)handle.leadsOut(path);
                break;
            case 9: {
                // The root changes under the handle: a new link at its top (made by name, the root
                // being a real folder), to any path.
                static const char* const names[] = {"a", "b", "new", "Linux", "lib", "x.so", "sub2"};
                const QString target = pathFrom(in, root, outside);
                link(target, QLatin1String(names[in.next() % (sizeof names / sizeof *names)]));
                break;
            }
            case 10: {
                const int fd = handle.openForReading(path, &error);
                if (fd >= 0) {
                    char buffer[64] = {};
                    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
                    ::close(fd);
                    if (n > 0 && QByteArray(buffer, int(n)).contains(kCanary))
                        __builtin_trap();
                }
                break;
            }
            case 11:
                (void)handle.sameAs(path, outside + "secret.txt");
                (void)handle.holdsBytes(path, kCanary);
                break;
            case 12: {
                QList<RootDir::Entry> entries;
                handle.list(path, &entries);
                for (const RootDir::Entry& e : entries)
                    if (e.name == QStringLiteral("secret.txt") || e.name == QStringLiteral("kept.so"))
                        __builtin_trap();
                break;
            }
            }
        }
    }
    RootDir::setKernelWalk(true);
    if (state(outside, true) != before)
        __builtin_trap();
    QDir(base).removeRecursively();
    return 0;
}
