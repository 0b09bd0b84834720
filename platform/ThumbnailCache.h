#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// The user's thumbnail cache as the freedesktop thumbnail specification lays it out
// ($XDG_CACHE_HOME/thumbnails/{normal,large,x-large,xx-large}/MD5(URI).png, with the picture's URI and
// modification time in the PNG), shared with the desktop's file managers and viewers. Only the
// viewer's machine is written: the picture's own folder never is. Safe to use from several threads.
class ThumbnailCache {
public:
    explicit ThumbnailCache(QString root = defaultRoot());
    static QString defaultRoot();

    // The cached thumbnail of the picture at `path`, modified at `mtime` (seconds since the epoch), that
    // fills `cell` without being enlarged (or is the picture at its own size); null when there is none.
    QImage find(const QString& path, qint64 mtime, QSize cell) const;
    // Keeps `picture` (the picture reduced for `cell`, never enlarged; `fullSize` its own size) for the
    // next time. A cache that cannot be written is passed over in silence: it only costs speed.
    void store(const QString& path, qint64 mtime, QSize fullSize, QSize cell, const QImage& picture) const;

    // The file URI of an absolute path, escaped as GLib does it (the key every reader of the cache uses).
    static QByteArray uriOf(const QString& path);
    // The cache file of `uri` in the size folder that suits `cell`.
    QString fileFor(const QByteArray& uri, QSize cell) const;

private:
    QString fileIn(int folder, const QByteArray& uri) const;   // folder: index of the size folder

    QString root_;
};

} // namespace platform
