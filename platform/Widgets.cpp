#include "platform/Widgets.h"

#include "platform/Colors.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace platform {

int toVirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Tab:
        return VK_TAB;
    default:
        return 0;
    }
}

// ---- PictureControl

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

void PictureControl::applyAutoSize() {
    if (autoSize_ && !picture_.isNull())
        resize(logical_.boundedTo(maximumSize()));
}

QRect PictureControl::pictureRect() const {
    if (picture_.isNull())
        return {};
    const int cw = width(), ch = height();
    int w = logical_.width(), h = logical_.height();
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

void PictureControl::mouseDoubleClickEvent(QMouseEvent*) {
    emit events.doubleClicked();
}

// ---- Label

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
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

// ---- ListBox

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

// ---- SpeedButton

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void SpeedButton::setFontColor(const QColor& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

// ---- BevelPanel

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {}

void BevelPanel::setColor(const QColor& c) {
    color_ = c;
    update();
}

void BevelPanel::setBevels(int inner, int outer, int width, bool border) {
    inner_ = inner;
    outer_ = outer;
    width_ = width;
    border_ = border;
    update();
}

void BevelPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void BevelPanel::setFontColor(const QColor& c) {
    fontColor_ = c;
    update();
}

void BevelPanel::setColorValue(int color) {
    colorValue_ = color;
    setColor(toQColor(color));
}

void BevelPanel::setFontColorValue(int color) {
    fontColorValue_ = color;
    font_.color = color;
    setFontColor(toQColor(color));
}

void BevelPanel::setFontSpec(const FontSpec& font) {
    font_ = font;
    QFont f = platformFont(font.name, font.size, font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    setFont(f);
    setFontColorValue(font.color);
}

FontSpec BevelPanel::fontSpec() const {
    FontSpec f = font_;
    f.color = fontColorValue_;
    return f;
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, color_);
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    // Bevels use the system's button highlight and shadow, whatever the panel's colour.
    const QColor light(255, 255, 255), dark(160, 160, 160);
    auto bevel = [&](int kind) {
        if (kind == 0)
            return;
        const QColor tl = kind == 1 ? dark : light, br = kind == 1 ? light : dark;
        for (int i = 0; i < width_; ++i) {
            p.setPen(tl);
            p.drawLine(r.left(), r.top(), r.right(), r.top());
            p.drawLine(r.left(), r.top(), r.left(), r.bottom());
            p.setPen(br);
            p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            r.adjust(1, 1, -1, -1);
        }
    };
    bevel(outer_);
    bevel(inner_);
    if (!caption_.isEmpty()) {
        p.setPen(fontColor_);
        p.setFont(font());
        p.drawText(rect().adjusted(2, 0, -2, 0), int(alignment_), caption_);
    }
}

// ---- RadioGroup

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QFrame(parent), box_(new QGroupBox(caption, this)), items_(items) {
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box_);
        connect(b, &QRadioButton::clicked, this, &RadioGroup::clicked);
        buttons_.append(b);
    }
}

int RadioGroup::itemIndex() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return i;
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < buttons_.size()) {
        buttons_[index]->setChecked(true);
        return;
    }
    for (QRadioButton* b : buttons_) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    box_->setGeometry(rect());
    // Items share the room below the caption evenly, as the class library lays them out.
    const int top = 14, n = int(buttons_.size());
    const int room = std::max(1, height() - top - 4);
    for (int i = 0; i < n; ++i)
        buttons_[i]->setGeometry(8, top + room * i / n, width() - 16, std::max(17, room / n));
}

// ---- KeyPreview

KeyPreview::KeyPreview(QWidget* form, Handler down, Handler up)
    : QObject(form), form_(form), down_(std::move(down)), up_(std::move(up)) {
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != form_)
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    // The same event on its way up from the receiver that already ran the handler.
    if (event == lastEvent_ && event->type() == lastType_ && ke->timestamp() == lastTimestamp_ && lastReceiver_ &&
        lastReceiver_ != w && w->isAncestorOf(lastReceiver_))
        return false;
    QWidget* focus = QApplication::focusWidget();
    // Only the first receiver of the event: the focused control, or the window itself without one.
    if (focus && focus->window() == form_ ? w != focus : w != form_)
        return false;
    int key = toVirtualKey(ke->key());
    if (key == 0)
        return false;
    if (event->type() == QEvent::KeyRelease && ke->isAutoRepeat())
        return false;
    lastEvent_ = event;
    lastType_ = event->type();
    lastTimestamp_ = ke->timestamp();
    lastReceiver_ = w;
    const Handler& h = event->type() == QEvent::KeyPress ? down_ : up_;
    if (h)
        h(key, ke->modifiers());
    return key == 0;
}

void setClientSize(QWidget* form, int width, int height) {
    form->resize(width, height);
}

} // namespace platform
