#pragma once
#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The disc root as one open folder. Every path handed to it is taken beneath that folder, so no "..",
// no absolute path and no link leads out of the root, whatever the root holds: the kernel resolves
// beneath it (openat2 with RESOLVE_BENEATH) and, where it cannot, a walk name by name that never
// follows a link out. Paths are relative to the root, with "/" between names; a leading "/" is
// ignored.
namespace platform {

class RootDir {
public:
    // Opens the folder; valid() tells whether that worked.
    explicit RootDir(const QString& root);
    ~RootDir();
    RootDir(const RootDir&) = delete;
    RootDir& operator=(const RootDir&) = delete;

    bool valid() const { return fd_ >= 0; }
    // The root as given, with a trailing "/".
    const QString& path() const { return root_; }
    // The path below the root of an absolute path inside it; empty for one outside or the root itself.
    QString relativeOf(const QString& absolute) const;

    enum class Kind { Missing, File, Folder, Link, Special };
    // What the name itself is; the folders on the way are taken without following any link.
    Kind kindOf(const QString& relative) const;
    // What a reader meets: links inside the root followed. Missing also for a link that leads out.
    Kind kindFollowed(const QString& relative) const;
    // Whether `relative` is, or leads through, a link whose target lies outside the root.
    bool leadsOut(const QString& relative) const;

    // A regular file's bytes, links inside the root followed; never blocks on a FIFO or device. The
    // error names the path and says "leads out of the root" for a link out.
    bool readFile(const QString& relative, qint64 maxBytes, QByteArray* out, QString* error) const;
    // A regular file opened for reading (links inside the root followed, never blocking on a FIFO), as a
    // descriptor the caller closes; -1 with the reason otherwise.
    int openForReading(const QString& relative, QString* error) const;
    // Whether the file holds exactly these bytes (false where it cannot be read).
    bool holdsBytes(const QString& relative, const QByteArray& bytes) const;
    // Whether the regular file beneath the root holds the same bytes as `outside` (a path anywhere).
    bool sameAs(const QString& relative, const QString& outside) const;
    // Whether a regular file beneath the root can be opened for reading.
    bool readable(const QString& relative) const;

    // Writes a file whole: a temporary beside it, synced, then renamed over the name. Whatever stood at
    // the name (a link, a FIFO, a device) is replaced, never followed; a folder there is an error. The
    // folders on the way must exist and be real folders. `mode` 0 keeps a replaced regular file's modes.
    bool writeFile(const QString& relative, const QByteArray& bytes, QString* error, unsigned mode = 0) const;
    // The same from a regular file anywhere (streamed, whatever its size), with the source's modes.
    bool copyFrom(const QString& outside, const QString& relative, QString* error) const;
    // Makes the folders of `relative` that are missing. With `replace`, a link or anything but a folder at
    // one of its names is removed first (a delivered folder); without, it is an error.
    bool makeFolders(const QString& relative, bool replace, QString* error) const;
    // Removes the name itself: a file, link or special file (never what a link points to), or with
    // `folder` an empty folder.
    bool remove(const QString& relative, bool folder = false) const;
    // Removes a folder and everything in it, links removed as names, nothing followed.
    bool removeTree(const QString& relative) const;

    // The names of a folder reached without links, "." and ".." left out; false when it cannot be read.
    bool list(const QString& relative, QStringList* names) const;
    struct Entry {
        QString name;
        Kind kind;      // the name itself, a link not followed
        qint64 size;    // of a regular file, else 0
    };
    // The same with what each name is, from one look at the folder.
    bool list(const QString& relative, QList<Entry>* entries) const;
    // Every file, link and special file below a folder reached without links, as paths relative to
    // `relative`, folders entered without following links; with `folders`, the folders below too.
    QStringList filesBelow(const QString& relative, QStringList* folders = nullptr) const;

    // Off, paths are resolved by the walk name by name even where the kernel could (for its tests).
    static void setKernelWalk(bool on);

private:
    friend struct RootDirAccess;
    QString root_;
    QByteArray rootBytes_;
    std::vector<QByteArray> rootPaths_;
    int fd_ = -1;
};

} // namespace platform
