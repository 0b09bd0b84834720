#include "platform/widgets/SpeedButton.h"

#include <QPainter>
#include <qdrawutil.h>

namespace platform {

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

void SpeedButton::paintEvent(QPaintEvent*) {
    // Drawn here rather than by the style: a style's hover face is light and would swallow the light
    // captions a menu may choose. The face stays the panel's; a press sinks the button.
    QPainter p(this);
    QRect r = rect();
    if (isDown()) {
        qDrawShadePanel(&p, r, palette(), true, 1);
        r.translate(1, 1);
    }
    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextHideMnemonic, text());
}

} // namespace platform
