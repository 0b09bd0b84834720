/*
 * Supplies the helpers for building a disc: the author's language, the program's own folders, path
 * and name handling, and the autorun and read-me texts in the disc's root. Native paths with "/"
 * are joined to folders that end in a separator, and RelativeFolder turns them into the disc form
 * the menu stores; RootGuard goes the other way and tests a disc path against the real folders.
 * The two folder strings are the only shared mutable state, and InitConfiguratorFolder must fill
 * them before their getters are of use. Files in the root are read and written through RootDir;
 * UpdateAutorunFile and WriteReadMe throw when a write fails, while ReadMenuFile returns false
 * with a reason.
 */
#include "configurator/KonfigUtils.h"

#include <QHash>
#include <QSet>

#include "platform/Cp1252.h"
#include "common/DiscPath.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "common/MenuFile.h"
#include "platform/Launch.h"
#include "platform/RootDir.h"
#include "platform/QtServices.h"
#include "core/Player.h"

#include <QTranslator>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <vector>
#include <cstring>
#include <cstdio>

namespace kavimaker {

namespace {
// Both stay empty until InitConfiguratorFolder runs; the getters hand out references to these very
// strings.
QString configuratorFolder;
QString plugInFolder;
} // namespace

// Passes std::getenv as the lookup, so the answer comes from the process environment at the time
// of each call and is not remembered.
bool AuthorReadsGerman() {
    return core::player::languageOfEnvironment(std::getenv) == core::player::Language::German;
}

bool InstallAuthorLanguage(const QString& programFolder) {
    if (AuthorReadsGerman())
        return platform::installGermanTranslations(programFolder);
    // Static because installTranslator keeps only the pointer: a local object would be destroyed
    // on return and the translation would go with it.
    static QTranslator english;
    // The && leaves the translator uninstalled when the embedded file does not load; the caller
    // then gets false and the texts stay as written in the source.
    return english.load(QStringLiteral(":/i18n/kavimaker_en.qm")) && QCoreApplication::installTranslator(&english);
}

void InitConfiguratorFolder(const QString& executable) {
    // Cuts after the last "/", so "/opt/kavi/maker" gives "/opt/kavi/" and the plug-in folder
    // "/opt/kavi/PlugIns/". Without any "/", lastIndexOf gives -1, the folder is empty and the
    // plug-in folder becomes the relative "PlugIns/".
    configuratorFolder = executable.left(executable.lastIndexOf(QLatin1Char('/')) + 1);
    plugInFolder = configuratorFolder + QStringLiteral("PlugIns/");
}

const QString& ConfiguratorFolder() {
    return configuratorFolder;
}

const QString& PlugInFolder() {
    return plugInFolder;
}

QString VisibleControls(const QString& text, bool keepLineFeeds) {
    QString shown;
    shown.reserve(text.size());
    // Adding 0x40 moves a control code to its caret letter: escape 0x1B becomes 0x5B, shown as
    // "^[", and a tab 0x09 becomes "^I". Only codes below 0x20 are changed, and with keepLineFeeds
    // a line feed passes while a carriage return still turns into "^M".
    for (const QChar c : text)
        shown += c.unicode() < 0x20 && !(keepLineFeeds && c == QLatin1Char('\n'))
                     ? QStringLiteral("^%1").arg(QChar(c.unicode() + 0x40))
                     : QString(c);
    return shown;
}

QString IncludeBackslash(const QString& path) {
    // An empty path must stay empty: with a separator added it would name the file system's root,
    // and BrowseForFolder could no longer report a cancelled dialog.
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
    // Both get the trailing separator before they are compared, so that the root "/disc" does not
    // match a sibling such as "/disc2/Reihe".
    QString r = IncludeBackslash(root);
    QString f = IncludeBackslash(folder);
    // A root reached through a link and a folder as the dialog or the scan gives it (its real path) are
    // compared as the folders really are, never by the length of the typed root.
    if (!f.startsWith(r, Qt::CaseInsensitive)) {
        // canonicalFilePath gives an empty string for a path that does not exist; the typed forms
        // are then kept.
        const QString realRoot = QFileInfo(r).canonicalFilePath();
        const QString realFolder = QFileInfo(f).canonicalFilePath();
        if (!realRoot.isEmpty() && !realFolder.isEmpty() && IncludeBackslash(realFolder).startsWith(IncludeBackslash(realRoot))) {
            r = IncludeBackslash(realRoot);
            f = IncludeBackslash(realFolder);
        }
    }
    // As r ends with "/", k is its full length: for root "/disc" and folder "/disc/Reihe 2" it is
    // 6, which leaves "Reihe 2/" to be put into disc form. The root itself leaves an empty text.
    const qsizetype k = r.lastIndexOf(QLatin1Char('/')) + 1;
    return menu::toDiscForm(f.mid(k));
}

bool PathLeavesRoot(const QString& root, const QString& discRelative) {
    // Builds a new guard for each call, so no folder result is carried over. A loop over many
    // paths of one root should keep a RootGuard of its own.
    return RootGuard(root).leaves(discRelative);
}

// The two forms serve different steps: root_ is put in front of relative paths, while
// canonicalRoot_ is compared with real paths and gets its "/" added there.
RootGuard::RootGuard(const QString& root)
    : root_(IncludeBackslash(root)), canonicalRoot_(platform::fs::canonicalPath(root)) {}

// Expects a path that exists and has no trailing "/", as leaves() prepares it. The folder's answer
// is kept for the guard's lifetime, so a link changed in the meantime is not noticed by the same
// guard.
bool RootGuard::inside(const QString& existing) {
    // The root itself arrives without its trailing "/", one character shorter than root_. It has
    // to be accepted here, since the test below looks at the parent folder, and the root's parent
    // lies outside.
    if (existing.size() + 1 == root_.size() || existing == root_)
        return true;
    const qsizetype sep = existing.lastIndexOf(QLatin1Char('/'));
    const QString folder = existing.left(sep);
    // The folder once (cached), the name itself only when it is a link.
    auto known = folders_.constFind(folder);
    if (known == folders_.cend()) {
        // An empty result means the folder could not be followed; it is then stored as outside.
        // The added "/" in the prefix test keeps "/disc2" from counting as part of "/disc".
        const QString real = platform::fs::canonicalPath(folder);
        known = folders_.insert(folder, !real.isEmpty() && !canonicalRoot_.isEmpty() &&
                                            (real == canonicalRoot_ || real.startsWith(canonicalRoot_ + QLatin1Char('/'))));
    }
    if (!*known)
        return false;
    if (!platform::fs::isSymbolicLink(existing))
        return true;
    // The folder is known to be inside, but the link may point elsewhere, so its own target must
    // lie below the root. A target that cannot be followed counts as outside.
    const QString real = platform::fs::canonicalPath(existing);
    return !real.isEmpty() && real.startsWith(canonicalRoot_ + QLatin1Char('/'));
}

// Answers true in each doubtful case, so a caller that gets false has a path whose existing part
// was found inside the root. The text test comes first because it needs no access to the disk.
bool RootGuard::leaves(const QString& discRelative) {
    if (menu::leavesRoot(discRelative))
        return true;
    // The nearest part of the path that exists, its links followed, must lie in the root: what is
    // made below it later then lies there too.
    QString path = platform::fs::resolve(root_ + menu::toNative(discRelative));
    // inside() splits at the last "/", so a trailing one would leave an empty name and make the
    // path its own folder.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // Climbs one name at a time. For "/disc/Neu/Film/a.avi" with only "Neu" present, the path
    // shrinks to "/disc/Neu/Film", then to "/disc/Neu", and that folder is judged.
    while (!platform::fs::exists(path)) {
        const qsizetype sep = path.lastIndexOf(QLatin1Char('/'));
        if (sep <= 0)
            return true;
        path.truncate(sep);
    }
    return !inside(path);
}

// Takes the first "=" where EntryTarget takes the last, so the two differ when the text holds
// several: "A=B=c.avi" gives "B=c.avi" here and "c.avi" there. They are not interchangeable.
QString MenuValueTarget(const QString& value) {
    const qsizetype eq = value.indexOf(QLatin1Char('='));
    return eq < 0 ? value : value.mid(eq + 1);
}

QString EntryTarget(const QString& line) {
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

// "Köln 2" becomes "K_ln_2". A character outside the 16-bit range is two units in a QString and so
// becomes two "_".
QString ValidFileName(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                        u == '.' || u == '=' || u == '@' || u == '_' || u == '~';
        if (!ok)
            c = QLatin1Char('_');
    }
    // The order of these steps matters: the "_" before a leading "." may add a character, so the
    // length is cut last. By then the text is pure ASCII, so 255 characters are also 255 bytes in
    // UTF-8.
    if (out.isEmpty())
        out = QStringLiteral("-");
    if (out.startsWith(QLatin1Char('.')))
        out.prepend(QLatin1Char('_'));
    if (out.size() > 255)
        out.truncate(255);
    return out;
}

// Keeps the order of the lines, and the first holder of a name keeps it unchanged. With
// "Intro=Reihe 1\a.avi" and "intro=Reihe 2\b.avi", the second is written as "intro (Reihe 2)=Reihe
// 2\b.avi".
QStringList DistinctMenuNames(const QStringList& lines, QStringList* renamed) {
    QHash<QString, QString> targets;   // folded name -> target
    targets.reserve(lines.size());
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines) {
        // Splits at the last "=", as EntryTarget does, so a name may itself contain "=".
        const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
        const QString target = eq < 0 ? QString() : line.mid(eq + 1);
        const QString folded = name.toCaseFolded();
        const auto earlier = targets.constFind(folded);
        // A line without "=" is kept as it is even when its name is taken, but it still occupies
        // that name for the lines after it.
        if (eq < 0 || earlier == targets.cend()) {
            targets.insert(folded, target);
            out.append(line);
            continue;
        }
        // The same entry twice is one entry; names in another case are other files here.
        if (*earlier == target)
            continue;
        const QStringList parts = target.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        // The second-last part is the folder that holds the file. A target directly in the root,
        // such as "b.avi", has one part only, so the candidate stays empty and the loop below
        // numbers it.
        QString candidate = parts.size() > 1 ? QStringLiteral("%1 (%2)").arg(name, parts[parts.size() - 2]) : QString();
        // Counts up from 2 until the name is free: after "Clip" and "Clip (2)", the next one
        // becomes "Clip (3)". The number goes after the plain name and replaces the folder form.
        for (int n = 2; candidate.isEmpty() || targets.contains(candidate.toCaseFolded()); ++n)
            candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        // The new name is recorded too, so a later line that already bears it is treated as a
        // clash in its turn.
        targets.insert(candidate.toCaseFolded(), target);
        out.append(candidate + QLatin1Char('=') + target);
        if (renamed)
            renamed->append(line + QStringLiteral("  →  ") + candidate);
    }
    return out;
}

