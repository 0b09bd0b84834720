#pragma once
#include <QCollator>

#include <optional>
#include "platform/Services.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::fs {
class MaskSet;
}

namespace kavimaker {

// Walks a folder tree and reports every file that matches one of its masks: in each folder the
// matching files in sorted order first, then the subfolders in sorted order, depth first. It lets the
// window messages run once per folder.
class TTreeScanner {
public:
    using NotifyEvent = std::function<void(TTreeScanner* sender)>;

    // `app` lets pending window messages run once per folder; null runs none.
    explicit TTreeScanner(platform::AppHelpers* app = nullptr);

    NotifyEvent OnDirectoryFound;
    NotifyEvent OnDirectoryDone;
    NotifyEvent OnSearchDone;
    NotifyEvent OnFileFound;
    // A file of a scanned folder that no mask takes, after the folder's matches: FileFound() names it,
    // FileSize() is 0 (nothing more is asked of the file system).
    NotifyEvent OnOtherFileFound;

    const QString& FileFound() const { return fileFound_; }   // folders end with "/"
    qint64 FileSize() const { return fileSize_; }
    bool SearchInProgress() const { return searchInProgress_; }
    // The sizes of the files the last scan found, added up.
    qint64 TotalSize() const { return totalSize_; }

    QString InitialDirectory;
    bool Recursive = true;
    bool FindHiddenFiles = false;
    bool FindHiddenFolders = false;
    // The files the masks take are only added up into TotalSize(), in no order and without
    // OnFileFound: a scan for a size builds no path of a file and sorts nothing. Its folders are
    // walked on every core; OnDirectoryFound comes for those of this thread, OnDirectoryDone for none.
    bool SizesOnly = false;
    // A scan with KeepSizes keeps the sizes it took of plain files, each with the file's number and
    // name in its folder; the next SizesOnly scan takes a kept size for a file of the same folder,
    // number and name instead of asking for it again, and forgets them. For a scan and a build in one
    // go, as from the command line: a file rewritten in place meanwhile would count with its old size.
    bool KeepSizes = false;
    // Files found through a link whose target lies outside the initial folder are not reported, only
    // listed in LinksOutside(): what lies there would not go onto the disc.
    bool SkipLinksOutside = false;
    const QStringList& LinksOutside() const { return linksOutside_; }
    int Tag = 0;

    QString FileMask() const;
    void setFileMask(const QString& mask);
    QString FileMaskCommaText() const;
    void setFileMaskCommaText(const QString& text);

    void Execute();

private:
    struct KeptSize {
        std::uint64_t number;
        std::size_t nameHash;
        qint64 size;
        bool operator<(const KeptSize& other) const { return number < other.number; }
    };
    struct Listing;
    class Prefetch;
    // `known`: sizes to take instead of asking, sorted by number.
    static Listing ListFolder(const QString& folder, const platform::fs::MaskSet& masks,
                              const std::vector<KeptSize>* known);
    void ScanFolder(const QString& folder);
    void SumSizes(const QString& start);
    void setMasks(QStringList masks);
    // Names in the order of the user's language ("Äpfel" before "Berg" for a German author), case
    // ignored; names equal to it in a stable order. Without a language (the C locale): by code point.
    void sortNames(QStringList& names, qsizetype prefix) const;

    platform::AppHelpers* app_;
    QStringList MaskList;   // sorted without case, each once
    QString fileFound_;
    qint64 fileSize_ = 0;
    qint64 totalSize_ = 0;
    QStringList linksOutside_;
    bool searchInProgress_ = false;
    std::optional<QCollator> collator_;   // for the scan under way
    QHash<QString, std::vector<KeptSize>> keptSizes_;   // by folder, each sorted by number
    // For the scan under way.
    const platform::fs::MaskSet* masks_ = nullptr;
    Prefetch* prefetch_ = nullptr;
};

// Comma text as the class library reads and writes it: items separated by commas and blanks, a
// double-quoted item may hold either; empty items are dropped.
QStringList parseCommaText(const QString& text);
QString toCommaText(const QStringList& items);

} // namespace kavimaker
