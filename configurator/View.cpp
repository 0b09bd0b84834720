/*
 * Turns the selected row of a list in the main window into a picture path, loads that picture at a
 * width of 181 pixels and fits the borderless window to it. A missing file or a failed load leads
 * to a painted notice in the same picture control instead. The main window is read for its root
 * folder and extra-path settings on each call, so it must outlive this view.
 */
#include "configurator/View.h"
#include "platform/Translate.h"

#include "configurator/KonfigMain.h"
#include "configurator/KonfigUtils.h"

#include "platform/Colors.h"
#include "common/DiscPath.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"

#include <QPainter>

namespace kavimaker {

TFormView::TFormView(TMainForm* mainForm)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), MainForm(mainForm) {
    setWindowTitle(QStringLiteral("FormView"));
    // Closing this window, by a click or on "info.txt", does not count towards quitting the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    Image1 = new platform::PictureControl(this);
    Image1->setGeometry(0, 0, 181, 129);
    Image1->setStretch(true);
    Image1->setProportional(true);
    connect(&Image1->events, &platform::MouseSignals::clicked, this, &TFormView::Image1Click);
    resize(181, 129);
}

void TFormView::fitToImage() {
    resize(Image1->size());
}

// ListBox1 items keep their own path with only the extension changed; items of other lists are
// taken relative to the root. With an extra folder only the file name survives. No separator is
// inserted after RootFolder or Edit4's text, so both must end with one.
QString TFormView::picturePath(platform::ListBox* list, const QString& item) const {
    const QString& root = MainForm->RootFolder;
    const bool extra = MainForm->chkExtraPath->isChecked() && !MainForm->Edit4->text().isEmpty();
    const QString extraFolder = root + menu::toNative(MainForm->Edit4->text());
    if (list == MainForm->ListBox1) {
        const QString jpg = menu::changeExtension(item, QStringLiteral(".jpg"));
        return extra ? extraFolder + menu::fileNamePart(jpg) : jpg;
    }
    // A menu entry line: the target after the last "=", where the build splits it too, so a name
    // holding "=" still shows the entry's own picture.
    const QString target = EntryTarget(item);
    const QString jpg = menu::changeExtension(target, QStringLiteral(".jpg"));
    return extra ? extraFolder + menu::fileNamePart(jpg) : root + menu::toNative(jpg);
}

void TFormView::ShowPicture(platform::ListBox* list) {
    const int index = list->itemIndex();
    if (index < 0)
        return;
    const QString item = list->text(index);
    if (item == QLatin1String("info.txt")) {
        close();
        return;
    }
    const QString path = platform::fs::resolve(picturePath(list, item));
    if (platform::fs::fileExists(path)) {
        try {
            QSize full;
            const QImage image = platform::loadPictureForDisplay(path, QSize(181, 181 * 4), &full);
            // An empty result takes the same way as a load error, which also keeps a zero width
            // out of the division below.
            if (image.isNull() || full.isEmpty())
                throw platform::PictureError(path);
            Image1->setPicture(image, full);
            // Keeps the proportions at the fixed width: 1920 x 1080 gives 181 * 1080 / 1920 = 101,
            // rounded down.
            Image1->resize(181, int(qint64(181) * full.height() / full.width()));
            fitToImage();
        } catch (const platform::Error&) {
            ShowNotice(Image1);
        }
    } else {
        ShowNotice(this);
    }
    if (!isVisible())
        show();
    // The clicked list keeps the keyboard.
    MainForm->activateWindow();
}

void TFormView::ShowNotice(QWidget* control) {
    // The notice takes the size of whatever was shown last; at least one pixel each way, as a
    // painter cannot work on an empty image.
    QImage canvas(Image1->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        p.setFont(platform::platformFont(QStringLiteral("MS Sans Serif"), 10, true));
        p.setPen(platform::toQColor(platform::clRed));
        const QString text = control == this ? Kavimaker::tr("Kein Bild gefunden") : Kavimaker::tr("Fehler beim laden");
        p.drawText(QRect(10, Image1->height() / 2 - 5, canvas.width() - 10, canvas.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    Image1->setPicture(canvas);
    fitToImage();
}

void TFormView::Image1Click() {
    close();
}

void TFormView::dock() {
    const QRect m = MainForm->frameGeometry();
    move(m.left() + m.width(), m.top() + 10);
}

void TFormView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    dock();
}

} // namespace kavimaker
