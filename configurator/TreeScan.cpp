#include "configurator/TreeScan.h"

#include "platform/FileSystem.h"

#include <QFile>

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace kavimaker {

namespace {

bool lessNoCase(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;   // names differing only in case: a stable, defined order
}

std::size_t nameHash(const platform::fs::FolderEntry& e) {
    return std::hash<std::string_view>()(std::string_view(e.name(), e.nameLength()));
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
    if (SizesOnly) {
        SumSizes(InitialDirectory);
        keptSizes_.clear();
    } else {
        keptSizes_.clear();
        ScanFolder(InitialDirectory);
    }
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
    std::vector<KeptSize> kept;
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
        if (KeepSizes && !e.isLink())
            kept.push_back({e.number(), nameHash(e), size});
        files.append({folder + platform::fs::decodeName(QByteArray(e.name(), qsizetype(e.nameLength()))), size});
    });

    if (!kept.empty()) {
        std::sort(kept.begin(), kept.end());
        keptSizes_.insert(folder, std::move(kept));
    }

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

void TTreeScanner::SumSizes(const QString& start) {
    // The same files as a scan would report, each asked for its size once or taken from the sizes kept.
    const platform::fs::MaskSet masks(MaskList);
    const bool hiddenFiles = FindHiddenFiles, hiddenFolders = FindHiddenFolders, recursive = Recursive;
    const QHash<QString, std::vector<KeptSize>>& kept = keptSizes_;
    const auto sizesIn = [&](const QString& folder, QStringList& subfolders) {
        qint64 sum = 0;
        const auto it = kept.constFind(folder);
        const std::vector<KeptSize>* known = it == kept.cend() ? nullptr : &*it;
        platform::fs::walkFolder(folder, [&](const platform::fs::FolderEntry& e) {
            if (e.isFolder(false)) {
                if (recursive && (!e.hidden() || hiddenFolders))
                    subfolders.append(folder + platform::fs::decodeName(QByteArray(e.name(), qsizetype(e.nameLength()))) +
                                      QLatin1Char('/'));
                return;
            }
            if ((e.hidden() && !hiddenFiles) || masks.empty() || !masks.matchesBytes(e.name(), e.nameLength()) ||
                !e.isFile(true))
                return;
            if (known && !e.isLink()) {
                const auto at = std::lower_bound(known->begin(), known->end(), KeptSize{e.number(), 0, 0});
                if (at != known->end() && at->number == e.number() && at->nameHash == nameHash(e)) {
                    sum += at->size;
                    return;
                }
            }
            sum += std::max<qint64>(0, e.size());
        });
        return sum;
    };

    // Folders waiting, taken by whichever thread is free; the walk ends when none waits and none is
    // being walked.
    std::mutex mutex;
    std::condition_variable changed;
    QStringList waiting{start};
    int walking = 0;
    bool stop = false;
    std::atomic<qint64> total{0};
    const auto take = [&](std::unique_lock<std::mutex>& lock, QString* folder) {
        if (waiting.isEmpty())
            return false;
        *folder = waiting.takeLast();
        ++walking;
        lock.unlock();
        return true;
    };
    const auto done = [&](std::unique_lock<std::mutex>& lock, const QStringList& subfolders, qint64 sum) {
        total += sum;
        lock.lock();
        waiting += subfolders;
        --walking;
        changed.notify_all();
    };
    const auto helper = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stop || !waiting.isEmpty() || walking == 0; });
            QString folder;
            if (stop || !take(lock, &folder))
                return;
            QStringList subfolders;
            const qint64 sum = sizesIn(folder, subfolders);
            done(lock, subfolders, sum);
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < std::min(cores, 4u); ++i)
        helpers.emplace_back(helper);
    // This thread walks too, and lets the window messages run between its folders and while it waits.
    const auto finish = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        for (std::thread& t : helpers)
            t.join();
    };
    try {
        std::unique_lock lock(mutex);
        for (;;) {
            QString folder;
            if (take(lock, &folder)) {
                if (app_)
                    app_->processMessages();
                fileFound_ = folder;
                if (OnDirectoryFound)
                    OnDirectoryFound(this);
                QStringList subfolders;
                const qint64 sum = sizesIn(folder, subfolders);
                done(lock, subfolders, sum);
                continue;
            }
            if (walking == 0)
                break;
            if (!changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return !waiting.isEmpty() || walking == 0; })) {
                lock.unlock();
                if (app_)
                    app_->processMessages();
                lock.lock();
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    totalSize_ = total;
    fileFound_.clear();
}

} // namespace kavimaker
