#pragma once
#include <QToolButton>

namespace platform {

// A flat button with a caption, the speed button of the forms.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(const QString& caption, QWidget* parent = nullptr);
    void setFontColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
