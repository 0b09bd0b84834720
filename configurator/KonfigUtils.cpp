#include "KonfigUtils.h"

#include <DiscPath.h>
#include <FileSystem.h>
#include <Launch.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <cstdio>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {
QString configuratorFolder;
QString plugInFolder;
} // namespace

void InitConfiguratorFolder(const QString& executable) {
    configuratorFolder = executable.left(executable.lastIndexOf(QLatin1Char('/')) + 1);
    plugInFolder = configuratorFolder + QStringLiteral("PlugIns/");
}

const QString& ConfiguratorFolder() {
    return configuratorFolder;
}

const QString& PlugInFolder() {
    return plugInFolder;
}

QString IncludeBackslash(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString ExcludeBackslash(const QString& path) {
    // The platform root "/" is a single character and so stays, as a drive root does.
    if (path.size() >= 2 && path.endsWith(QLatin1Char('/')))
        return path.left(path.size() - 1);
    return path;
}

QString RelativeFolder(const QString& root, const QString& folder) {
    QString r = IncludeBackslash(root);
    QString f = IncludeBackslash(folder);
    // A root reached through a link and a folder as the dialog or the scan gives it (its real path) are
    // compared as the folders really are, never by the length of the typed root.
    if (!f.startsWith(r, Qt::CaseInsensitive)) {
        const QString realRoot = QFileInfo(r).canonicalFilePath();
        const QString realFolder = QFileInfo(f).canonicalFilePath();
        if (!realRoot.isEmpty() && !realFolder.isEmpty() && IncludeBackslash(realFolder).startsWith(IncludeBackslash(realRoot))) {
            r = IncludeBackslash(realRoot);
            f = IncludeBackslash(realFolder);
        }
    }
    const qsizetype k = r.lastIndexOf(QLatin1Char('/')) + 1;
    return menu::toDiscForm(f.mid(k));
}

QString EntryTarget(const QString& line) {
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

QString ValidFileName(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                        u == '.' || u == '=' || u == '@' || u == '_' || u == '~';
        if (!ok)
            c = QLatin1Char('_');
    }
    if (out.isEmpty())
        out = QStringLiteral("-");
    if (out.startsWith(QLatin1Char('.')))
        out.prepend(QLatin1Char('_'));
    if (out.size() > 255)
        out.truncate(255);
    return out;
}

namespace {

// Copies to a temporary file beside the target and renames it into place; without `overwrite` the
// rename refuses an existing name (renameat2 NOREPLACE semantics through link + unlink).
bool copyViaTemporary(const QString& source, const QString& target, bool overwrite) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo info(target);
    QTemporaryFile tmp(info.absolutePath() + QStringLiteral("/.kavi-copy-XXXXXX"));
    if (!tmp.open())
        return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (tmp.write(buffer, n) != n)
            return false;
    }
    if (!tmp.flush())
        return false;
    tmp.setPermissions(in.permissions());
    const QByteArray from = QFile::encodeName(tmp.fileName());
    const QByteArray to = QFile::encodeName(target);
    if (overwrite) {
        if (std::rename(from.constData(), to.constData()) != 0)
            return false;
        tmp.setAutoRemove(false);
        return true;
    }
    // link() fails when the name exists, so nothing is ever overwritten; the temporary goes away.
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    // FAT media have no hard links: a rename that refuses to replace, or a check just before it.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        tmp.setAutoRemove(false);
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    if (platform::fs::exists(target) || std::rename(from.constData(), to.constData()) != 0)
        return false;
    tmp.setAutoRemove(false);
    return true;
}

QString freeName(const QString& folder, const QString& name) {
    if (!platform::fs::exists(folder + name))
        return folder + name;
    const qsizetype dot = menu::extensionIndex(name);
    const QString stem = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    for (int i = 2;; ++i) {
        const QString candidate = folder + QStringLiteral("%1 (%2)%3").arg(stem).arg(i).arg(ext);
        if (!platform::fs::exists(candidate))
            return candidate;
    }
}

} // namespace

bool CopyOneFile(const QString& source, const QString& target, bool overwrite) {
    const QString src = platform::fs::resolve(source);
    if (!platform::fs::fileExists(src))
        return false;
    const QString existing = platform::fs::resolve(target);
    if (platform::fs::exists(existing)) {
        if (!overwrite || platform::fs::folderExists(existing))
            return false;
        return copyViaTemporary(src, existing, true);
    }
    return copyViaTemporary(src, target, false);
}

bool ShellCopy(const QStringList& sources, const QString& target) {
    if (sources.isEmpty() || target.isEmpty())
        return false;
    const QString realTarget = platform::fs::resolve(target);
    const bool intoFolder = target.endsWith(QLatin1Char('/')) || platform::fs::folderExists(realTarget);
    bool ok = true;
    for (const QString& source : sources) {
        const QString src = platform::fs::resolve(source);
        if (!platform::fs::fileExists(src)) {
            ok = false;
            continue;
        }
        QString dest;
        if (intoFolder) {
            dest = freeName(IncludeBackslash(realTarget), menu::fileNamePart(src));
        } else {
            const QFileInfo t(target);
            dest = freeName(IncludeBackslash(platform::fs::resolve(t.absolutePath())), t.fileName());
        }
        ok = copyViaTemporary(src, dest, false) && ok;
    }
    return ok;
}

bool ShellDelete(const QStringList& paths) {
    if (paths.isEmpty())
        return false;
    bool ok = true;
    for (const QString& p : paths)
        ok = platform::moveToTrash(platform::fs::resolve(p)) && ok;
    return ok;
}

int ExplorerSelect(platform::Shell& shell, const QString& path, int) {
    return shell.showInFileManager(platform::fs::resolve(path)) ? 33 : 2;
}

QString BrowseForFolder(platform::Dialogs& dialogs, const QString& title, const QString& start) {
    const QString chosen = dialogs.chooseFolder(title, start);
    return IncludeBackslash(chosen);
}

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SameFileContents(const QString& a, const QString& b) {
    QFile fa(platform::fs::resolve(a)), fb(platform::fs::resolve(b));
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    char ba[1 << 16], bb[1 << 16];
    for (;;) {
        const qint64 na = fa.read(ba, sizeof ba), nb = fb.read(bb, sizeof bb);
        if (na != nb || na < 0)
            return false;
        if (na == 0)
            return true;
        if (std::memcmp(ba, bb, size_t(na)) != 0)
            return false;
    }
}

bool IsSkinPictureName(const QString& name) {
    for (const char* ext : {"bmp", "jpg", "jpeg"})
        if (name.compare(QStringLiteral("aSkin.") + QLatin1String(ext), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void RemoveLeftoverTemporaries(const QString& folder) {
    for (const platform::fs::Entry& e : platform::fs::list(folder, QStringLiteral(".kavi-*"))) {
        if (!e.isFolder && (e.name.startsWith(QLatin1String(".kavi-save-")) || e.name.startsWith(QLatin1String(".kavi-copy-"))))
            QFile::remove(IncludeBackslash(folder) + e.name);
    }
    platform::fs::clearCache();
}
