#pragma once
#include "platform/widgets/MouseSignals.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace platform {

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

} // namespace platform
