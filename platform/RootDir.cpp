/*
 * Reads, writes, copies, lists and deletes beneath one root folder whose descriptor stays open for
 * the object's lifetime. A path is first turned into the bytes on disk, then resolved by
 * openBeneath(), through the kernel or by the walk name by name. Methods that read file contents
 * follow links that stay inside; those that change something reach its folder without following
 * links and act on the name there. Failed lookups come back as descriptor -1 with the reason in
 * errno, EXDEV meaning that the path leaves the root. New file contents go through replaceName(),
 * which fills a temporary and renames it.
 */
#include "platform/RootDir.h"
#include "platform/Translate.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <deque>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// Sole owner of a descriptor, closed on destruction; -1 means none. Declaring the moves rules out
// copies, so two objects cannot close the same number.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& o) noexcept : fd_(o.release()) {}
    Fd& operator=(Fd&& o) noexcept {
        // Without this test a self-assignment would close the descriptor and keep -1.
        if (this != &o) {
            reset();
            fd_ = o.release();
        }
        return *this;
    }
    int get() const { return fd_; }
    // Hands ownership to the caller, who must close it; the destructor then has nothing left to
    // do.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Drops empty names and ".", so "/a//./b/" gives a, b. ".." is kept, because what it means depends
// on the caller.
QList<QByteArray> componentsOf(const QByteArray& path) {
    QList<QByteArray> out;
    for (const QByteArray& c : path.split('/'))
        if (!c.isEmpty() && c != ".")
            out.append(c);
    return out;
}

// The kernel's own walk beneath a folder; false where it lacks openat2 (before Linux 5.6, or a
// sandbox that refuses the call), and the walk name by name takes over for good.
bool kernelWalkOff = false;

