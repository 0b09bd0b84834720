/*
 * Binds the core's INI rules to a file and to Qt's strings. The constructor loads the file's bytes
 * into ini_, reads and writes then convert their texts and work on ini_ alone, and updateFile()
 * turns it back into bytes for the disk. The modified flag in ini_ links these steps: the
 * destructor saves when it is set and there is a file name.
 */
#include "platform/IniFile.h"

#include "platform/CoreText.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"

#include "core/Error.h"

namespace platform {

IniFile::IniFile(const QString& fileName)
    : fileName_(fs::resolve(fileName)) {
    // A large menu, its lines and the lists made of it live in an arena of their own, in large pages.
    constexpr qint64 kArenaFrom = 1 << 20;
    // A file of exactly 1048576 bytes already takes the arena; one byte less uses an ordinary
    // string. In both branches a failed read raises nothing and leaves ini_ as
    // default-constructed.
    if (fs::fileSizeOf(fileName_) >= kArenaFrom) {
        // Declared before the string so that it outlives it when the read fails. On success both
        // are handed over, as the text's memory belongs to the arena.
        auto arena = std::make_shared<PageArena>();
        std::pmr::string bytes(arena.get());
        if (fs::readFile(fileName_, fs::kIniFileLimit, &bytes))
            ini_ = core::IniFile::fromBytesIn(std::move(bytes), std::move(arena));
        return;
    }
    std::string bytes;
    if (fs::readFile(fileName_, fs::kIniFileLimit, &bytes))
        ini_ = core::IniFile::fromOwnBytes(std::move(bytes));
}

// The name is stored as given, without fs::resolve(). With the default empty name the destructor
// saves nothing and updateFile() throws.
IniFile IniFile::fromBytes(const QByteArray& bytes, const QString& fileName) {
    IniFile ini;
    ini.fileName_ = fileName;
    ini.ini_ = core::IniFile::fromBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return ini;
}

IniFile::~IniFile() {
    // Callers that must report a failure call updateFile() themselves; here a failure can only be dropped.
    if (ini_.modified() && !fileName_.isEmpty()) {
        try {
            updateFile();
        } catch (const Error&) {
        }
    }
}

// The moved-from object is left with an empty name, so its destructor writes nothing.
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    std::optional<std::string> value = ini_.read(u8(section), u8(key));
    // An empty optional alone selects def; a value that is present but empty is returned as empty.
    return value ? qs(*value) : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    return ini_.readInteger(u8(section), u8(key), def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return ini_.readBool(u8(section), u8(key), def);
}

std::optional<int> IniFile::parseInteger(const QString& text) {
    return core::IniFile::parseInteger(u8(text));
}

bool IniFile::sectionExists(const QString& section) const {
    return ini_.sectionExists(u8(section));
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return ini_.valueExists(u8(section), u8(key));
}

QStringList IniFile::sections() const {
    return qsList(ini_.sections());
}

QStringList IniFile::keys(const QString& section) const {
    return qsList(ini_.keys(u8(section)));
}

template <typename Write>
void IniFile::write(Write&& w) {
    try {
        w();
    } catch (const core::EncodingError& e) {
        throw EncodingError(QString::fromUtf8(e.what()));
    }
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    write([&] { ini_.writeString(u8(section), u8(key), u8(value)); });
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    write([&] { ini_.writeInteger(u8(section), u8(key), value); });
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    write([&] { ini_.writeBool(u8(section), u8(key), value); });
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    ini_.deleteKey(u8(section), u8(key));
}

void IniFile::eraseSection(const QString& section) {
    ini_.eraseSection(u8(section));
}

QByteArray IniFile::toBytes() const {
    try {
        return QByteArray::fromStdString(ini_.toBytes());
    } catch (const core::EncodingError& e) {
        throw EncodingError(QString::fromUtf8(e.what()));
    }
}

void IniFile::updateFile() {
    if (fileName_.isEmpty())
        throw FileError(QStringLiteral("Die INI-Datei hat keinen Namen und kann nicht gespeichert werden."));
    // Encoding comes before the disk is touched, so a text that cannot be encoded leaves the old
    // file as it was.
    const QByteArray bytes = toBytes();
    QString why;
    if (!fs::writeFileAtomically(fileName_, bytes, &why))
        throw FileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(fileName_, why));
    // Reached only after a successful write; after a throw the changes still count as unsaved and
    // the destructor tries again.
    ini_.setModified(false);
}

} // namespace platform
