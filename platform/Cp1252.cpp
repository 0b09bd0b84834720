#include "Cp1252.h"

#include "Error.h"

#include <array>

namespace platform::cp1252 {

namespace {

// 0x80..0x9F; undefined bytes keep their own value as a C1 control character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t toUnicode(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char16_t(b);
}

// Returns the byte for a character, or -1.
int toByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

qsizetype firstUnencodable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (toByte(text[i].unicode()) < 0)
            return i;
    return -1;
}

bool canEncode(const QString& text) {
    return firstUnencodable(text) < 0;
}

QByteArray encode(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = toByte(text[i].unicode());
        if (b < 0) {
            // Name the whole character, also when it is a surrogate pair.
            const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
            const QString ch = text.mid(i, len);
            const uint code = QStringView(ch).toUcs4().value(0);
            const QString hex = QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'));
            throw EncodingError(QStringLiteral("Der Text \"%1\" enthält das Zeichen \"%2\" (U+%3), "
                                               "das im Zeichensatz Windows-1252 nicht vorkommt.")
                                    .arg(text, ch, hex));
        }
        out[i] = char(b);
    }
    return out;
}

} // namespace platform::cp1252
