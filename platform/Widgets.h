#pragma once
#include "platform/Services.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>

// Controls with the behaviour the forms were written against: a picture control with automatic size,
// proportional stretching and a canvas; labels and pictures that report mouse events; a list box whose
// click event fires for the user but not for a selection set by code; key preview; Windows key codes.
namespace platform {

// Windows virtual key codes of the keys the forms handle; 0 for any other key.
enum VirtualKey { VK_RETURN = 13, VK_ESCAPE = 27, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_TAB = 9 };
int toVirtualKey(int qtKey);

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

// A picture control. With autoSize it takes the size of its picture (never more than maximumSize());
// with stretch and proportional it scales the picture into its area keeping the proportions; with
// center the picture sits in the middle. canvas() gives a picture to paint on; an empty control
// first gets a picture of its own size, as the class library does it.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);

    // `logicalSize` is the picture's own size when `image` was decoded smaller: automatic sizing and
    // placing use it, painting scales the image into it.
    void setPicture(const QImage& image, QSize logicalSize = QSize());
    QSize pictureSize() const { return logical_; }
    void clearPicture();
    const QImage& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }
    QImage& canvas();          // call update() after painting, or use paintCanvas
    void paintCanvas(const std::function<void(QPainter&)>& paint);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    void setStretch(bool on) { stretch_ = on; update(); }
    void setProportional(bool on) { proportional_ = on; update(); }
    void setCenter(bool on) { center_ = on; update(); }

    // The rectangle the picture is drawn into.
    QRect pictureRect() const;

    int Tag = 0;
    MouseSignals events;

signals:
    void sizeChanged(QSize size);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void applyAutoSize();
    QImage picture_;
    QSize logical_;
    bool autoSize_ = false, stretch_ = false, proportional_ = false, center_ = false;
};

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

// A list box. `userClicked` fires when the user selects with the mouse or the keys (and for a click on
// the selected item), never when code sets the selection with setItemIndex.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int index);
    void setColors(const QColor& background, const QColor& font);
    int Tag = 0;
    // The row under a point of the viewport, -1 below the last one.
    int rowAt(QPoint pos) const;

signals:
    void userClicked();
    void userDoubleClicked();
    // Any button, in viewport coordinates; the release comes before userClicked.
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    void mouseMoved(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
};

// A flat button with a caption, the speed button of the forms.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(const QString& caption, QWidget* parent = nullptr);
    void setFontColor(const QColor& c);
};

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

// A group box of radio buttons, one column; itemIndex is the checked item or -1. `clicked` fires when
// the user picks an item.
class RadioGroup : public QFrame {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QStringList items() const { return items_; }

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QGroupBox* box_;
    QList<QRadioButton*> buttons_;
    QStringList items_;
};

// Key preview: the form sees key events of every widget in its window before the focused control.
// The handlers take Windows key codes; a handler that sets the code to 0 swallows the key. Each key
// event reaches a handler once, even when the handler moves the focus while the event still travels up
// to the window; a held key's repeated releases reach no up handler.
class KeyPreview : public QObject {
public:
    using Handler = std::function<void(int& key, Qt::KeyboardModifiers shift)>;
    KeyPreview(QWidget* form, Handler down, Handler up);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    Handler down_, up_;
    // The event last handled and its first receiver: the same event passed on to that receiver's
    // parents is the one already handled.
    const QEvent* lastEvent_ = nullptr;
    QEvent::Type lastType_ = QEvent::None;
    quint64 lastTimestamp_ = 0;
    QPointer<QWidget> lastReceiver_;
};

// Moves a top-level widget so that its client area starts at `pos` and sizes its client area.
void setClientSize(QWidget* form, int width, int height);

} // namespace platform
