// Draws our sample skins into DIST/Skin and writes two style files that suit them into DIST/Style.
// Usage: makeskins DIST. The style files name their skin by its full path, as the configurator does.
#include "common/MenuFile.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/Picture.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kW = 552, kH = 116;   // the player's control panel

int rgb(int r, int g, int b) {
    // Red sits in the lowest byte, the reverse of Qt's qRgb: rgb(222, 184, 135) gives 0x87B8DE.
    // Each part must lie within 0 to 255, or it spills into its neighbour.
    return (b << 16) | (g << 8) | r;   // as the files store colours
}

QImage wood() {
    QImage img(kW, kH, QImage::Format_RGB32);
    // A fixed seed repeats the same random sequence on every run. Adding or removing a draw shifts
    // all the values after it.
    QRandomGenerator rng(7);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Grain: rings bent by a slow wave, with a little noise.
            const double ring = std::sin((y + 9.0 * std::sin(x / 61.0) + 4.0 * std::sin(x / 17.0)) / 3.1);
            // The shade stays between 0.66 and 0.94, so red runs from about 108 to 154 and no
            // channel can leave its byte range.
            const double shade = 0.78 + 0.12 * ring + 0.04 * (rng.bounded(100) / 100.0);
            img.setPixel(x, y, qRgb(int(164 * shade), int(112 * shade), int(64 * shade)));
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 55, 25, 120), 2));
    // The number is the knot's x and also sets its height: 140 gives y = 40 + 40 = 80, and 400
    // gives y = 40. The largest ring, r = 15, reaches 27 pixels sideways and 12 up and down, so
    // both knots fit the panel.
    for (int k : {140, 400}) {   // two knots
        for (int r = 3; r < 16; r += 3)
            p.drawEllipse(QPointF(k, 40 + (k % 50)), r * 1.8, r * 0.8);
    }
    return img;
}

QImage stone() {
    QImage img(kW, kH, QImage::Format_RGB32);
    QRandomGenerator rng(11);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Noise adds -15 to 14 and the waves at most 10 either way, so v stays within 125 to
            // 174 and v + 6 still fits a byte.
            const int v = 150 + int(rng.bounded(30)) - 15 + int(10 * std::sin(x / 23.0) * std::cos(y / 13.0));
            img.setPixel(x, y, qRgb(v, v, v + 6));
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        const QPointF c(rng.bounded(kW), rng.bounded(kH));
        const double r = 4 + rng.bounded(14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 110, 118, 60 + int(rng.bounded(60))));
        p.drawEllipse(c, r * 1.6, r);
    }
    p.setPen(QPen(QColor(90, 90, 96), 1));   // a few cracks
    for (int i = 0; i < 6; ++i) {
        QPainterPath crack(QPointF(rng.bounded(kW), rng.bounded(kH)));
        // Each step moves -10 to 19 pixels across and -10 to 9 down, so cracks tend to run to the
        // right while wandering vertically. Parts beyond the image are clipped.
        for (int s = 0; s < 5; ++s)
            crack.lineTo(crack.currentPosition() + QPointF(rng.bounded(30) - 10, rng.bounded(20) - 10));
        p.drawPath(crack);
    }
    return img;
}

QImage nightSky() {
    QImage img(kW, kH, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, QColor(8, 12, 40));
    g.setColorAt(1, QColor(40, 52, 110));
    p.fillRect(img.rect(), g);
    QRandomGenerator rng(3);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 90; ++i) {
        // Opacity varies from 120 to 254, which makes some stars fainter than others.
        const int a = 120 + int(rng.bounded(135));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 230, a));
        // The two radii are drawn separately, from 0.6 to 1.5 pixels, so many stars are slightly
        // oval.
        p.drawEllipse(QPointF(rng.bounded(kW), rng.bounded(kH)), 0.6 + rng.bounded(10) / 10.0, 0.6 + rng.bounded(10) / 10.0);
    }
    // The pen is still Qt::NoPen from the star loop, so the moon gets no outline.
    p.setBrush(QColor(250, 245, 210));   // a crescent moon
    QPainterPath moon;
    moon.addEllipse(QPointF(500, 30), 14, 14);
    QPainterPath bite;
    bite.addEllipse(QPointF(507, 25), 13, 13);
    // The bite is nearly as large as the moon and lies 7 pixels right and 5 up, which leaves the
    // crescent on the lower left.
    p.drawPath(moon.subtracted(bite));
    return img;
}

// Smaller than the panel: the player tiles it.
QImage tiles() {
    // The panel holds whole tiles: 552 / 46 = 12 across and 116 / 29 = 4 down. Other sizes could
    // cut the pattern at the right or bottom edge.
    QImage img(46, 29, QImage::Format_RGB32);
    img.fill(QColor(36, 92, 88));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 46, 29);
    g.setColorAt(0, QColor(120, 196, 186));
    g.setColorAt(1, QColor(58, 140, 132));
    p.setBrush(g);
    p.setPen(QPen(QColor(24, 70, 66), 1));
    // The half-pixel offset puts the 1-pixel outline exactly on pixel rows and columns. One pixel
    // of the fill colour remains along each edge, so neighbouring tiles show a joint 2 pixels
    // wide.
    p.drawRoundedRect(QRectF(1.5, 1.5, 43, 26), 5, 5);
    return img;
}

