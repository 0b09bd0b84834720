/*
 * Reads and writes info texts as whole files: the platform moves the bytes, the core converts
 * between bytes and text. Both directions exist for a plain path and for a path inside a RootDir,
 * where it is first made relative to that root. Failure is reported by throwing
 * platform::FileError with a German message for the user, not by a return value.
 */
#include "common/InfoText.h"

#include "platform/CoreText.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/RootDir.h"

#include "core/InfoText.h"

namespace menu {

QString readInfoText(const QString& path) {
    QByteArray bytes;
    QString why;
    if (!platform::fs::readFile(path, platform::fs::kTextFileLimit, &bytes, &why))
        throw platform::FileError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, why));
    return platform::qs(core::menu::decodeInfoText(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

QString readInfoText(const platform::RootDir& root, const QString& path) {
    // An absolute path is translated by the root, a relative one is taken as it stands. An empty
    // result counts as lying outside the root, and the message below then says so instead of
    // giving a read error.
    const QString relative = path.startsWith(QLatin1Char('/')) ? root.relativeOf(path) : path;
    QByteArray bytes;
    QString why;
    if (relative.isEmpty() || !root.readFile(relative, platform::fs::kTextFileLimit, &bytes, &why))
        throw platform::FileError(QStringLiteral("Die Info-Datei kann nicht gelesen werden: %1")
                                      .arg(relative.isEmpty() ? QStringLiteral("\"%1\" liegt nicht im Root-Verzeichnis.").arg(path) : why));
    return platform::qs(core::menu::decodeInfoText(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

namespace {

// Both writers encode through here, so a text gives the same bytes with or without a root.
QByteArray encoded(const QString& text) {
    return QByteArray::fromStdString(core::menu::encodeInfoText(platform::u8(text)));
}

} // namespace

void writeInfoText(const QString& path, const QString& text) {
    const QByteArray bytes = encoded(text);
    // An existing file of another case is the same file on the discs: it is replaced, not doubled.
    const QString target = platform::fs::resolve(path);
    QString error;
    if (!platform::fs::writeFileAtomically(target, bytes, &error))
        throw platform::FileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(target, error));
}

void writeInfoText(const platform::RootDir& root, const QString& path, const QString& text) {
    const QByteArray bytes = encoded(text);
    const QString target = platform::fs::resolve(path);
    const QString relative = root.relativeOf(target);
    // Set beforehand for the case of an empty relative path: writeFile is then not called and this
    // reason goes into the message.
    QString error = QStringLiteral("liegt nicht im Root-Verzeichnis");
    if (relative.isEmpty() || !root.writeFile(relative, bytes, &error))
        throw platform::FileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(target, error));
}

} // namespace menu
