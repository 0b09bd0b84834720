#pragma once
#include <QByteArray>
#include <QList>
#include <QByteArrayView>
#include <QString>

// The 8-bit code page of every text file the two programs share. All 256 bytes decode, and every
// decoded text encodes back to the same bytes; the five bytes that Windows-1252 leaves undefined map to
// the C1 control characters of the same number, as Windows itself maps them.
namespace platform::cp1252 {

QString decode(QByteArrayView bytes);

// Index of the first character that cannot be encoded, or -1 when all can.
qsizetype firstUnencodable(const QString& text);

bool canEncode(const QString& text);

// Throws EncodingError naming the text and the character when the text cannot be encoded.
QByteArray encode(const QString& text);

} // namespace platform::cp1252