// True means the kernel gave its verdict: a descriptor in `fd`, or -1 with errno set. False means
// it gave none, `fd` is untouched and the caller has to walk by itself.
bool kernelResolves(int dirfd, const QByteArray& path, int flags, bool follow, int* fd) {
    static bool missing = false;
    if (missing || kernelWalkOff)
        return false;
    // Zeroed as a whole because openat2 rejects a nonzero mode when no file is created.
    open_how how{};
    how.flags = std::uint64_t(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS | (follow ? 0 : RESOLVE_NO_SYMLINKS);
    // An empty path means the root itself; the kernel would answer ENOENT to an empty name.
    const char* name = path.isEmpty() ? "." : path.constData();
    for (;;) {
        const long r = ::syscall(SYS_openat2, dirfd, name, &how, sizeof how);
        if (r >= 0) {
            *fd = int(r);
            return true;
        }
        if (errno == EAGAIN || errno == EINTR)   // a rename raced the walk
            continue;
        if (errno == ENOSYS || errno == EPERM) {
            // Remembered for the whole process, so later calls skip the attempt.
            missing = true;
            return false;
        }
        *fd = -1;
        return true;
    }
}

// The same walk name by name: ".." never above the root, a link followed only with `follow`, to a
// relative target or to an absolute one that names the root itself (one of `rootPaths`, each ending
// in "/"), which is then walked from the root's descriptor; every step opened without following a link.
int walkBeneath(int rootfd, const QByteArray& path, int flags, bool follow, const std::vector<QByteArray>& rootPaths) {
    // The folders from the root down to the current one. ".." pops the top instead of asking the
    // file system, so the walk cannot climb past the first entry.
    std::vector<Fd> stack;
    // A duplicate, since the stack closes what it holds and the caller's root descriptor must stay
    // open.
    stack.emplace_back(::fcntl(rootfd, F_DUPFD_CLOEXEC, 0));
    if (stack.back().get() < 0)
        return -1;
    // The names still to be walked; a link's target is put in front of what remains.
    std::deque<QByteArray> todo;
    for (const QByteArray& c : componentsOf(path))
        todo.push_back(c);
    int links = 0;
    while (!todo.empty()) {
        const QByteArray c = todo.front();
        todo.pop_front();
        if (c == "..") {
            // Only the root is left, so ".." would leave it. "a/../b" passes, "a/../../b" ends
            // here.
            if (stack.size() == 1) {
                errno = EXDEV;
                return -1;
            }
            stack.pop_back();
            continue;
        }
        const int here = stack.back().get();
        struct stat st;
        if (::fstatat(here, c.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return -1;
        if (S_ISLNK(st.st_mode)) {
            // Bounds loops of links: the 41st link in one walk fails with ELOOP. Without `follow`
            // the first one does, even as the last name.
            if (!follow || ++links > 40) {
                errno = ELOOP;
                return -1;
            }
            std::vector<char> target(4096);
            const ssize_t n = ::readlinkat(here, c.constData(), target.data(), target.size());
            // readlinkat does not report truncation, so a completely filled buffer is taken as a
            // target that is too long.
            if (n <= 0 || size_t(n) >= target.size()) {
                errno = n < 0 ? errno : ENAMETOOLONG;
                return -1;
            }
            QByteArray to(target.data(), qsizetype(n));
            if (to.startsWith('/')) {
                // The second test accepts a target that names the root without its closing "/".
                const auto inside = std::find_if(rootPaths.cbegin(), rootPaths.cend(), [&](const QByteArray& root) {
                    return to.startsWith(root) || to + '/' == root;
                });
                if (inside == rootPaths.cend()) {
                    errno = EXDEV;
                    return -1;
                }
                // With root "/media/disc/" (12 bytes), "/media/disc/BDMV" becomes "BDMV".
                // "/media/disc" has only 11 bytes, so min() cuts all of it and the link means the
                // root.
                to = to.mid(std::min(to.size(), inside->size()));
                // An absolute target starts over at the root; a relative one goes on from the
                // folder that holds the link.
                stack.resize(1);
            }
            const QList<QByteArray> parts = componentsOf(to);
            // Pushed in reverse to keep their order: target "x/y" with "z" still to come gives x,
            // y, z.
            for (auto it = parts.crbegin(); it != parts.crend(); ++it)
                todo.push_front(*it);
            continue;
        }
        // The last name gets the caller's flags. Links were dealt with above, and O_NOFOLLOW
        // refuses to follow one put there since the check.
        if (todo.empty())
            return ::openat(here, c.constData(), flags | O_NOFOLLOW | O_CLOEXEC);
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return -1;
        }
        // O_PATH is enough for a folder that is only passed through and needs no read permission
        // on it.
        Fd next(::openat(here, c.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0)
            return -1;
        stack.push_back(std::move(next));
    }
    // Reached when no last name was opened: the path was empty, ended in "..", or ended in a link
    // to the root. The folder on top is reopened with the caller's flags.
    return ::openat(stack.back().get(), ".", flags | O_CLOEXEC);
}

int openBeneath(int rootfd, const QByteArray& path, int flags, bool follow, const std::vector<QByteArray>& rootPaths) {
    int fd = -1;
    // The kernel refuses every absolute link; one that names a file inside the root is the walk's to take.
    if (kernelResolves(rootfd, path, flags, follow, &fd) && (fd >= 0 || errno != EXDEV || !follow))
        return fd;
    return walkBeneath(rootfd, path, flags, follow, rootPaths);
}

QString errorText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Appends ten characters out of 62; the -1 leaves out the closing NUL of `letters`. Names may
// still collide, which replaceName() handles by trying again.
QByteArray temporaryName(const char* prefix) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name(prefix);
    for (int i = 0; i < 10; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

// write() may take only part of the data, so it goes on from where it stopped. False leaves errno
// as write() set it, which replaceName() passes on.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

RootDir::Kind kindOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return RootDir::Kind::File;
    if (S_ISDIR(mode))
        return RootDir::Kind::Folder;
    if (S_ISLNK(mode))
        return RootDir::Kind::Link;
    return RootDir::Kind::Special;
}

} // namespace

// A friend of RootDir, so the helpers here can use its private members while Fd stays out of the
// header.
struct RootDirAccess {
    // The path's bytes below the root: the names as they exist on disk (UTF-8, or Windows-1252 where
    // only that exists).
    static QByteArray bytesOf(const RootDir& r, const QString& relative) {
        QString rel = relative;
        while (rel.startsWith(QLatin1Char('/')))
            rel.remove(0, 1);
        if (rel.isEmpty())
            return {};
        // The whole path is encoded, not just the part below the root, because the spelling
        // depends on what exists on disk. If the result no longer begins with the root's bytes as
        // stored at construction, plain UTF-8 of the relative part is used.
        const QByteArray full = fs::encodeName(r.root_ + rel);
        return full.startsWith(r.rootBytes_) ? full.mid(r.rootBytes_.size()) : rel.toUtf8();
    }
    // The folder above the last name, reached without any link, and that name.
    static Fd parentOf(const RootDir& r, const QString& relative, QByteArray* name) {
        const QList<QByteArray> parts = componentsOf(bytesOf(r, relative));
        // The root has no name beneath itself, and ".." names no entry that could be written or
        // removed.
        if (parts.isEmpty() || parts.last() == "..") {
            errno = EINVAL;
            return Fd();
        }
        *name = parts.last();
        // For "BDMV/index.bdmv" this opens "BDMV" and gives the name "index.bdmv"; for a single
        // name the parent path is empty and the root is opened.
        return Fd(openBeneath(r.fd_, parts.mid(0, parts.size() - 1).join('/'), O_PATH | O_DIRECTORY, false, r.rootPaths_));
    }
    static Fd open(const RootDir& r, const QString& relative, int flags, bool follow) {
        return Fd(openBeneath(r.fd_, bytesOf(r, relative), flags, follow, r.rootPaths_));
    }
};

// Applies to every RootDir in the process, not to a single object.
void RootDir::setKernelWalk(bool on) {
    kernelWalkOff = !on;
}

// The closing "/" added here is relied on by relativeOf(), bytesOf() and the comparison of
// absolute links: it keeps "/disc2/x" from passing as something inside "/disc".
RootDir::RootDir(const QString& root) : root_(root) {
    if (!root_.endsWith(QLatin1Char('/')))
        root_ += QLatin1Char('/');
    rootBytes_ = fs::encodeName(root_);
    // On failure fd_ stays -1, and lookups from it fail with EBADF instead of starting at the
    // current folder.
    fd_ = ::open(rootBytes_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The names an absolute link may give the root by: as given and as the system resolves it.
    rootPaths_.push_back(rootBytes_);
    if (char* real = ::realpath(rootBytes_.constData(), nullptr)) {
        // realpath gives no closing "/" except for "/" itself, where another one would make "//".
        const QByteArray resolved = QByteArray(real) + (std::strcmp(real, "/") == 0 ? "" : "/");
        ::free(real);
        if (resolved != rootBytes_)
            rootPaths_.push_back(resolved);
    }
}

RootDir::~RootDir() {
    if (fd_ >= 0)
        ::close(fd_);
}

QString RootDir::relativeOf(const QString& absolute) const {
    if (!absolute.startsWith(root_))
        return {};
    return absolute.mid(root_.size());
}

RootDir::Kind RootDir::kindOf(const QString& relative) const {
    QByteArray name;
    const QList<QByteArray> parts = componentsOf(RootDirAccess::bytesOf(*this, relative));
    // parentOf() refuses an empty path, so the root is answered here.
    if (parts.isEmpty())
        return valid() ? Kind::Folder : Kind::Missing;
    const Fd parent = RootDirAccess::parentOf(*this, relative, &name);
    struct stat st;
    if (parent.get() < 0 || ::fstatat(parent.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Kind::Missing;
    return kindOfMode(st.st_mode);
}

RootDir::Kind RootDir::kindFollowed(const QString& relative) const {
    // O_PATH gets a descriptor to examine without opening the file for reading, so permissions on
    // the file do not matter and a FIFO or device is left alone.
    const Fd fd = RootDirAccess::open(*this, relative, O_PATH, true);
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        return Kind::Missing;
    return kindOfMode(st.st_mode);
}

bool RootDir::leadsOut(const QString& relative) const {
    const Fd fd = RootDirAccess::open(*this, relative, O_PATH, true);
    // EXDEV also comes from a ".." that climbs above the root, not only from a link.
    return fd.get() < 0 && errno == EXDEV;
}

int RootDir::openForReading(const QString& relative, QString* error) const {
    // O_NONBLOCK lets the open return at once on a FIFO without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. The type can then be checked on the open
    // descriptor, so it is the very file that gets read.
    Fd fd = RootDirAccess::open(*this, relative, O_RDONLY | O_NONBLOCK | O_NOCTTY, true);
    if (fd.get() < 0) {
        // Saved first, since building the message may change errno.
        const int code = errno;
        if (error)
            *error = code == EXDEV ? Kavimaker::tr("\"%1\" ist ein Verweis, der aus dem Root-Verzeichnis hinausführt.")
                                         .arg(root_ + relative)
                                   : QStringLiteral("\"%1\": %2").arg(root_ + relative, errorText(code));
        return -1;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error)
            *error = Kavimaker::tr("\"%1\" ist keine gewöhnliche Datei.").arg(root_ + relative);
        return -1;
    }
    return fd.release();
}

bool RootDir::readFile(const QString& relative, qint64 maxBytes, QByteArray* out, QString* error) const {
    const Fd fd = RootDirAccess::open(*this, relative, O_RDONLY | O_NONBLOCK | O_NOCTTY, true);
    if (fd.get() < 0) {
        const int code = errno;
        // Empties the result so that a failed open does not leave the caller with old contents.
        out->clear();
        if (error)
            *error = code == EXDEV ? Kavimaker::tr("\"%1\" ist ein Verweis, der aus dem Root-Verzeichnis hinausführt.")
                                         .arg(root_ + relative)
                                   : QStringLiteral("\"%1\": %2").arg(root_ + relative, errorText(code));
        return false;
    }
    QString why;
    if (fs::readOpenFile(fd.get(), maxBytes, out, &why))
        return true;
    if (error)
        *error = QStringLiteral("\"%1\": %2").arg(root_ + relative, why);
    return false;
}

bool RootDir::holdsBytes(const QString& relative, const QByteArray& bytes) const {
    QByteArray old;
    // The expected size serves as the read limit, and no reason is asked for because unreadable
    // simply means false.
    return readFile(relative, bytes.size(), &old, nullptr) && old == bytes;
}

bool RootDir::sameAs(const QString& relative, const QString& outside) const {
    const Fd mine = RootDirAccess::open(*this, relative, O_RDONLY | O_NONBLOCK | O_NOCTTY, true);
    const Fd theirs(::open(fs::encodeName(outside).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return fs::sameOpenContents(mine.get(), theirs.get());
}

bool RootDir::readable(const QString& relative) const {
    // Really opens for reading, unlike kindFollowed(), so missing read permission shows up here.
    const Fd fd = RootDirAccess::open(*this, relative, O_RDONLY | O_NONBLOCK | O_NOCTTY, true);
    struct stat st;
    return fd.get() >= 0 && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// Streams `fill` into a new temporary in `parent`, then renames it over `name`; the temporary goes on
// any failure.
bool replaceName(int parent, const QByteArray& name, unsigned mode, bool sync,
                 const std::function<bool(int)>& fill, int* code) {
    QByteArray temp;
    Fd fd;
    // Only EEXIST, a name already taken, is worth another attempt; any other error would come back
    // each time. O_EXCL makes sure that no existing file or link is ever opened.
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temp = temporaryName(sync ? ".kavi-save-" : ".kavi-copy-");
        fd = Fd(::openat(parent, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0 && errno != EEXIST)
            break;
    }
    if (fd.get() < 0) {
        *code = errno;
        return false;
    }
    // errno is stored before closing and unlinking can overwrite it. `fill` therefore has to leave
    // its own reason in errno when it returns false.
    const auto fail = [&] {
        *code = errno;
        fd.reset();
        ::unlinkat(parent, temp.constData(), 0);
        return false;
    };
    // Best effort: FAT knows no modes.
    (void)::fchmod(fd.get(), mode);
    if (!fill(fd.get()))
        return fail();
    // A full medium may only say so when the data reaches it.
    if (sync && ::fsync(fd.get()) != 0)
        return fail();
    // close() can report a late write error. Releasing first matters: otherwise fail() would close
    // the same number again, which may belong to another file by then.
    if (::close(fd.release()) != 0)
        return fail();
    // Both names lie in the same folder, so the switch is atomic: a reader finds the old file or
    // the complete new one. A folder at the name makes it fail.
    if (::renameat(parent, temp.constData(), parent, name.constData()) != 0)
        return fail();
    return true;
}

} // namespace

bool RootDir::writeFile(const QString& relative, const QByteArray& bytes, QString* error, unsigned mode) const {
    QByteArray name;
    const Fd parent = RootDirAccess::parentOf(*this, relative, &name);
    // Matters only when the parent could not be opened; otherwise replaceName() sets its own code.
    int code = errno;
    if (parent.get() >= 0) {
        struct stat st;
        // An existing regular file with 0600 stays 0600; a new name, or one held by a link, gets
        // 0644. The mask drops the setuid, setgid and sticky bits.
        if (mode == 0)
            mode = ::fstatat(parent.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
                       ? st.st_mode & 0777
                       : 0644;
        if (replaceName(parent.get(), name, mode, true,
                        [&](int fd) { return writeAll(fd, bytes.constData(), size_t(bytes.size())); }, &code))
            return true;
    }
    if (error)
        *error = errorText(code);
    return false;
}

bool RootDir::copyFrom(const QString& outside, const QString& relative, QString* error) const {
    const auto fail = [&](int code) {
        if (error)
            *error = errorText(code);
        return false;
    };
    // The source is opened and checked before anything is created, so a bad source leaves the
    // target as it was. Its path is outside the root's rules, and links in it are followed.
    const Fd in(::open(fs::encodeName(outside).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st;
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0)
        return fail(errno);
    if (!S_ISREG(st.st_mode))
        return fail(EINVAL);
    QByteArray name;
    const Fd parent = RootDirAccess::parentOf(*this, relative, &name);
    if (parent.get() < 0)
        return fail(errno);
    int code = 0;
    // Not synced, unlike writeFile(): success means the data was handed to the system, not that it
    // has reached the medium.
    const bool ok = replaceName(parent.get(), name, st.st_mode & 0777, false, [&](int out) {
        // 64 KiB at a time: 150000 bytes arrive as 65536, 65536 and 18928, then a read of 0 ends
        // the copy.
        std::vector<char> chunk(1 << 16);
        for (;;) {
            const ssize_t n = ::read(in.get(), chunk.data(), chunk.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            if (!writeAll(out, chunk.data(), size_t(n)))
                return false;
        }
    }, &code);
    return ok || fail(code);
}

// Goes down one name at a time, holding only the current folder. Folders made before a failure
// stay, and an empty path succeeds without doing anything.
bool RootDir::makeFolders(const QString& relative, bool replace, QString* error) const {
    const auto fail = [&](int code) {
        if (error)
            *error = errorText(code);
        return false;
    };
    // Duplicated because `here` closes its descriptor at each step, and fd_ must survive.
    Fd here(::fcntl(fd_, F_DUPFD_CLOEXEC, 0));
    if (here.get() < 0)
        return fail(errno);
    for (const QByteArray& c : componentsOf(RootDirAccess::bytesOf(*this, relative))) {
        // Refused even where it would stay beneath the root, as only the current folder is held
        // and there is no stack to go back on.
        if (c == "..")
            return fail(EXDEV);
        struct stat st;
        if (::fstatat(here.get(), c.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode)) {
            if (!replace)
                return fail(ENOTDIR);
            if (::unlinkat(here.get(), c.constData(), 0) != 0)
                return fail(errno);
        }
        // EEXIST is the normal case for a folder already there. Whether the name really is a
        // folder is settled by the open below, which refuses files and links.
        if (::mkdirat(here.get(), c.constData(), 0755) != 0 && errno != EEXIST)
            return fail(errno);
        Fd next(::openat(here.get(), c.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0)
            return fail(errno);
        here = std::move(next);
    }
    return true;
}

bool RootDir::remove(const QString& relative, bool folder) const {
    QByteArray name;
    const Fd parent = RootDirAccess::parentOf(*this, relative, &name);
    // unlinkat acts on the name itself, so a link goes and its target stays. AT_REMOVEDIR fails on
    // a folder that still has entries.
    return parent.get() >= 0 && ::unlinkat(parent.get(), name.constData(), folder ? AT_REMOVEDIR : 0) == 0;
}

namespace {

// Takes over `dirfd` and closes it on every path. It carries on after a failure to remove as much
// as possible, and returns false if something could not be removed.
bool emptyFolder(int dirfd) {
    DIR* d = ::fdopendir(dirfd);
    if (!d) {
        ::close(dirfd);
        return false;
    }
    bool ok = true;
    // Names are gathered before deleting, because changing a folder while readdir runs over it may
    // make entries be missed.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    for (const std::string& n : names) {
        struct stat st;
        if (::fstatat(::dirfd(d), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(::dirfd(d), n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // `ok` stands last so that an earlier failure does not short-circuit the work; the
            // same holds for the two lines with unlinkat.
            ok = sub >= 0 && emptyFolder(sub) && ok;
            ok = ::unlinkat(::dirfd(d), n.c_str(), AT_REMOVEDIR) == 0 && ok;
        } else {
            ok = ::unlinkat(::dirfd(d), n.c_str(), 0) == 0 && ok;
        }
    }
    ::closedir(d);
    return ok;
}

// Takes over `dirfd` like emptyFolder(). Entries come in the order readdir gives them, unsorted,
// and a folder is noted before its contents.
void collectFiles(int dirfd, const QString& prefix, QStringList* out, QStringList* folders) {
    DIR* d = ::fdopendir(dirfd);
    if (!d) {
        ::close(dirfd);
        return;
    }
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        struct stat st;
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // The decoded text is only for the result; the calls on disk keep using the raw bytes of
        // d_name.
        const QString name = prefix + fs::decodeName(QByteArray(e->d_name));
        if (S_ISDIR(st.st_mode)) {
            if (folders)
                folders->append(name);
            // A folder that cannot be opened stays in `folders`, but its contents are silently
            // left out.
            const int sub = ::openat(::dirfd(d), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                collectFiles(sub, name + QLatin1Char('/'), out, folders);
        } else {
            out->append(name);
        }
    }
    ::closedir(d);
}

} // namespace

bool RootDir::removeTree(const QString& relative) const {
    // A link to a folder counts as a link here, so only the link is removed and the folder it
    // points to keeps its contents.
    if (kindOf(relative) != Kind::Folder)
        return remove(relative);
    Fd fd = RootDirAccess::open(*this, relative, O_RDONLY | O_DIRECTORY, false);
    if (fd.get() < 0)
        return false;
    const bool emptied = emptyFolder(fd.release());
    // The folder's own removal is tried even after a failure inside, and both must succeed for
    // true.
    return remove(relative, true) && emptied;
}

namespace {

// Each name of a folder reached without links, "." and ".." left out, with the folder's descriptor.
bool eachName(Fd folder, const std::function<void(int dirfd, const char* name)>& take) {
    if (folder.get() < 0)
        return false;
    // Ownership passes to the stream only on success, so release() comes after the check; until
    // then `folder` closes the descriptor itself.
    DIR* d = ::fdopendir(folder.get());
    if (!d)
        return false;
    folder.release();
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            take(::dirfd(d), e->d_name);
    ::closedir(d);
    return true;
}

} // namespace

bool RootDir::list(const QString& relative, QList<Entry>* entries) const {
    entries->clear();
    return eachName(RootDirAccess::open(*this, relative, O_RDONLY | O_DIRECTORY, false), [&](int dirfd, const char* name) {
        struct stat st;
        // A name that cannot be examined, such as one deleted meanwhile, is left out, and the
        // listing still counts as successful.
        if (::fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        const Kind kind = kindOfMode(st.st_mode);
        entries->append({fs::decodeName(QByteArray(name)), kind, kind == Kind::File ? qint64(st.st_size) : 0});
    });
}

bool RootDir::list(const QString& relative, QStringList* names) const {
    names->clear();
    // Looks at no entry's type, so names left out by the other overload can appear here.
    return eachName(RootDirAccess::open(*this, relative, O_RDONLY | O_DIRECTORY, false),
                    [&](int, const char* name) { names->append(fs::decodeName(QByteArray(name))); });
}

QStringList RootDir::filesBelow(const QString& relative, QStringList* folders) const {
    QStringList out;
    if (folders)
        folders->clear();
    Fd fd = RootDirAccess::open(*this, relative, O_RDONLY | O_DIRECTORY, false);
    // A folder that cannot be opened gives an empty list, which the caller cannot tell from an
    // empty folder.
    if (fd.get() >= 0)
        collectFiles(fd.release(), {}, &out, folders);
    return out;
}

} // namespace platform
