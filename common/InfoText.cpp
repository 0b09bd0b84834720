#include "InfoText.h"

#include <Cp1252.h>
#include <Error.h>
#include <FileSystem.h>

#include <QFile>

namespace menu {

QString readInfoText(const QString& path) {
    QByteArray bytes;
    QString why;
    if (!platform::fs::readFile(path, platform::fs::kTextFileLimit, &bytes, &why))
        throw platform::FileError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, why));
    QString text = platform::cp1252::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void writeInfoText(const QString& path, const QString& text) {
    const qsizetype bad = platform::cp1252::firstUnencodable(text);
    if (bad >= 0) {
        const qsizetype length = text[bad].isHighSurrogate() && bad + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(bad, length);
        const uint code = c.toUcs4().value(0);
        throw platform::EncodingError(
            QStringLiteral("Das Zeichen \"%1\" (U+%2) kann in einer Info-Datei nicht gespeichert werden: "
                           "der Zeichensatz Windows-1252 kennt es nicht.")
                .arg(c, QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    }
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // An existing file of another case is the same file on the discs: it is replaced, not doubled.
    const QString target = platform::fs::resolve(path);
    QString error;
    if (!platform::fs::writeFileAtomically(target, platform::cp1252::encode(lines), &error))
        throw platform::FileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(target, error));
}

} // namespace menu