// Writes one complete style file. Colours must already be in the byte order that rgb() produces. A
// platform::Error is printed and turned into false, so the caller can go on with the next file.
bool writeStyle(const QString& path, const QString& skin, int buttonColor, int buttonFont, int skinText,
                int listColor, int listFont, const QString& fontName, int fontSize, bool bold, int thumbColor,
                int thumbFont) {
    try {
        // Starting without the old file keeps entries of an earlier run from surviving beside the
        // new ones.
        platform::fs::removeFile(path);
        platform::IniFile ini(path);
        namespace C = menu::FormControl;
        namespace L = menu::FormListView;
        namespace D = menu::Style::Default;
        // The keys and order of "Style speichern", the sample's own colours and font in place of the defaults.
        ini.writeInteger(menu::PictureOptions::Section, menu::PictureOptions::OriginalSize, D::OriginalSize);
        ini.writeInteger(menu::PictureOptions::Section, menu::PictureOptions::Width, D::Width);
        ini.writeBool(C::Section, C::UseSkin, D::UseSkin);
        ini.writeBool(C::Section, C::ShapeForm, D::ShapeForm);
        ini.writeInteger(C::Section, C::ButtonPanelColor, buttonColor);
        ini.writeInteger(C::Section, C::ButtonFontColor, buttonFont);
        ini.writeInteger(C::Section, C::FontColor, skinText);
        ini.writeInteger(C::Section, C::ListBoxColor, listColor);
        ini.writeInteger(C::Section, C::ListBoxFontColor, listFont);
        ini.writeInteger(C::Section, C::ListBoxFontSize, fontSize);
        ini.writeBool(C::Section, C::ListBoxFontBold, bold);
        ini.writeString(C::Section, C::ListBoxFontName, fontName);
        ini.writeBool(C::Section, C::MainPicture, D::MainPicture);
        ini.writeInteger(L::Section, L::Color, thumbColor);
        ini.writeInteger(L::Section, L::FontColor, thumbFont);
        ini.writeBool(L::Section, L::ThumpAutoSize, D::ThumpAutoSize);
        ini.writeInteger(L::Section, L::Colums, D::Colums);
        ini.writeInteger(L::Section, L::AutoWidth, D::AutoWidth);
        ini.writeInteger(L::Section, L::ThumpSize, D::ThumpSize);
        ini.writeInteger(L::Section, L::SpacingW, D::SpacingW);
        ini.writeInteger(L::Section, L::SpacingH, D::SpacingH);
        ini.writeBool(L::Section, L::AutoArrange, D::AutoArrange);
        ini.writeString(menu::Style::MainSkin::Section, menu::Style::MainSkin::Path, skin);
        // This stays inside the try, so an error raised while saving is also reported as false.
        ini.updateFile();
        return true;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "makeskins: %s\n", qPrintable(e.message()));
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeskins DIST\n");
        return 2;
    }
    // absolutePath drops a trailing slash, so one is added here for the names appended below.
    const QString dist = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    // The folders come first, since QFile and QImage::save do not create missing ones.
    platform::fs::makeFolders(dist + "Skin");
    platform::fs::makeFolders(dist + "Style");
    bool ok = true;
    auto jpeg = [&](const QString& name, const QImage& img) {
        QFile f(dist + "Skin/" + name);
        // The && keeps write from running on a file that did not open, and a result of 0 or -1
        // counts as failure. Because &= always evaluates its right side, one failure does not stop
        // the remaining files from being tried.
        ok &= f.open(QIODevice::WriteOnly) && f.write(platform::encodeJpeg(img, 90)) > 0;
    };
    jpeg("Holz.jpg", wood());
    jpeg("Nachthimmel.jpg", nightSky());
    // The stone and tile skins are saved as BMP, and no style file is written for them.
    ok &= stone().save(dist + "Skin/Stein.bmp", "BMP");
    ok &= tiles().save(dist + "Skin/Kacheln.bmp", "BMP");
    // Skins of the configurator's own Skin folder are stored relative to the configurator.
    ok &= writeStyle(dist + "Style/Holz.style", "Skin\\Holz.jpg", rgb(222, 184, 135), rgb(70, 35, 10),
                     rgb(255, 240, 200), rgb(84, 52, 26), rgb(255, 236, 200), "Arial", 9, true, rgb(60, 40, 22),
                     rgb(250, 230, 190));
    // The backslash is doubled for C++; the stored path is Skin\Nachthimmel.jpg, with no DIST in
    // front.
    ok &= writeStyle(dist + "Style/Nacht.style", "Skin\\Nachthimmel.jpg", rgb(44, 56, 104), rgb(210, 220, 255),
                     rgb(255, 255, 255), rgb(16, 22, 50), rgb(190, 205, 255), "MS Sans Serif", 8, false,
                     rgb(12, 16, 38), rgb(200, 210, 255));
    if (!ok)
        std::fprintf(stderr, "makeskins: cannot write into %s\n", qPrintable(dist));
    // Any single failure gives exit code 1, even though the other files may have been written.
    return ok ? 0 : 1;
}
