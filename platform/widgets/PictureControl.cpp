/*
 * Keeps an image with a logical size and draws it into a rectangle worked out afresh from the
 * widget's current size and the stretch, proportional and center flags. pictureRect() alone
 * decides size and place, and paintEvent() only follows it. Mouse events are passed on as signals
 * of the events member, in widget coordinates.
 */
#include "platform/widgets/PictureControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureControl::setPicture(const QImage& image, QSize logicalSize) {
    picture_ = image;
    logical_ = image.isNull() ? QSize() : logicalSize.isValid() ? logicalSize : image.size();
    applyAutoSize();
    update();
}

void PictureControl::clearPicture() {
    picture_ = QImage();
    logical_ = QSize();
    update();
}

QImage& PictureControl::canvas() {
    // The size is raised to at least 1 x 1 because a QImage with a zero side is null and could not
    // be painted on.
    if (picture_.isNull()) {
        picture_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        picture_.fill(Qt::white);
        logical_ = picture_.size();
    }
    return picture_;
}

void PictureControl::paintCanvas(const std::function<void(QPainter&)>& paint) {
    QPainter p(&canvas());
    paint(p);
    p.end();
    update();
}

void PictureControl::setAutoSize(bool on) {
    autoSize_ = on;
    applyAutoSize();
}

// The limit applies to each side by itself: 800 x 600 under a maximum of 400 x 600 gives 400 x
// 600. The resize reports itself through sizeChanged.
void PictureControl::applyAutoSize() {
    if (autoSize_ && !picture_.isNull())
        resize(logical_.boundedTo(maximumSize()));
}

QRect PictureControl::pictureRect() const {
    if (picture_.isNull())
        return {};
    const int cw = width(), ch = height();
    int w = logical_.width(), h = logical_.height();
    // Proportional alone only shrinks; with stretch it enlarges too. A 400 x 200 picture in a 300
    // x 100 control first becomes 300 x 150, which is too high, and so ends as 200 x 100.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            const double aspect = double(w) / h;
            if (w > h) {
                w = cw;
                h = int(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = int(ch * aspect);
                }
            } else {
                h = ch;
                w = int(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = int(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    if (center_)
        return QRect((cw - w) / 2, (ch - h) / 2, w, h);
    return QRect(0, 0, w, h);
}

void PictureControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter p(this);
    const QRect r = pictureRect();
    // This compares the pixel size, not logical_, so an image decoded smaller than its logical
    // size takes the scaling branch.
    if (r.size() == picture_.size()) {
        p.drawImage(r.topLeft(), picture_);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(r, picture_);
    }
}

void PictureControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    emit sizeChanged(size());
}

void PictureControl::mousePressEvent(QMouseEvent* e) {
    emit events.mouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void PictureControl::mouseReleaseEvent(QMouseEvent* e) {
    emit events.mouseUp(e->button(), e->modifiers(), e->position().toPoint());
    if (rect().contains(e->position().toPoint()))
        emit events.clicked();
}

void PictureControl::mouseMoveEvent(QMouseEvent* e) {
    emit events.mouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}

// The base handler, which would call mousePressEvent(), is left out, so the second press gives no
// mouseDown.
void PictureControl::mouseDoubleClickEvent(QMouseEvent*) {
    emit events.doubleClicked();
}

} // namespace platform
