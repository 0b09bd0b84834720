#pragma once
#include "platform/Services.h"

#include <QFrame>

namespace platform {

// A panel with a lowered or raised bevel and a background colour.
class BevelPanel : public QFrame {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);
    void setColor(const QColor& c);
    QColor color() const { return color_; }
    void setBevels(int inner, int outer, int width, bool border);   // inner/outer: 0 none, 1 lowered, 2 raised
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setCaptionAlignment(Qt::Alignment a) {
        alignment_ = a;
        update();
    }
    void setFontColor(const QColor& c);
    QColor fontColor() const { return fontColor_; }

    // The colours and font as the files store them: a system colour stays one, the font keeps its
    // name while a substitute shows it.
    void setColorValue(int color);
    int colorValue() const { return colorValue_; }
    void setFontColorValue(int color);
    int fontColorValue() const { return fontColorValue_; }
    void setFontSpec(const FontSpec& font);   // also sets the font colour
    FontSpec fontSpec() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_ = QColor(240, 240, 240);
    QColor fontColor_ = Qt::black;
    int colorValue_ = -16777201;   // clBtnFace
    int fontColorValue_ = 0;
    FontSpec font_{QStringLiteral("MS Sans Serif"), 8};
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    int inner_ = 1, outer_ = 0, width_ = 1;
    bool border_ = false;
};

} // namespace platform
