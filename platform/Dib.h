#pragma once
#include <QBitmap>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "platform/Widgets.h"

// The skinnable image components of the forms: an image list, a container that tiles one image of
// the list behind its child controls, a shaper that cuts a window to an outline, a fading label.
namespace platform::dib {

class ImageList {
public:
    int add(const QImage& image) {
        images_.append(image);
        return int(images_.size()) - 1;
    }
    // Loads a BMP or JPEG into a new entry; returns its index. On a read error the entry stays empty
    // and the error is passed on.
    int addFromFile(const QString& path);
    void replace(int index, const QImage& image) { images_[index] = image; }
    int count() const { return int(images_.size()); }
    const QImage& at(int index) const { return images_.at(index); }

private:
    QList<QImage> images_;
};

// Paints entry `backgroundIndex` of its image list tiled across itself, or its colour when the index
// is -1 (or the entry holds no picture). Mouse events of the container itself reach `events`.
class ImageContainer : public QWidget {
    Q_OBJECT
public:
    explicit ImageContainer(QWidget* parent = nullptr);
    void setImageList(const ImageList* list);
    void setBackgroundIndex(int index);
    int backgroundIndex() const { return index_; }
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    void setFontColor(const QColor& c) { fontColor_ = c; }
    // A sunken border drawn over the child controls.
    void setBorder(bool on) {
        border_ = on;
        update();
    }
    QColor fontColor() const { return fontColor_; }
    MouseSignals events;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    const ImageList* list_ = nullptr;
    int index_ = -1;
    QColor color_ = QColor(240, 240, 240);
    QColor fontColor_ = Qt::black;
    bool border_ = false;
};

// Cuts its window to the region of a two-colour mask (set pixels are inside).
class FormShaper {
public:
    explicit FormShaper(QWidget* window, const QBitmap& mask);
    void setActive(bool on);
    bool active() const { return active_; }
    const QRegion& region() const { return region_; }

private:
    QPointer<QWidget> window_;
    QRegion region_;
    bool active_ = false;
};

// A label that fades from its font colour to the highlight colour while the mouse is over it and
// back when it leaves, in `frames` steps of `frameMs` milliseconds.
class FadeLabel : public Label {
    Q_OBJECT
public:
    FadeLabel(const QString& caption, QWidget* parent = nullptr);
    void setHighlightColor(const QColor& c) { highlight_ = c; }
    void setFade(int frames, int frameMs);
    void setBaseColor(const QColor& c);
    int fadeStep() const { return step_; }

protected:
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void tick();
    QColor base_ = Qt::black, highlight_ = Qt::white;
    int frames_ = 10, step_ = 0, direction_ = 0;
    QTimer timer_;
};

} // namespace platform::dib
