#include "platform/widgets/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>

namespace platform {

namespace {

// A server repeat of a held key is a release and a press with the same time. The platform marks the
// release as a repeat only when it finds the press already queued behind it; on a loaded machine the
// press comes later, and the release looks real. That press reveals it: the key is still down, and its
// real release must not reach an up handler a second time. Shared by every form, as the focus may
// move to another window while the key is held.
struct HeldKey {
    int key = 0;                  // the key of the last release that reached an up handler
    quint64 releasedAt = 0;
    bool stillDown = false;       // a repeat's press followed that release: the key was never let go
};
HeldKey gHeld;

// The same window the platform allows between a repeat's release and its press.
constexpr quint64 kRepeatWindowMs = 10;

} // namespace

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
    // The same event on its way up from the receiver that already ran the handler. A handler that lets
    // events run meanwhile has handled later ones by then, so a few are remembered.
    for (const Handled& h : handled_)
        if (event == h.event && event->type() == h.type && ke->timestamp() == h.timestamp && h.receiver &&
            h.receiver != w && w->isAncestorOf(h.receiver))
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
    // Events made up in-process carry no time and are never repeats.
    if (ke->timestamp() != 0 && ke->key() == gHeld.key) {
        if (event->type() == QEvent::KeyPress) {
            if (!ke->isAutoRepeat() && ke->timestamp() - gHeld.releasedAt <= kRepeatWindowMs)
                gHeld.stillDown = true;
        } else if (gHeld.stillDown) {
            gHeld.stillDown = false;
            gHeld.releasedAt = ke->timestamp();
            return false;
        }
    }
    if (event->type() == QEvent::KeyRelease)
        gHeld = {ke->key(), ke->timestamp(), false};
    handled_[nextHandled_] = {event, event->type(), ke->timestamp(), w};
    nextHandled_ = (nextHandled_ + 1) % handled_.size();
    const Handler& h = event->type() == QEvent::KeyPress ? down_ : up_;
    if (h)
        h(key, ke->modifiers());
    return key == 0;
}

} // namespace platform
