#include "platform/widgets/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>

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

} // namespace platform
