/*
 * File access for paths written without regard to case and for names stored as UTF-8 or
 * Windows-1252 bytes. A path goes through encodeName to become the bytes for the system call, and
 * names read from a folder come back through decodeName. Where a path does not exist as written,
 * resolve searches the folder listings that walkFolder reads; these are kept in one cache under a
 * mutex and are checked against the folder's change time. Reading refuses anything but regular
 * files and enforces a size limit. Copying and saving build a temporary file in the target's
 * folder first, so the target name never shows a half-written file.
 */
#include "platform/FileSystem.h"
#include "platform/Translate.h"

#include <QStandardPaths>

#include "platform/Cp1252.h"

#include <QStringDecoder>

#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <vector>
#include <mutex>

namespace platform::fs {

QString decodeName(const QByteArray& name) {
    // A name that starts with a byte-order mark keeps it: it is part of the name.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The decoder knows about bad bytes only after it has converted the name, so hasError() has to
    // be asked after this call.
    QString text = utf8(name);
    return utf8.hasError() ? cp1252::decode(name) : text;
}

QByteArray encodeName(const QString& path) {
    // An ASCII path has the same bytes in both encodings, and a path whose UTF-8 form exists needs
    // no search. lstat makes a dangling link count as existing.
    QByteArray utf8 = path.toUtf8();
    bool ascii = true;
    for (const QChar c : path)
        ascii &= c.unicode() < 128;
    struct stat st;
    if (ascii || ::lstat(utf8.constData(), &st) == 0)
        return utf8;
    // Component by component: the UTF-8 name where it exists, else its Windows-1252 bytes where those do.
    // What lies below a name that exists in neither form is new: UTF-8 from there on.
    QByteArray out;
    // Set once a component exists in neither form. Nothing can lie below it yet, so later
    // components skip the disk checks and stay UTF-8.
    bool missing = false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '/';
        const QByteArray asUtf8 = parts[i].toUtf8();
        // asUtf8 equals toLatin1() just for ASCII parts, which have one form. A part with a
        // character outside Windows-1252 has no legacy form, so encode() below is reached only
        // with text it can hold.
        if (missing || parts[i].isEmpty() || asUtf8 == parts[i].toLatin1() || cp1252::firstUnencodable(parts[i]) >= 0 ||
            ::lstat((out + asUtf8).constData(), &st) == 0) {
            out += asUtf8;
            continue;
        }
        // Example: for "cd/Bücher/für", where the folder's ü is stored as the single byte FC, "cd"
        // passes as ASCII, "Bücher" is found by its legacy bytes, and "für", found in neither
        // form, is added as UTF-8.
        const QByteArray legacy = cp1252::encode(parts[i]);
        missing = ::lstat((out + legacy).constData(), &st) != 0;
        out += missing ? asUtf8 : legacy;
    }
    return out;
}

