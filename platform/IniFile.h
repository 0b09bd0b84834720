#pragma once
#include "core/IniFile.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A profile (INI) file on disk: core::IniFile (the rules of reading and writing) with a file name.
// The file is read once; writes stay in memory until updateFile(), which replaces the whole file
// atomically.
class IniFile {
public:
    // Reads the file when it exists; the name is resolved without regard to case.
    explicit IniFile(const QString& fileName);
    // Builds the object from bytes as a file would hold them, for callers that have the text in memory.
    static IniFile fromBytes(const QByteArray& bytes, const QString& fileName = QString());
    ~IniFile();

    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& fileName() const { return fileName_; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;                       // file order, each name once
    QStringList keys(const QString& section) const;     // file order, each name once

    // Throw EncodingError for a text Windows-1252 cannot hold; nothing is changed then.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    // See core::IniFile::allowUtf8.
    void allowUtf8() { ini_.allowUtf8(); }
    bool isUtf8() const { return ini_.isUtf8(); }

    bool modified() const { return ini_.modified(); }
    // Forgets unsaved writes, so that destroying the object writes nothing.
    void discardChanges() { ini_.setModified(false); }
    // Saves the whole file through a temporary file and a rename. Throws FileError naming the file;
    // the old file is then untouched.
    void updateFile();
    QByteArray toBytes() const;
    // The rules object itself, for code of the core that reads it.
    const core::IniFile& rules() const { return ini_; }

    // See core::IniFile::parseInteger.
    static std::optional<int> parseInteger(const QString& text);

private:
    IniFile() = default;
    // Runs a write of the core object, turning its refusal into this layer's error.
    template <typename Write>
    void write(Write&& w);

    QString fileName_;
    core::IniFile ini_;
};

} // namespace platform