// An empty list returns false, as nothing was moved. A false for several paths does not say which
// one failed; the others may be in the trash already.
bool ShellDelete(const QStringList& paths) {
    if (paths.isEmpty())
        return false;
    bool ok = true;
    // The move stands left of the &&, so one failure does not keep the remaining paths from being
    // tried.
    for (const QString& p : paths)
        ok = platform::moveToTrash(platform::fs::resolve(p)) && ok;
    return ok;
}

// The last parameter has no effect; 33 and 2 are merely values on either side of the limit that
// callers test against.
int ExplorerSelect(platform::Shell& shell, const QString& path, int) {
    return shell.showInFileManager(platform::fs::resolve(path)) ? 33 : 2;
}

bool WindowsHasFont(const QString& family) {
    // The families Windows 10 and 11 install in every language, and the old names it still maps.
    static const QSet<QString> shipped = [] {
        // Filled once, on the first call, and kept for later ones. The names are stored in lower
        // case to match the lowered and trimmed query, so " ARIAL " is found as "arial".
        QSet<QString> names;
        for (const char* name :
             {"Arial", "Arial Black", "Bahnschrift", "Calibri", "Cambria", "Cambria Math", "Candara", "Comic Sans MS",
              "Consolas", "Constantia", "Corbel", "Courier", "Courier New", "Ebrima", "Fixedsys", "Franklin Gothic Medium",
              "Gabriola", "Gadugi", "Georgia", "Impact", "Ink Free", "Javanese Text", "Leelawadee UI", "Lucida Console",
              "Lucida Sans Unicode", "Malgun Gothic", "Marlett", "Microsoft Himalaya", "Microsoft JhengHei",
              "Microsoft New Tai Lue", "Microsoft PhagsPa", "Microsoft Sans Serif", "Microsoft Tai Le",
              "Microsoft YaHei", "Microsoft Yi Baiti", "MingLiU-ExtB", "Modern", "Mongolian Baiti", "MS Gothic",
              "MS Sans Serif", "MS Serif", "MS Shell Dlg", "MS Shell Dlg 2", "MV Boli", "Myanmar Text", "Nirmala UI",
              "Palatino Linotype", "Roman", "Script", "Segoe Print", "Segoe Script", "Segoe UI", "Segoe UI Emoji",
              "Segoe UI Symbol", "SimSun", "Sitka Text", "Small Fonts", "Sylfaen", "Symbol", "System", "Tahoma",
              "Terminal", "Times New Roman", "Trebuchet MS", "Verdana", "Webdings", "Wingdings", "Yu Gothic"})
            names.insert(QString::fromLatin1(name).toLower());
        return names;
    }();
    return shipped.contains(family.trimmed().toLower());
}

