/*
 * Turns the bytes of an INI file into sections of lines, answers lookups by name, changes single
 * lines and puts the bytes together again. The fromBytes functions settle the encoding and hand
 * the text to takeText, which keeps it and has parse cut it into lines that are only offsets into
 * it. Each section has a hash index of its keys, which reads and writes alike go through. Changed
 * lines get their text in written_, while deleted keys and erased sections are only marked dead,
 * so that places held in indexes and key lists stay valid. toBytes skips the dead ones and encodes
 * the rest.
 */
#include "core/IniFile.h"

#include "core/Cp1252.h"
#include "core/Text.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

bool isBlank(std::string_view line) {
    return text::trimmed(line).empty();
}

} // namespace

// Without a "=" find gives npos, and npos + 1 wraps to 0, so the whole trimmed line is the value.
// Only the first "=" divides: "a=b=c" gives "b=c". The result is a view into `line` and lasts no
// longer than its text.
std::string_view IniFile::valueOf(std::string_view line) {
    return text::trimmed(line.substr(line.find('=') + 1));
}

IniFile IniFile::fromBytes(std::string_view bytes) {
    IniFile ini;
    // The string lives in a shared heap object, so read_ still points at the right characters
    // after the IniFile is moved or copied, even for a text short enough to be stored inside the
    // string itself.
    auto text = std::make_shared<const std::string>(ini.decodeText(bytes));
    ini.takeText(*text, text);
    return ini;
}

IniFile IniFile::fromOwnBytes(std::string bytes) {
    // A byte-order mark is not ASCII either.
    if (cp1252::asciiLength(bytes) != bytes.size())
        return fromBytes(bytes);
    IniFile ini;
    // ASCII bytes mean the same in Windows-1252 and in UTF-8, so they can serve as the text
    // undecoded.
    ini.encoding_ = Encoding::Cp1252;
    auto text = std::make_shared<const std::string>(std::move(bytes));
    ini.takeText(*text, text);
    return ini;
}

IniFile IniFile::fromBytesIn(std::pmr::string bytes, std::shared_ptr<std::pmr::memory_resource> memory) {
    IniFile ini;
    // Must be set before takeText: addLine makes each section with the resource memory() gives,
    // and would take the default one otherwise.
    ini.memory_ = std::move(memory);
    if (cp1252::asciiLength(bytes) != bytes.size()) {
        auto text = std::make_shared<const std::string>(ini.decodeText(bytes));
        ini.takeText(*text, text);
    } else {
        ini.encoding_ = Encoding::Cp1252;
        // Moving a pmr string keeps its allocator, so the characters stay in `memory` and are not
        // copied. The decoded text in the branch above is an ordinary string on the heap; there
        // only the sections' lists use `memory`.
        auto text = std::make_shared<const std::pmr::string>(std::move(bytes));
        ini.takeText(*text, text);
    }
    return ini;
}

// read_ has to be set before parse runs, since addLine works out each line's place as its distance
// from read_.data(). `text` must view characters that `owner` keeps alive.
void IniFile::takeText(std::string_view text, std::shared_ptr<const void> owner) {
    read_ = text;
    readOwner_ = std::move(owner);
    parse(read_);
}

// Gives the text as UTF-8 without its mark and sets encoding_ on the way, which toBytes later uses
// to choose the form it writes.
std::string IniFile::decodeText(std::string_view bytes) {
    // Windows also reads profile files in UTF-16 with a byte-order mark; such a file keeps its encoding.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        encoding_ = bytes.starts_with("\xFF\xFE") ? Encoding::Utf16LE : Encoding::Utf16BE;
        // The mark takes two bytes, and an odd byte at the end is dropped: 7 bytes give (7 - 2) /
        // 2 = 2 units.
        std::u16string units((bytes.size() - 2) / 2, u'\0');
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + 2;
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = encoding_ == Encoding::Utf16LE ? char16_t(b[2 * i] | b[2 * i + 1] << 8)
                                                      : char16_t(b[2 * i] << 8 | b[2 * i + 1]);
        return text::fromUtf16(units.data(), units.size());
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        encoding_ = Encoding::Utf8;
        return text::validUtf8(bytes.substr(3));
    }
    encoding_ = Encoding::Cp1252;
    return cp1252::decode(bytes);
}

