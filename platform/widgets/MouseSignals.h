#pragma once
#include <QObject>
#include <QPoint>

namespace platform {

// Mouse events of a control, as the forms' handlers take them. Positions are in the control.
class MouseSignals : public QObject {
    Q_OBJECT
signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void clicked();
    void doubleClicked();
    void mouseLeave();
};

} // namespace platform