namespace {

QByteArray native(const QString& path) {
    return encodeName(path);
}

bool statPath(const QString& path, struct stat* st) {
    return ::stat(native(path).constData(), st) == 0;
}

// One folder's names by their case-folded form. A listing is trusted for a lookup that finds nothing
// only when the folder's change time lies well before the listing was taken: the file system stamps
// changes with a coarse clock, so a change in the same tick would otherwise go unseen.
struct Listing {
    // The folder's change time from a status taken before the walk. If the folder changes during
    // the walk, the next lookup sees a different time and reads it again.
    struct timespec mtime{};
    struct timespec taken{};
    QHash<QString, QString> byFolded;
};

// Guards `cache`. findInFolder holds it while it walks a folder, so nothing called from that walk
// may take it again: the mutex is not recursive.
std::mutex cacheMutex;
QHash<QString, Listing> cache;

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool readListing(const QString& folder, const struct stat& st, Listing* out) {
    out->byFolded.clear();
    out->mtime = st.st_mtim;
    // Read before the walk starts, so that `taken` is never later than the moment the first name
    // was read.
    clock_gettime(CLOCK_REALTIME, &out->taken);
    return walkFolder(folder, [&](const FolderEntry& e) {
        const QString name = decodeName(QByteArray(e.name(), qsizetype(e.nameLength())));
        // The first name of a fold wins, so the choice is stable; the exact name is tried first anyway.
        out->byFolded.insert(name.toCaseFolded(), name);
    });
}

// The real name in `folder` (which exists, ends without "/" unless it is "/") for `name`, or empty.
// `known` is the folder's status when the caller has just taken it.
QString findInFolder(const QString& folder, const QString& name, const struct stat* known = nullptr) {
    // Looks in the cached listing first and reads the folder again when its change time moved or
    // when a miss cannot be trusted. A folder that cannot be read gives an empty result, and
    // nothing is cached for it.
    struct stat st;
    if (known)
        st = *known;
    else if (!statPath(folder, &st))
        return {};
    if (!S_ISDIR(st.st_mode))
        return {};
    const QString folded = name.toCaseFolded();
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(folder);
    // Equal change times mean the listing still describes the folder, so a hit is returned without
    // a walk.
    if (it != cache.end() && sameTime(it->mtime, st.st_mtim)) {
        auto hit = it->byFolded.constFind(folded);
        if (hit != it->byFolded.cend())
            return *hit;
        // A miss needs more than a full second between change and listing. With a change at second
        // 100, a listing taken at 102 proves the name absent, while one taken at 101 leads to a
        // new walk.
        if (it->taken.tv_sec > st.st_mtim.tv_sec + 1)
            return {};
    }
    Listing fresh;
    if (!readListing(folder, st, &fresh))
        return {};
    // Looked up before the listing is moved into the cache, as `fresh` holds nothing dependable
    // afterwards.
    const QString found = fresh.byFolded.value(folded);
    cache.insert(folder, std::move(fresh));
    return found;
}

} // namespace

// Reads the status relative to the open folder, so no path has to be built. Bit 0 of known_ stands
// for the name itself and bit 1 for what it points to. A failure is remembered as well, as mode 0
// and size -1, and is not tried again.
long long FolderEntry::mode(bool followLink) const {
    const int i = followLink ? 1 : 0;
    if (!(known_ & (1 << i))) {
        struct stat st;
        const bool ok = ::fstatat(folderFd_, name_, &st, followLink ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
        mode_[i] = ok ? st.st_mode : 0;
        size_[i] = ok ? qint64(st.st_size) : -1;
        known_ |= (1 << i);
    }
    return mode_[i];
}

bool FolderEntry::isLink() const {
    // The type from the folder listing saves a status call per entry. Some file systems report
    // DT_UNKNOWN, and only then is the status read.
    return type_ != DT_UNKNOWN ? type_ == DT_LNK : S_ISLNK(mode(false));
}

bool FolderEntry::isFolder(bool followLink) const {
    // Links are settled first, because the listed type describes the link and not its target. A
    // dangling link has mode 0 and so is neither folder nor file.
    if (isLink())
        return followLink && S_ISDIR(mode(true));
    return type_ != DT_UNKNOWN ? type_ == DT_DIR : S_ISDIR(mode(false));
}

bool FolderEntry::isFile(bool followLink) const {
    if (isLink())
        return followLink && S_ISREG(mode(true));
    return type_ != DT_UNKNOWN ? type_ == DT_REG : S_ISREG(mode(false));
}

qint64 FolderEntry::size() const {
    // Called for its side effect: it fills size_[1], the size behind a link.
    mode(true);
    return size_[1];
}

// The entry borrows the folder descriptor and the name buffer of readdir. Both are good only
// during the call of `visit`, so a visitor must copy what it wants to keep.
bool walkFolder(const QString& folder, const std::function<void(const FolderEntry&)>& visit) {
    DIR* d = ::opendir(native(folder).constData());
    if (!d)
        return false;
    const int fd = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        // Skips exactly "." and ".."; names such as ".x" or "..x" are passed on.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        FolderEntry entry;
        entry.folderFd_ = fd;
        entry.name_ = name;
        entry.length_ = std::strlen(name);
        entry.type_ = e->d_type;
        entry.number_ = std::uint64_t(e->d_ino);
        visit(entry);
    }
    ::closedir(d);
    return true;
}

std::optional<bool> folderHasNameWith(const QString& folder, char c) {
    bool found = false;
    if (!walkFolder(folder, [&](const FolderEntry& e) {
            // The walk cannot be stopped early, so once a name is found the test on `found` spares
            // the search in the remaining ones. The byte is compared undecoded.
            found = found || std::memchr(e.name(), c, e.nameLength()) != nullptr;
        }))
        return std::nullopt;
    return found;
}

