/*
 * Draws the icon, background strips and panel outline with QPainter, and packs the icon into a
 * file held in memory. Icon coordinates are fractions of the side length, so one routine serves
 * raster images and any other painter. The file builder renders each size through the same path,
 * compresses it to PNG and writes a directory of sizes and offsets ahead of the image data. No
 * state is shared between calls, and each picture is returned by value.
 */
#include "assets/Artwork.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace artwork {

QImage kaviloIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first; the area outside the rounded
    // tile stays transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintKaviloIcon(p, size, size >= 24);
    return img;
}

void paintKaviloIcon(QPainter& p, qreal s, bool details) {
    const QRectF tile(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, QColor(28, 126, 160));
    g.setColorAt(1, QColor(14, 48, 92));
    // The outline scales with the icon: 8 units wide at 256, 1 unit at 32.
    p.setPen(details ? QPen(QColor(8, 30, 60), s / 32) : Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);
    // Film strip along the left and right edges, with sprocket holes from 24 pixels up.
    const QColor film(10, 20, 34, 200);
    p.setPen(Qt::NoPen);
    p.setBrush(film);
    p.drawRect(QRectF(s * 0.12, s * 0.16, s * 0.14, s * 0.68));
    p.drawRect(QRectF(s * 0.74, s * 0.16, s * 0.14, s * 0.68));
    if (details) {
        p.setBrush(QColor(230, 240, 250));
        for (int i = 0; i < 4; ++i) {
            // Rows start at 0.20, 0.36, 0.52 and 0.68 of the side; the last ends at 0.75, inside
            // the film's 0.16 to 0.84.
            const qreal y = s * (0.2 + i * 0.16);
            p.drawRect(QRectF(s * 0.16, y, s * 0.06, s * 0.07));
            p.drawRect(QRectF(s * 0.78, y, s * 0.06, s * 0.07));
        }
    }
    // Play triangle.
    QPainterPath tri;
    tri.moveTo(s * 0.38, s * 0.3);
    tri.lineTo(s * 0.68, s * 0.5);
    tri.lineTo(s * 0.38, s * 0.7);
    tri.closeSubpath();
    p.setBrush(QColor(255, 176, 48));
    p.drawPath(tri);
}

namespace {
QImage strip(int height, QColor top, QColor middle, QColor bottom) {
    QImage img(2, height, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(0.45, middle);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    // A thin highlight line below the top edge, as on brushed metal.
    p.setPen(QColor(255, 255, 255, 90));
    // Row 1 is the second row; both end points are drawn, which covers the strip's full width of
    // 2.
    p.drawLine(0, 1, 1, 1);
    return img;
}
} // namespace

QImage chooserBackgroundStrip() {
    return strip(192, QColor(232, 237, 243), QColor(198, 208, 220), QColor(150, 164, 182));
}

QImage panelBackgroundStrip() {
    // Light enough for the default black panel text.
    return strip(116, QColor(232, 237, 243), QColor(198, 208, 220), QColor(150, 164, 182));
}

QBitmap panelOutlineMask() {
    const int w = 548, h = 116, r = 5, step = 8;
    QPainterPath path;
    path.moveTo(r, 0);
    path.lineTo(w - r, 0);
    path.quadTo(w, 0, w, r);                           // top right
    path.lineTo(w, h - step - r);
    path.quadTo(w, h - step, w - r, h - step);         // right, above the cut
    path.lineTo(305, h - step);
    path.lineTo(296, h);                               // the slope down to the full height
    path.lineTo(r, h);
    path.quadTo(0, h, 0, h - r);                       // bottom left
    path.lineTo(0, r);
    path.quadTo(0, 0, r, 0);                           // top left
    path.closeSubpath();
    QImage img(w, h, QImage::Format_Mono);
    // Index 0 is white and outside, index 1 is black and inside; QBitmap treats black as set.
    img.fill(0);
    img.setColor(0, qRgb(255, 255, 255));
    img.setColor(1, qRgb(0, 0, 0));
    QPainter p(&img);
    // One bit per pixel cannot hold partly covered edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(path, QColor(0, 0, 0));
    p.end();
    return QBitmap::fromImage(img);
}

QByteArray kaviloIconFile() {
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    QList<QByteArray> pngs;
    for (int s : sizes) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        kaviloIcon(s).save(&buf, "PNG");
        pngs.append(png);
    }
    QByteArray out;
    // Low byte first: 256 is stored as the bytes 0, 1.
    auto put16 = [&](quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xFFFF)); put16(quint16(v >> 16)); };
    put16(0);
    put16(1);   // icon
    put16(quint16(pngs.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image: 6 + 16 × 7 = 118.
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (int i = 0; i < pngs.size(); ++i) {
        const int s = sizes[i];
        out.append(char(s >= 256 ? 0 : s));   // 0 means 256
        out.append(char(s >= 256 ? 0 : s));
        out.append('\0');                     // no palette
        out.append('\0');
        put16(1);                             // planes
        put16(32);                            // bits per pixel
        put32(quint32(pngs[i].size()));
        put32(offset);
        offset += quint32(pngs[i].size());
    }
    // The images must follow in directory order, because the offsets were summed in that order.
    for (const QByteArray& png : pngs)
        out.append(png);
    return out;
}

} // namespace artwork
