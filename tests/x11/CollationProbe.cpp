// Prints how Qt sorts and cases a set of names in several languages, through whichever ICU the loader
// finds: run once against the system's ICU and once against the Linux player's, the lines must agree.
#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList names = {"Zebra", "Äpfel", "apfel", "Öl", "Oz", "Straße", "Strasse", "čaj", "cuba", "Ångström",
                               "Video10", "video9", "Ærø", "ñandu", "nube", "İstanbul", "ıslak", "ilk", "東京", "大阪"};
    for (const char* name : {"de_DE", "sv_SE", "cs_CZ", "es_ES", "tr_TR", "da_DK", "en_US", "ja_JP", "fr_FR"}) {
        const QLocale locale(QString::fromLatin1(name));
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        std::printf("%s: %s | %s | %s\n", name, sorted.join(' ').toUtf8().constData(),
                    locale.toUpper(QStringLiteral("istanbul straße")).toUtf8().constData(),
                    locale.toLower(QStringLiteral("İSTANBUL ÄPFEL")).toUtf8().constData());
    }
}
