#pragma once
#include "ListViewEx.h"

#include <Services.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

class TMainForm;
class TFormControl;

// The arithmetic of the browser's grid and thumbnails, as plain functions.
namespace thumbs {

// Rounding to the nearest integer, halves to even.
int nearest(double x);
// The thumbnail height of a width: width div 4 × 3.
// Never below one pixel: a thumbnail of no height would paint nothing and divide by zero.
inline int heightOf(int width) {
    return std::max(1, width / 4 * 3);
}
// All thumbnails together stay below ten million pixels.
bool withinPixelBound(int entries, int width);   // N × (width / 4 × 3) × width < 9,999,000
// Automatic mode: the column count and the thumbnail width for a client width.
int autoColumns(int colums, int entries);
int autoThumbWidth(int clientWidth, int columns, int spacingW, int entries);
// Fixed mode: the thumbnail width and the form width.
int fixedThumbWidth(int thumpSize, int entries);
int fixedFormWidth(int screenWidth, std::optional<int> storedWidth, int thumbWidth);
// The form height: the stored Height cut to the room above the control panel.
int formHeight(std::optional<int> storedHeight, int workAreaHeight, int panelHeight);
// The libjpeg reduction for a picture of `full` size and thumbnails of width × height: 8, 4, 2 or 1.
int decodeScale(QSize full, int width, int height);
// Where a picture of the ratio width / height lands inside a thumbnail, centred, keeping proportions
// (left, top, right − left, bottom − top).
QRect fitRect(double ratio, int width, int height);

// One thumbnail: the picture at `picture` fitted on `background`; a missing picture gives the file
// name of `target` in yellow on black, one that cannot be read the red notice.
QImage makeThumbnail(const QString& picture, const QString& target, int width, int height, const QColor& background);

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
    bool framePending_ = false;
    int framedTicks_ = 0;       // looks in a row that found the framed window in its place

    TMainForm* MainForm;
    TFormControl* FormControl;
    platform::Services services_;
};