QString BrowseForFolder(platform::Dialogs& dialogs, const QString& title, const QString& start) {
    const QString chosen = dialogs.chooseFolder(title, start);
    return IncludeBackslash(chosen);
}

bool SameFile(const QString& a, const QString& b) {
    return platform::fs::sameFile(a, b);
}

bool SameFileContents(const QString& a, const QString& b) {
    return platform::fs::sameContents(a, b);
}

// Compares the whole name, so a path with a folder in front does not match, nor does
// "aSkin.jpg.bak".
bool IsSkinPictureName(const QString& name) {
    for (const char* ext : {"bmp", "jpg", "jpeg"})
        if (name.compare(QStringLiteral("aSkin.") + QLatin1String(ext), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void UpdateAutorunFile(const platform::RootDir& root) {
    // A link or special file is never read or written through: the new file replaces the name itself.
    const QString name = DeliveredName(root, menu::AutorunFileName);
    QByteArray old;
    // For anything but a regular file, old stays empty and the autorun file is built from nothing
    // but the two entries below.
    if (root.kindOf(name) == platform::RootDir::Kind::File)
        root.readFile(name, platform::fs::kIniFileLimit, &old, nullptr);
    platform::IniFile autorun = platform::IniFile::fromBytes(old, root.path() + name);
    autorun.writeString(QStringLiteral("AUTORUN"), QStringLiteral("OPEN"), menu::PlayerFileName);
    autorun.writeString(QStringLiteral("AUTORUN"), QStringLiteral("ICON"), QStringLiteral("Kavilo.ICO"));
    QString why;
    if (!root.writeFile(name, autorun.toBytes(), &why))
        throw platform::FileError(
            Kavimaker::tr("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(root.path() + name, why));
}

bool ReadMenuFile(const platform::RootDir& root, QByteArray* bytes, QString* why) {
    const QString name = DeliveredName(root, menu::MenuFileName);
    // A link that leads out of the root is not reported as missing: it goes on to readFile, which
    // supplies the reason. For a missing file, bytes is left untouched.
    if (root.kindFollowed(name) == platform::RootDir::Kind::Missing && !root.leadsOut(name)) {
        if (why)
            *why = Kavimaker::tr("die Datei fehlt");
        return false;
    }
    return root.readFile(name, platform::fs::kIniFileLimit, bytes, why);
}

// POSIX sh with LF line ends: desktops run it with the root as the working folder or not, and a
// medium without exec bits (a FAT stick mounted with showexec, an ISO without Rock Ridge) cannot run
// the player itself, only the ELF loader can.
const QByteArray LinuxAutorunScript = R"sh(#!/bin/sh
# Kavilo: starts the video menu of this disc on Linux.
# Its own folder from $0 without a command substitution (which would eat a newline at the end of the
# name), with "--" (a folder may be named "-disc") and without CDPATH (cd could go elsewhere).
unset CDPATH
case $0 in
  */*) here=${0%/*} ;;
  *) here=. ;;
esac
cd -P -- "$here" || exit 1
root=$PWD
player="$root/Linux/kavilo"
if [ ! -f "$player" ]; then
  echo "autorun.sh: $player fehlt, das Menü kann unter Linux nicht starten." >&2
  exit 1
fi
if [ -x "$player" ]; then
  exec "$player" "$@"
fi
# Without exec bits the loader runs the player, where the medium lets programs be mapped at all.
for loader in /lib64/ld-linux-x86-64.so.2 /lib/x86_64-linux-gnu/ld-linux-x86-64.so.2 /usr/lib64/ld-linux-x86-64.so.2; do
  if [ -f "$loader" ] && "$loader" --list "$player" >/dev/null 2>&1; then
    exec "$loader" "$player" "$@"
  fi
done
# A medium mounted noexec runs nothing of its own: the player's folder is copied to where programs may
# run and started there, told where the disc is.
for base in "${XDG_RUNTIME_DIR:-}" "${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}"; do
  case $base in /*) ;; *) continue ;; esac
  mkdir -p -- "$base" 2>/dev/null || continue
  copy="$base/kavilo-player"
  rm -rf -- "$copy.new"
  if cp -R -- "$root/Linux" "$copy.new" 2>/dev/null && chmod -R u+rwX -- "$copy.new" && chmod u+x -- "$copy.new/kavilo" &&
     [ -x "$copy.new/kavilo" ]; then
    rm -rf -- "$copy"
    if mv -- "$copy.new" "$copy"; then
      exec "$copy/kavilo" "$root" "$@"
    fi
  fi
  rm -rf -- "$copy.new"
done
echo "autorun.sh: Dieser Datenträger lässt keine Programme laufen, und es fand sich kein Ordner, in dem der Player laufen darf." >&2
echo "Den Ordner Linux vom Datenträger auf die Festplatte kopieren und dort kavilo mit dem Ordner des Datenträgers starten:" >&2
echo "  ./kavilo \"$root\"" >&2
exit 1
)sh";

// The flags choose the paragraphs: linuxPlayer adds the one on autorun.sh and takes Linux out of
// the closing one's list of other systems, while webPage decides whether that closing one points
// to index.html. An existing text of ours is rewritten on each call.
void WriteReadMe(const platform::RootDir& root, bool webPage, bool linuxPlayer) {
    // Ours by its first line: an earlier build's text is brought up to date, the author's own stays,
    // and so does anything but a regular file there.
    static const QString first = QStringLiteral("Dieser Datenträger enthält ein Videomenü (Kavilo).");
    const QString name = DeliveredName(root, QStringLiteral("LIESMICH.txt"));
    if (root.kindOf(name) != platform::RootDir::Kind::Missing) {
        // An existing file that cannot be read within the 64 KiB limit counts as the author's and
        // stays. The first line is encoded before the comparison because the file is written in
        // code page 1252, where "ä" is one byte rather than the two of UTF-8. Changing that line
        // would make texts written earlier pass for the author's own.
        QByteArray old;
        if (root.kindOf(name) != platform::RootDir::Kind::File || !root.readFile(name, 64 * 1024, &old, nullptr) ||
            !old.startsWith(platform::cp1252::encode(first)))
            return;
    }
    const QString text = first + QStringLiteral(
        "\r\n"
        "\r\n"
        "Windows 10 und 11: Beim Einlegen einer CD oder DVD fragt Windows, was geschehen soll\r\n"
        "(automatische Wiedergabe); dort \"Kavilo.EXE ausführen\" wählen. Fragt Windows nicht, weil die\r\n"
        "automatische Wiedergabe ausgeschaltet ist, oder ist es ein USB-Stick (von dem Windows nie etwas\r\n"
        "von selbst startet): im Explorer den Datenträger öffnen und \"Kavilo.EXE\" doppelt anklicken.\r\n"
        "\r\n"
        ) + (linuxPlayer ? QStringLiteral(
        "Linux: Der Dateimanager bietet beim Einlegen an, die Software des Datenträgers auszuführen.\r\n"
        "Falls nicht, im Terminal im Ordner des Datenträgers eingeben:\r\n"
        "    sh autorun.sh\r\n"
        "\r\n") : QString()) + (webPage ? QStringLiteral(
        "%1: \"index.html\" im Browser öffnen; dort läuft das Menü\r\n"
        "als Webseite. Die Videos liegen außerdem als gewöhnliche Dateien auf dem Datenträger.\r\n")
        .arg(linuxPlayer ? QStringLiteral("Andere Computer, Tablets und Fernseher")
                         : QStringLiteral("Linux, andere Computer, Tablets und Fernseher"))
        : QStringLiteral(
        "%1: Das Menü läuft dort nicht. Die Videos liegen als\r\n"
        "gewöhnliche Dateien auf dem Datenträger und lassen sich mit jedem Player öffnen.\r\n")
        .arg(linuxPlayer ? QStringLiteral("Andere Systeme (macOS, Tablets, Telefone)")
                         : QStringLiteral("Andere Systeme (Linux, macOS, Tablets, Telefone)")));
    QString why;
    if (!root.writeFile(name, platform::cp1252::encode(text), &why))
        throw platform::FileError(
            Kavimaker::tr("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(root.path() + name, why));
}

} // namespace kavimaker
