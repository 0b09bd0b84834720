#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace core {

// A profile (INI) file as the Windows profile functions read and write it: section and key names
// compared without case, the value is the text after the first "=" with surrounding blanks removed,
// missing or malformed values give the caller's default. Lines the program does not know are kept as
// they were. Bytes in, bytes out: text is Windows-1252 with CR LF line ends; a file that starts with a
// byte-order mark (UTF-16 either way, or UTF-8) is read and written back in its own encoding. Names
// and values are UTF-8.
class IniFile {
public:
    IniFile() = default;
    static IniFile fromBytes(std::string_view bytes);
    // The same, taking the bytes over: a file of plain ASCII is its own text and is not copied.
    static IniFile fromOwnBytes(std::string bytes);
    // The same for bytes that live in `memory`, which then also holds the lines and the key order and
    // is kept while the file or a copy of it is.
    static IniFile fromBytesIn(std::pmr::string bytes, std::shared_ptr<std::pmr::memory_resource> memory);
    // Where what lasts as long as the file is allocated, for lists of views into it; who holds it keeps
    // that memory (and the text as read, when it lives there).
    std::shared_ptr<std::pmr::memory_resource> memory() const {
        return memory_ ? memory_ : std::shared_ptr<std::pmr::memory_resource>(std::shared_ptr<void>(), std::pmr::get_default_resource());
    }
    std::string toBytes() const;

    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    int readInteger(std::string_view section, std::string_view key, int def) const;
    bool readBool(std::string_view section, std::string_view key, bool def) const;

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;                   // file order, each name once
    std::vector<std::string> keys(std::string_view section) const; // file order, each name once
    // The keys of a section with their values, in file order, each name once.
    std::vector<std::pair<std::string, std::string>> values(std::string_view section) const;
    // How many keys forEachValue visits at most.
    std::size_t keyCount(std::string_view section) const {
        const Section* s = findSection(section);
        return s ? s->keyOrder.size() : 0;
    }
    // The same without copies: `visit` sees each key and its value while the file is unchanged.
    template <typename Visit>
    void forEachValue(std::string_view section, Visit&& visit) const {
        if (const Section* s = findSection(section))
            for (std::uint32_t i : s->keyOrder)
                if (!s->body[i].dead)
                    visit(keyOf(s->body[i]), valueOf(textOf(s->body[i])));
    }

    // Throw EncodingError for a text Windows-1252 cannot hold (when the file is in that code page);
    // nothing is changed then. Unless the file may become UTF-8: then such a text turns the whole file
    // into UTF-8 with a byte-order mark, and a file whose every text fits stays in Windows-1252.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void deleteKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

    void allowUtf8() { utf8Allowed_ = true; }
    // Whether the bytes are UTF-8 (with their mark) rather than Windows-1252 or UTF-16.
    bool isUtf8() const { return encoding_ == Encoding::Utf8; }

    // Whether anything was written since the bytes were read or last saved.
    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // Integer text as the profile functions take it: decimal, or hexadecimal after "0x", "0X" or "$",
    // with an optional sign; anything else, or a value outside 32 bits, gives nullopt.
    static std::optional<int> parseInteger(std::string_view text);
    // The value of a key line: the text after the first "=", blanks around it removed.
    static std::string_view valueOf(std::string_view line);

private:
    // A line as read is a piece of the file's text; a written one has its text in `written_`. Small
    // and plain, so a section of 100,000 lines grows by copying bytes.
    struct Line {
        std::uint32_t at = 0, length = 0;       // within the text as read; written: the place in written_
        std::uint32_t keyAt = 0, keyLength = 0; // the key name of a key line within the line; none: length 0
        bool dead = false;                      // deleted by deleteKey
        bool written = false;
    };
    // A line's text without its line end, and its key name.
    std::string_view textOf(const Line& l) const {
        return l.written ? std::string_view(written_[l.at]) : read_.substr(l.at, l.length);
    }
    void setText(Line& l, std::string text);
    std::string_view keyOf(const Line& l) const { return textOf(l).substr(l.keyAt, l.keyLength); }
    // The key lines of a section by their names without case, first of each name: open addressing on
    // the lines' places, each with its name's hash, so a menu of 100,000 entries costs no allocation
    // per key and growing folds no name again.
    struct KeyIndex {
        struct Slot {
            std::uint32_t hash = 0;
            std::uint32_t line = 0;   // place in the body + 1; 0: free
        };
        std::pmr::vector<Slot> table;
        std::size_t count = 0;
        bool built = false;   // made as the file is read; for a section written anew at its first lookup
    };
    struct Section {
        explicit Section(std::pmr::memory_resource* memory)
            : body(memory), byKey{std::pmr::vector<KeyIndex::Slot>(memory)}, keyOrder(memory) {}
        std::string name;
        std::string header;                // the "[name]" line as read or written
        bool dead = false;                 // erased
        std::pmr::vector<Line> body;       // every line up to the next section
        mutable KeyIndex byKey;
        std::pmr::vector<std::uint32_t> keyOrder; // key lines in file order, first of each name
    };
    enum class Encoding { Cp1252, Utf16LE, Utf16BE, Utf8 };

    std::string decodeText(std::string_view bytes);
    void takeText(std::string_view text, std::shared_ptr<const void> owner);
    void parse(std::string_view text);
    void addLine(std::string_view text);
    Section* findSection(std::string_view name);
    const Section* findSection(std::string_view name) const;
    const Line* findKey(std::string_view section, std::string_view key) const;
    std::size_t findLine(const Section& s, std::string_view key) const;   // npos when missing
    bool indexLine(Section& s, std::size_t line) const;   // false when a line of that key is indexed
    void buildIndex(const Section& s) const;
    void orderKeys(Section& s) const;
    Section& sectionForWrite(std::string_view name);

    std::shared_ptr<std::pmr::memory_resource> memory_;     // first in, last out: the others may live in it
    // The text as read, which unwritten lines are pieces of. It never changes, so copies share it; its
    // owner is kept beside it (none when it lives in memory_).
    std::string_view read_;
    std::shared_ptr<const void> readOwner_;
    std::vector<std::string> written_;                      // the texts of written lines
    std::vector<Line> preamble_;                            // lines before the first section
    std::vector<Section> sections_;                         // file order; of a name found twice the first counts
    std::unordered_map<std::string, std::size_t> sectionIndex_; // folded name -> first section of that name
    bool modified_ = false;
    bool utf8Allowed_ = false;
    Encoding encoding_ = Encoding::Cp1252;
};

} // namespace core
