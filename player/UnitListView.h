#pragma once
#include "player/ListViewEx.h"

#include "platform/Services.h"

#include "core/Player.h"
#include "core/Thumbnails.h"

#include <QEventLoop>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
class ThumbnailCache;
}

namespace kavilo {

class TMainForm;
class TFormControl;

// The grid arithmetic of the core, with the picture sizes of Qt.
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

// The thumbnail browser: every menu entry as a thumbnail with its name, in a resizable window.
class TFormListView : public QWidget {
    Q_OBJECT
public:
    TFormListView(TMainForm* mainForm, TFormControl* formControl, const platform::Services& services);
    ~TFormListView() override;

    void FormShow();
    // Selects an entry and scrolls it into view, as a selection in the panel's list does.
    void showItem(int index);
    void LoadThumbnails();
    void ListView1SelectItem();
    void ListView1DblClick();
    void ListView1MouseDown(Qt::MouseButton button, QPoint globalPos);
    void FormKeyUp(int key);

    TListViewEx* ListView1 = nullptr;
    std::vector<QImage> ImageList1;   // the thumbnails, in entry order

    int ThumbWidth = 0;
    int TH = 0;
    int SpacingW = 10;
    int SpacingH = 40;
    bool AutoSizeThumbs = true;
    QColor SelectionColor;
    int Columns = 0;   // automatic mode

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void FormCreate();
    void drawItem(QPainter& painter, int index, const QRect& item, bool selected) const;
    QString itemText(int index) const;
    // The size of the window frame around the client area (none until the window is shown).
    // Centred above the control panel, frame included.
    void placeWindow();
    QMargins frameMarginsNow() const;
    QPoint placement() const;   // the client's top left where the browser belongs
    void placeOnceFramed();
    core::player::Grid grid_;
    bool framePending_ = false;
    int framedTicks_ = 0;       // looks in a row that found the framed window in its place
    thumbs::CellBuilder* building_ = nullptr;   // while the thumbnails are made
    bool closeWhenBuilt_ = false;               // Escape while they were made

    TMainForm* MainForm;
    TFormControl* FormControl;
    platform::Services services_;
};

} // namespace kavilo
