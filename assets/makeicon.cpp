// Writes the program icon file, and for the Windows player its built-in pictures.
// Usage: makeicon OUTPUT.ico
//        makeicon --win32 FOLDER      FOLDER/Kavilo.ico, FOLDER/panel.bmp, FOLDER/chooser.bmp
#include "assets/Artwork.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "makeicon: cannot write %s\n", qPrintable(path));
    return false;
}

bool writeBmp(const QString& path, const QImage& image) {
    if (image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        return true;
    std::fprintf(stderr, "makeicon: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--win32") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
        return write(folder + QStringLiteral("Kavilo.ico"), artwork::kaviloIconFile()) &&
                       writeBmp(folder + QStringLiteral("panel.bmp"), artwork::panelBackgroundStrip()) &&
                       writeBmp(folder + QStringLiteral("chooser.bmp"), artwork::chooserBackgroundStrip())
                   ? 0
                   : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeicon OUTPUT.ico\n       makeicon --win32 FOLDER\n");
        return 2;
    }
    return write(QString::fromLocal8Bit(argv[1]), artwork::kaviloIconFile()) ? 0 : 1;
}
