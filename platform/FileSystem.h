#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <memory_resource>
#include <string>
#include <QList>
#include <QString>
#include <QStringList>

// The file system as the disc sees it: names compared without regard to case, hidden = name begins
// with ".", masks with "*" and "?" matched without case.
namespace platform::fs {

// The path as it exists on disk: the exact path when it exists, otherwise each component matched
// without regard to case. When nothing matches, the input is returned unchanged.
QString resolve(const QString& path);

// File names are bytes. A name that is valid UTF-8 is read as UTF-8; any other (a stick written on
// Windows, Latin-1) as Windows-1252, so it is never replaced by U+FFFD.
QString decodeName(const QByteArray& name);
// The bytes of a path: UTF-8 where that exists, otherwise, folder by folder, the Windows-1252 bytes of a
// name that exists only in that form. A path that exists in neither form gives UTF-8 (a new file).
QByteArray encodeName(const QString& path);

bool exists(const QString& path);        // file or folder
bool fileExists(const QString& path);    // not a folder
bool folderExists(const QString& path);
// The modification time (seconds) of a regular file, a link followed; nothing for anything else.
std::optional<qint64> regularFileTime(const QString& path);
bool folderWritable(const QString& path);   // this process may create files in it
bool isSymbolicLink(const QString& path);   // the name itself is a link (to anything, or dangling)
// The path with every link and "." or ".." taken away, on the names' own bytes; empty when it does not exist.
QString canonicalPath(const QString& path);
// Whether `path` exists and, its links followed, lies below `folder` (not the folder itself).
bool liesBelow(const QString& folder, const QString& path);

// One entry of a folder as the walk meets it. Kinds and sizes are read only when asked for, and once.
class FolderEntry {
public:
    const char* name() const { return name_; }       // as the file system gives it (platform encoding)
    std::size_t nameLength() const { return length_; }
    bool hidden() const { return name_[0] == '.'; }
    bool isLink() const;
    // With `followLink`, a link counts as what it points to; without, a link is neither.
    bool isFolder(bool followLink) const;
    bool isFile(bool followLink) const;
    qint64 size() const;   // of what a link points to; -1 when that cannot be read
    // The number of the name's file in its file system, as the folder lists it: one file has one
    // number while it exists, also under another name.
    std::uint64_t number() const { return number_; }

private:
    friend bool walkFolder(const QString&, const std::function<void(const FolderEntry&)>&);
    long long mode(bool followLink) const;   // st_mode, read once each way; 0 when unreadable
    int folderFd_ = -1;
    const char* name_ = "";
    std::size_t length_ = 0;
    unsigned char type_ = 0;
    std::uint64_t number_ = 0;
    mutable unsigned char known_ = 0;     // which of the two statuses below were read
    mutable long long mode_[2] = {0, 0};  // of the name itself, of what it points to; 0 when unreadable
    mutable qint64 size_[2] = {-1, -1};
};

// Calls `visit` for every entry of a folder but "." and ".."; the one folder walk of both programs.
// False when the folder cannot be read.
bool walkFolder(const QString& folder, const std::function<void(const FolderEntry&)>& visit);
// Every file (a link to one included) and every folder below `folder`, at any depth, as paths relative
// to it with "/"; hidden names count, a folder reached through a link is not entered.
struct Tree {
    QStringList files;
    QStringList folders;
};
Tree treeBelow(const QString& folder);
// Whether a name in `folder` (exactly as written) holds the byte `c`; nothing when it cannot be read.
std::optional<bool> folderHasNameWith(const QString& folder, char c);

struct Entry {
    QString name;
    bool isFolder = false;
    bool hidden = false;
    qint64 size = 0;   // 0 for folders
};

// Every entry of a folder whose name matches the mask, "." and ".." left out, in no particular order.
// A missing folder gives an empty list.
QList<Entry> list(const QString& folder, const QString& mask = QStringLiteral("*"));

// Wildcard match as the Windows file functions do it: "*" any run, "?" one character, no case;
// "*.*" also matches names without a dot.
bool matchesMask(const QString& name, const QString& mask);

// Size in bytes; -1 for a missing path or a folder. A path with wildcards gives the first match.
qint64 fileSizeOf(const QString& path);

// Reads a whole file of at most `maxBytes`. Only a regular file is read (a link is followed to one);
// opening never blocks, so a FIFO or a device on a disc cannot hang the program, and a file larger than
// the limit, or one that grows past it while being read, is refused. False with `error` set otherwise.
bool readFile(const QString& path, qint64 maxBytes, QByteArray* out, QString* error = nullptr);
bool readFile(const QString& path, qint64 maxBytes, std::string* out, QString* error = nullptr);
bool readFile(const QString& path, qint64 maxBytes, std::pmr::string* out, QString* error = nullptr);
// The same for a file already open (the descriptor stays open).
bool readOpenFile(int fd, qint64 maxBytes, QByteArray* out, QString* error = nullptr);

// Limits of readFile for the kinds of files the programs read.
constexpr qint64 kIniFileLimit = 128ll << 20;    // menu, autorun, style files: 100,000 long entries fit
constexpr qint64 kTextFileLimit = 16ll << 20;    // info texts
constexpr qint64 kPictureFileLimit = 512ll << 20;

// Copies a regular file (opened without blocking; the copy streams, whatever its size) to a
// temporary file beside the target and renames it into place. Without `overwrite` an existing target
// is never replaced, on media with or without hard links. A failure leaves no temporary behind.
bool copyFile(const QString& source, const QString& target, bool overwrite);
// The same from a descriptor open for reading at its start (the caller keeps and closes it).
bool copyOpenFile(int source, const QString& target, bool overwrite);

// Whether two paths name the one file (same device and inode).
bool sameFile(const QString& a, const QString& b);
// Whether two regular files hold the same bytes; false when either cannot be read.
bool sameContents(const QString& a, const QString& b);
// The same for two open files, read from their starts; false for anything but two regular files.
bool sameOpenContents(int a, int b);

// Whether this exact name is in use, by anything, a dangling link included.
bool nameTaken(const QString& path);
// Gives a file the modes of a program (rwxr-xr-x); best effort, as media without modes keep none.
void makeExecutable(const QString& path);

// Removes a file (not a folder); false when it could not be removed.
bool removeFile(const QString& path);

// Replaces a file whole: the bytes go to a new file beside it, are synced to the medium, and only then
// take the name; a full or read-only medium leaves the old file as it was. A replaced file keeps its
// permissions. False with `error` set when anything failed.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// Makes a folder and the folders above it that are missing, under the bytes of the names that exist
// (a folder named in Windows-1252 gets its new subfolder, not a UTF-8 twin). False when one cannot be made.
bool makeFolders(const QString& path);

// The user's own configuration folder (without a trailing "/").
QString userConfigFolder();

// Forget every cached folder listing (after a program changed many folders at once).
void clearCache();

} // namespace platform::fs

namespace platform::fs {

// A set of masks matched against many names: each mask is folded once, "*.ext" masks take a fast
// path, and names of plain ASCII masks are matched on their bytes without decoding.
class MaskSet {
public:
    explicit MaskSet(const QStringList& masks);
    bool matches(const QString& name) const;
    // The name as the file system gives it (platform encoding).
    bool matchesBytes(const char* name, size_t length) const;
    bool empty() const { return masks_.isEmpty(); }

private:
    struct Mask {
        QString folded;
        QByteArray ascii;      // lower-case bytes when the mask is plain ASCII
        QByteArray suffix;     // ".ext" of a "*.ext" mask, lower case
        bool matchAll = false; // "*" or "*.*"
    };
    QList<Mask> masks_;
    bool allAscii_ = true;
};

} // namespace platform::fs
