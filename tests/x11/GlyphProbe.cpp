// Prints, for each name given, how many of its characters the Linux player would draw as an empty box:
// the fonts are set up as the player sets them up (its own beside it, the Windows names mapped), the
// panel's list font lays the text out, and a glyph of index 0 is the font's box for a missing character.
//   glyphprobe PLAYER_FOLDER NAME...
#include "platform/Fonts.h"
#include "platform/QtServices.h"

#include <QGuiApplication>
#include <QTextLayout>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    platform::useFontsBeside(QString::fromLocal8Bit(argv[1]));
    const QFont font = platform::platformFont(QStringLiteral("MS Sans Serif"), 8, true);
    for (int i = 2; i < argc; ++i) {
        const QString name = QString::fromUtf8(argv[i]);
        QTextLayout layout(name, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int missing = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes())
                missing += glyph == 0;
        std::printf("%s: %d\n", argv[i], missing);
    }
}
