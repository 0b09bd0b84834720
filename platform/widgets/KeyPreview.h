#pragma once
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

namespace platform {

// Windows virtual key codes of the keys the forms handle; 0 for any other key.
enum VirtualKey { VK_RETURN = 13, VK_ESCAPE = 27, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_TAB = 9 };
int toVirtualKey(int qtKey);

// Key preview: the form sees key events of every widget in its window before the focused control.
// The handlers take Windows key codes; a handler that sets the code to 0 swallows the key. Each key
// event reaches a handler once, even when the handler moves the focus while the event still travels up
// to the window; a held key reaches the up handlers once, also where the platform takes one of its
// repeats for the release.
class KeyPreview : public QObject {
public:
    using Handler = std::function<void(int& key, Qt::KeyboardModifiers shift)>;
    KeyPreview(QWidget* form, Handler down, Handler up);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    Handler down_, up_;
    // The events last handled with their first receivers: the same event passed on to that receiver's
    // parents is one already handled.
    struct Handled {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPointer<QWidget> receiver;
    };
    std::array<Handled, 8> handled_;
    std::size_t nextHandled_ = 0;
};

} // namespace platform
