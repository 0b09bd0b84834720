#include "configurator/TreeScan.h"

#include "platform/FileSystem.h"

#include <QFile>

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <unordered_map>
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

std::size_t nameHash(std::string_view name) {
    return std::hash<std::string_view>()(name);
}

} // namespace

// One folder as listed: what a scan asks of each entry, taken while the folder is open.
struct TTreeScanner::Listing {
    struct Item {
        std::uint32_t nameAt = 0, nameLength = 0;   // in `names`
        bool folder = false;   // not through a link: a loop of links cannot trap the scan
        bool file = false;     // also through a link
        bool link = false;
        bool matches = false;  // taken by a mask
        qint64 size = -1;      // of a file the masks take; -1 when it cannot be read
        std::uint64_t number = 0;
        bool hidden(const Listing& l) const { return l.names[nameAt] == '.'; }
        QString path(const Listing& l, const QString& folder) const {
            return folder + platform::fs::decodeName(QByteArray(l.names.data() + nameAt, qsizetype(nameLength)));
        }
    };
    std::string names;
    std::vector<Item> items;

    // The subfolders to walk, each ending with "/"; hidden ones only `withHidden`.
    void addSubfolders(const QString& folder, bool withHidden, QStringList* out) const {
        for (const Item& item : items)
            if (item.folder && (!item.hidden(*this) || withHidden))
                out->append(item.path(*this, folder) + QLatin1Char('/'));
    }
};

TTreeScanner::Listing TTreeScanner::ListFolder(const QString& folder, const platform::fs::MaskSet& masks,
                                               const std::vector<KeptSize>* known) {
    Listing l;
    platform::fs::walkFolder(folder, [&](const platform::fs::FolderEntry& e) {
        Listing::Item item;
        item.nameAt = std::uint32_t(l.names.size());
        item.nameLength = std::uint32_t(e.nameLength());
        l.names.append(e.name(), e.nameLength());
        item.number = e.number();
        item.folder = e.isFolder(false);
        if (!item.folder) {
            item.matches = !masks.empty() && masks.matchesBytes(e.name(), e.nameLength());
            item.file = e.isFile(true);
            item.link = e.isLink();
            if (item.matches && item.file) {
                item.size = -1;
                if (known && !item.link) {
                    const auto at = std::lower_bound(known->begin(), known->end(), KeptSize{e.number(), 0, 0});
                    if (at != known->end() && at->number == e.number() &&
                        at->nameHash == nameHash(std::string_view(e.name(), e.nameLength())))
                        item.size = at->size;
                }
                if (item.size < 0)
                    item.size = e.size();
            }
        }
        l.items.push_back(item);
    });
    return l;
}