namespace {

// Calls `line` with each line of `text`, without its line end (CR LF, LF or CR).
template <typename Line>
void forEachLine(std::string_view text, Line&& line) {
    std::size_t start = 0;
    const std::size_t n = text.size();
    // The next CR and the next LF, each found again only once passed: two quick sweeps of the text.
    const auto nextOf = [&](char c, std::size_t from) {
        const void* hit = from < n ? std::memchr(text.data() + from, c, n - from) : nullptr;
        return hit ? std::size_t(static_cast<const char*>(hit) - text.data()) : n;
    };
    std::size_t cr = nextOf('\r', 0), lf = nextOf('\n', 0);
    while (start < n) {
        // A position still at or after `start` stays good, so it is searched again only once
        // passed. One that was not found is n and ends the last line, which keeps a file with only
        // LF from being searched for CR at each line.
        if (cr < start)
            cr = nextOf('\r', start);
        if (lf < start)
            lf = nextOf('\n', start);
        std::size_t end = std::min(cr, lf);
        line(text.substr(start, end - start));
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

// Expects the line already trimmed; a missing "]" does not matter here. Both passes of parse
// depend on this one test, since the counts fit the sections only if the passes agree on what a
// header is.
bool isHeader(std::string_view trimmedLine) {
    return trimmedLine.starts_with('[');
}

} // namespace

void IniFile::parse(std::string_view text) {
    // The lines before the first section and in each section counted first, so that every list is
    // made at its size at once: a menu of 100,000 entries then touches each of its pages once.
    std::vector<std::uint32_t> counts(1, 0);
    // counts[0] is for the lines before the first header and counts[k] for the k-th section,
    // headers themselves not counted.
    forEachLine(text, [&](std::string_view line) {
        if (isHeader(text::trimmed(line)))
            counts.push_back(0);
        else
            ++counts.back();
    });
    preamble_.reserve(counts[0]);
    sections_.reserve(counts.size() - 1);
    forEachLine(text, [&](std::string_view line) {
        // A grown sections_ shows that addLine took the line for a header. The new size is then
        // also the number of that section in `counts`.
        const std::size_t before = sections_.size();
        addLine(line);
        if (sections_.size() != before)
            sections_.back().body.reserve(counts[sections_.size()]);
    });
    // Only now are the bodies complete, and the index stores places in them.
    for (Section& s : sections_)
        orderKeys(s);
}

void IniFile::orderKeys(Section& s) const {
    // The first line of each name, found through the index made at once at its final size: the list
    // in file order and the lookups by name then need nothing more.
    std::size_t keyLines = 0;
    for (const Line& l : s.body)
        keyLines += l.keyLength > 0;
    KeyIndex& index = s.byKey;
    // The size is a power of two, so that `& mask` can stand for the remainder, and at least twice
    // the keys plus two, so that free slots remain to end a probe. For 10 keys 22 slots are
    // needed, which gives 32.
    std::size_t size = 16;
    while (size < 2 * keyLines + 2)
        size *= 2;
    index.table.assign(size, {});
    index.count = 0;
    index.built = true;
    s.keyOrder.clear();
    s.keyOrder.reserve(keyLines);
    const std::size_t mask = size - 1;
    // In batches: the hashes of a batch first, their slots fetched meanwhile, then the inserts, so
    // that a large table is not waited for key after key.
    constexpr std::size_t kBatch = 32;
    std::uint32_t lines[kBatch], hashes[kBatch];
    for (std::size_t at = 0; at < s.body.size();) {
        std::size_t n = 0;
        for (; at < s.body.size() && n < kBatch; ++at) {
            if (s.body[at].keyLength == 0)
                continue;
            lines[n] = std::uint32_t(at);
            hashes[n] = std::uint32_t(text::foldedHash(keyOf(s.body[at])));
            // Only a hint to the processor to load the slot early; the result is the same without
            // it.
            __builtin_prefetch(&index.table[hashes[n] & mask]);
            ++n;
        }
        // The inserts follow the file order, within a batch and from batch to batch, which is what
        // makes the first line of a repeated name the one that is kept.
        for (std::size_t k = 0; k < n; ++k) {
            const std::string_view key = keyOf(s.body[lines[k]]);
            std::size_t i = hashes[k] & mask;
            bool repeated = false;
            // Ends either at a free slot, which the key then takes, or with `repeated` set. The
            // hashes are compared first, so names are compared only where these agree.
            for (; index.table[i].line != 0 && !repeated; i = (i + 1) & mask)
                repeated = index.table[i].hash == hashes[k] &&
                           text::equalFolded(keyOf(s.body[index.table[i].line - 1]), key);
            if (repeated)
                continue;
            // The place is stored plus one because 0 marks a free slot.
            index.table[i] = {hashes[k], lines[k] + 1};
            ++index.count;
            s.keyOrder.push_back(lines[k]);
        }
    }
}

// Serves sections made by sectionForWrite, which come without an index. It is const because
// findLine calls it from const lookups; byKey is mutable for that reason.
void IniFile::buildIndex(const Section& s) const {
    // At its final size for the keys there are; the first line of each name is the one indexed.
    KeyIndex& index = s.byKey;
    std::size_t size = 16;
    while (size < 2 * s.keyOrder.size() + 2)
        size *= 2;
    index.table.assign(size, {});
    index.count = 0;
    index.built = true;
    const std::size_t mask = size - 1;
    for (const std::uint32_t line : s.keyOrder) {
        const auto hash = std::uint32_t(text::foldedHash(keyOf(s.body[line])));
        std::size_t i = hash & mask;
        // No comparison of names is needed, as keyOrder holds each name once; any free slot on the
        // probe's way will do.
        while (index.table[i].line != 0)
            i = (i + 1) & mask;
        index.table[i] = {hash, line + 1};
        ++index.count;
    }
}

void IniFile::addLine(std::string_view line) {
    const std::string_view t = text::trimmed(line);
    if (isHeader(t)) {
        const std::size_t close = t.find(']');
        Section s(memory().get());
        // Without a "]" the name runs to the end of the line, and text after the "]" is ignored:
        // in "[Media] x" the "]" is at 6, so 5 characters from 1 on give "Media". The header line
        // itself is kept whole for toBytes.
        s.name = text::trimmed(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        s.header = line;
        // The first section of a name is the one that counts.
        sectionIndex_.try_emplace(text::folded(s.name), sections_.size());
        sections_.push_back(std::move(s));
        return;
    }
    // `line` is a piece of read_.
    Line l;
    // Holds only for a view into read_; a line from elsewhere would give a meaningless offset.
    // Written lines go through setText instead.
    l.at = std::uint32_t(line.data() - read_.data());
    l.length = std::uint32_t(line.size());
    const std::size_t eq = t.find('=');
    // Only ";" starts a comment: "#1 Intro=..." is a key the configurator writes.
    const bool comment = t.starts_with(';');
    // Keys outside any section belong to no section.
    if (!comment && eq != std::string_view::npos && eq > 0 && !sections_.empty()) {
        const std::string_view key = text::trimmed(t.substr(0, eq));
        // Counted from the start of the untrimmed line, because keyOf cuts the name out of that.
        // For "  Width = 640" keyAt is 2 and keyLength is 5. Lines that are no key keep the length
        // 0, by which orderKeys passes them over.
        l.keyAt = std::uint32_t(key.data() - line.data());
        l.keyLength = std::uint32_t(key.size());
    }
    if (sections_.empty()) {
        preamble_.push_back(std::move(l));
        return;
    }
    sections_.back().body.push_back(std::move(l));
}

// Expects a trimmed key. The line found may be dead: findKey and deleteKey then treat the key as
// missing, while writeString brings the line back to life.
std::size_t IniFile::findLine(const Section& s, std::string_view key) const {
    if (!s.byKey.built)
        buildIndex(s);
    if (s.byKey.table.empty())
        return std::string_view::npos;
    const auto hash = std::uint32_t(text::foldedHash(key));
    const std::size_t mask = s.byKey.table.size() - 1;
    // Slots are not freed singly, so the first free one proves that the name is absent. The loop
    // needs at least one free slot to end, which the half-full limit in indexLine and the sizes
    // chosen when an index is built ensure.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const KeyIndex::Slot& slot = s.byKey.table[i];
        if (slot.line == 0)
            return std::string_view::npos;
        if (slot.hash == hash && text::equalFolded(keyOf(s.body[slot.line - 1]), key))
            return slot.line - 1;
    }
}

// The line must already be in the body, since its name is read from there. writeString calls this
// only after findLine has found no such key.
bool IniFile::indexLine(Section& s, std::size_t line) const {
    if (!s.byKey.built)
        buildIndex(s);
    KeyIndex& index = s.byKey;
    // At most half full, so a probe ends soon at a free slot.
    if ((index.count + 1) * 2 > index.table.size()) {
        // With 16 slots, the ninth key makes (8 + 1) * 2 = 18 > 16 and the table grows to 32.
        // After the swap `old` holds the former slots, which are placed anew by their stored
        // hashes because the mask has changed.
        std::pmr::vector<KeyIndex::Slot> old(std::max<std::size_t>(16, index.table.size() * 2), index.table.get_allocator());
        old.swap(index.table);
        const std::size_t mask = index.table.size() - 1;
        for (const KeyIndex::Slot& slot : old) {
            if (slot.line == 0)
                continue;
            std::size_t i = slot.hash & mask;
            while (index.table[i].line != 0)
                i = (i + 1) & mask;
            index.table[i] = slot;
        }
    }
    const std::string_view key = keyOf(s.body[line]);
    const auto hash = std::uint32_t(text::foldedHash(key));
    const std::size_t mask = index.table.size() - 1;
    std::size_t i = hash & mask;
    for (; index.table[i].line != 0; i = (i + 1) & mask) {
        const KeyIndex::Slot& slot = index.table[i];
        if (slot.hash == hash && text::equalFolded(keyOf(s.body[slot.line - 1]), key))
            return false;
    }
    index.table[i] = {hash, std::uint32_t(line + 1)};
    ++index.count;
    return true;
}

IniFile::Section* IniFile::findSection(std::string_view name) {
    const auto it = sectionIndex_.find(text::folded(text::trimmed(name)));
    if (it == sectionIndex_.end() || sections_[it->second].dead)
        return nullptr;
    return &sections_[it->second];
}

// The cast is sound because the other overload only looks up and changes nothing.
const IniFile::Section* IniFile::findSection(std::string_view name) const {
    return const_cast<IniFile*>(this)->findSection(name);
}

const IniFile::Line* IniFile::findKey(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    const std::size_t line = findLine(*s, text::trimmed(key));
    if (line == std::string_view::npos || s->body[line].dead)
        return nullptr;
    return &s->body[line];
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
    const Line* line = findKey(section, key);
    if (!line)
        return std::nullopt;
    return std::string(valueOf(textOf(*line)));
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const {
    const Line* line = findKey(section, key);
    return std::string(line ? valueOf(textOf(*line)) : def);
}

// The prefix comes after the sign, so "-$1" gives -1. A sign or a prefix with no digit after it,
// as in "-" or "0x", gives nullopt, and so does the empty text.
std::optional<int> IniFile::parseInteger(std::string_view text) {
    const std::string_view t = text::trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    int base = 10;
    if (t.size() >= i + 2 && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    }
    if (i >= t.size())
        return std::nullopt;
    unsigned long long value = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        const int d = c >= '0' && c <= '9'                ? c - '0'
                      : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                           : -1;
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * base + d;
        // Checked after each digit, so `value` cannot overflow its 64 bits however many digits
        // follow; leading zeros do no harm.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal spans all 32 bits: $FFFFFFFF is -1, as colour values are written.
        const int v = static_cast<int>(static_cast<unsigned>(value));
        // Negated as unsigned, where wrapping is defined; negating the lowest int would not be.
        return negative ? static_cast<int>(0u - static_cast<unsigned>(v)) : v;
    }
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    // Going through long long keeps that negation in range.
    if (negative)
        return value <= 0x80000000ull ? std::optional<int>(static_cast<int>(-static_cast<long long>(value)))
                                      : std::nullopt;
    return value <= 0x7FFFFFFFull ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const {
    const Line* line = findKey(section, key);
    if (!line)
        return def;
    return parseInteger(valueOf(textOf(*line))).value_or(def);
}

// Any number but 0 counts as true. Words such as "true" are no integers and give the default.
bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(std::string_view section) const {
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    return findKey(section, key) != nullptr;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (sections_[i].dead)
            continue;
        // Of sections with the same name only the one the index points to is listed, which is also
        // the one that lookups read.
        const auto it = sectionIndex_.find(text::folded(sections_[i].name));
        if (it != sectionIndex_.end() && it->second == i)
            out.push_back(sections_[i].name);
    }
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* s = findSection(section)) {
        out.reserve(s->keyOrder.size());
        for (std::size_t i : s->keyOrder)
            if (!s->body[i].dead)
                out.emplace_back(keyOf(s->body[i]));
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> IniFile::values(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    forEachValue(section, [&](std::string_view key, std::string_view value) { out.emplace_back(key, value); });
    return out;
}

// The reference points into sections_ and holds only until another section is added. The new
// section has no index yet; writeString has it built by calling findLine next.
IniFile::Section& IniFile::sectionForWrite(std::string_view name) {
    if (Section* s = findSection(name))
        return *s;
    // A new section goes to the end of the file.
    Section s(memory().get());
    s.name = text::trimmed(name);
    s.header = "[" + s.name + "]";
    sectionIndex_[text::folded(s.name)] = sections_.size();
    sections_.push_back(std::move(s));
    return sections_.back();
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string k(text::trimmed(key));
    const std::string line = k + "=" + std::string(value);
    // The section name is checked too, as it may become a new header. Settling this before
    // sectionForWrite keeps a refused text from leaving an empty section behind.
    if (encoding_ == Encoding::Cp1252 && !(cp1252::canEncode(line) && cp1252::canEncode(section))) {
        if (!utf8Allowed_) {
            cp1252::encode(line);                    // refuse before anything changes
            cp1252::encode(section);
        }
        encoding_ = Encoding::Utf8;
    }
    Section& s = sectionForWrite(section);
    const std::size_t found = findLine(s, k);
    if (found != std::string_view::npos) {
        Line& l = s.body[found];
        // A key written again keeps its place and its spelling, as the profile functions do.
        const std::string spelled = l.dead ? k : std::string(keyOf(l));
        std::string replaced = spelled + "=" + std::string(value);
        // The whole line is compared, not just the value: writing 640 over "Width = 640" gives
        // "Width=640", which counts as a change. An identical line leaves modified_ alone.
        if (!l.dead && textOf(l) == replaced)
            return;
        l.dead = false;
        setText(l, std::move(replaced));
        // The new text starts with the name, so the offset the line had when read no longer
        // applies.
        l.keyAt = 0;
        l.keyLength = std::uint32_t(spelled.size());
    } else {
        // After the last line of the section that is not blank, so blank lines that set off the next
        // section stay where they are.
        std::size_t at = s.body.size();
        while (at > 0 && isBlank(textOf(s.body[at - 1])))
            --at;
        // Key lines are never blank, so every indexed line lies before `at` and keeps its index.
        Line added;
        added.keyLength = std::uint32_t(k.size());
        setText(added, line);
        s.body.insert(s.body.begin() + std::ptrdiff_t(at), std::move(added));
        indexLine(s, at);
        // Only blank lines follow `at`, so adding it at the end keeps keyOrder in file order.
        s.keyOrder.push_back(std::uint32_t(at));
    }
    modified_ = true;
}

// From the first write on, `at` is a place in written_ instead of an offset into the text, and
// textOf goes by `written` to tell which. Any view of the line's former written text is invalid
// afterwards, which is why writeString copies the key's spelling first.
void IniFile::setText(Line& l, std::string text) {
    // A line written again reuses its place.
    if (!l.written) {
        l.written = true;
        l.at = std::uint32_t(written_.size());
        written_.emplace_back();
    }
    written_[l.at] = std::move(text);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    Section* s = findSection(section);
    if (!s)
        return;
    const std::size_t line = findLine(*s, text::trimmed(key));
    if (line == std::string_view::npos || s->body[line].dead)
        return;
    // The line stays in the body, the index and keyOrder. Removing it would shift the places of
    // all later lines; this way a later write of the key can also take its old place again.
    s->body[line].dead = true;
    modified_ = true;
}

void IniFile::eraseSection(std::string_view section) {
    const std::string f = text::folded(text::trimmed(section));
    bool any = false;
    // Goes through all sections rather than the index, which knows just one of each name, so that
    // repeated sections of that name go as well. They stay in the list, and the places in
    // sectionIndex_ remain right.
    for (Section& s : sections_) {
        if (!s.dead && text::folded(s.name) == f) {
            s.dead = true;
            any = true;
        }
    }
    if (any) {
        // A later write of the name starts a new section at the end.
        sectionIndex_.erase(f);
        modified_ = true;
    }
}

std::string IniFile::toBytes() const {
    std::string out;
    out.reserve(read_.size() + 64);
    // Each line ends in CR LF, the last one too, whatever line ends the file was read with.
    const auto put = [&](std::string_view line) {
        out += line;
        out += "\r\n";
    };
    for (const Line& l : preamble_)
        put(textOf(l));
    for (const Section& s : sections_) {
        if (s.dead)
            continue;
        put(s.header);
        for (const Line& l : s.body)
            if (!l.dead)
                put(textOf(l));
    }
    switch (encoding_) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool le = encoding_ == Encoding::Utf16LE;
        const std::u16string units = text::toUtf16(out);
        std::string bytes = le ? "\xFF\xFE" : "\xFE\xFF";
        bytes.reserve(2 + units.size() * 2);
        for (const char16_t u : units) {
            // "A" is the unit 0x0041: the bytes 41 00 in little-endian order, 00 41 in big-endian
            // order.
            const char lo = char(u & 0xFF), hi = char(u >> 8);
            bytes += le ? lo : hi;
            bytes += le ? hi : lo;
        }
        return bytes;
    }
    case Encoding::Utf8:
        // decodeText took the mark off, and a file that writeString turned into UTF-8 had none, so
        // it is put in front here for both.
        return "\xEF\xBB\xBF" + out;
    case Encoding::Cp1252:
        break;
    }
    return cp1252::encode(out);
}

} // namespace core
