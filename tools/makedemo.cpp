// Fills a folder with demo material of our own making: drawn JPEG pictures, short Motion-JPEG AVI
// clips that any video player opens, pictures whose names hold "(" and ")", an info text and an
// entry without a picture, and a short sound of tones (Klang.wav). Usage: makedemo FOLDER. The
// configurator builds the menu for it.
#include "MjpegAvi.h"
#include "Wave.h"

#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "common/InfoText.h"
#include "platform/Picture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <vector>

namespace {

// One demo film. The folder is relative to the target folder and also serves as the subtitle of
// the still picture; name is the file name without extension. With picture false only the .avi is
// written, which gives the entry without a picture.
struct Clip {
    QString folder;
    QString name;
    QString title;
    QColor from, to;
    bool picture;
};

// Draws the same motif for stills and film frames. Text sizes and positions follow the height, so
// any size keeps its layout: at 640x480 the title is 60 pixels high and the subtitle 24.
QImage drawPicture(const QString& title, const QString& subtitle, QColor from, QColor to, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    // A new QImage holds undefined pixels, so this fill has to cover the whole area before
    // anything else is drawn.
    p.fillRect(img.rect(), g);
    // A few soft hills so the picture has some structure to scale.
    for (int i = 0; i < 3; ++i) {
        QPainterPath hill;
        // Each hill starts lower and is darker than the one before: at height 480 the bases are
        // 288, 336 and 384, with alpha 50, 80 and 110. Where hills overlap the shades add up.
        const int base = size.height() * (6 + i) / 10;
        hill.moveTo(0, size.height());
        hill.lineTo(0, base);
        hill.cubicTo(size.width() * 0.3, base - 60 + i * 20, size.width() * 0.6, base + 40, size.width(), base - 20);
        hill.lineTo(size.width(), size.height());
        p.fillPath(hill, QColor(0, 0, 0, 50 + i * 30));
    }
    p.setPen(QPen(QColor(255, 255, 255, 200), 6));
    // The pen is 6 wide and centred on the outline, so an inset of at least 3 keeps the whole
    // stroke inside the image.
    p.drawRect(img.rect().adjusted(3, 3, -4, -4));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(size.height() / 8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, size.height() / 4, size.width(), size.height() / 4), Qt::AlignCenter, title);
    f.setPixelSize(size.height() / 20);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, size.height() / 2, size.width(), size.height() / 8), Qt::AlignCenter, subtitle);
    return img;
}

// Every frame is drawn anew, with its number as subtitle and a dot that moves from left to right,
// so that playback and seeking can be seen.
QByteArray makeClip(const Clip& c) {
    const int w = 320, h = 240, fps = 12, count = 36;
    std::vector<QByteArray> frames;
    for (int i = 0; i < count; ++i) {
        QImage img = drawPicture(c.title, QStringLiteral("Bild %1 von %2").arg(i + 1).arg(count), c.from, c.to, QSize(w, h));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(255, 220, 80));
        p.setPen(Qt::NoPen);
        // Multiplying before dividing keeps the integer steps even: x starts at 20, is 28 for i =
        // 1 and reaches 300 for the last frame, i = 35.
        p.drawEllipse(QPoint(20 + (w - 40) * i / (count - 1), h - 40), 14, 14);
        // Painting has to be finished before the encoder reads the image.
        p.end();
        frames.push_back(platform::encodeJpeg(img, 80));
    }
    return mjpeg::makeAvi(frames, w, h, fps);
}

