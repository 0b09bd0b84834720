// The programs' files on the disc: written from the configurator's own folder through the root's one
// handle, so a link or special file at a delivered name is replaced and never followed out of the root.
#include "configurator/KonfigUtils.h"
#include "platform/Translate.h"

#include "common/DiscPath.h"
#include "common/MenuFile.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/RootDir.h"

#include <QSet>

#include <algorithm>

namespace kavimaker {

namespace {

// Relative to the root, like the other names handed to RootDir here. It carries no trailing slash,
// so each path below it is built with an explicit "/".
const QString kLinux = QStringLiteral("Linux");
const QString kScript = QStringLiteral("autorun.sh");

// Builds the message and throws nothing: the Deliver functions return it, and a non-empty string
// means failure. Both texts go in through one arg call, so a "%2" inside a file name is not taken
// for a placeholder. The root's path must end in a separator, since the name is appended directly.
QString copyFailed(const platform::RootDir& root, const QString& relative, const QString& why) {
    return Kavimaker::tr("Die Datei \"%1\" konnte nicht vollständig in das Root-Verzeichnis kopiert werden (%2).\r"
                          "Ist der Datenträger voll oder schreibgeschützt?")
        .arg(root.path() + relative, why);
}

// The kind is tested before the contents, so a link that leads to an identical file still does not
// count as ours.
bool isOurs(const platform::RootDir& root, const QString& relative, const QString& source) {
    return root.kindOf(relative) == platform::RootDir::Kind::File && root.sameAs(relative, source);
}

// Deepest first, so a folder emptied of ours goes with its parent.
QStringList deepestFirst(QStringList folders) {
    // Length is enough to order them: a subfolder's path contains its parent's path and more, so
    // "a/b" (3) comes before "a" (1). Unrelated folders may come in either order.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return folders;
}

} // namespace

bool IsLeftoverTemporary(const QString& name) {
    return name.startsWith(QLatin1String(".kavi-save-")) || name.startsWith(QLatin1String(".kavi-copy-"));
}

void RemoveLeftoverTemporaries(const platform::RootDir& root, const QString& folder) {
    // An empty folder means the root itself and must stay empty; otherwise a missing slash is
    // added so that prefix + name is a path relative to the root.
    const QString prefix = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QStringList names;
    root.list(folder, &names);
    // The name alone is not enough: a folder or link that happens to carry such a prefix stays.
    for (const QString& name : names)
        if (IsLeftoverTemporary(name) && root.kindOf(prefix + name) == platform::RootDir::Kind::File)
            root.remove(prefix + name);
    platform::fs::clearCache();
}

// Finds the spelling under which a file already lies on the disc. The exact name wins; failing
// that, the first entry that differs only in case is returned, so "Menu.ini" can give "MENU.INI".
// If neither exists the name comes back unchanged, ready for a new file.
QString DeliveredName(const platform::RootDir& root, const QString& name) {
    if (root.kindOf(name) != platform::RootDir::Kind::Missing)
        return name;
    QStringList names;
    root.list(QString(), &names);
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return name;
}

// Returns an empty string on success, else the message to show. A file that already matches is not
// written again, which makes a repeated run cheap and lets it pick up where a failed one stopped.
QString DeliverFile(const platform::RootDir& root, const QString& source, const QString& relative) {
    if (isOurs(root, relative, source))
        return {};
    // A folder is refused rather than replaced, since it may hold files of the user. A link or
    // special file passes on to the copy.
    if (root.kindOf(relative) == platform::RootDir::Kind::Folder)
        return copyFailed(root, relative, Kavimaker::tr("dort liegt ein Ordner"));
    QString why;
    if (!root.copyFrom(source, relative, &why))
        return copyFailed(root, relative, why);
    platform::fs::clearCache();
    // A copy that reports success is still compared with its source, so a medium that stored
    // something else is noticed here.
    if (!isOurs(root, relative, source))
        return copyFailed(root, relative, Kavimaker::tr("liest sich anders zurück"));
    return {};
}

// Makes the folder on the disc match the delivered one: folders first, then foreign files out,
// then ours in. "delivered" must end in a separator because file names are appended to it
// directly.
QString DeliverLinuxPlayer(const platform::RootDir& root, const QString& delivered) {
    const platform::fs::Tree ours = platform::fs::treeBelow(delivered);
    QString why;
    if (!root.makeFolders(kLinux, true, &why))
        return copyFailed(root, kLinux, why);
    for (const QString& folder : ours.folders)
        if (!root.makeFolders(kLinux + QLatin1Char('/') + folder, true, &why))
            return copyFailed(root, kLinux + QLatin1Char('/') + folder, why);
    // Both this set and filesBelow hold paths relative to the Linux folder, so they compare
    // directly; the comparison respects case.
    const QSet<QString> mine(ours.files.cbegin(), ours.files.cend());
    // What is not ours goes first: a file where one of our folders belongs, a planted library.
    for (const QString& file : root.filesBelow(kLinux))
        if (!mine.contains(file))
            root.remove(kLinux + QLatin1Char('/') + file);
    // The first failure ends the run and leaves the files copied so far in place.
    for (const QString& file : ours.files) {
        const QString problem = DeliverFile(root, delivered + file, kLinux + QLatin1Char('/') + file);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// Takes away only files that still equal the delivered ones; changed or added files stay, and so
// do their folders. Without the delivered folder there is nothing to compare with, and the Linux
// folder is left alone.
void RemoveLinuxPlayer(const platform::RootDir& root, const QString& delivered) {
    if (root.kindOf(kLinux) == platform::RootDir::Kind::Folder && platform::fs::folderExists(delivered)) {
        const platform::fs::Tree ours = platform::fs::treeBelow(delivered);
        for (const QString& f : ours.files)
            if (isOurs(root, kLinux + QLatin1Char('/') + f, delivered + f))
                root.remove(kLinux + QLatin1Char('/') + f);
        // A folder that still holds anything stays.
        for (const QString& f : deepestFirst(ours.folders))
            root.remove(kLinux + QLatin1Char('/') + f, true);
        root.remove(kLinux, true);
    }
    // Checked apart from the folder above. A script edited by the user differs in its bytes and
    // stays.
    if (root.kindOf(kScript) == platform::RootDir::Kind::File && root.holdsBytes(kScript, LinuxAutorunScript))
        root.remove(kScript);
    platform::fs::clearCache();
}

// True means our script is in place, false that something of the user's holds the name and was
// left untouched. A failed write throws FileError instead.
bool WriteLinuxAutorun(const platform::RootDir& root) {
    switch (root.kindOf(kScript)) {
    case platform::RootDir::Kind::Folder: return false;
    case platform::RootDir::Kind::File: {
        // The first two lines tell a script of ours, even with a different body, from one the user
        // wrote. Without that start, or if it cannot be read, the file is not overwritten.
        QByteArray old;
        if (!root.readFile(kScript, 64 * 1024, &old, nullptr) || !old.startsWith("#!/bin/sh\n# Kavilo:"))
            return false;
        if (old == LinuxAutorunScript)
            return true;
        break;
    }
    default: break;   // missing, or a link or special file: replaced
    }
    QString why;
    // A medium without file modes keeps none; the script still runs through "sh autorun.sh".
    if (!root.writeFile(kScript, LinuxAutorunScript, &why, 0755))
        throw platform::FileError(
            Kavimaker::tr("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(root.path() + kScript, why));
    return true;
}

// Lists, relative to the root, what differs from the delivered files; nothing is changed. "source"
// must end in a separator.
QStringList ForeignDeliveredFiles(const platform::RootDir& root, const QString& source) {
    QStringList out;
    // A file that is missing is the business of the rest of the check.
    const auto compare = [&](const QString& relative, const QString& from) {
        if (root.kindOf(relative) != platform::RootDir::Kind::Missing && platform::fs::fileExists(from) &&
            !isOurs(root, relative, from))
            out.append(relative);
    };
    // The disc side is looked up in whatever case it has there, while the source side keeps its
    // fixed spelling.
    for (const char* name : {menu::PlayerFileName, menu::IconFileName, menu::WindowsLicenceFileName,
                             menu::AudioLibraryFileName})
        compare(DeliveredName(root, QLatin1String(name)), source + QLatin1String(name));
    const QString delivered = source + kLinux + QLatin1Char('/');
    const platform::RootDir::Kind linux = root.kindOf(kLinux);
    // A link here is reported as one entry and its contents are not walked.
    if (linux == platform::RootDir::Kind::Link || linux == platform::RootDir::Kind::Special) {
        out.append(kLinux);
    } else if (root.kindOf(kLinux + QStringLiteral("/kavilo")) != platform::RootDir::Kind::Missing &&
               platform::fs::folderExists(delivered)) {
        // Reached only if "Linux/kavilo" exists, so a user's own folder named "Linux" without it
        // is not reported.
        const platform::fs::Tree ours = platform::fs::treeBelow(delivered);
        const QSet<QString> mine(ours.files.cbegin(), ours.files.cend());
        for (const QString& f : ours.files)
            compare(kLinux + QLatin1Char('/') + f, delivered + f);
        // Extra files, which the loop above cannot see. The two loops share no name, so none is
        // listed twice.
        for (const QString& f : root.filesBelow(kLinux))
            if (!mine.contains(f))
                out.append(kLinux + QLatin1Char('/') + f);
    }
    return out;
}

} // namespace kavimaker
