#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace platform {

struct JpegOptions {
    int scaleDenom = 1;     // 1, 2, 4 or 8: libjpeg's reduced output scales
    bool fastDct = false;   // the fast integer DCT and plain upsampling: quicker, a little less exact
};

// The size a JPEG declares in its header. Throws PictureError when the data is no readable JPEG.
QSize jpegSize(const QByteArray& data);
QSize jpegFileSize(const QString& path);

// Decodes a JPEG at the chosen scale into an RGB32 image. A truncated or corrupt picture throws
// PictureError; it never ends the program. `fullSize`, when given, receives the size of the header.
QImage decodeJpeg(const QByteArray& data, const JpegOptions& options = {}, QSize* fullSize = nullptr);
QImage loadJpegFile(const QString& path, const JpegOptions& options = {}, QSize* fullSize = nullptr);

// The largest libjpeg reduction (8, 4, 2, else 1) whose result still covers `shown` in both directions.
int jpegScaleFor(QSize full, QSize shown);

// A BMP or JPEG picture in memory, told apart by its content. Throws PictureError.
QImage decodePicture(const QByteArray& data, const JpegOptions& options = {}, QSize* fullSize = nullptr);

// A BMP or JPEG picture, told apart by its content. Throws PictureError.
QImage loadPictureFile(const QString& path, const JpegOptions& options = {}, QSize* fullSize = nullptr);

// A picture to be shown at most `maxShown` (proportionally fitted, never enlarged): JPEG pictures are
// decoded at the largest reduction that still covers that size. `fullSize` gets the picture's own size.
QImage loadPictureForDisplay(const QString& path, QSize maxShown, QSize* fullSize);

// A BMP or JPEG picture; for a JPEG `chooseScale` picks the reduction (1, 2, 4, 8) from the size in
// its header before anything is decoded. `fullSize` gets the picture's own size. Throws PictureError.
QImage loadPictureScaled(const QString& path, const std::function<int(QSize)>& chooseScale, bool fastDct,
                         QSize* fullSize);

// The thumbnail a camera put into a JPEG's EXIF data, decoded, when it is at least `atLeast` in both
// directions and has the proportions of the picture's own size `full` (a letterboxed one would show
// bars); a null image otherwise. Never throws.
QImage embeddedThumbnail(const QByteArray& jpeg, QSize full, QSize atLeast);

// Encodes an image as a baseline JPEG (for demo content, benchmarks and tests). Throws PictureError.
QByteArray encodeJpeg(const QImage& image, int quality = 90, bool progressive = false);

} // namespace platform
