#include "player/UnitListView.h"

#include "platform/Memory.h"

#include "player/Keys.h"

#include "platform/Colors.h"
#include "platform/CoreText.h"
#include "common/DiscPath.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/Fonts.h"
#include "common/KaviloUtils.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"
#include "platform/Picture.h"
#include "platform/ThumbnailCache.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace kavilo {


// ---- the browser window

std::unique_ptr<BrowserView> makeBrowser(MainView& main, PanelView& panel, const platform::Services& services) {
    return std::make_unique<TFormListView>(&main, &panel, services);
}

TFormListView::TFormListView(MainView* mainForm, PanelView* formControl, const platform::Services& services)
    : BrowserView(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      MainForm(mainForm), FormControl(formControl), services_(services) {
    setWindowTitle(QStringLiteral("Double Click do play Video, or run File"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(platform::platformFont(QStringLiteral("MS Sans Serif"), 8));
    resize(319, 149);
    ListView1 = new TListViewEx(this);
    ListView1->setGeometry(rect());
    ListView1->setFrameShape(QFrame::NoFrame);
    ListView1->OnData = [this](int i) { return itemText(i); };
    ListView1->OnCustomDrawItem = [this](QPainter& p, int i, const QRect& item, bool selected) {
        drawItem(p, i, item, selected);
    };
    ListView1->OnSelectItem = [this] { ListView1SelectItem(); };
    connect(ListView1, &QAbstractItemView::doubleClicked, this, [this] { ListView1DblClick(); });
    ListView1->viewport()->installEventFilter(this);
    FormCreate();
}

TFormListView::~TFormListView() = default;

void TFormListView::FormCreate() {
    namespace K = menu::FormListView;
    const QRect screen = services_.screen->geometry();
    const int workHeight = services_.screen->workArea().height();
    const int panelHeight = FormControl ? FormControl->height() : 0;
    setMaximumSize(screen.width() + 1, screen.height() + 1);
    const core::player::Appearance::Browser& look = MainForm->Look.browser;
    QPalette pal = ListView1->palette();
    pal.setColor(QPalette::Base, platform::toQColor(look.color));
    pal.setColor(QPalette::Text, platform::toQColor(look.fontColor));
    ListView1->setPalette(pal);
    SpacingW = look.spacingW;
    SpacingH = look.spacingH;
    AutoSizeThumbs = look.autoSize;
    SelectionColor = platform::toQColor(look.selColor);
    const core::player::Grid grid = grid_ =
        core::player::gridOf(look, int(MainForm->EntryPaths.size()), screen.width(), workHeight, panelHeight);
    Columns = grid.columns;
    ThumbWidth = grid.thumbWidth;
    TH = thumbs::heightOf(ThumbWidth);
    ListView1->setIconSize(QSize(ThumbWidth + 8, TH + 6));
    ListView1->setIconSpacing(QSize(ThumbWidth + SpacingW, TH + SpacingH));
    resize(grid.formWidth, grid.formHeight);
    if (MainForm->M().konfigMode && !AutoSizeThumbs)
        setWindowTitle(QString::fromUtf8(core::player::texts().browserKonfig));
}

void TFormListView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored from the task bar is shown again by the window system: it keeps its place.
    if (!event->spontaneous())
        FormShow();
}

void TFormListView::FormShow() {
    if (ImageList1.empty())
        LoadThumbnails();
    showItem(FormControl->ListBox1->itemIndex());
    placeWindow();
    // Under a window manager the frame comes after the window is shown; until then its size is unknown
    // and the caption would land above the screen. Placed again when the frame arrives (the window
    // system moves the window then), with a look now and then in case no move is reported, until the
    // window is seen in its place.
    framePending_ = true;
    framedTicks_ = 0;
    {
        auto* wait = new QTimer(this);
        wait->setInterval(50);
        connect(wait, &QTimer::timeout, this, [this, wait, tries = 0]() mutable {
            placeOnceFramed();
            if (!framePending_ || ++tries >= 200 || !isVisible()) {
                wait->stop();
                wait->deleteLater();
            }
        });
        wait->start();
    }
    activateWindow();
    ListView1->setFocus();
}

void TFormListView::placeOnceFramed() {
    // The frame as the window manager states it; the widget's own frame geometry can lag behind (seen
    // as 1 x 1 on a busy machine).
    const QMargins m = frameMarginsNow();
    if (!framePending_ || !isVisible() || m.isNull())
        return;
    // Asked of the window system: a busy window manager may still apply an earlier place after ours.
    if (mapToGlobal(QPoint(0, 0)) != placement()) {
        framedTicks_ = 0;
        placeWindow();
    } else if (++framedTicks_ >= 4) {
        framePending_ = false;
    }
}

void TFormListView::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placeOnceFramed();
}

QMargins TFormListView::frameMarginsNow() const {
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

QPoint TFormListView::placement() const {
    const QRect screen = services_.screen->geometry();
    const int workHeight = services_.screen->workArea().height();
    const QMargins m = frameMarginsNow();
    const QSize outer = size().grownBy(m);
    const int top = std::max(0, (workHeight - outer.height() - FormControl->height() - 10) / 2);
    return QPoint((screen.width() - outer.width()) / 2 + m.left(), top + m.top());
}

void TFormListView::placeWindow() {
    // The client's place, so that a frame the toolkit has not yet learnt of cannot shift it.
    if (windowHandle())
        windowHandle()->setPosition(placement());
    else
        move(placement());
}

void TFormListView::showItem(int index) {
    if (index < 0 || index >= ListView1->itemCount())
        return;
    ListView1->selectItem(index);
    ListView1->verticalScrollBar()->setValue(ListView1->itemPosition(index).y() - 5);
}

void TFormListView::LoadThumbnails() {
    const int n = int(MainForm->EntryPaths.size());
    const QColor background = ListView1->palette().color(QPalette::Base);
    ImageList1.clear();
    ImageList1.reserve(size_t(n));
    platform::BevelPanel* notice = MainForm->FormMessage ? MainForm->FormMessage->Panel1 : nullptr;
    if (notice)
        notice->setFontColor(platform::toQColor(platform::clYellow));
    // Clicks on the panel do nothing while the thumbnails are built.
    const QSignalBlocker play(FormControl->ButtonPlay), list(FormControl->ListBox1), info(FormControl->ButtonInfo);
    struct Finish {
        TFormListView* form;
        int n;
        ~Finish() {
            form->ListView1->setItemCount(n);
            if (form->AutoSizeThumbs && n > 0) {
                form->ListView1->doItemsLayout();
                const int workHeight = form->services_.screen->workArea().height();
                const int panelHeight = form->FormControl->height();
                const int lastRow = (n - 1) / std::max(1, form->ListView1->columnCount());
                form->resize(form->width(), core::player::builtFormHeight(lastRow, form->grid_, form->SpacingH,
                                                                          workHeight, panelHeight));
            }
            form->ListView1->viewport()->update();
            // The decoders' buffers, the files read and the listings are gone by now: their memory goes
            // back to the system instead of staying with the heap.
            platform::releaseFreeMemory();
        }
    } finish{this, n};
    ListView1->setIconSpacing(QSize(ThumbWidth + SpacingW, TH + SpacingH));
    // The paths are found here, where the folder listings are kept; the pictures are decoded on every
    // core, and the thumbnails of an earlier run come from the user's thumbnail cache.
    std::vector<QString> targets(static_cast<size_t>(n)), paths(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        targets[size_t(i)] = MainForm->ResolveEntryPath(MainForm->EntryPaths[i]);
        const QString picture = menu::entryPicture(MainForm->RootDir, MainForm->ExtraPicturePath, targets[size_t(i)]);
        if (!picture.isEmpty() && platform::fs::fileExists(picture))
            paths[size_t(i)] = platform::fs::resolve(picture);
    }
    const platform::ThumbnailCache cache;
    thumbs::CellBuilder builder(paths, ThumbWidth, TH, background, &cache);
    building_ = &builder;
    closeWhenBuilt_ = false;
    qApp->installEventFilter(this);   // Escape, wherever the focus is
    // Exit ends the program at once, Escape the browser, whatever is still being decoded.
    const QMetaObject::Connection exit = connect(MainForm, &MainView::closed, this, [&builder] { builder.stop(); });
    const bool all = builder.runUntilDone([&](int made) {
        if (notice)
            notice->setFontColor(platform::toQColor(made > 5 && made % 6 == 0 ? platform::clGreen : platform::clYellow));
    });
    disconnect(exit);
    qApp->removeEventFilter(this);
    building_ = nullptr;
    if (!all) {
        if (closeWhenBuilt_)
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    for (int i = 0; i < n; ++i) {
        QImage& cell = builder.cells()[size_t(i)];
        if (paths[size_t(i)].isEmpty())
            ImageList1.push_back(thumbs::makeThumbnail(QString(), targets[size_t(i)], ThumbWidth, TH, background));
        else if (cell.isNull())
            ImageList1.push_back(thumbs::unreadableCell(ThumbWidth, TH));
        else
            // A copy made on this thread: the decoders' heaps then hold nothing once the builder
            // goes, and return to the system whole instead of staying pinned by the cells among them.
            ImageList1.push_back(cell.copy());
    }
}

QString TFormListView::itemText(int index) const {
    if (index >= 0 && index < MainForm->EntryNames.size())
        return MainForm->EntryNames[index];
    return menu::fileNamePart(MainForm->currentFile());
}

void TFormListView::drawItem(QPainter& painter, int index, const QRect& item, bool selected) const {
    if (index >= 0 && size_t(index) < ImageList1.size())
        painter.drawImage(item.left() + 12, item.top() + 3, ImageList1[size_t(index)]);
    if (selected) {
        // A one-pixel frame from (10, 0) to (15 + ThumbWidth, 5 + TH), right and bottom exclusive.
        const QRect frame(QPoint(item.left() + 10, item.top()), QPoint(item.left() + 14 + ThumbWidth, item.top() + 4 + TH));
        painter.setPen(Qt::NoPen);
        painter.fillRect(frame.left(), frame.top(), frame.width(), 1, SelectionColor);
        painter.fillRect(frame.left(), frame.bottom(), frame.width(), 1, SelectionColor);
        painter.fillRect(frame.left(), frame.top(), 1, frame.height(), SelectionColor);
        painter.fillRect(frame.right(), frame.top(), 1, frame.height(), SelectionColor);
    }
}

void TFormListView::ListView1SelectItem() {
    const int selected = ListView1->selectedIndex();
    if (selected < 0)
        return;
    platform::ListBox* list = FormControl->ListBox1;
    if (selected < list->count()) {
        const QSignalBlocker quiet(list);
        list->setItemIndex(selected);
    }
    const core::player::Model::BrowserSelection b = MainForm->M().browserSelect(list->itemIndex());
    if (b.fileSize.empty())
        return;
    if (!b.title.empty())
        setWindowTitle(platform::qs(b.title));
    FormControl->showFileSizeText(platform::qs(b.fileSize));
}

void TFormListView::ListView1DblClick() {
    if (ListView1->selectedIndex() >= 0)
        FormControl->ButtonPlayClick();
}

void TFormListView::ListView1MouseDown(Qt::MouseButton button, QPoint globalPos) {
    if (button == Qt::RightButton && ListView1->selectedIndex() >= 0)
        MainForm->popupAt(globalPos);
}

bool TFormListView::eventFilter(QObject* watched, QEvent* event) {
    if (building_ && event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        FormKeyUp(Qt::Key_Escape);
        return true;
    }
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            // The item under the cursor is selected first, as the list control does it.
            const QModelIndex under = ListView1->indexAt(e->position().toPoint());
            if (under.isValid())
                ListView1->selectItem(under.row());
            ListView1MouseDown(Qt::RightButton, e->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormListView::FormKeyUp(int key) {
    switch (core::player::commandFor({core::player::Window::Browser, mapQtKey(key), true, false},
                                     MainForm->isFullSize(), building_ != nullptr)) {
    case core::player::Command::StopBuilding:
        closeWhenBuilt_ = true;
        building_->stop();
        break;
    case core::player::Command::CloseBrowser:
        close();
        break;
    case core::player::Command::ToggleFullSize:
        MainForm->FullSizePictureClick();
        break;
    default:
        break;
    }
}

void TFormListView::keyReleaseEvent(QKeyEvent* event) {
    // A held key: one toggle, not one per repetition.
    if (!event->isAutoRepeat())
        FormKeyUp(event->key());
    QWidget::keyReleaseEvent(event);
}

void TFormListView::closeEvent(QCloseEvent* event) {
    if (building_)
        building_->stop();
    event->accept();
    hide();
    MainForm->M().browserVisible = false;
    FormControl->ListBox1Click();
    // The keys go back to where the entries are stepped through: the picture in full size, else the
    // panel's list. Left alone, the window system hands them to the picture window, where the arrows do
    // nothing until a click.
    if (MainForm->isFullSize()) {
        MainForm->activateWindow();
    } else if (FormControl->isVisible()) {
        FormControl->raise();
        FormControl->activateWindow();
        FormControl->ListBox1->setFocus();
    }
}

void TFormListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ListView1->setGeometry(rect());
    ListView1->viewport()->update();
}

} // namespace kavilo
