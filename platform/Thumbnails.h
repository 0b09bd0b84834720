#pragma once
#include "core/Thumbnails.h"

#include <QColor>
#include <QEventLoop>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class ThumbnailCache;

// The thumbnails of the browser: stat, cache, decode and fit, on any thread, and many at once on every
// core. The grid arithmetic of the core, with the picture sizes of Qt.
namespace thumbs {

using core::thumbs::autoColumns;
using core::thumbs::autoThumbWidth;
using core::thumbs::fixedFormWidth;
using core::thumbs::fixedThumbWidth;
using core::thumbs::formHeight;
using core::thumbs::heightOf;
using core::thumbs::nearest;
using core::thumbs::withinPixelBound;

inline int decodeScale(QSize full, int width, int height) {
    return core::thumbs::decodeScale(full.width(), full.height(), width, height);
}
inline QRect fitRect(double ratio, int width, int height) {
    const core::thumbs::Rect r = core::thumbs::fitRect(ratio, width, height);
    return QRect(r.left, r.top, r.width, r.height);
}

// One thumbnail: the picture at `picture` fitted on `background`; a missing picture gives the file
// name of `target` in yellow on black, one that cannot be read the red notice.
QImage makeThumbnail(const QString& picture, const QString& target, int width, int height, const QColor& background);

// The red notice of a picture that cannot be loaded.
QImage unreadableCell(int width, int height);

// The thumbnail of the picture at the resolved `path`, on any thread: from `cache` when it holds one,
// else from the picture (the thumbnail a camera embedded when it is large enough, else the picture
// decoded at the reduction for the cell), which then goes into `cache`. Null when the picture cannot
// be loaded.
// With `later`, what would go into the cache is handed back there instead.
struct CacheEntry {
    QString path;
    qint64 mtime = 0;
    QSize fullSize;
    QImage picture;
};
QImage pictureCell(const QString& path, int width, int height, const QColor& background,
                   const platform::ThumbnailCache* cache, CacheEntry* later = nullptr);

// The thumbnails of many pictures, made by a worker per core in any order and kept in the pictures'
// order. An empty path gives a null image at once.
class CellBuilder {
public:
    CellBuilder(std::vector<QString> paths, int width, int height, QColor background,
                const platform::ThumbnailCache* cache);
    ~CellBuilder();   // stops and waits for the workers
    // Runs the calling thread's events until every thumbnail is made (true) or stop() is called or the
    // application quits (false). `progress` runs on the calling thread with the number made so far.
    bool runUntilDone(const std::function<void(int made)>& progress);
    // No new picture is started; the ones being decoded are finished and dropped.
    void stop();
    void join();
    std::vector<QImage>& cells() { return cells_; }
    // The cache entries kept back so far are written by a task of the application's thread pool.
    void writeCacheLater();

private:
    void work();
    void made();

    QObject waker_;   // lives on the thread that waits
    QEventLoop* loop_ = nullptr;
    std::function<void(int)> progress_;
    std::vector<QString> paths_;
    std::vector<QImage> cells_;
    int width_, height_;
    QColor background_;
    const platform::ThumbnailCache* cache_;
    std::atomic<int> next_{0}, made_{0};
    std::atomic<bool> stopped_{false};
    std::vector<std::thread> workers_;
    // Cache entries waiting for the thumbnails to be shown, up to a bound on their memory.
    static constexpr qint64 kLaterBytes = 96ll << 20;
    std::mutex laterMutex_;
    std::vector<CacheEntry> later_;
    qint64 laterBytes_ = 0;
};

} // namespace thumbs

} // namespace platform
