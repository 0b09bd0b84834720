#pragma once
#include "platform/widgets/MouseSignals.h"

#include <QColor>
#include <QLabel>

namespace platform {

// A label whose mouse events reach the form; transparent unless given a background colour.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption, QWidget* parent = nullptr);
    void setColors(const QColor& background, const QColor& font);   // invalid background: transparent
    void setTransparent(bool on);
    QColor background() const { return background_; }
    QColor fontColor() const { return font_; }
    MouseSignals events;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QColor background_;
    QColor font_ = Qt::black;
    bool pressed_ = false;
};

} // namespace platform
