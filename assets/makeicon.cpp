// Writes the program icon file, and for the Windows player its built-in pictures.
// Usage: makeicon OUTPUT.ico
//        makeicon --win32 FOLDER      FOLDER/Kavilo.ico, FOLDER/panel.bmp, FOLDER/chooser.bmp
//        makeicon --hicolor FOLDER    the desktop's icon theme folders: FOLDER/SIZExSIZE/apps/kavimaker.png
//                                     for 48, 128 and 256, and FOLDER/scalable/apps/kavimaker.svg
#include "assets/Artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <cstring>

namespace {

// Replaces an existing file. A write that takes fewer bytes than given counts as a failure, just
// like a file that cannot be opened.
bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "makeicon: cannot write %s\n", qPrintable(path));
    return false;
}

bool writeBmp(const QString& path, const QImage& image) {
    // The strips use 32 bits per pixel in memory; the conversion drops the unused fourth byte.
    if (image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        return true;
    std::fprintf(stderr, "makeicon: cannot write %s\n", qPrintable(path));
    return false;
}

bool writeHicolor(const QString& folder) {
    for (int size : {48, 128, 256}) {
        const QString dir = folder + QStringLiteral("/%1x%1/apps").arg(size);
        // mkpath also succeeds when the folder already exists, so repeated runs work. It has to
        // come first, as saving does not create folders.
        if (!QDir().mkpath(dir) || !artwork::kaviloIcon(size).save(dir + QStringLiteral("/kavimaker.png"), "PNG")) {
            std::fprintf(stderr, "makeicon: cannot write %s\n", qPrintable(dir));
            return false;
        }
    }
    const QString dir = folder + QStringLiteral("/scalable/apps");
    QSvgGenerator svg;
    svg.setFileName(dir + QStringLiteral("/kavimaker.svg"));
    // Size and view box match the 256 passed to paintKaviloIcon, so the drawing fills the square
    // exactly.
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Kavimaker"));
    QPainter p;
    // begin opens the SVG file, so its folder must exist by then.
    if (!QDir().mkpath(dir) || !p.begin(&svg)) {
        std::fprintf(stderr, "makeicon: cannot write %s\n", qPrintable(svg.fileName()));
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    artwork::paintKaviloIcon(p, 256, true);
    return p.end();
}

} // namespace

int main(int argc, char** argv) {
    // Lets the tool run without a display, while a platform chosen by the caller is kept. It must
    // be set before QGuiApplication is constructed, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt removes the options it recognises from argv and lowers argc, so the argument counts below
    // see what remains.
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--win32") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
        // The chain stops at the first file that fails, leaving the later ones unwritten.
        return write(folder + QStringLiteral("Kavilo.ico"), artwork::kaviloIconFile()) &&
                       writeBmp(folder + QStringLiteral("panel.bmp"), artwork::panelBackgroundStrip()) &&
                       writeBmp(folder + QStringLiteral("chooser.bmp"), artwork::chooserBackgroundStrip())
                   ? 0
                   : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--hicolor") == 0)
        return writeHicolor(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeicon OUTPUT.ico\n       makeicon --win32 FOLDER\n       makeicon --hicolor FOLDER\n");
        // Exit code 2 marks wrong usage, 1 a failed write.
        return 2;
    }
    return write(QString::fromLocal8Bit(argv[1]), artwork::kaviloIconFile()) ? 0 : 1;
}