// Lists the folders of a recursive scan ahead of it on another core, so that the folder the scan comes
// to next is mostly listed already. The scan lists a folder itself when the other core has not started
// on it; either way each folder is listed once. The scan's order is kept: only listings go ahead.
class TTreeScanner::Prefetch {
public:
    Prefetch(const platform::fs::MaskSet& masks, bool hiddenFolders)
        : masks_(masks), hiddenFolders_(hiddenFolders), thread_([this] { run(); }) {}
    ~Prefetch() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // The listing of `folder`: made ahead, waited for while it is being made, or else made here; then
    // `listedHere` says so, and the subfolders are for `ahead`.
    Listing take(const QString& folder, bool* listedHere) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return listing_ != folder; });
        const auto it = ready_.find(folder);
        if (it != ready_.end()) {
            Listing l = std::move(it->second);
            ready_.erase(it);
            *listedHere = false;
            return l;
        }
        claimed_.insert(folder);
        lock.unlock();
        *listedHere = true;
        return ListFolder(folder, masks_, nullptr);
    }

    // Subfolders of a folder listed here, in the order the scan comes to them: the other core takes
    // the last first, and goes on into its subfolders, while the scan starts at the first.
    void ahead(const QStringList& folders) {
        {
            std::lock_guard lock(mutex_);
            waiting_ += folders;
        }
        changed_.notify_all();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stop_ || !waiting_.isEmpty(); });
            if (stop_)
                return;
            const QString folder = waiting_.takeLast();
            if (claimed_.contains(folder))
                continue;
            listing_ = folder;
            lock.unlock();
            Listing l = ListFolder(folder, masks_, nullptr);
            QStringList subfolders;
            l.addSubfolders(folder, hiddenFolders_, &subfolders);
            lock.lock();
            ready_.emplace(folder, std::move(l));
            listing_.clear();
            waiting_ += subfolders;
            changed_.notify_all();
        }
    }

    const platform::fs::MaskSet& masks_;
    const bool hiddenFolders_;
    std::mutex mutex_;
    std::condition_variable changed_;
    QStringList waiting_;               // to be listed ahead; the last first
    QString listing_;                   // being listed by the other core
    std::unordered_map<QString, Listing> ready_;
    QSet<QString> claimed_;             // listed by the scan itself
    bool stop_ = false;
    std::thread thread_;   // last: it starts on the members above
};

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
    linksOutside_.clear();
    const QString start = platform::fs::resolve(InitialDirectory);
    if (InitialDirectory.isEmpty() || !platform::fs::folderExists(start))
        return;
    searchInProgress_ = true;
    InitialDirectory = start;
    if (!InitialDirectory.endsWith(QLatin1Char('/')))
        InitialDirectory += QLatin1Char('/');
    // Reset the flag also when a handler's error passes through.
    struct Done {
        TTreeScanner& scanner;
        ~Done() {
            scanner.searchInProgress_ = false;
            scanner.prefetch_ = nullptr;
            scanner.masks_ = nullptr;
        }
    } done{*this};
    collator_.reset();
    if (QLocale().language() != QLocale::C) {
        collator_.emplace(QLocale());
        collator_->setCaseSensitivity(Qt::CaseInsensitive);
        collator_->setNumericMode(false);
    }
    const platform::fs::MaskSet masks(MaskList);
    masks_ = &masks;
    if (SizesOnly) {
        SumSizes(InitialDirectory);
        keptSizes_.clear();
    } else {
        keptSizes_.clear();
        // Another core lists ahead where there are folders to come.
        std::optional<Prefetch> prefetch;
        if (Recursive && std::thread::hardware_concurrency() > 1)
            prefetch.emplace(masks, FindHiddenFolders);
        prefetch_ = prefetch ? &*prefetch : nullptr;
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
    bool listedHere = true;
    const Listing listing = prefetch_ ? prefetch_->take(folder, &listedHere) : ListFolder(folder, *masks_, nullptr);
    if (wantFolders)
        listing.addSubfolders(folder, FindHiddenFolders, &subfolders);
    for (const Listing::Item& item : listing.items) {
        if (item.folder || (item.hidden(listing) && !FindHiddenFiles))
            continue;
        if (!item.matches) {
            if (OnOtherFileFound && item.file)
                others.append(item.path(listing, folder));
            continue;
        }
        if (!item.file || item.size < 0)
            continue;
        if (item.link && SkipLinksOutside && !platform::fs::liesBelow(InitialDirectory, item.path(listing, folder))) {
            linksOutside_.append(item.path(listing, folder));
            continue;
        }
        totalSize_ += item.size;
        if (KeepSizes && !item.link)
            kept.push_back({item.number, nameHash(std::string_view(listing.names).substr(item.nameAt, item.nameLength)),
                            item.size});
        files.append({item.path(listing, folder), item.size});
    }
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
        if (prefetch_ && listedHere && Recursive)
            prefetch_->ahead(subfolders);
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
    const platform::fs::MaskSet& masks = *masks_;
    const bool hiddenFiles = FindHiddenFiles, hiddenFolders = FindHiddenFolders, recursive = Recursive;
    const QHash<QString, std::vector<KeptSize>>& kept = keptSizes_;
    const auto sizesIn = [&](const QString& folder, QStringList& subfolders) {
        const auto it = kept.constFind(folder);
        const Listing listing = ListFolder(folder, masks, it == kept.cend() ? nullptr : &*it);
        if (recursive)
            listing.addSubfolders(folder, hiddenFolders, &subfolders);
        qint64 sum = 0;
        for (const Listing::Item& item : listing.items)
            if (!item.folder && item.matches && item.file && (!item.hidden(listing) || hiddenFiles))
                sum += std::max<qint64>(0, item.size);
        return sum;
    };

    // Folders waiting, taken by whichever thread is free; the walk ends when none waits and none is
    // being walked.
    std::mutex mutex;
    std::condition_variable changed;
    QStringList waiting{start};
    int walking = 0;
    bool stop = false;
    qint64 total = 0;
    const auto take = [&](std::unique_lock<std::mutex>& lock, QString* folder) {
        if (waiting.isEmpty())
            return false;
        *folder = waiting.takeLast();
        ++walking;
        lock.unlock();
        return true;
    };
    const auto done = [&](std::unique_lock<std::mutex>& lock, const QStringList& subfolders, qint64 sum) {
        lock.lock();
        total += sum;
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
    // The helpers start once this thread has the first folder: the root is always reported.
    const auto startHelpers = [&] {
        for (unsigned i = 1; i < std::min(cores, 4u); ++i)
            helpers.emplace_back(helper);
    };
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
                if (helpers.empty())
                    startHelpers();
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
