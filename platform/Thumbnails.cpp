/*
 * Turns picture files into images of exactly the cell's size, either singly or with a set of
 * worker threads. A cell comes from the cache if possible, otherwise from decoding the file, and
 * is then centred on a background or replaced by a notice. Workers draw indexes from a shared
 * counter and report to the waiting thread through queued calls, which drive the progress and end
 * its event loop. Freshly decoded pictures are held back under a mutex and written to the cache
 * once the workers have been joined, or earlier on request.
 */
#include "platform/Thumbnails.h"

#include "core/DiscPath.h"
#include "core/Player.h"

#include "platform/Colors.h"
#include "platform/CoreText.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Memory.h"
#include "platform/ThumbnailCache.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QThreadPool>

#include <cmath>

namespace platform {

namespace thumbs {

namespace {

// The text stays on one line and is cut at the image's edge when it is too long.
QImage notice(int width, int height, const QString& text, int color) {
    QImage b(width, height, QImage::Format_RGB888);
    b.fill(Qt::black);
    QPainter p(&b);
    p.setFont(platform::platformFont(QStringLiteral("MS Sans Serif"), 8));
    p.setPen(platform::toQColor(color));
    // The text's top at y = height div 2 − 4, as the default font writes it.
    p.drawText(QRect(2, height / 2 - 4, width - 2, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return b;
}

// The picture must not be null, since its height is the divisor of the ratio; pictureCell checks
// this before calling.
QImage fitted(const QImage& picture, int width, int height, const QColor& background) {
    const QRect fit = fitRect(double(picture.width()) / picture.height(), width, height);
    QImage b(width, height, QImage::Format_RGB888);
    b.fill(background);
    QPainter p(&b);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(fit), picture);
    return b;
}

} // namespace

QImage pictureCell(const QString& path, int width, int height, const QColor& background,
                   const platform::ThumbnailCache* cache, CacheEntry* later) {
    // The file's own bytes: a name written on Windows is found in Windows-1252.
    const std::optional<qint64> mtime = path.isEmpty() ? std::nullopt : platform::fs::regularFileTime(path);
    if (!mtime)
        return {};
    const QSize cell(width, height);
    if (cache) {
        // The modification time is part of the lookup, so a picture changed since its thumbnail
        // was stored is decoded again.
        const QImage cached = cache->find(path, *mtime, cell);
        if (!cached.isNull())
            return fitted(cached, width, height, background);
    }
    QImage decoded;
    QSize full;
    try {
        QByteArray data;
        if (!platform::fs::readFile(path, platform::fs::kPictureFileLimit, &data))
            return {};
        if (data.startsWith("\xff\xd8")) {
            full = platform::jpegSize(data);
            // The size the picture will have in the cell: 4000 x 3000 in a cell of 160 x 160 gives
            // 160 x 120. The embedded thumbnail is judged against this, not against the whole
            // cell.
            const QSize shown = full.scaled(cell, Qt::KeepAspectRatio);
            decoded = platform::embeddedThumbnail(data, full, shown);
            if (decoded.isNull())
                decoded = platform::decodeJpeg(data, {decodeScale(full, width, height), true});
        } else {
            decoded = platform::decodePicture(data, {}, &full);
        }
    } catch (const platform::Error&) {
        return {};
    }
    if (decoded.isNull() || decoded.width() <= 0 || decoded.height() <= 0)
        return {};
    // The decoded picture is kept rather than the fitted cell, so the background colour and the
    // margins never get into the cache.
    if (later)
        *later = {path, *mtime, full, decoded};
    else if (cache)
        cache->store(path, *mtime, full, cell, decoded);
    return fitted(decoded, width, height, background);
}

QImage unreadableCell(int width, int height) {
    return notice(width, height, QString::fromUtf8(core::player::texts().thumbnailUnreadable), platform::clRed);
}

QImage makeThumbnail(const QString& picture, const QString& target, int width, int height, const QColor& background) {
    // No cache is passed below, so this path decodes the file on each call.
    if (picture.isEmpty() || !platform::fs::fileExists(picture))
        return notice(width, height, qs(core::menu::fileNamePart(u8(target))), platform::clYellow);
    const QImage cell = pictureCell(platform::fs::resolve(picture), width, height, background, nullptr);
    return cell.isNull() ? unreadableCell(width, height) : cell;
}

CellBuilder::CellBuilder(std::vector<QString> paths, int width, int height, QColor background,
                         const platform::ThumbnailCache* cache)
    : paths_(std::move(paths)), cells_(paths_.size()), width_(width), height_(height), background_(background),
      cache_(cache) {
    // hardware_concurrency() may return 0 when the number is unknown. With 8 cores and 3 paths 3
    // workers start; with no paths a single one starts and ends at once.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>(cores, std::max<size_t>(1, paths_.size()));
    for (size_t i = 0; i < count; ++i)
        workers_.emplace_back([this] { work(); });
}

// The order matters: only after the join can no worker add another entry, so the last write takes
// them all.
CellBuilder::~CellBuilder() {
    stop();
    join();
    writeCacheLater();
}

void CellBuilder::writeCacheLater() {
    std::vector<CacheEntry> entries;
    {
        // Swapping keeps the lock short and lets workers that are still running collect new
        // entries from a byte count of zero.
        std::lock_guard lock(laterMutex_);
        entries.swap(later_);
        laterBytes_ = 0;
    }
    if (entries.empty() || !cache_)
        return;
    // The application waits for the pool's tasks when it ends: nothing made is lost.
    QThreadPool::globalInstance()->start(
        [cache = *cache_, cell = QSize(width_, height_), entries = std::move(entries)]() mutable {
            // The task works on its own copies of the cache object, cell size and entries, because
            // the builder may be gone when it runs.
            for (const CacheEntry& e : entries)
                cache.store(e.path, e.mtime, e.fullSize, cell, e.picture);
            // The decoded pictures were the burst's bulk: gone, their memory goes back to the system.
            std::vector<CacheEntry>().swap(entries);
            releaseFreeMemory();
        });
}

// A joined thread is no longer joinable, so runUntilDone() and the destructor can both come here.
void CellBuilder::join() {
    for (std::thread& t : workers_)
        if (t.joinable())
            t.join();
}

void CellBuilder::work() {
    for (;;) {
        // The atomic increment hands each index to one worker only. That is why the cells need no
        // lock: the vector has its full size from the start and no two workers write the same
        // element.
        const int i = next_++;
        if (stopped_ || i >= int(paths_.size()))
            return;
        CacheEntry entry;
        cells_[size_t(i)] = pictureCell(paths_[size_t(i)], width_, height_, background_, cache_, cache_ ? &entry : nullptr);
        if (!entry.picture.isNull()) {
            // The cache is written after the thumbnails are shown, as far as memory allows.
            const qint64 bytes = entry.picture.sizeInBytes();
            std::unique_lock lock(laterMutex_);
            // The bound is 96 MiB: of pictures with 4,000,000 bytes each, 25 are held back and the
            // 26th is stored at once by its worker.
            if (laterBytes_ + bytes <= kLaterBytes) {
                laterBytes_ += bytes;
                later_.push_back(std::move(entry));
            } else {
                // Unlocked before the file is written, so the other workers do not wait for the
                // disk.
                lock.unlock();
                cache_->store(entry.path, entry.mtime, entry.fullSize, QSize(width_, height_), entry.picture);
            }
        }
        // Counted after the cell is written, so a full count means that every cell is finished.
        ++made_;
        // The waiting thread wakes for each one made.
        QMetaObject::invokeMethod(&waker_, [this] { made(); }, Qt::QueuedConnection);
    }
}

// Runs on the waiting thread. The count is read now, not when the call was queued, so progress may
// see the same number twice or skip one.
void CellBuilder::made() {
    if (progress_)
        progress_(made_);
    if (loop_ && made_ == int(paths_.size()))
        loop_->quit();
}

void CellBuilder::stop() {
    stopped_ = true;
    if (loop_)
        loop_->quit();
}

bool CellBuilder::runUntilDone(const std::function<void(int)>& progress) {
    // If the last cell is finished between this test and exec(), its queued made() is still
    // pending, and exec() runs it and returns.
    if (made_ < int(paths_.size()) && !stopped_) {
        // Returns when the last one is made, at stop(), or when the application quits.
        QEventLoop loop;
        loop_ = &loop;
        progress_ = progress;
        loop.exec();
        loop_ = nullptr;
        progress_ = nullptr;
    }
    // Read before stop(), which sets the flag that would turn the result false.
    const bool all = made_ == int(paths_.size()) && !stopped_;
    stop();
    // After this the cells can be read without a lock, also when the run was broken off; those not
    // made are null.
    join();
    return all;
}

} // namespace thumbs

} // namespace platform
