#include "platform/IsoImage.h"
#include "platform/Translate.h"

#include "platform/FileSystem.h"
#include "platform/RootDir.h"

#include <QFile>
#include <QStringList>

// libisofs uses the fixed-width types without including their header; the burn source it hands out is
// declared by libburn unless told that libburn is not there.
#include <cstdint>
#define LIBISOFS_WITHOUT_LIBBURN 1
#include <libisofs/libisofs.h>

#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

QString isoMessage(int code) {
    return QString::fromLocal8Bit(iso_error_to_msg(code));
}

// What the library queued at warning level and above since the last call, one line each.
QStringList takeMessages() {
    QStringList out;
    char text[ISO_MSGS_MESSAGE_LEN];
    char severity[80];
    int code = 0, image = 0;
    while (iso_obtain_msgs(const_cast<char*>("WARNING"), &code, &image, text, severity) == 1)
        out.append(QStringLiteral("%1: %2").arg(QString::fromLatin1(severity), QString::fromLocal8Bit(text)));
    return out;
}

// A file as the tree took it: what must still be true when its bytes are written.
struct Taken {
    QByteArray path;
    QString relative;
    dev_t device;
    ino_t inode;
    off_t size;
    struct timespec mtime;
};

bool sameAsTaken(const Taken& t, QString* why) {
    struct stat st;
    if (::stat(t.path.constData(), &st) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (st.st_dev != t.device || st.st_ino != t.inode || st.st_size != t.size ||
        st.st_mtim.tv_sec != t.mtime.tv_sec || st.st_mtim.tv_nsec != t.mtime.tv_nsec) {
        *why = Kavimaker::tr("die Datei hat sich geändert, während das Abbild geschrieben wurde");
        return false;
    }
    if (::access(t.path.constData(), R_OK) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// One image being made: the library, the tree and the write options, released in order. The tree is
// our own walk of the folder: names go in as UTF-8 (a Windows-1252 name as the text it is), a link
// to a file inside the folder is followed, anything else that is no folder or file is refused.
// `withoutData` gives every file an empty content: the directory records come out the same, for the check.
class Job {
public:
    Job(const IsoRequest& r, bool withoutData) : withoutData_(withoutData) {
        static std::once_flag once;
        std::call_once(once, [] {
            iso_init();
            // Names are UTF-8 here, whatever the locale of the process, so Joliet gets them right.
            iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
            // Kept for the caller, never printed; a file that cannot be read whole stops the image
            // instead of going onto it as zeros.
            iso_set_msgs_severities(const_cast<char*>("WARNING"), const_cast<char*>("NEVER"), const_cast<char*>(""));
            iso_set_abort_severity(const_cast<char*>("MISHAP"));
            // zisofs as Linux's ISO 9660 driver reads it: version 1, 32 KiB blocks. Level 3 keeps nearly all
            // of level 6's saving on the Linux player at half the time.
            iso_zisofs_ctrl zisofs{};
            zisofs.version = 0;
            zisofs.compression_level = 3;
            zisofs.block_size_log2 = 15;
            iso_zisofs_set_params(&zisofs, 0);
        });
        takeMessages();
        const QByteArray volume = isoVolumeId(r.volumeId).toLatin1();
        int rc = iso_image_new(volume.constData(), &image_);
        if (rc < 0) {
            fail(rc);
            return;
        }
        iso_tree_set_follow_symlinks(image_, 1);
        iso_tree_set_ignore_hidden(image_, 0);
        QByteArray folder = fs::encodeName(r.folder.endsWith(QLatin1Char('/')) ? r.folder.chopped(1) : r.folder);
        char* real = ::realpath(folder.constData(), nullptr);
        if (!real) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        ::free(real);
        rootDir_ = std::make_unique<RootDir>(r.folder);
        programs_ = r.programs;
        linuxOnly_ = r.linuxOnly;
        if (!addFolder(iso_image_get_root(image_), folder, QString()))
            return;
        if (!refused_.isEmpty() && !withoutData_) {
            error_ = Kavimaker::tr("Das Abbild kann nicht halten: ") + refused_.first().path + QStringLiteral(": ") +
                     refused_.first().reason;
            return;
        }
        iso_write_opts_new(&opts_, 0);
        iso_write_opts_set_iso_level(opts_, 3);
        iso_write_opts_set_rockridge(opts_, 1);
        iso_write_opts_set_joliet(opts_, 1);
        iso_write_opts_set_joliet_longer_paths(opts_, 1);
        // UTF-16 rather than UCS-2: Windows reads Joliet names as UTF-16, so a letter beyond the basic
        // plane (an emoji, a rare CJK character) keeps its name instead of becoming "_".
        iso_write_opts_set_joliet_utf16(opts_, 1);
        // The modes set on the tree count; owners and times stay as the files have them.
        iso_write_opts_set_replace_mode(opts_, 0, 0, 0, 0);
        iso_write_opts_set_always_gmt(opts_, 1);
        rc = iso_image_create_burn_source(image_, opts_, &source_);
        if (rc < 0) {
            fail(rc);
            return;
        }
    }
    ~Job() {
        if (source_) {
            source_->free_data(source_);
            free(source_);
        }
        if (opts_)
            iso_write_opts_free(opts_);
        if (image_)
            iso_image_unref(image_);
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    bool ok() const { return source_ != nullptr; }
    const QString& error() const { return error_; }
    burn_source* source() const { return source_; }
    IsoImage* image() const { return image_; }
    const QList<IsoNames::Item>& refused() const { return refused_; }
    const std::vector<Taken>& taken() const { return taken_; }

private:
    void fail(int code) {
        const QStringList said = takeMessages();
        error_ = isoMessage(code) + (said.isEmpty() ? QString() : QStringLiteral(" (") + said.join(QStringLiteral("; ")) + QLatin1Char(')'));
    }

    bool addFolder(IsoDir* dir, const QByteArray& path, const QString& relative) {
        iso_node_set_permissions(reinterpret_cast<IsoNode*>(dir), 0555);
        DIR* d = ::opendir(path.constData());
        if (!d) {
            error_ = QStringLiteral("%1: %2").arg(relative.isEmpty() ? QStringLiteral(".") : relative,
                                                 QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        std::vector<QByteArray> names;
        while (const dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        }
        ::closedir(d);
        std::sort(names.begin(), names.end());
        for (const QByteArray& name : names) {
            // What a killed save or copy of ours left behind is never part of a disc.
            if (name.startsWith(".kavi-save-") || name.startsWith(".kavi-copy-"))
                continue;
            const QByteArray child = path + '/' + name;
            const QString text = fs::decodeName(name);
            const QString rel = relative + text;
            const QByteArray isoName = text.toUtf8();
            // A Windows-1252 name grows in UTF-8: two bytes for each letter above ASCII.
            if (isoName.size() > 255) {
                refused_.append({rel, Kavimaker::tr("Der Name hat in UTF-8 %1 Bytes; Rock Ridge hält höchstens 255. "
                                                     "Kürzer benennen.").arg(isoName.size())});
                continue;
            }
            // The same text under other bytes (once UTF-8, once Windows-1252): the image holds names as text.
            IsoNode* twin = nullptr;
            if (iso_dir_get_node(dir, isoName.constData(), &twin) == 1) {
                refused_.append({rel, Kavimaker::tr("Der Name steht in diesem Ordner zweimal, einmal in UTF-8 und "
                                                     "einmal in Windows-1252; das Abbild hält ihn nur einmal. Einen "
                                                     "umbenennen.")});
                continue;
            }
            struct stat st;
            if (::lstat(child.constData(), &st) != 0) {
                error_ = rel + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
                return false;
            }
            if (S_ISDIR(st.st_mode)) {
                IsoDir* sub = nullptr;
                const int rc = iso_tree_add_new_dir(dir, isoName.constData(), &sub);
                if (rc < 0) {
                    error_ = rel + QStringLiteral(": ") + isoMessage(rc);
                    return false;
                }
                // Windows never runs what Linux alone reads, and a copy made through Joliet would carry
                // its compressed bytes: the Joliet tree goes without it.
                if (isLinuxOnly(rel + QLatin1Char('/')))
                    iso_node_set_hidden(reinterpret_cast<IsoNode*>(sub), LIBISO_HIDE_ON_JOLIET);
                if (!addFolder(sub, child, rel + QLatin1Char('/')))
                    return false;
                continue;
            }
            if (S_ISLNK(st.st_mode)) {
                // Judged as every other reader of the root judges it, beneath the root's handle: an
                // absolute link counts as leading out even where it names a file inside.
                struct stat to;
                if (rootDir_->leadsOut(rel)) {
                    refused_.append({rel, Kavimaker::tr("die Verknüpfung führt aus dem Root-Verzeichnis hinaus; "
                                                         "die Datei selbst hineinlegen")});
                    continue;
                }
                if (rootDir_->kindFollowed(rel) == RootDir::Kind::Missing || ::stat(child.constData(), &to) != 0) {
                    refused_.append({rel, Kavimaker::tr("die Verknüpfung zeigt ins Leere")});
                    continue;
                }
                if (!S_ISREG(to.st_mode)) {
                    refused_.append({rel, Kavimaker::tr("die Verknüpfung zeigt auf einen Ordner; Windows sieht "
                                                         "ihn nicht. Den Ordner selbst hineinlegen")});
                    continue;
                }
                st = to;
            } else if (!S_ISREG(st.st_mode)) {
                refused_.append({rel, Kavimaker::tr("keine gewöhnliche Datei (Gerät, Pipe oder Socket)")});
                continue;
            }
            if (::access(child.constData(), R_OK) != 0) {
                refused_.append({rel, Kavimaker::tr("die Datei lässt sich nicht lesen; ihr Leserechte geben oder sie "
                                                     "aus dem Root-Verzeichnis nehmen")});
                continue;
            }
            IsoNode* node = nullptr;
            int rc;
            if (withoutData_) {
                IsoStream* stream = nullptr;
                rc = iso_memory_stream_new(static_cast<unsigned char*>(std::malloc(1)), 0, &stream);
                IsoFile* file = nullptr;
                // The new file takes the stream's reference.
                if (rc >= 0 && (rc = iso_tree_add_new_file(dir, isoName.constData(), stream, &file)) < 0)
                    iso_stream_unref(stream);
                node = reinterpret_cast<IsoNode*>(file);
            } else {
                rc = iso_tree_add_new_node(image_, dir, isoName.constData(), child.constData(), &node);
                taken_.push_back({child, rel, st.st_dev, st.st_ino, st.st_size, st.st_mtim});
            }
            if (rc >= 0 && !withoutData_ && isLinuxOnly(rel) && iso_node_get_type(node) == LIBISO_FILE) {
                // Compressing reads the file once here to learn its size in the image.
                rc = iso_file_add_zisofs_filter(reinterpret_cast<IsoFile*>(node), 1);
                if (rc == int(ISO_ZLIB_NOT_ENABLED))
                    rc = 0;
            }
            if (rc < 0) {
                error_ = rel + QStringLiteral(": ") + isoMessage(rc);
                return false;
            }
            iso_node_set_permissions(node, programs_.contains(rel) ? 0555 : 0444);
        }
        return true;
    }

    bool isLinuxOnly(const QString& rel) const {
        for (const QString& folder : linuxOnly_)
            if (rel.startsWith(folder))
                return true;
        return false;
    }

    bool withoutData_;
    std::unique_ptr<RootDir> rootDir_;
    QStringList programs_;
    QStringList linuxOnly_;
    QList<IsoNames::Item> refused_;
    std::vector<Taken> taken_;
    IsoImage* image_ = nullptr;
    IsoWriteOpts* opts_ = nullptr;
    burn_source* source_ = nullptr;
    QString error_;
};

// The whole of a small image (made without file data) as a source the library can import.
struct MemorySource {
    static IsoDataSource* make(std::vector<unsigned char> bytes) {
        auto* src = static_cast<IsoDataSource*>(std::calloc(1, sizeof(IsoDataSource)));
        src->refcount = 1;
        src->open = [](IsoDataSource*) { return 1; };
        src->close = [](IsoDataSource*) { return 1; };
        src->read_block = [](IsoDataSource* s, uint32_t lba, uint8_t* buffer) {
            const auto* b = static_cast<std::vector<unsigned char>*>(s->data);
            const std::size_t at = std::size_t(lba) * 2048;
            if (at + 2048 > b->size())
                return int(ISO_DATA_SOURCE_MISHAP);
            std::memcpy(buffer, b->data() + at, 2048);
            return 1;
        };
        src->free_data = [](IsoDataSource* s) { delete static_cast<std::vector<unsigned char>*>(s->data); };
        src->data = new std::vector<unsigned char>(std::move(bytes));
        return src;
    }
};

// The tree of an image as one of its name systems holds it.
IsoImage* importTree(const std::vector<unsigned char>& bytes, bool joliet, QString* error) {
    IsoImage* image = nullptr;
    if (iso_image_new("CHECK", &image) < 0)
        return nullptr;
    IsoReadOpts* opts = nullptr;
    iso_read_opts_new(&opts, 0);
    iso_read_opts_set_no_rockridge(opts, joliet ? 1 : 0);
    iso_read_opts_set_no_joliet(opts, joliet ? 0 : 1);
    iso_read_opts_set_preferjoliet(opts, joliet ? 1 : 0);
    IsoDataSource* src = MemorySource::make(bytes);
    const int rc = iso_image_import(image, src, opts, nullptr);
    iso_data_source_unref(src);
    iso_read_opts_free(opts);
    if (rc < 0) {
        *error = isoMessage(rc);
        iso_image_unref(image);
        return nullptr;
    }
    return image;
}

QList<IsoNode*> children(IsoDir* dir) {
    QList<IsoNode*> out;
    IsoDirIter* it = nullptr;
    if (!dir || iso_dir_get_children(dir, &it) != 1)
        return out;
    IsoNode* node = nullptr;
    while (iso_dir_iter_next(it, &node) == 1)
        out.append(node);
    iso_dir_iter_free(it);
    return out;
}

// Why Joliet cannot hold a name as it is.
QString jolietReason(const QString& name) {
    if (name.size() > 64)
        return Kavimaker::tr("Der Name hat %1 Zeichen; Joliet kürzt ihn auf 64, Windows sieht ihn gekürzt. Kürzer "
                              "benennen.")
            .arg(name.size());
    QString bad;
    for (const QChar c : name)
        if ((c.unicode() < 0x20 || QStringLiteral("*/:;?\\").contains(c)) && !bad.contains(c))
            bad += c.unicode() < 0x20 ? QStringLiteral("^%1").arg(QChar(c.unicode() + 0x40)) : QString(c);
    if (!bad.isEmpty())
        return Kavimaker::tr("Joliet ersetzt %1 durch \"_\"; Windows sieht den Namen geändert. Umbenennen.").arg(bad);
    return Kavimaker::tr("Der Name fehlt im Joliet-Baum des Abbilds; Windows sieht die Datei nicht. Umbenennen.");
}

// Each name of `source` looked up in the Joliet folder (case ignored, as Windows does) and in the Rock
// Ridge folder (exactly); a null folder is one that is missing there itself.
void compare(IsoDir* source, IsoDir* joliet, IsoDir* rockRidge, const QString& relative, const QStringList& linuxOnly,
             IsoNames* out) {
    QHash<QString, QList<IsoNode*>> jolietNames;
    for (IsoNode* n : children(joliet))
        jolietNames[fs::decodeName(QByteArray(iso_node_get_name(n))).toCaseFolded()].append(n);
    for (IsoNode* node : children(source)) {
        const QString name = fs::decodeName(QByteArray(iso_node_get_name(node)));
        const QString path = relative + name;
        // Where two names differ only in case, each is its own: the exact one first.
        IsoNode* inJoliet = nullptr;
        for (IsoNode* n : jolietNames.value(name.toCaseFolded())) {
            const QString other = fs::decodeName(QByteArray(iso_node_get_name(n)));
            if (other == name || (!inJoliet && other.compare(name, Qt::CaseInsensitive) == 0))
                inJoliet = n;
        }
        IsoNode* inRockRidge = nullptr;
        if (rockRidge)
            iso_dir_get_node(rockRidge, iso_node_get_name(node), &inRockRidge);
        // A folder for Linux alone is left out of Joliet on purpose; below it Joliet has nothing to hold.
        const bool linuxAlone = ISO_NODE_IS_DIR(node) && linuxOnly.contains(path + QLatin1Char('/'));
        if (linuxAlone && inJoliet)
            out->changed.append({path, Kavimaker::tr("Der Ordner steht im Joliet-Baum des Abbilds; Windows sähe "
                                                      "Dateien, die es nicht ausführen kann.")});
        if (linuxAlone)
            inJoliet = nullptr;
        // Below a folder that is already named, its files are not named once more.
        else if (!inJoliet && joliet)
            out->changed.append({path, jolietReason(name)});
        if (!inRockRidge && rockRidge)
            out->changed.append({path, Kavimaker::tr("Der Name fehlt im Rock-Ridge-Baum des Abbilds; Linux sieht die "
                                                      "Datei nicht. Umbenennen.")});
        if (ISO_NODE_IS_DIR(node))
            compare(reinterpret_cast<IsoDir*>(node),
                    inJoliet && ISO_NODE_IS_DIR(inJoliet) ? reinterpret_cast<IsoDir*>(inJoliet) : nullptr,
                    inRockRidge && ISO_NODE_IS_DIR(inRockRidge) ? reinterpret_cast<IsoDir*>(inRockRidge) : nullptr,
                    path + QLatin1Char('/'), linuxOnly, out);
    }
}

} // namespace

bool isoNames(const IsoRequest& request, IsoNames* out, QString* error) {
    Job job(request, true);
    if (!job.ok()) {
        if (error)
            *error = job.error();
        return false;
    }
    out->refused = job.refused();
    out->changed.clear();
    burn_source* source = job.source();
    const qint64 total = source->get_size(source);
    std::vector<unsigned char> bytes(std::size_t(std::max<qint64>(0, total)));
    qint64 done = 0;
    while (done < total) {
        const int got = source->read_xt(source, bytes.data() + done, int(std::min<qint64>(total - done, 1 << 20)));
        if (got <= 0)
            break;
        done += got;
    }
    if (done < total) {
        source->cancel(source);
        if (error)
            *error = Kavimaker::tr("Das Verzeichnis des Abbilds konnte nicht erzeugt werden. ") + takeMessages().join(QLatin1Char(' '));
        return false;
    }
    QString why;
    IsoImage* joliet = importTree(bytes, true, &why);
    IsoImage* rockRidge = joliet ? importTree(bytes, false, &why) : nullptr;
    if (!joliet || !rockRidge) {
        if (joliet)
            iso_image_unref(joliet);
        if (error)
            *error = Kavimaker::tr("Das Verzeichnis des Abbilds lässt sich nicht zurücklesen: ") + why;
        return false;
    }
    compare(iso_image_get_root(job.image()), iso_image_get_root(joliet), iso_image_get_root(rockRidge), QString(),
            request.linuxOnly, out);
    iso_image_unref(joliet);
    iso_image_unref(rockRidge);
    takeMessages();
    return true;
}

QString isoVolumeId(const QString& folderName) {
    QString id;
    for (const QChar c : folderName.toUpper()) {
        const char16_t u = c.unicode();
        if (id.size() == 32)
            break;
        id += (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ? c : QLatin1Char('_');
    }
    return id.isEmpty() ? QStringLiteral("KAVILO") : id;
}

qint64 isoImageSize(const IsoRequest& request, QString* error) {
    Job job(request, false);
    if (!job.ok()) {
        if (error)
            *error = job.error();
        return -1;
    }
    const qint64 size = job.source()->get_size(job.source());
    job.source()->cancel(job.source());
    return size;
}

bool writeIsoImage(const IsoRequest& request, const QString& target,
                   const std::function<bool(qint64, qint64)>& progress, QString* error, QStringList* warnings) {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // An image goes to a file of its own: never over a device, a folder or through a link.
    if (target.isEmpty())
        return fail(Kavimaker::tr("Kein Dateiname für das Abbild angegeben."));
    const QByteArray targetBytes = fs::encodeName(target);
    struct stat st;
    if (::lstat(targetBytes.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(Kavimaker::tr("\"%1\" ist keine gewöhnliche Datei; das Abbild braucht eine Datei oder einen neuen "
                                   "Namen.").arg(target));
    const QByteArray folderBytes = targetBytes.left(std::max<qsizetype>(1, targetBytes.lastIndexOf('/')));
    if (targetBytes.endsWith('/') || ::stat(folderBytes.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return fail(Kavimaker::tr("Der Ordner für \"%1\" existiert nicht.").arg(target));
    // What a killed run of this image left behind.
    const QByteArray base = targetBytes.mid(targetBytes.lastIndexOf('/') + 1);
    if (DIR* d = ::opendir(folderBytes.constData())) {
        const QByteArray leftover = ".kavi-iso-" + base + ".";
        while (const dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name.startsWith(leftover) && name.size() == leftover.size() + 6)
                ::unlink((folderBytes + '/' + name).constData());
        }
        ::closedir(d);
    }
    Job job(request, false);
    if (!job.ok())
        return fail(job.error());
    burn_source* source = job.source();
    const qint64 total = source->get_size(source);

    QByteArray temp = fs::encodeName(target);
    temp.insert(temp.lastIndexOf('/') + 1, ".kavi-iso-");
    temp += ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        source->cancel(source);
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct Cleanup {
        int fd;
        QByteArray path;
        bool keep = false;
        ~Cleanup() {
            if (fd >= 0)
                ::close(fd);
            if (!keep)
                ::unlink(path.constData());
        }
    } cleanup{fd, temp};

    unsigned char block[2048 * 32];
    qint64 done = 0, flushedTo = 0;
    constexpr qint64 kStretch = qint64(32) << 20;
    QString why;
    while (done < total) {
        const int want = int(std::min<qint64>(sizeof block, total - done));
        const int got = source->read_xt(source, block, want);
        if (got <= 0) {
            why = Kavimaker::tr("Das Abbild konnte nicht vollständig gelesen werden.");
            break;
        }
        for (qint64 off = 0; off < got && why.isEmpty();) {
            const ssize_t n = ::write(fd, block + off, size_t(got - off));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                why = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            else
                off += n;
        }
        if (!why.isEmpty())
            break;
        done += got;
        // Write-behind: each finished stretch goes to the medium at once, so the sync at the end waits
        // for the last stretch only, not for the whole image piled up in memory; waiting for the one two
        // stretches back keeps what is in flight bounded.
        if (done - flushedTo >= kStretch || done == total) {
            ::sync_file_range(fd, flushedTo, done - flushedTo, SYNC_FILE_RANGE_WRITE);
            if (flushedTo >= 2 * kStretch)
                ::sync_file_range(fd, flushedTo - 2 * kStretch, kStretch, SYNC_FILE_RANGE_WAIT_BEFORE);
            flushedTo = done;
        }
        if (progress && !progress(done, total)) {
            source->cancel(source);
            return fail(QString());
        }
    }
    if (why.isEmpty() && ::fsync(fd) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    // Every file must still be what the tree took: one that shrank, went or turned unreadable meanwhile
    // would be on the image as zeros or cut short.
    for (const Taken& t : job.taken()) {
        QString changed;
        if (!sameAsTaken(t, &changed)) {
            why = t.relative + QStringLiteral(": ") + changed;
            break;
        }
    }
    const QStringList said = takeMessages();
    if (warnings)
        *warnings += said;
    if (!why.isEmpty()) {
        source->cancel(source);
        return fail(why + (said.isEmpty() ? QString() : QLatin1Char('\r') + said.join(QLatin1Char('\r'))));
    }
    ::close(cleanup.fd);
    cleanup.fd = -1;
    if (::rename(temp.constData(), fs::encodeName(target).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    cleanup.keep = true;
    ::chmod(fs::encodeName(target).constData(), 0644);
    return true;
}

} // namespace platform
