#include "KonfigUtils.h"

#include <Cp1252.h>
#include <DiscPath.h>
#include <Error.h>
#include <FileSystem.h>
#include <IniFile.h>
#include <MenuFile.h>
#include <Launch.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <vector>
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
// rename refuses an existing name (renameat2 NOREPLACE semantics through link + unlink). The source is
// opened without blocking and must be a regular file; the copy streams, whatever its size. A failure
// leaves no temporary behind.
bool copyViaTemporary(const QString& source, const QString& target, bool overwrite) {
    const int in = ::open(platform::fs::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (in < 0)
        return false;
    struct Fd {
        int fd;
        ~Fd() {
            if (fd >= 0)
                ::close(fd);
        }
    } inFd{in};
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const QByteArray to = platform::fs::encodeName(target);
    QByteArray temp = to.left(to.lastIndexOf('/') + 1) + ".kavi-copy-XXXXXX";
    Fd out{::mkstemp(temp.data())};
    if (out.fd < 0)
        return false;
    struct Unlink {
        const QByteArray& path;
        bool keep = false;
        ~Unlink() {
            if (!keep)
                ::unlink(path.constData());
        }
    } cleanup{temp};
    std::vector<char> chunk(1 << 16);
    char* buffer = chunk.data();
    for (;;) {
        const ssize_t n = ::read(in, buffer, chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out.fd, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return false;
            done += w;
        }
    }
    (void)::fchmod(out.fd, st.st_mode & 07777);   // best effort: FAT knows no modes
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0)
        return false;
    if (overwrite) {
        if (std::rename(temp.constData(), to.constData()) != 0)
            return false;
        cleanup.keep = true;
        return true;
    }
    // link() fails when the name exists, so nothing is ever overwritten; the temporary goes away.
    if (::link(temp.constData(), to.constData()) == 0)
        return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    // FAT media have no hard links: a rename that refuses to replace, or a check just before it.
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        cleanup.keep = true;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    if (::lstat(to.constData(), &st) == 0 || std::rename(temp.constData(), to.constData()) != 0)
        return false;
    cleanup.keep = true;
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
    return ::stat(platform::fs::encodeName(a).constData(), &sa) == 0 &&
           ::stat(platform::fs::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SameFileContents(const QString& a, const QString& b) {
    const auto openRegular = [](const QString& path) {
        const int fd = ::open(platform::fs::encodeName(platform::fs::resolve(path)).constData(),
                              O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat st;
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            return -1;
        }
        return fd;
    };
    const int fa = openRegular(a), fb = openRegular(b);
    bool same = fa >= 0 && fb >= 0;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    while (same) {
        const ssize_t na = ::read(fa, ba.data(), ba.size()), nb = ::read(fb, bb.data(), bb.size());
        same = na >= 0 && na == nb && std::memcmp(ba.data(), bb.data(), size_t(std::max<ssize_t>(na, 0))) == 0;
        if (na <= 0)
            break;
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return same;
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
            ::unlink(platform::fs::encodeName(IncludeBackslash(folder) + e.name).constData());
    }
    platform::fs::clearCache();
}

void UpdateAutorunFile(const QString& root) {
    // A link is never read or written through: it may lead out of the disc root. The new file
    // replaces the link itself.
    const QString path = platform::fs::resolve(root + menu::AutorunFileName);
    platform::IniFile autorun =
        platform::fs::isSymbolicLink(path) ? platform::IniFile::fromBytes({}, path) : platform::IniFile(path);
    autorun.writeString(QStringLiteral("AUTORUN"), QStringLiteral("OPEN"), menu::PlayerFileName);
    autorun.writeString(QStringLiteral("AUTORUN"), QStringLiteral("ICON"), QStringLiteral("Kavilo.ICO"));
    autorun.updateFile();
}

// POSIX sh with LF line ends: desktops run it with the root as the working folder or not, and a
// medium without exec bits (a FAT stick mounted with showexec, an ISO without Rock Ridge) cannot run
// the player itself, only the ELF loader can.
const QByteArray LinuxAutorunScript = R"sh(#!/bin/sh
# Kavilo: starts the video menu of this disc on Linux.
cd "$(dirname "$0")" || exit 1
player="$PWD/Linux/kavilo"
if [ ! -f "$player" ]; then
  echo "autorun.sh: $player fehlt, das Menü kann unter Linux nicht starten." >&2
  exit 1
fi
if [ -x "$player" ]; then
  exec "$player" "$@"
fi
for loader in /lib64/ld-linux-x86-64.so.2 /lib/x86_64-linux-gnu/ld-linux-x86-64.so.2 /usr/lib64/ld-linux-x86-64.so.2; do
  if [ -f "$loader" ]; then
    exec "$loader" "$player" "$@"
  fi
done
echo "autorun.sh: $player ist nicht ausführbar, und der Programmlader ld-linux-x86-64.so.2 fehlt." >&2
exit 1
)sh";

bool WriteLinuxAutorun(const QString& root) {
    const QString path = root + QStringLiteral("autorun.sh");
    if (::access(platform::fs::encodeName(path).constData(), F_OK) == 0 || platform::fs::isSymbolicLink(path)) {
        QByteArray old;
        const bool ours = !platform::fs::isSymbolicLink(path) && platform::fs::readFile(path, 64 * 1024, &old) &&
                          old.startsWith("#!/bin/sh\n# Kavilo:");
        if (!ours)
            return false;
        if (old == LinuxAutorunScript)
            return true;
    }
    QString why;
    if (!platform::fs::writeFileAtomically(path, LinuxAutorunScript, &why))
        throw platform::FileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, why));
    // A medium without file modes keeps none; the script still runs through "sh autorun.sh".
    ::chmod(platform::fs::encodeName(path).constData(), 0755);
    return true;
}

void WriteReadMe(const QString& root) {
    const QString path = root + QStringLiteral("LIESMICH.txt");
    if (platform::fs::exists(path) || platform::fs::isSymbolicLink(path))
        return;
    const QString text = QStringLiteral(
        "Dieser Datenträger enthält ein Videomenü (Kavilo).\r\n"
        "\r\n"
        "Windows: Das Menü startet beim Einlegen von selbst. Falls nicht, im Explorer auf dem Datenträger\r\n"
        "\"Kavilo.EXE\" doppelt anklicken.\r\n"
        "\r\n"
        "Linux: Der Dateimanager bietet beim Einlegen an, die Software des Datenträgers auszuführen.\r\n"
        "Falls nicht, im Terminal im Ordner des Datenträgers eingeben:\r\n"
        "    sh autorun.sh\r\n");
    QString why;
    if (!platform::fs::writeFileAtomically(path, platform::cp1252::encode(text), &why))
        throw platform::FileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, why));
}
