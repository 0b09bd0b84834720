#include "platform/IsoImage.h"

#include "platform/FileSystem.h"

#include <QFile>
#include <QStringList>

// libisofs uses the fixed-width types without including their header; the burn source it hands out is
// declared by libburn unless told that libburn is not there.
#include <cstdint>
#define LIBISOFS_WITHOUT_LIBBURN 1
#include <libisofs/libisofs.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

QString isoMessage(int code) {
    return QString::fromLocal8Bit(iso_error_to_msg(code));
}

// One image being made: the library, the tree and the write options, released in order.
class Job {
public:
    explicit Job(const IsoRequest& r) {
        static std::once_flag once;
        std::call_once(once, [] {
            iso_init();
            // Names are UTF-8 here, whatever the locale of the process, so Joliet gets them right.
            iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
            iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("NEVER"), const_cast<char*>(""));
        });
        const QByteArray volume = isoVolumeId(r.volumeId).toLatin1();
        int rc = iso_image_new(volume.constData(), &image_);
        if (rc < 0) {
            fail(rc);
            return;
        }
        iso_tree_set_follow_symlinks(image_, 0);
        iso_tree_set_ignore_hidden(image_, 0);
        const QByteArray folder = fs::encodeName(r.folder.endsWith(QLatin1Char('/')) ? r.folder.chopped(1) : r.folder);
        rc = iso_tree_add_dir_rec(image_, iso_image_get_root(image_), folder.constData());
        if (rc < 0) {
            fail(rc);
            return;
        }
        setModes(iso_image_get_root(image_), QString(), r.programs);
        iso_write_opts_new(&opts_, 0);
        iso_write_opts_set_iso_level(opts_, 3);
        iso_write_opts_set_rockridge(opts_, 1);
        iso_write_opts_set_joliet(opts_, 1);
        iso_write_opts_set_joliet_longer_paths(opts_, 1);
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

private:
    void fail(int code) { error_ = isoMessage(code); }

    static void setModes(IsoDir* dir, const QString& path, const QStringList& programs) {
        iso_node_set_permissions(reinterpret_cast<IsoNode*>(dir), 0555);
        IsoDirIter* it = nullptr;
        if (iso_dir_get_children(dir, &it) != 1)
            return;
        IsoNode* node = nullptr;
        while (iso_dir_iter_next(it, &node) == 1) {
            const QString name = path + QString::fromUtf8(iso_node_get_name(node));
            if (ISO_NODE_IS_DIR(node))
                setModes(reinterpret_cast<IsoDir*>(node), name + QLatin1Char('/'), programs);
            else
                iso_node_set_permissions(node, programs.contains(name) ? 0555 : 0444);
        }
        iso_dir_iter_free(it);
    }

    IsoImage* image_ = nullptr;
    IsoWriteOpts* opts_ = nullptr;
    burn_source* source_ = nullptr;
    QString error_;
};

} // namespace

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
    Job job(request);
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
                   const std::function<bool(qint64, qint64)>& progress, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    Job job(request);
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
    qint64 done = 0;
    QString why;
    while (done < total) {
        const int want = int(std::min<qint64>(sizeof block, total - done));
        const int got = source->read_xt(source, block, want);
        if (got <= 0) {
            why = QStringLiteral("Das Abbild konnte nicht vollständig gelesen werden.");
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
        if (progress && !progress(done, total)) {
            source->cancel(source);
            return fail(QString());
        }
    }
    if (why.isEmpty() && ::fsync(fd) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (!why.isEmpty()) {
        source->cancel(source);
        return fail(why);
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
