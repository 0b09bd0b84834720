#include "platform/widgets/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void ListBox::setItemIndex(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

void ListBox::setColors(const QColor& background, const QColor& font) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, font);
    setPalette(pal);
}

int ListBox::rowAt(QPoint pos) const {
    const QListWidgetItem* it = itemAt(pos);
    return it ? row(it) : -1;
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    QListWidget::mousePressEvent(e);
    emit mousePressed(e->button(), e->position().toPoint());
}

void ListBox::mouseMoveEvent(QMouseEvent* e) {
    QListWidget::mouseMoveEvent(e);
    emit mouseMoved(e->position().toPoint());
}

void ListBox::mouseReleaseEvent(QMouseEvent* e) {
    QListWidget::mouseReleaseEvent(e);
    emit mouseReleased(e->button(), e->position().toPoint());
    if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint()))
        emit userClicked();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint()))
        emit userDoubleClicked();
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != before)
        emit userClicked();
}

} // namespace platform