// Replaces an existing file. A short write counts as a failure just like a failed open; either one
// is reported here, so callers only need to keep the result.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "makedemo: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Returns 0 when everything was written, 1 when something failed and 2 for wrong usage.
int main(int argc, char** argv) {
    // Drawing text needs a QGuiApplication but no display. The variable is read when the
    // application object is created, so it must be set before that; a value from the environment
    // takes precedence.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application is created, because Qt removes the options it knows, such as
    // -platform, from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedemo FOLDER\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const std::vector<Clip> clips = {
        {QStringLiteral("Filme"), QStringLiteral("Sommerfest"), QStringLiteral("Sommerfest"), QColor(255, 170, 40), QColor(200, 40, 90), true},
        {QStringLiteral("Filme"), QStringLiteral("Winterwald"), QStringLiteral("Winterwald"), QColor(120, 180, 255), QColor(20, 40, 110), true},
        {QStringLiteral("Reisen"), QStringLiteral("Bergtour"), QStringLiteral("Bergtour"), QColor(90, 200, 120), QColor(20, 80, 60), true},
        {QStringLiteral("Reisen"), QStringLiteral("Meeresrauschen"), QStringLiteral("Meeresrauschen"), QColor(40, 200, 220), QColor(10, 50, 120), false},
    };
    // Collects the results with &=, which always evaluates its right side: after one failed file
    // the others are still written, and only the exit code shows the failure.
    bool ok = true;
    for (const Clip& c : clips) {
        // mkpath also creates the target folder itself and succeeds for a folder that exists, so
        // clips can share one and the tool can run again on the same target. Without the folder no
        // file could follow, hence the early return.
        if (!root.mkpath(c.folder)) {
            std::fprintf(stderr, "makedemo: cannot create %s\n", qPrintable(root.filePath(c.folder)));
            return 1;
        }
        // Clip and picture share this path up to the extension.
        const QString base = root.filePath(c.folder + QLatin1Char('/') + c.name);
        ok &= writeFile(base + QStringLiteral(".avi"), makeClip(c));
        if (c.picture)
            ok &= writeFile(base + QStringLiteral(".jpg"),
                            platform::encodeJpeg(drawPicture(c.title, c.folder, c.from, c.to, QSize(640, 480)), 88));
    }
    // Two extra pictures of one clip: they become link entries in the player.
    const QString winter = root.filePath(QStringLiteral("Filme/Winterwald"));
    ok &= writeFile(winter + QStringLiteral(" (1).jpg"),
                    platform::encodeJpeg(drawPicture(QStringLiteral("Winterwald"), QStringLiteral("Am Morgen"),
                                                     QColor(220, 230, 255), QColor(60, 90, 160), QSize(640, 480)), 88));
    // The one picture in portrait format, 480x640, so that this case is in the demo too.
    ok &= writeFile(winter + QStringLiteral(" (2).jpg"),
                    platform::encodeJpeg(drawPicture(QStringLiteral("Winterwald"), QStringLiteral("Am Abend"),
                                                     QColor(90, 60, 140), QColor(10, 10, 40), QSize(480, 640)), 88));
    // Info texts with umlauts, written as the configurator's Info page writes them.
    try {
        // The folders exist by now, made in the loop above. An error in one text skips the texts
        // after it, but the sound is still written.
        menu::writeInfoText(root.filePath(QStringLiteral("Reisen/Bergtour.txt")),
                            QStringLiteral("Bergtour\n\nEine Wanderung über die Höhen der Alpen:\n"
                                           "drei Tage, zwölf Gipfel und ein Blick bis zum Bodensee."));
        menu::writeInfoText(root.filePath(QStringLiteral("Filme/Sommerfest.txt")),
                            QStringLiteral("Sommerfest\n\nDas große Fest am See – Musik, Tänze und Feuerwerk.\n"
                                           "Länge: 12 Sekunden."));
        menu::writeInfoText(root.filePath(QStringLiteral("info.txt")),
                            QStringLiteral("Willkommen!\n\nWählen Sie einen Film aus der Liste und drücken Sie „Play“.\n"
                                           "Größere Bilder: „Full Size“; alle Bilder auf einen Blick: „List“."));
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "makedemo: %s\n", qPrintable(e.message()));
        ok = false;
    }
    // A short greeting of tones for the audio at start: a rising chord, then a soft close.
    ok &= writeFile(root.filePath(QStringLiteral("Klang.wav")),
                    wave::make({{523.25, 0.35}, {659.25, 0.35}, {783.99, 0.35}, {1046.5, 0.7}, {0, 0.2},
                                {783.99, 0.3}, {1046.5, 1.2}}));
    return ok ? 0 : 1;
}
