/*
 * Paints tiled or plain backgrounds, cuts a window to a bitmap's shape and fades a label's colour
 * under the pointer. ImageContainer looks up its picture by index at each paint and passes mouse
 * events on as signals. In FadeLabel, entering and leaving set a direction and start the timer,
 * whose ticks then move the colour.
 */
#include "platform/Dib.h"

#include "platform/Picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform::dib {

int ImageList::addFromFile(const QString& path) {
    // The slot is taken before loading, so a picture that comes back null still keeps its index,
    // and ImageContainer paints its plain colour for it.
    const int index = add(QImage());
    images_[index] = loadPictureFile(path);
    return index;
}

ImageContainer::ImageContainer(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void ImageContainer::setImageList(const ImageList* list) {
    // Only the pointer is kept and every paint reads through it, so the list must outlive its use
    // here.
    list_ = list;
    update();
}

void ImageContainer::setBackgroundIndex(int index) {
    index_ = index;
    update();
}

void ImageContainer::setColor(const QColor& color) {
    color_ = color;
    update();
}

void ImageContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (list_ && index_ >= 0 && index_ < list_->count() && !list_->at(index_).isNull())
        p.drawTiledPixmap(rect(), QPixmap::fromImage(list_->at(index_)));
    else
        p.fillRect(rect(), color_);
    if (border_) {
        p.setPen(QColor(160, 160, 160));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(Qt::white);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
}

void ImageContainer::mousePressEvent(QMouseEvent* e) {
    emit events.mouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void ImageContainer::mouseMoveEvent(QMouseEvent* e) {
    emit events.mouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}

void ImageContainer::mouseReleaseEvent(QMouseEvent* e) {
    emit events.mouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

FormShaper::FormShaper(QWidget* window, const QBitmap& mask) : window_(window), region_(mask) {}

void FormShaper::setActive(bool on) {
    active_ = on;
    if (!window_)
        return;
    if (on)
        window_->setMask(region_);
    else
        window_->clearMask();
}

FadeLabel::FadeLabel(const QString& caption, QWidget* parent) : Label(caption, parent) {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

void FadeLabel::setFade(int frames, int frameMs) {
    // At least one frame, because tick() divides by this.
    frames_ = std::max(1, frames);
    timer_.setInterval(frameMs);
}

void FadeLabel::setBaseColor(const QColor& c) {
    base_ = c;
    setColors(background(), c);
}

void FadeLabel::enterEvent(QEnterEvent* e) {
    Label::enterEvent(e);
    direction_ = 1;
    timer_.start();
}

void FadeLabel::leaveEvent(QEvent* e) {
    Label::leaveEvent(e);
    direction_ = -1;
    timer_.start();
}

void FadeLabel::tick() {
    // Steps on from wherever the last fade stood, so leaving halfway turns back without a jump.
    // With 10 frames, step 4 gives t = 0.4, which is 40% of the way from base to highlight.
    step_ = std::clamp(step_ + direction_, 0, frames_);
    if (step_ == 0 || step_ == frames_)
        timer_.stop();
    const double t = double(step_) / frames_;
    const QColor c = QColor::fromRgbF(float(base_.redF() + (highlight_.redF() - base_.redF()) * t),
                                      float(base_.greenF() + (highlight_.greenF() - base_.greenF()) * t),
                                      float(base_.blueF() + (highlight_.blueF() - base_.blueF()) * t));
    setColors(background(), c);
}

} // namespace platform::dib
