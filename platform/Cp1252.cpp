/*
 * Converts between QString and Windows-1252 bytes by handing the work to the core, with UTF-8
 * std::string in between.
 */
#include "platform/Cp1252.h"

#include "platform/CoreText.h"
#include "platform/Error.h"

#include "core/Cp1252.h"
#include "core/Error.h"

namespace platform::cp1252 {

QString decode(QByteArrayView bytes) {
    return qs(core::cp1252::decode(std::string_view(bytes.data(), std::size_t(bytes.size()))));
}

qsizetype firstUnencodable(const QString& text) {
    // Counts UTF-16 units, so the index fits QString positions.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (core::cp1252::toByte(text[i].unicode()) < 0)
            return i;
    return -1;
}

bool canEncode(const QString& text) {
    return firstUnencodable(text) < 0;
}

QByteArray encode(const QString& text) {
    try {
        return QByteArray::fromStdString(core::cp1252::encode(text.toStdString()));
    } catch (const core::EncodingError& e) {
        // Callers see the platform's exception type, never the core's, with the message carried
        // over.
        throw EncodingError(QString::fromUtf8(e.what()));
    }
}

} // namespace platform::cp1252
