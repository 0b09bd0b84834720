/*
 * Paints a panel from stored fields: the setters record a value and ask for a repaint, and the
 * paint handler then draws fill, border, bevels and caption in that order. Colours are held twice,
 * as the integer given and as the QColor drawn. The integer setters write both; the QColor setters
 * leave the integer as it was.
 */
#include "platform/widgets/BevelPanel.h"

#include "platform/Colors.h"
#include "platform/Fonts.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace platform {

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

// The colour comes from fontColorValue_, which has a value even before a font was set.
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
        // An outline drawn one pixel wide reaches one pixel past the rectangle's size, hence the
        // shrinking by one.
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    // Bevels use the system's button highlight and shadow, whatever the panel's colour.
    const QColor light(255, 255, 255), dark(160, 160, 160);
    // Each ring drawn shrinks r, so the inner bevel starts where the outer ended. With a border
    // and width 2, the outer bevel takes pixels 1 and 2 and the inner starts at 3.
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
        // Laid out in the whole panel, so bevel widths do not shift the text.
        p.drawText(rect().adjusted(2, 0, -2, 0), int(alignment_), caption_);
    }
}

} // namespace platform
