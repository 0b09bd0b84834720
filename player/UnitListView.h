#pragma once
#include "player/ListViewEx.h"
#include "player/Views.h"

#include "platform/Services.h"
#include "platform/Thumbnails.h"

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

namespace kavilo {

// The thumbnails' pipeline lives in platform/.
namespace thumbs = platform::thumbs;

// The thumbnail browser: every menu entry as a thumbnail with its name, in a resizable window.
class TFormListView : public BrowserView {
    Q_OBJECT
public:
    TFormListView(MainView* mainForm, PanelView* formControl, const platform::Services& services);
    ~TFormListView() override;

    void FormShow();
    // Selects an entry and scrolls it into view, as a selection in the panel's list does.
    void showItem(int index) override;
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

    MainView* MainForm;
    PanelView* FormControl;
    platform::Services services_;
};

} // namespace kavilo
