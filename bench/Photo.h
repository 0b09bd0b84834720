/*
 * Paints a landscape with QPainter, then adds grain by writing the pixels directly. One seeded
 * generator supplies the sky and hill colours and then the grain, so the same size and seed give
 * the same picture, and a changed order of draws changes it.
 */
#pragma once
// Photo-like test pictures for the benchmarks: what a JPEG decoder meets on real discs.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace bench {

// A landscape: sky gradient, hills, a sun, fine noise like film grain.
inline QImage photo(int width, int height, int seed) {
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    QRandomGenerator rng{quint32(seed)};
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor::fromHsv(int(rng.bounded(360)), 120, 230));
    sky.setColorAt(1, QColor::fromHsv(int(rng.bounded(360)), 60, 250));
    p.fillRect(img.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    for (int hill = 0; hill < 4; ++hill) {
        QPainterPath path(QPointF(0, height));
        const double base = height * (0.45 + 0.12 * hill);
        // Width must be at least 40 to keep the step above 0; 1920 gives steps of 48, so 41 points
        // per hill.
        for (int x = 0; x <= width; x += width / 40)
            path.lineTo(x, base + height * 0.06 * std::sin(x * 0.004 * (hill + 1) + seed));
        path.lineTo(width, height);
        p.fillPath(path, QColor::fromHsv(int(80 + rng.bounded(80)), 150, 90 + 30 * hill));
    }
    p.setBrush(QColor(255, 240, 180));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(width * 0.75, height * 0.2), height * 0.07, height * 0.07);
    // Painting must be finished before the scan lines are written directly.
    p.end();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // One offset from -6 to 6 serves all three channels, so the grain shifts brightness;
            // the clamp turns 250 + 6 into 255.
            const int n = int(rng.bounded(13)) - 6;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return img;
}

} // namespace bench
