#include "platform/ThumbnailCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <glib.h>

#include <sys/stat.h>

#include <cstdio>

#include <algorithm>

namespace platform {

namespace {

struct SizeFolder {
    const char* name;
    int box;   // the largest width and height a thumbnail of the folder has
};
constexpr SizeFolder kFolders[] = {{"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}};

// The smallest size folder whose thumbnails cover the cell, else the largest.
int folderIndexFor(QSize cell) {
    const int need = std::max(cell.width(), cell.height());
    for (int i = 0; i < int(std::size(kFolders)); ++i)
        if (kFolders[i].box >= need)
            return i;
    return int(std::size(kFolders)) - 1;
}

// Fitted into the cell, the thumbnail is not enlarged; a picture stored at its own size always counts.
bool covers(const QImage& thumbnail, QSize cell) {
    if (thumbnail.text(QStringLiteral("Thumb::Image::Width")).toInt() == thumbnail.width() &&
        thumbnail.text(QStringLiteral("Thumb::Image::Height")).toInt() == thumbnail.height())
        return true;
    const QSize fitted = thumbnail.size().scaled(cell, Qt::KeepAspectRatio);
    return thumbnail.width() >= fitted.width() && thumbnail.height() >= fitted.height();
}

} // namespace

ThumbnailCache::ThumbnailCache(QString root) : root_(std::move(root)) {}

QString ThumbnailCache::defaultRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

QByteArray ThumbnailCache::uriOf(const QString& path) {
    gchar* uri = g_filename_to_uri(QFile::encodeName(path).constData(), nullptr, nullptr);
    const QByteArray result(uri ? uri : "");
    g_free(uri);
    return result;
}

QString ThumbnailCache::fileIn(int folder, const QByteArray& uri) const {
    return root_ + QLatin1Char('/') + QLatin1String(kFolders[folder].name) + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

QString ThumbnailCache::fileFor(const QByteArray& uri, QSize cell) const {
    return fileIn(folderIndexFor(cell), uri);
}

QImage ThumbnailCache::find(const QString& path, qint64 mtime, QSize cell) const {
    const QByteArray uri = uriOf(path);
    if (uri.isEmpty() || root_.isEmpty())
        return {};
    // The folder that suits the cell, then the larger ones another program may have filled.
    for (int i = folderIndexFor(cell); i < int(std::size(kFolders)); ++i) {
        QFile f(fileIn(i, uri));
        // A thumbnail is small; anything else in its place is no thumbnail.
        if (!f.open(QIODevice::ReadOnly) || f.size() > (8 << 20))
            continue;
        QImageReader reader(&f, "png");
        const QImage image = reader.read();
        if (image.isNull() || image.text(QStringLiteral("Thumb::URI")).toLatin1() != uri ||
            image.text(QStringLiteral("Thumb::MTime")) != QString::number(mtime) || !covers(image, cell))
            continue;
        return image;
    }
    return {};
}

void ThumbnailCache::store(const QString& path, qint64 mtime, QSize fullSize, QSize cell, const QImage& picture) const {
    const QByteArray uri = uriOf(path);
    if (uri.isEmpty() || root_.isEmpty() || picture.isNull())
        return;
    const int box = kFolders[folderIndexFor(cell)].box;
    QImage image = picture.width() > box || picture.height() > box
                       ? picture.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       : picture;
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(uri));
    image.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    image.setText(QStringLiteral("Thumb::Image::Width"), QString::number(fullSize.width()));
    image.setText(QStringLiteral("Thumb::Image::Height"), QString::number(fullSize.height()));
    image.setText(QStringLiteral("Software"), QStringLiteral("Kavilo"));
    const QString file = fileFor(uri, cell);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return;
        // The specification keeps the cache private to its user.
        ::chmod(QFile::encodeName(root_).constData(), 0700);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    // Written beside its place and renamed into it, so a reader never sees half a thumbnail; not
    // synced to the disk: a cache entry lost in a crash is only made again.
    QTemporaryFile out(file + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return;
    QImageWriter writer(&out, "png");
    writer.setQuality(90);   // little compression: a thumbnail is written once and must not cost much
    if (!writer.write(image) || !out.flush())
        return;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(file).constData()) == 0)
        out.setAutoRemove(false);
}

} // namespace platform