namespace {

// `resolve` for a path that does not exist as written.
QString resolveMissing(const QString& path) {
    struct stat st;
    // Mostly only the last name differs in case, or the file is missing: its folder as written is
    // looked at once, and its listing is kept.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A slash at position 0 ("/Name") or at the end ("/cd/Data/") does not split into folder and
    // last name here; such paths take the loop below.
    if (slash > 0 && slash < path.size() - 1) {
        const QString folder = path.left(slash);
        if (statPath(folder, &st) && S_ISDIR(st.st_mode)) {
            // Passes on the status just taken, which saves findInFolder a second call for the same
            // folder.
            const QString real = findInFolder(folder, path.mid(slash + 1), &st);
            return real.isEmpty() ? path : path.left(slash + 1) + real;
        }
    }

    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool trailing = path.size() > 1 && path.endsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // `current` is the folder searched next, `out` the text returned. For a relative path they
    // differ: "DATA/a.txt" is searched from "." but comes back as "Data/a.txt", without a leading
    // "./".
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    QString out = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString real;
        // walkFolder leaves these two out, so a listing would never find them; they are taken over
        // as written.
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            real = part;
        } else {
            const QString exact = (current == QLatin1String("/") ? current : current + QLatin1Char('/')) + part;
            // The exact name goes before a folded match, so where "Data" and "data" both exist,
            // the one written is chosen.
            real = statPath(exact, &st) ? part : findInFolder(current, part);
        }
        // One component without a match gives up the whole path: the caller gets its own text
        // back, never a half-corrected one.
        if (real.isEmpty())
            return path;
        current = (current == QLatin1String("/") ? current : current + QLatin1Char('/')) + real;
        if (!out.isEmpty() && !out.endsWith(QLatin1Char('/')))
            out += QLatin1Char('/');
        out += real;
    }
    if (trailing)
        out += QLatin1Char('/');
    return out;
}

// The status of the file `path` names, found without case where it is not as written.
bool statResolved(const QString& path, struct stat* st) {
    if (path.isEmpty())
        return false;
    if (statPath(path, st))
        return true;
    const QString real = resolveMissing(path);
    // resolveMissing returns its input when nothing matched, and that path has already failed
    // above, so a second status call would be wasted.
    return real != path && statPath(real, st);
}

} // namespace

QString resolve(const QString& path) {
    if (path.isEmpty())
        return path;
    struct stat st;
    if (statPath(path, &st))
        return path;
    return resolveMissing(path);
}

bool exists(const QString& path) {
    struct stat st;
    return statResolved(path, &st);
}

bool fileExists(const QString& path) {
    struct stat st;
    return statResolved(path, &st) && !S_ISDIR(st.st_mode);
}

std::optional<qint64> regularFileTime(const QString& path) {
    struct stat st;
    if (!statResolved(path, &st) || !S_ISREG(st.st_mode))
        return std::nullopt;
    return qint64(st.st_mtim.tv_sec);
}

bool folderExists(const QString& path) {
    struct stat st;
    return statResolved(path, &st) && S_ISDIR(st.st_mode);
}

bool folderWritable(const QString& path) {
    return ::access(native(path).constData(), W_OK) == 0 && folderExists(path);
}

