// The check's reading of an image's name trees: names as bytes (NUL separates the files, "/" puts one in
// a folder) are made in a folder, its image is made without file data and read back. Every name the check
// gives as changed or refused is one of the folder's; a plain short ASCII name is never changed.
#include "platform/FileSystem.h"
#include "platform/IsoImage.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int removeOne(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

// Makes the file and the folders above it; the paths made, relative, "/" between parts, and those made
// once more under other bytes of the same text (UTF-8 and Windows-1252).
bool make(const QByteArray& root, const QByteArray& name, QSet<QString>* made, QSet<QString>* twins) {
    static QHash<QString, QByteArray> bytesOf;
    if (made->isEmpty())
        bytesOf.clear();
    const QList<QByteArray> parts = name.split('/');
    QByteArray path = root;
    QString relative;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray& part = parts[i];
        if (part.isEmpty() || part == "." || part == ".." || part.size() > 200)
            return false;
        path += part;
        relative += platform::fs::decodeName(part);
        made->insert(relative);
        const auto known = bytesOf.constFind(relative);
        if (known != bytesOf.cend() && *known != path)
            twins->insert(relative);
        bytesOf.insert(relative, path);
        if (i + 1 < parts.size()) {
            if (::mkdir(path.constData(), 0755) != 0 && errno != EEXIST)
                return false;
            path += '/';
            relative += QLatin1Char('/');
        }
    }
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool plain(const QString& path) {
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (part.size() > 30)
            return false;
        for (const QChar c : part)
            if (!c.isLetterOrNumber() || c.unicode() > 127)
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray rootBytes = platform::fs::encodeName(dir.path() + QStringLiteral("/r/"));
    ::nftw(rootBytes.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
    ::mkdir(rootBytes.constData(), 0755);
    const QList<QByteArray> names = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    if (names.size() > 16)
        return 0;
    QSet<QString> made, twins;
    for (const QByteArray& name : names)
        if (!make(rootBytes, name, &made, &twins))
            return 0;
    platform::IsoNames found;
    QString why;
    if (!platform::isoNames({platform::fs::decodeName(rootBytes), QStringLiteral("Disc"), {}}, &found, &why))
        __builtin_trap(); // a folder of plain files always has an image
    for (const platform::IsoNames::Item& r : found.refused)
        if (!made.contains(r.path) || (r.path.section(QLatin1Char('/'), -1).toUtf8().size() <= 255 && !twins.contains(r.path)))
            __builtin_trap(); // nothing here is a link or a special file: only a name too long, or made twice
    for (const platform::IsoNames::Item& c : found.changed) {
        if (!made.contains(c.path) || c.reason.isEmpty())
            __builtin_trap(); // a name the folder does not hold
        if (plain(c.path))
            __builtin_trap(); // a plain name said to change
    }
    return 0;
}
