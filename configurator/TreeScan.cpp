#include "configurator/TreeScan.h"

#include "platform/FileSystem.h"

#include <QFile>

#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

namespace kavimaker {

namespace {

bool lessNoCase(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;   // names differing only in case: a stable, defined order
}

} // namespace

QStringList parseCommaText(const QString& text) {
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isSep = [](QChar c) { return c == QLatin1Char(',') || c.unicode() <= ' '; };
    while (i < n) {
        while (i < n && isSep(text[i]))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && !isSep(text[i]))
                item += text[i++];
        }
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

QString toCommaText(const QStringList& items) {
    QStringList out;
    for (const QString& item : items) {
        const bool quote = item.contains(QLatin1Char(' ')) || item.contains(QLatin1Char(',')) ||
                           item.contains(QLatin1Char('"'));
        if (quote) {
            QString q = item;
            q.replace(QLatin1Char('"'), QLatin1String("\"\""));
            out.append(QLatin1Char('"') + q + QLatin1Char('"'));
        } else {
            out.append(item);
        }
    }
    return out.join(QLatin1Char(','));
}

TTreeScanner::TTreeScanner(platform::AppHelpers* app) : app_(app) {}

void TTreeScanner::setMasks(QStringList masks) {
    std::sort(masks.begin(), masks.end(), lessNoCase);
    masks.erase(std::unique(masks.begin(), masks.end(),
                            [](const QString& a, const QString& b) {
                                return QString::compare(a, b, Qt::CaseInsensitive) == 0;
                            }),
                masks.end());
    MaskList = masks;
}

QString TTreeScanner::FileMask() const {
    return MaskList.value(0);
}

void TTreeScanner::setFileMask(const QString& mask) {
    if (searchInProgress_)
        return;
    MaskList = QStringList{mask};
}

QString TTreeScanner::FileMaskCommaText() const {
    return toCommaText(MaskList);
}

void TTreeScanner::setFileMaskCommaText(const QString& text) {
    if (searchInProgress_)
        return;
    setMasks(parseCommaText(text));
}

void TTreeScanner::Execute() {
    fileFound_.clear();
    fileSize_ = 0;
    totalSize_ = 0;
    const QString start = platform::fs::resolve(InitialDirectory);
    if (InitialDirectory.isEmpty() || !platform::fs::folderExists(start))
        return;
    searchInProgress_ = true;
    InitialDirectory = start;
    if (!InitialDirectory.endsWith(QLatin1Char('/')))
        InitialDirectory += QLatin1Char('/');
    // Reset the flag also when a handler's error passes through.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{searchInProgress_};
    collator_.reset();
    if (QLocale().language() != QLocale::C) {
        collator_.emplace(QLocale());
        collator_->setCaseSensitivity(Qt::CaseInsensitive);
        collator_->setNumericMode(false);
    }
    ScanFolder(InitialDirectory);
    searchInProgress_ = false;
    if (OnSearchDone)
        OnSearchDone(this);
}

void TTreeScanner::sortNames(QStringList& names, qsizetype prefix) const {
    if (!collator_) {
        std::sort(names.begin(), names.end(), lessNoCase);
        return;
    }
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator_->compare(QStringView(a).mid(prefix), QStringView(b).mid(prefix));
        return c != 0 ? c < 0 : lessNoCase(a, b);
    });
}

void TTreeScanner::ScanFolder(const QString& folder) {
    if (app_)
        app_->processMessages();
    fileSize_ = 0;
    fileFound_ = folder;
    const bool wantFolders = Recursive || bool(OnDirectoryFound);
    if (wantFolders && OnDirectoryFound)
        OnDirectoryFound(this);

    // One listing of the folder serves the subfolders and every mask.
    struct File {
        QString path;
        qint64 size;
    };
    QList<File> files;
    QStringList subfolders, others;
    const platform::fs::MaskSet masks(MaskList);
    platform::fs::walkFolder(folder, [&](const platform::fs::FolderEntry& e) {
        // Links to files count as files; links to folders are not followed, so a loop of links
        // cannot trap the scan.
        if (e.isFolder(false)) {
            if (wantFolders && (!e.hidden() || FindHiddenFolders))
                subfolders.append(folder + platform::fs::decodeName(QByteArray(e.name(), qsizetype(e.nameLength()))) +
                                  QLatin1Char('/'));
            return;
        }
        if (e.hidden() && !FindHiddenFiles)
            return;
        if (masks.empty() || !masks.matchesBytes(e.name(), e.nameLength())) {
            if (OnOtherFileFound && e.isFile(true))
                others.append(folder + platform::fs::decodeName(QByteArray(e.name(), qsizetype(e.nameLength()))));
            return;
        }
        if (!e.isFile(true))
            return;
        const qint64 size = e.size();
        if (size < 0)
            return;
        totalSize_ += size;
        if (SizesOnly)
            return;
        files.append({folder + platform::fs::decodeName(QByteArray(e.name(), qsizetype(e.nameLength()))), size});
    });

    // One sort key per name instead of one collation or fold per comparison; the folder's part is the
    // same for all of them.
    const auto sortBy = [&](auto keyOf, auto less) {
        std::vector<std::pair<decltype(keyOf(QStringView())), qsizetype>> keys;
        keys.reserve(size_t(files.size()));
        for (qsizetype i = 0; i < files.size(); ++i)
            keys.emplace_back(keyOf(QStringView(files[i].path).mid(folder.size())), i);
        std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
            const int c = less(a.first, b.first);
            return c != 0 ? c < 0 : lessNoCase(files[a.second].path, files[b.second].path);
        });
        QList<File> sorted;
        sorted.reserve(files.size());
        for (const auto& k : keys)
            sorted.append(std::move(files[k.second]));
        files.swap(sorted);
    };
    if (collator_)
        sortBy([&](QStringView name) { return collator_->sortKey(name.toString()); },
               [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b); });
    else
        sortBy([](QStringView name) { return name.toString().toCaseFolded(); },
               [](const QString& a, const QString& b) { return a.compare(b); });
    for (const File& f : files) {
        fileFound_ = f.path;
        fileSize_ = f.size;
        if (OnFileFound)
            OnFileFound(this);
    }
    files.clear();
    fileSize_ = 0;
    for (const QString& other : others) {
        fileFound_ = other;
        OnOtherFileFound(this);
    }

    if (wantFolders) {
        if (!SizesOnly)
            sortNames(subfolders, folder.size());
        fileSize_ = 0;
        for (const QString& sub : subfolders) {
            if (Recursive) {
                ScanFolder(sub);
            } else if (OnDirectoryFound) {
                fileFound_ = sub;
                OnDirectoryFound(this);
            }
        }
    }
    if (OnDirectoryDone)
        OnDirectoryDone(this);
}

} // namespace kavimaker