bool isSymbolicLink(const QString& path) {
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString canonicalPath(const QString& path) {
    // realpath allocates the result when given no buffer. It is copied into `bytes` and then
    // released with free().
    char* real = ::realpath(native(path).constData(), nullptr);
    if (!real)
        return QString();
    // Back to text name by name, so a Windows-1252 name comes back as the name it is.
    const QByteArray bytes(real);
    ::free(real);
    // The first part of an absolute path is empty and adds nothing; each later one adds "/" and
    // its name. "/" alone splits into two empty parts, leaves `out` empty and is restored by the
    // return below.
    QString out;
    for (const QByteArray& part : bytes.split('/'))
        out += (out.isEmpty() && part.isEmpty() ? QString() : QStringLiteral("/")) + decodeName(part);
    return out.isEmpty() ? QStringLiteral("/") : out;
}

bool liesBelow(const QString& folder, const QString& path) {
    const QString base = canonicalPath(folder);
    const QString real = canonicalPath(path);
    if (base.isEmpty() || real.isEmpty())
        return false;
    // The added "/" keeps "/a/bc" from counting as below "/a/b", and the folder itself from
    // counting as below itself.
    return real.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

bool matchesMask(const QString& name, const QString& mask) {
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return true;
    // Iterative wildcard match with one backtrack point, case folded per character.
    const QString n = name.toCaseFolded();
    const QString m = mask.toCaseFolded();
    // starM is the place of the last "*" in the mask, or -1 before one is met; starN is where the
    // text after that "*" was last tried in the name.
    qsizetype ni = 0, mi = 0, starM = -1, starN = 0;
    while (ni < n.size()) {
        if (mi < m.size() && (m[mi] == QLatin1Char('?') || m[mi] == n[ni])) {
            ++ni;
            ++mi;
        } else if (mi < m.size() && m[mi] == QLatin1Char('*')) {
            starM = mi++;
            starN = ni;
        } else if (starM >= 0) {
            // Lets the last "*" swallow one more character and retries. For "abcb" and "*b", the
            // first b matches but c is left over, so the star grows until the final b fits.
            // Earlier stars need no retry, as a later one can take up any surplus.
            mi = starM + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (mi < m.size() && m[mi] == QLatin1Char('*'))
        ++mi;
    // "name.*" also matches "name" without an extension, as on Windows.
    if (mi + 2 == m.size() && m[mi] == QLatin1Char('.') && m[mi + 1] == QLatin1Char('*'))
        return true;
    return mi == m.size();
}

QList<Entry> list(const QString& folder, const QString& mask) {
    QList<Entry> out;
    const QString real = folder.isEmpty() ? QStringLiteral(".") : resolve(folder);
    walkFolder(real, [&](const FolderEntry& e) {
        const QString name = decodeName(QByteArray(e.name(), qsizetype(e.nameLength())));
        if (!matchesMask(name, mask))
            return;
        Entry entry;
        entry.name = name;
        entry.hidden = e.hidden();
        // A dangling link is listed with size 0.
        entry.isFolder = e.isFolder(true);
        // e.size() is -1 where the target cannot be read; the lower bound turns that into 0.
        entry.size = entry.isFolder ? 0 : std::max<qint64>(0, e.size());
        out.append(entry);
    });
    return out;
}

Tree treeBelow(const QString& folder) {
    Tree tree;
    const std::function<void(const QString&, const QString&)> walk = [&](const QString& real, const QString& relative) {
        walkFolder(real, [&](const FolderEntry& e) {
            const QString name = decodeName(QByteArray(e.name(), qsizetype(e.nameLength())));
            const QString path = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
            // Links are not followed here, so a link back to a parent cannot cause endless
            // recursion. A link to a folder is not a file either and so appears in neither list.
            if (e.isFolder(false)) {
                tree.folders.append(path);
                // The parent's folder stays open during the inner walk, so one descriptor is in
                // use per level of depth.
                walk(real + QLatin1Char('/') + name, path);
            } else if (e.isFile(true)) {
                tree.files.append(path);
            }
        });
    };
    QString real = resolve(folder);
    // Children are joined with "/", so a trailing one is dropped first; the root "/" has to keep
    // its only character.
    if (real.size() > 1 && real.endsWith(QLatin1Char('/')))
        real.chop(1);
    walk(real, QString());
    return tree;
}

qint64 fileSizeOf(const QString& path) {
    struct stat st;
    // Tried before the wildcard test, so a file whose name really contains "*" or "?" is found as
    // itself.
    if (statPath(resolve(path), &st))
        return S_ISDIR(st.st_mode) ? -1 : qint64(st.st_size);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        return -1;
    const QList<Entry> found = list(slash < 0 ? QString() : path.left(slash + 1), name);
    if (found.isEmpty() || found.first().isFolder)
        return -1;
    return found.first().size;
}

namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// Wildcard match on bytes with ASCII letters folded; other bytes compare exactly.
bool matchBytes(const char* n, size_t nl, const QByteArray& mask) {
    // The same one-backtrack match as matchesMask, on bytes. The mask must already be in lower
    // case, since only the name's letters are folded here.
    const char* m = mask.constData();
    const size_t ml = size_t(mask.size());
    // size_t has no negative values, so its largest value marks that no "*" has been met.
    size_t ni = 0, mi = 0, starM = size_t(-1), starN = 0;
    while (ni < nl) {
        if (mi < ml && (m[mi] == '?' || m[mi] == lowerAscii(n[ni]))) {
            ++ni;
            ++mi;
        } else if (mi < ml && m[mi] == '*') {
            starM = mi++;
            starN = ni;
        } else if (starM != size_t(-1)) {
            mi = starM + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (mi < ml && m[mi] == '*')
        ++mi;
    if (mi + 2 == ml && m[mi] == '.' && m[mi + 1] == '*')
        return true;
    return mi == ml;
}

} // namespace

MaskSet::MaskSet(const QStringList& masks) {
    for (const QString& mask : masks) {
        Mask m;
        m.folded = mask.toCaseFolded();
        m.matchAll = mask == QLatin1String("*") || mask == QLatin1String("*.*");
        bool ascii = true;
        for (QChar c : mask)
            ascii &= c.unicode() < 128;
        if (ascii) {
            m.ascii = mask.toLatin1().toLower();
            // "*.TXT" becomes "*.txt" and yields the suffix ".txt", which a plain comparison of
            // the name's end can decide. A further wildcard, as in "*.t?t", leaves the suffix
            // empty and the mask goes to matchBytes.
            const QByteArray tail = m.ascii.mid(1);
            if (m.ascii.startsWith("*.") && !tail.contains('*') && !tail.contains('?'))
                m.suffix = tail;
        }
        // A single non-ASCII mask makes matchesBytes decode names for the whole set, since folding
        // such letters needs text.
        allAscii_ &= ascii;
        masks_.append(m);
    }
}

bool MaskSet::matches(const QString& name) const {
    for (const Mask& m : masks_)
        if (m.matchAll || (!m.folded.isEmpty() && matchesMask(name, m.folded)))
            return true;
    return false;
}

bool MaskSet::matchesBytes(const char* name, size_t length) const {
    if (!allAscii_)
        return matches(decodeName(QByteArray(name, qsizetype(length))));
    for (const Mask& m : masks_) {
        if (m.matchAll)
            return true;
        // An empty mask matches nothing, the same as in matches().
        if (m.ascii.isEmpty())
            continue;
        if (!m.suffix.isEmpty()) {
            const size_t sl = size_t(m.suffix.size());
            if (length >= sl) {
                const char* tail = name + length - sl;
                size_t i = 0;
                while (i < sl && lowerAscii(tail[i]) == m.suffix[qsizetype(i)])
                    ++i;
                if (i == sl)
                    return true;
            }
            // The suffix settles this mask completely, so the general match is not tried for it.
            continue;
        }
        if (matchBytes(name, length, m.ascii))
            return true;
    }
    return false;
}

void clearCache() {
    std::lock_guard lock(cacheMutex);
    cache.clear();
}

namespace {

template <class Buffer>
bool readOpened(int fd, qint64 maxBytes, Buffer* out, QString* error) {
    // Each failure passes through here, so the caller's buffer is empty whenever false is
    // returned. `error` may be null.
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        out->clear();
        return false;
    };
    const auto failErrno = [&](int code) { return fail(QString::fromLocal8Bit(std::strerror(code))); };
    struct stat st;
    // The open descriptor is asked, not the path, so the file checked is the very one that gets
    // read.
    if (::fstat(fd, &st) != 0)
        return failErrno(errno);
    if (!S_ISREG(st.st_mode))
        return fail(Kavimaker::tr("keine gewöhnliche Datei"));
    if (st.st_size > maxBytes)
        return fail(Kavimaker::tr("zu groß"));
    // The casts to the buffer's own size type let one template serve QByteArray, with its signed
    // sizes, and the string classes, with unsigned ones.
    out->resize(decltype(out->size())(st.st_size));
    qint64 have = 0;
    for (;;) {
        // One byte more than the limit shows a file that grew meanwhile.
        if (have == qint64(out->size())) {
            if (have > maxBytes)
                return fail(Kavimaker::tr("zu groß"));
            // Most files end where their size said: a byte read on its own shows it without copying
            // the buffer into a larger one.
            char probe;
            const ssize_t n = ::read(fd, &probe, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return failErrno(errno);
            if (n == 0)
                break;
            // Grows by doubling, by at least 4096 bytes, and to no more than one byte past the
            // limit. After 100 bytes the buffer becomes 4196; at the limit it gets just the byte
            // that proves the file too large.
            out->resize(decltype(out->size())(std::min<qint64>(maxBytes + 1, std::max<qint64>(have * 2, have + 4096))));
            (*out)[decltype(out->size())(have++)] = probe;
            continue;
        }
        const ssize_t n = ::read(fd, out->data() + have, size_t(qint64(out->size()) - have));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failErrno(errno);
        }
        // The file ended before its stated size, having shrunk meanwhile; the buffer is cut to
        // what was read.
        if (n == 0)
            break;
        have += n;
    }
    if (have > maxBytes)
        return fail(Kavimaker::tr("zu groß"));
    out->resize(decltype(out->size())(have));
    return true;
}

template <class Buffer>
bool readInto(const QString& path, qint64 maxBytes, Buffer* out, QString* error) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, after which readOpened
    // refuses it by its type. O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(native(resolve(path)).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        out->clear();
        return false;
    }
    const bool ok = readOpened(fd, maxBytes, out, error);
    ::close(fd);
    return ok;
}

} // namespace

bool readFile(const QString& path, qint64 maxBytes, QByteArray* out, QString* error) {
    return readInto(path, maxBytes, out, error);
}

bool readOpenFile(int fd, qint64 maxBytes, QByteArray* out, QString* error) {
    return readOpened(fd, maxBytes, out, error);
}

bool readFile(const QString& path, qint64 maxBytes, std::string* out, QString* error) {
    return readInto(path, maxBytes, out, error);
}

bool readFile(const QString& path, qint64 maxBytes, std::pmr::string* out, QString* error) {
    return readInto(path, maxBytes, out, error);
}

bool makeFolders(const QString& path) {
    const QByteArray bytes = encodeName(path);
    // The search starts at 1 to pass over a leading "/". "/a/b" makes "/a" and then, with no slash
    // left, the whole path.
    for (qsizetype slash = bytes.indexOf('/', 1); ; slash = bytes.indexOf('/', slash + 1)) {
        const QByteArray prefix = slash < 0 ? bytes : bytes.left(slash);
        if (!prefix.isEmpty() && ::mkdir(prefix.constData(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }
    struct stat st;
    // EEXIST above may also mean that a file holds the name, so the result rests on a final look
    // at the path.
    return ::stat(bytes.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies to a temporary file beside the target and renames it into place; without `overwrite` the
// rename refuses an existing name (renameat2 NOREPLACE semantics through link + unlink). The source is
// opened without blocking and must be a regular file; the copy streams, whatever its size. A failure
// leaves no temporary behind.
bool copyFile(const QString& source, const QString& target, bool overwrite) {
    const int in = ::open(encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (in < 0)
        return false;
    const bool copied = copyOpenFile(in, target, overwrite);
    ::close(in);
    return copied;
}

bool copyOpenFile(int in, const QString& target, bool overwrite) {
    struct Fd {
        int fd;
        ~Fd() {
            if (fd >= 0)
                ::close(fd);
        }
    };
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const QByteArray to = encodeName(target);
    // The same folder means the same file system, which both link() and rename() need. Without a
    // "/" the prefix is empty and the temporary goes to the current folder.
    QByteArray temp = to.left(to.lastIndexOf('/') + 1) + ".kavi-copy-XXXXXX";
    Fd out{::mkstemp(temp.data())};
    if (out.fd < 0)
        return false;
    struct Unlink {
        // Refers to `temp`, into which mkstemp has already written the real name. On every return
        // the temporary is removed unless `keep` was set because a rename used it up.
        const QByteArray& path;
        bool keep = false;
        ~Unlink() {
            if (!keep)
                ::unlink(path.constData());
        }
    } cleanup{temp};
    std::vector<char> chunk(1 << 16);
    char* buffer = chunk.data();
    for (;;) {
        const ssize_t n = ::read(in, buffer, chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        // write() may take fewer bytes than offered, so the rest of the chunk is offered again.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out.fd, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return false;
            done += w;
        }
    }
    (void)::fchmod(out.fd, st.st_mode & 07777);   // best effort: FAT knows no modes
    // Closed by hand because a late write error may only show here. Setting out.fd to -1 then
    // stops the destructor from closing the number a second time.
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0)
        return false;
    if (overwrite) {
        if (std::rename(temp.constData(), to.constData()) != 0)
            return false;
        cleanup.keep = true;
        return true;
    }
    // link() fails when the name exists, so nothing is ever overwritten; the temporary goes away.
    if (::link(temp.constData(), to.constData()) == 0)
        return true;
    // Only errors that mean links are not available lead on to the rename. Others, such as EEXIST
    // for a taken name, end the copy.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    // FAT media have no hard links: a rename that refuses to replace, or a check just before it.
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        cleanup.keep = true;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    // The last resort, where the rename flag is not supported either. lstat makes a dangling link
    // count as a taken name too.
    if (::lstat(to.constData(), &st) == 0 || std::rename(temp.constData(), to.constData()) != 0)
        return false;
    cleanup.keep = true;
    return true;
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    // stat follows links, so a link and its target are the same file, as are two hard links to it.
    struct stat sa, sb;
    return ::stat(encodeName(a).constData(), &sa) == 0 &&
           ::stat(encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool sameContents(const QString& a, const QString& b) {
    const auto openRegular = [](const QString& path) {
        return ::open(encodeName(resolve(path)).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    };
    const int fa = openRegular(a), fb = openRegular(b);
    // A failed open leaves -1, which sameOpenContents answers with false, so only the closing
    // below has to check for it.
    const bool same = sameOpenContents(fa, fb);
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return same;
}

bool sameOpenContents(int fa, int fb) {
    struct stat sa, sb;
    if (fa < 0 || fb < 0 || ::fstat(fa, &sa) != 0 || ::fstat(fb, &sb) != 0 || !S_ISREG(sa.st_mode) ||
        !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
        return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    for (off_t at = 0;;) {
        // pread takes its position from `at` and leaves the descriptors' own offsets alone, so the
        // comparison starts at byte 0 wherever they stand.
        const ssize_t na = ::pread(fa, ba.data(), ba.size(), at), nb = ::pread(fb, bb.data(), bb.size(), at);
        if (na < 0 || na != nb || std::memcmp(ba.data(), bb.data(), size_t(std::max<ssize_t>(na, 0))) != 0)
            return false;
        // Both reads returned 0 here, so both files ended together with no difference found.
        if (na == 0)
            return true;
        at += na;
    }
}

bool nameTaken(const QString& path) {
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

void makeExecutable(const QString& path) {
    (void)::chmod(native(path).constData(), 0755);
}

bool removeFile(const QString& path) {
    // unlink removes the name itself: for a link, the link goes and its target stays.
    return ::unlink(native(path).constData()) == 0;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray target = encodeName(path);
    QByteArray temp = target;
    const qsizetype slash = temp.lastIndexOf('/');
    // "/cfg/menu.ini" gives "/cfg/.kavi-save-menu.ini.XXXXXX", and mkstemp replaces the X
    // characters. Being in the target's folder lets the final rename replace it in one step.
    temp.insert(slash + 1, ".kavi-save-");
    temp += ".XXXXXX";
    const auto fail = [&](int fd) {
        // Saved first, since close() and unlink() may change errno. For the same reason `fail` has
        // to be called straight after the call that failed.
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.constData());
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(code));
        return false;
    };
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat old;
    // The modes of the file itself, never of what a link points to (a set-uid program, a device), and
    // never more than read, write and run.
    const mode_t mode = ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 0777)
                                                                                       : mode_t(0644);
    // Best effort: FAT over FUSE knows no modes (ENOSYS), and a mode is not worth a failed save.
    (void)::fchmod(fd, mode);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(fd);
        }
        data += n;
        left -= n;
    }
    // A full medium may only say so when the data reaches it.
    if (::fsync(fd) != 0)
        return fail(fd);
    // The descriptor is given up even when close() reports an error, so `fail` gets -1 and does
    // not close it again.
    if (::close(fd) != 0)
        return fail(-1);
    // Up to this point the old file is untouched. Where the target is a link, the rename replaces
    // the link and not the file it points to.
    if (::rename(temp.constData(), target.constData()) != 0)
        return fail(-1);
    return true;
}

QString userConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace platform::fs
