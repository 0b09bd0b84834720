/*
 * Draws a text label over an optional fill and hands its mouse events on through the signals of
 * `events`. A click is put together from a left press and a left release inside the label, with
 * pressed_ carrying the one to the other.
 */
#include "platform/widgets/Label.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    setColors(QColor(), Qt::black);
}

void Label::setColors(const QColor& background, const QColor& font) {
    background_ = background;
    font_ = font;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, font);
    setPalette(pal);
    update();
}

void Label::setTransparent(bool on) {
    if (on)
        background_ = QColor();
    update();
}

void Label::paintEvent(QPaintEvent* e) {
    // The painter must end before QLabel opens its own on the same widget.
    if (background_.isValid()) {
        QPainter p(this);
        p.fillRect(rect(), background_);
    }
    QLabel::paintEvent(e);
}

void Label::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    emit events.mouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    emit events.mouseUp(e->button(), e->modifiers(), e->position().toPoint());
    if (pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        // Cleared before the signal, so a handler that runs events does not find the press still
        // pending.
        pressed_ = false;
        emit events.clicked();
    }
    pressed_ = false;
}

void Label::mouseMoveEvent(QMouseEvent* e) {
    emit events.mouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}

void Label::leaveEvent(QEvent* e) {
    QLabel::leaveEvent(e);
    emit events.mouseLeave();
}

} // namespace platform
