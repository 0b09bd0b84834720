#include "MenuRules.h"

#include "DiscPath.h"
#include "MenuFile.h"

#include <FileSystem.h>
#include <IniFile.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace menu {

namespace {

// The part of a name before its last "(", trailing blanks and control characters removed.
QString baseBeforeBracket(const QString& name) {
    return trimRight(name.left(name.lastIndexOf(QLatin1Char('('))));
}

bool hasBrackets(const QString& s) {
    return s.contains(QLatin1Char('(')) && s.contains(QLatin1Char(')'));
}

QString withPicture(const QString& root, const QString& extra, const QString& fullTarget, const QString& ext) {
    const QString changed = changeExtension(fullTarget, ext);
    return extra.isEmpty() ? changed : root + toNative(extra) + fileNamePart(changed);
}

} // namespace

Entries readVideos(const platform::IniFile& file) {
    Entries e;
    e.names = file.keys(Videos::Section);
    e.paths.reserve(e.names.size());
    for (const QString& name : e.names)
        e.paths.append(file.readString(Videos::Section, name, QString()));
    return e;
}

QString extraPicturePath(const QString& value) {
    if (value.isEmpty() || value.endsWith(QLatin1Char('\\')))
        return value;
    return value + QLatin1Char('\\');
}

QString resolveEntryPath(const QString& root, const QString& targetText) {
    const qsizetype eq = targetText.indexOf(QLatin1Char('='));
    return root + toNative(eq < 0 ? targetText : targetText.mid(eq + 1));
}

QString entryPicture(const QString& root, const QString& extra, const QString& fullTarget) {
    return withPicture(root, extra, fullTarget, QStringLiteral(".jpg"));
}

QString entryInfoFile(const QString& root, const QString& extra, const QString& fullTarget) {
    return withPicture(root, extra, fullTarget, QStringLiteral(".txt"));
}

QString generalInfoFile(const QString& root, const QString& extra) {
    return root + toNative(extra) + GeneralInfoFileName;
}

QStringList listJpgFiles(const QString& folder) {
    QStringList names;
    for (const platform::fs::Entry& e : platform::fs::list(folder, QStringLiteral("*.jpg")))
        if (!e.isFolder)
            names.append(e.name);
    return names;
}

namespace {

// The base name of every entry's target file (name without extension), exact, to its first entry.
QHash<QString, qsizetype> targetBaseIndex(const Entries& videos) {
    QHash<QString, qsizetype> index;
    index.reserve(videos.paths.size());
    for (qsizetype i = 0; i < videos.paths.size(); ++i) {
        // The file name without extension of the text after the first "=", taken in one piece.
        const QString& text = videos.paths[i];
        const qsizetype start = std::max({text.indexOf(QLatin1Char('=')), text.lastIndexOf(QLatin1Char('\\')),
                                          text.lastIndexOf(QLatin1Char('/'))}) + 1;
        const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
        QString base = text.mid(start, dot >= start ? dot - start : -1);
        if (!index.contains(base))
            index.insert(std::move(base), i);
    }
    return index;
}

QString linkName(const QHash<QString, qsizetype>& index, const Entries& videos, const QString& pictureName) {
    const QString base = baseBeforeBracket(pictureName);
    const auto it = index.constFind(base);
    return it == index.cend() ? base : videos.names.value(*it);
}

} // namespace

QString findLinkName(const QString&, const Entries& videos, const QString& pictureName) {
    const QString base = baseBeforeBracket(pictureName);
    for (qsizetype i = 0; i < videos.paths.size(); ++i) {
        if (changeExtension(fileNamePart(resolveEntryPath(QString(), videos.paths[i])), QString()) == base)
            return videos.names.value(i);
    }
    return base;
}

Entries linkEntries(const QString& root, const QString& extra, const Entries& videos, const JpgLister& list) {
    // Folders and targets are compared without case through their folded text: one fold per string
    // instead of one per comparison, which counts with 100,000 entries.
    std::vector<std::pair<QString, QString>> folders;   // folded, as first spelled by an entry
    if (!extra.isEmpty()) {
        folders.emplace_back(QString(), root + toNative(extra));
    } else {
        QHash<QString, QString> byFolded;
        for (const QString& p : videos.paths) {
            QString folder = folderPart(resolveEntryPath(root, p));
            QString folded = folder.toCaseFolded();
            if (!byFolded.contains(folded))
                byFolded.insert(std::move(folded), std::move(folder));
        }
        for (auto it = byFolded.cbegin(); it != byFolded.cend(); ++it)
            folders.emplace_back(it.key(), it.value());
        std::sort(folders.begin(), folders.end());
    }

    const QHash<QString, qsizetype> bases = targetBaseIndex(videos);
    struct Link {
        QString folded, target, name;
    };
    std::vector<Link> found;
    QSet<QString> seen;
    for (const auto& folder : folders) {
        const QString relative = extra.isEmpty() ? toDiscForm(folder.second.mid(root.size())) : extra;
        for (const QString& name : list(folder.second)) {
            if (!hasBrackets(name))
                continue;
            QString target = QLatin1Char('=') + relative + name;
            QString folded = target.toCaseFolded();
            if (seen.contains(folded))
                continue;
            seen.insert(folded);
            found.push_back({std::move(folded), std::move(target), QStringLiteral("Link to: ") + linkName(bases, videos, name)});
        }
    }
    std::sort(found.begin(), found.end(), [](const Link& a, const Link& b) { return a.folded < b.folded; });
    Entries links;
    links.paths.reserve(qsizetype(found.size()));
    links.names.reserve(qsizetype(found.size()));
    for (Link& l : found) {
        links.paths.append(std::move(l.target));
        links.names.append(std::move(l.name));
    }
    return links;
}

qsizetype linkedEntryIndex(const QString& root, const QString& extra, const QStringList& paths, const QString& fullPath) {
    if (!hasBrackets(fullPath))
        return -1;
    const QString stem = baseBeforeBracket(fullPath);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString c = extra.isEmpty() ? resolveEntryPath(root, paths[i])
                                          : root + toNative(extra) + fileNamePart(paths[i]);
        if (sameTextAscii(changeExtension(c, QString()), stem))
            return i;
    }
    return -1;
}

QString skinPicture(const QString& root) {
    for (const char* name : SkinFileNames) {
        const QString path = platform::fs::resolve(root + name);
        if (platform::fs::fileExists(path))
            return path;
    }
    return {};
}

QString audioFile(const QString& root, const QString& autoPlayFile) {
    return autoPlayFile.isEmpty() ? QString() : root + toNative(autoPlayFile);
}

} // namespace menu
