#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A profile (INI) file as the Windows profile functions read and write it: section and key names
// compared without case, the value is the text after the first "=" with surrounding blanks removed,
// missing or malformed values give the caller's default. The file is read once and indexed; writes
// stay in memory until updateFile(), which replaces the whole file atomically. Lines the program does
// not know are kept as they were. Text is Windows-1252 with CR LF line ends; a file that starts with a
// byte-order mark (UTF-16 either way, or UTF-8) is read and written back in its own encoding.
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

    bool modified() const { return modified_; }
    // Forgets unsaved writes, so that destroying the object writes nothing.
    void discardChanges() { modified_ = false; }
    // Saves the whole file through a temporary file and a rename. Throws FileError naming the file;
    // the old file is then untouched.
    void updateFile();
    QByteArray toBytes() const;

    // Integer text as the profile functions take it: decimal, or hexadecimal after "0x", "0X" or "$",
    // with an optional sign; anything else, or a value outside 32 bits, gives nullopt.
    static std::optional<int> parseInteger(const QString& text);

private:
    IniFile() = default;
    struct Line {
        QString text;      // as read or as last written, without the line end
        QString key;       // the key name of a key line, empty otherwise
        bool dead = false; // deleted by deleteKey
    };
    struct Section {
        QString name;
        QString header;                   // the "[name]" line as read or written
        bool dead = false;                // erased
        QList<Line> body;                 // every line up to the next section
        QHash<QString, qsizetype> byKey;  // folded key -> line in body, first occurrence
        QList<qsizetype> keyOrder;        // key lines in file order, first occurrence of each name
    };

    enum class Encoding { Cp1252, Utf16LE, Utf16BE, Utf8 };
    QString decodeText(const QByteArray& bytes);
    void parse(const QString& text);
    void addLine(const QString& text);
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    const Line* findKey(const QString& section, const QString& key) const;
    Section& sectionForWrite(const QString& name);

    QString fileName_;
    QList<Line> preamble_;                    // lines before the first section
    QList<Section> sections_;                 // file order; a name found twice: the first counts
    QHash<QString, qsizetype> sectionIndex_;  // folded name -> first section of that name
    bool modified_ = false;
    Encoding encoding_ = Encoding::Cp1252;
};

} // namespace platform
