/*
 * Converts text between single-byte Windows-1252 and UTF-8. Decoding copies ASCII runs whole and
 * looks up the bytes 0x80 to 0x9F in kHigh; encoding searches the same table in reverse through
 * toByte, so the two directions cannot drift apart. firstUnencodable lets a caller test a text
 * beforehand, while encode throws at the first character that has no byte.
 */
#include "core/Cp1252.h"

#include "core/Error.h"
#include "core/Text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace core::cp1252 {

namespace {

// 0x80..0x9F; undefined bytes keep their own value as a C1 control character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// Outside the table, byte and code point are the same number. Otherwise the index gives the byte:
// U+2122 sits at index 25 and becomes 0x99. U+0080 gives -1, since byte 0x80 is the euro sign.
int toByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

std::size_t asciiLength(std::string_view bytes) {
    // Eight bytes tested at a time.
    const std::size_t n = bytes.size();
    std::size_t run = 0;
    for (std::uint64_t word; run + 8 <= n; run += 8) {
        std::memcpy(&word, bytes.data() + run, 8);
        // A set top bit marks a non-ASCII byte somewhere in the word; the loop below finds which
        // one, and also handles a tail shorter than eight bytes.
        if (word & 0x8080808080808080ull)
            break;
    }
    while (run < n && static_cast<unsigned char>(bytes[run]) < 0x80)
        ++run;
    return run;
}

std::string decode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // A menu file is mostly ASCII: its runs are copied whole.
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const std::size_t run = i + asciiLength(bytes.substr(i));
        out.append(bytes.data() + i, run - i);
        if (run == n)
            break;
        const auto b = static_cast<unsigned char>(bytes[run]);
        // asciiLength stopped at this byte, so b is at least 0x80 and the index cannot go
        // negative.
        text::append(out, b <= 0x9F ? kHigh[b - 0x80] : char32_t(b));
        i = run + 1;
    }
    return out;
}

std::size_t firstUnencodable(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        if (toByte(text::next(utf8, i)) < 0)
            return at;
    }
    return std::string_view::npos;
}

bool canEncode(std::string_view utf8) {
    return firstUnencodable(utf8) == std::string_view::npos;
}

std::string unencodableMessage(std::string_view utf8, std::size_t offset) {
    std::size_t end = offset;
    // Moves end past the character, so that end - offset is its length in bytes; offset must be
    // the start of a character.
    const char32_t c = text::next(utf8, end);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", unsigned(c));
    return "Der Text \"" + std::string(utf8) + "\" enthält das Zeichen \"" +
           std::string(utf8.substr(offset, end - offset)) + "\" (U+" + hex +
           "), das im Zeichensatz Windows-1252 nicht vorkommt.";
}

std::string encode(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        const int b = toByte(text::next(utf8, i));
        if (b < 0)
            throw EncodingError(unencodableMessage(utf8, at));
        out += char(b);
    }
    return out;
}

} // namespace core::cp1252
