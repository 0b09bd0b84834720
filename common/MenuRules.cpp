#include "MenuRules.h"

#include "DiscPath.h"
#include "MenuFile.h"

#include <FileSystem.h>
#include <IniFile.h>

#include <QHash>

#include <algorithm>
#include <map>

namespace menu {

namespace {

// Case-insensitive order of the system, for the folder list and the link entries.
struct NoCaseLess {
    bool operator()(const QString& a, const QString& b) const {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }
};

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
        QString base = changeExtension(fileNamePart(resolveEntryPath(QString(), videos.paths[i])), QString());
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
    QStringList folders;
    if (!extra.isEmpty()) {
        folders.append(root + toNative(extra));
    } else {
        for (const QString& p : videos.paths)
            folders.append(folderPart(resolveEntryPath(root, p)));
        std::sort(folders.begin(), folders.end(), NoCaseLess());
        folders.erase(std::unique(folders.begin(), folders.end(),
                                  [](const QString& a, const QString& b) {
                                      return QString::compare(a, b, Qt::CaseInsensitive) == 0;
                                  }),
                      folders.end());
    }

    const QHash<QString, qsizetype> bases = targetBaseIndex(videos);
    std::map<QString, QString, NoCaseLess> byTarget;   // target text -> display name
    for (const QString& folder : folders) {
        const QString relative = extra.isEmpty() ? toDiscForm(folder.mid(root.size())) : extra;
        for (const QString& name : list(folder)) {
            if (!hasBrackets(name))
                continue;
            const QString target = QLatin1Char('=') + relative + name;
            if (!byTarget.count(target))
                byTarget.emplace(target, QStringLiteral("Link to: ") + linkName(bases, videos, name));
        }
    }
    Entries links;
    for (const auto& [target, name] : byTarget) {
        links.paths.append(target);
        links.names.append(name);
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
    for (const QString& name : SkinFileNames) {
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
