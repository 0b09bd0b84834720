#include "common/InfoText.h"

#include "platform/CoreText.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"

#include "core/Error.h"
#include "core/InfoText.h"

namespace menu {

QString readInfoText(const QString& path) {
    QByteArray bytes;
    QString why;
    if (!platform::fs::readFile(path, platform::fs::kTextFileLimit, &bytes, &why))
        throw platform::FileError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, why));
    return platform::qs(core::menu::decodeInfoText(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

void writeInfoText(const QString& path, const QString& text) {
    std::string bytes;
    try {
        bytes = core::menu::encodeInfoText(platform::u8(text));
    } catch (const core::EncodingError& e) {
        throw platform::EncodingError(QString::fromUtf8(e.what()));
    }
    // An existing file of another case is the same file on the discs: it is replaced, not doubled.
    const QString target = platform::fs::resolve(path);
    QString error;
    if (!platform::fs::writeFileAtomically(target, QByteArray::fromStdString(bytes), &error))
        throw platform::FileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(target, error));
}

} // namespace menu
