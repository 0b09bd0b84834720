/*
 * Works on UTF-8 text by code point: converts to and from UTF-16, repairs bad bytes, trims blanks,
 * and compares or hashes text regardless of case. Reading goes through next(), which moves a byte
 * index forward and turns a malformed byte into U+FFFD instead of failing; append() is its
 * counterpart for writing. The caseless functions take their mapping from fold(), which searches a
 * sorted table of ranges. There is no shared mutable state and no call order to keep. The two
 * functions with Ascii in their names work on plain bytes and leave everything from 0x80 up alone.
 */
#include "core/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace core::text {

namespace {

// Code points lo..hi (every `step`th) fold to themselves plus `delta`.
struct FoldRange {
    // Both ends are inclusive. fold() searches the table by binary search on lo, so rows must stay
    // in ascending order and must not overlap.
    char32_t lo, hi;
    // With 2, only lo, lo + 2 and so on fold, which suits blocks where capital and small letters
    // alternate: 0x0100 becomes 0x0101, while 0x0101 lies in the range and stays as it is.
    unsigned step;
    // Signed, because some targets lie below their source: 0x0178 with -121 gives 0x00FF.
    int delta;
};

// Generated from the simple case folding of the Unicode character database.
constexpr FoldRange kFold[] = {
    {0x0041, 0x005A, 1, 32},
    {0x00B5, 0x00B5, 1, 775},
    {0x00C0, 0x00D6, 1, 32},
    {0x00D8, 0x00DE, 1, 32},
    {0x0100, 0x012E, 2, 1},
    {0x0132, 0x0136, 2, 1},
    {0x0139, 0x0147, 2, 1},
    {0x014A, 0x0176, 2, 1},
    {0x0178, 0x0178, 1, -121},
    {0x0179, 0x017D, 2, 1},
    {0x017F, 0x017F, 1, -268},
    {0x0181, 0x0181, 1, 210},
    {0x0182, 0x0184, 2, 1},
    {0x0186, 0x0186, 1, 206},
    {0x0187, 0x0187, 1, 1},
    {0x0189, 0x018A, 1, 205},
    {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 1, 79},
    {0x018F, 0x018F, 1, 202},
    {0x0190, 0x0190, 1, 203},
    {0x0191, 0x0191, 1, 1},
    {0x0193, 0x0193, 1, 205},
    {0x0194, 0x0194, 1, 207},
    {0x0196, 0x0196, 1, 211},
    {0x0197, 0x0197, 1, 209},
    {0x0198, 0x0198, 1, 1},
    {0x019C, 0x019C, 1, 211},
    {0x019D, 0x019D, 1, 213},
    {0x019F, 0x019F, 1, 214},
    {0x01A0, 0x01A4, 2, 1},
    {0x01A6, 0x01A6, 1, 218},
    {0x01A7, 0x01A7, 1, 1},
    {0x01A9, 0x01A9, 1, 218},
    {0x01AC, 0x01AC, 1, 1},
    {0x01AE, 0x01AE, 1, 218},
    {0x01AF, 0x01AF, 1, 1},
    {0x01B1, 0x01B2, 1, 217},
    {0x01B3, 0x01B5, 2, 1},
    {0x01B7, 0x01B7, 1, 219},
    {0x01B8, 0x01B8, 1, 1},
    {0x01BC, 0x01BC, 1, 1},
    {0x01C4, 0x01C4, 1, 2},
    {0x01C5, 0x01C5, 1, 1},
    {0x01C7, 0x01C7, 1, 2},
    {0x01C8, 0x01C8, 1, 1},
    {0x01CA, 0x01CA, 1, 2},
    {0x01CB, 0x01DB, 2, 1},
    {0x01DE, 0x01EE, 2, 1},
    {0x01F1, 0x01F1, 1, 2},
    {0x01F2, 0x01F4, 2, 1},
    {0x01F6, 0x01F6, 1, -97},
    {0x01F7, 0x01F7, 1, -56},
    {0x01F8, 0x021E, 2, 1},
    {0x0220, 0x0220, 1, -130},
    {0x0222, 0x0232, 2, 1},
    {0x023A, 0x023A, 1, 10795},
    {0x023B, 0x023B, 1, 1},
    {0x023D, 0x023D, 1, -163},
    {0x023E, 0x023E, 1, 10792},
    {0x0241, 0x0241, 1, 1},
    {0x0243, 0x0243, 1, -195},
    {0x0244, 0x0244, 1, 69},
    {0x0245, 0x0245, 1, 71},
    {0x0246, 0x024E, 2, 1},
    {0x0345, 0x0345, 1, 116},
    {0x0370, 0x0372, 2, 1},
    {0x0376, 0x0376, 1, 1},
    {0x037F, 0x037F, 1, 116},
    {0x0386, 0x0386, 1, 38},
    {0x0388, 0x038A, 1, 37},
    {0x038C, 0x038C, 1, 64},
    {0x038E, 0x038F, 1, 63},
    {0x0391, 0x03A1, 1, 32},
    {0x03A3, 0x03AB, 1, 32},
    {0x03C2, 0x03C2, 1, 1},
    {0x03CF, 0x03CF, 1, 8},
    {0x03D0, 0x03D0, 1, -30},
    {0x03D1, 0x03D1, 1, -25},
    {0x03D5, 0x03D5, 1, -15},
    {0x03D6, 0x03D6, 1, -22},
    {0x03D8, 0x03EE, 2, 1},
    {0x03F0, 0x03F0, 1, -54},
    {0x03F1, 0x03F1, 1, -48},
    {0x03F4, 0x03F4, 1, -60},
    {0x03F5, 0x03F5, 1, -64},
    {0x03F7, 0x03F7, 1, 1},
    {0x03F9, 0x03F9, 1, -7},
    {0x03FA, 0x03FA, 1, 1},
    {0x03FD, 0x03FF, 1, -130},
    {0x0400, 0x040F, 1, 80},
    {0x0410, 0x042F, 1, 32},
    {0x0460, 0x0480, 2, 1},
    {0x048A, 0x04BE, 2, 1},
    {0x04C0, 0x04C0, 1, 15},
    {0x04C1, 0x04CD, 2, 1},
    {0x04D0, 0x052E, 2, 1},
    {0x0531, 0x0556, 1, 48},
    {0x10A0, 0x10C5, 1, 7264},
    {0x10C7, 0x10C7, 1, 7264},
    {0x10CD, 0x10CD, 1, 7264},
    {0x13F8, 0x13FD, 1, -8},
    {0x1C80, 0x1C80, 1, -6222},
    {0x1C81, 0x1C81, 1, -6221},
    {0x1C82, 0x1C82, 1, -6212},
    {0x1C83, 0x1C84, 1, -6210},
    {0x1C85, 0x1C85, 1, -6211},
    {0x1C86, 0x1C86, 1, -6204},
    {0x1C87, 0x1C87, 1, -6180},
    {0x1C88, 0x1C88, 1, 35267},
    {0x1C90, 0x1CBA, 1, -3008},
    {0x1CBD, 0x1CBF, 1, -3008},
    {0x1E00, 0x1E94, 2, 1},
    {0x1E9B, 0x1E9B, 1, -58},
    {0x1E9E, 0x1E9E, 1, -7615},
    {0x1EA0, 0x1EFE, 2, 1},
    {0x1F08, 0x1F0F, 1, -8},
    {0x1F18, 0x1F1D, 1, -8},
    {0x1F28, 0x1F2F, 1, -8},
    {0x1F38, 0x1F3F, 1, -8},
    {0x1F48, 0x1F4D, 1, -8},
    {0x1F59, 0x1F5F, 2, -8},
    {0x1F68, 0x1F6F, 1, -8},
    {0x1F88, 0x1F8F, 1, -8},
    {0x1F98, 0x1F9F, 1, -8},
    {0x1FA8, 0x1FAF, 1, -8},
    {0x1FB8, 0x1FB9, 1, -8},
    {0x1FBA, 0x1FBB, 1, -74},
    {0x1FBC, 0x1FBC, 1, -9},
    {0x1FBE, 0x1FBE, 1, -7173},
    {0x1FC8, 0x1FCB, 1, -86},
    {0x1FCC, 0x1FCC, 1, -9},
    {0x1FD8, 0x1FD9, 1, -8},
    {0x1FDA, 0x1FDB, 1, -100},
    {0x1FE8, 0x1FE9, 1, -8},
    {0x1FEA, 0x1FEB, 1, -112},
    {0x1FEC, 0x1FEC, 1, -7},
    {0x1FF8, 0x1FF9, 1, -128},
    {0x1FFA, 0x1FFB, 1, -126},
    {0x1FFC, 0x1FFC, 1, -9},
    {0x2126, 0x2126, 1, -7517},
    {0x212A, 0x212A, 1, -8383},
    {0x212B, 0x212B, 1, -8262},
    {0x2132, 0x2132, 1, 28},
    {0x2160, 0x216F, 1, 16},
    {0x2183, 0x2183, 1, 1},
    {0x24B6, 0x24CF, 1, 26},
    {0x2C00, 0x2C2F, 1, 48},
    {0x2C60, 0x2C60, 1, 1},
    {0x2C62, 0x2C62, 1, -10743},
    {0x2C63, 0x2C63, 1, -3814},
    {0x2C64, 0x2C64, 1, -10727},
    {0x2C67, 0x2C6B, 2, 1},
    {0x2C6D, 0x2C6D, 1, -10780},
    {0x2C6E, 0x2C6E, 1, -10749},
    {0x2C6F, 0x2C6F, 1, -10783},
    {0x2C70, 0x2C70, 1, -10782},
    {0x2C72, 0x2C72, 1, 1},
    {0x2C75, 0x2C75, 1, 1},
    {0x2C7E, 0x2C7F, 1, -10815},
    {0x2C80, 0x2CE2, 2, 1},
    {0x2CEB, 0x2CED, 2, 1},
    {0x2CF2, 0x2CF2, 1, 1},
    {0xA640, 0xA66C, 2, 1},
    {0xA680, 0xA69A, 2, 1},
    {0xA722, 0xA72E, 2, 1},
    {0xA732, 0xA76E, 2, 1},
    {0xA779, 0xA77B, 2, 1},
    {0xA77D, 0xA77D, 1, -35332},
    {0xA77E, 0xA786, 2, 1},
    {0xA78B, 0xA78B, 1, 1},
    {0xA78D, 0xA78D, 1, -42280},
    {0xA790, 0xA792, 2, 1},
    {0xA796, 0xA7A8, 2, 1},
    {0xA7AA, 0xA7AA, 1, -42308},
    {0xA7AB, 0xA7AB, 1, -42319},
    {0xA7AC, 0xA7AC, 1, -42315},
    {0xA7AD, 0xA7AD, 1, -42305},
    {0xA7AE, 0xA7AE, 1, -42308},
    {0xA7B0, 0xA7B0, 1, -42258},
    {0xA7B1, 0xA7B1, 1, -42282},
    {0xA7B2, 0xA7B2, 1, -42261},
    {0xA7B3, 0xA7B3, 1, 928},
    {0xA7B4, 0xA7C2, 2, 1},
    {0xA7C4, 0xA7C4, 1, -48},
    {0xA7C5, 0xA7C5, 1, -42307},
    {0xA7C6, 0xA7C6, 1, -35384},
    {0xA7C7, 0xA7C9, 2, 1},
    {0xA7D0, 0xA7D0, 1, 1},
    {0xA7D6, 0xA7D8, 2, 1},
    {0xA7F5, 0xA7F5, 1, 1},
    {0xAB70, 0xABBF, 1, -38864},
    {0xFF21, 0xFF3A, 1, 32},
    {0x10400, 0x10427, 1, 40},
    {0x104B0, 0x104D3, 1, 40},
    {0x10570, 0x1057A, 1, 39},
    {0x1057C, 0x1058A, 1, 39},
    {0x1058C, 0x10592, 1, 39},
    {0x10594, 0x10595, 1, 39},
    {0x10C80, 0x10CB2, 1, 64},
    {0x118A0, 0x118BF, 1, 32},
    {0x16E40, 0x16E5F, 1, 32},
    {0x1E900, 0x1E921, 1, 34},
};

} // namespace

// Decodes the code point at `i` and moves `i` past it. The caller must ensure i < s.size(), since
// the first byte is read unchecked. A malformed sequence yields U+FFFD and advances by one byte
// only, so decoding resumes at the very next byte and loops over the text always progress.
// Surrogates encoded in three bytes are passed through as they are; validUtf8() relies on seeing
// them.
char32_t next(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // Zero marks a byte that cannot lead a sequence: continuation bytes 0x80 to 0xBF, 0xC0 and
    // 0xC1, which could only begin overlong forms, and everything above 0xF4.
    std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? (c <= 0xEF ? 3 : 0) : c >= 0xC2 ? 2 : 0;
    // The length test also catches a sequence cut off by the end of the text, so the loop below
    // cannot read past it.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. For C3 A4 that
    // leaves 3, and the loop makes it 3 << 6 | 0x24 = 0xE4.
    char32_t cp = c & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (b(i + k) & 0x3F);
    }
    // Overlong forms and values past U+10FFFF are not UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

// Writes `c` in the shortest form. It does not check for surrogates or values past U+10FFFF, so a
// surrogate comes out as three bytes that next() reads back unchanged.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// An unpaired surrogate is kept as a three-byte sequence rather than replaced, so toUtf16() can
// restore it. Callers that need strict UTF-8 have to pass the result through validUtf8().
std::string fromUtf16(const char16_t* units, std::size_t count) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = units[i];
        // The bound on i + 1 comes before the look at the next unit, so a high surrogate at the
        // very end stays single. A pair is joined and its second unit skipped: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        append(out, c);
    }
    return out;
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: one unit comes from one to three bytes, and two units only from four.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = next(s, i);
        if (c >= 0x10000) {
            // Splits the 20 bits above 0x10000 into two halves: 0x1F600 leaves 0xF600, whose upper
            // part 0x3D gives D83D and lower part 0x200 gives DE00.
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

// Copies well-formed sequences byte for byte and puts U+FFFD in place of the rest: one for each
// malformed byte, but a single one for a whole three-byte surrogate. The result can be longer than
// the input, as one bad byte becomes three.
std::string validUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t start = i;
        const char32_t c = next(bytes, i);
        // next() lets surrogates through, so they have to be caught here. The branch after it
        // tells an error from a genuine U+FFFD in the text by the bytes consumed: an error takes
        // one, the real character three.
        if (c >= 0xD800 && c <= 0xDFFF)
            append(out, 0xFFFD);
        else if (c == 0xFFFD && i - start == 1 && static_cast<unsigned char>(bytes[start]) >= 0x80)
            append(out, 0xFFFD);
        else
            out.append(bytes.substr(start, i - start));
    }
    return out;
}

// U+FFFD is not among the blanks, so the trimming functions stop at malformed bytes instead of
// removing them.
bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

namespace {

// Length of the blank that starts at `i`, or 0.
std::size_t spaceAt(std::string_view s, std::size_t i) {
    // Decodes on a copy of the index; `i` must lie inside the text.
    std::size_t j = i;
    return isSpace(next(s, j)) ? j - i : 0;
}

// Length of the blank that ends at `end`, or 0.
std::size_t spaceBefore(std::string_view s, std::size_t end) {
    // Needs end > 0, which trimmedRight() checks. From the last byte it steps back over at most
    // three continuation bytes to find where the last character may begin.
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    std::size_t j = start;
    // The decoded character must end exactly at `end`. In 20 80 the search lands on the space, but
    // decoding stops after one byte, so the stray 80 is not taken for part of a blank.
    return isSpace(next(s, j)) && j == end ? end - start : 0;
}

} // namespace

// Returns a view into the caller's text, not a copy, so that text must outlive the result. Text
// made up of blanks gives an empty view.
std::string_view trimmedRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0) {
        const std::size_t n = spaceBefore(s, end);
        if (n == 0)
            break;
        end -= n;
    }
    return s.substr(0, end);
}

std::string_view trimmed(std::string_view s) {
    std::size_t start = 0;
    while (start < s.size()) {
        const std::size_t n = spaceAt(s, start);
        if (n == 0)
            break;
        start += n;
    }
    return trimmedRight(s.substr(start));
}

// Maps one code point to exactly one other, so expansions such as sharp s to "ss" do not happen.
// The encoded length may still change: U+212A, three bytes, folds to the one-byte "k".
char32_t fold(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    // Finds the first range that starts after `c`; the one before it is then the only candidate.
    // If there is none before it, `c` lies below the whole table.
    const auto it = std::upper_bound(std::begin(kFold), std::end(kFold), c,
                                     [](char32_t v, const FoldRange& r) { return v < r.lo; });
    if (it == std::begin(kFold))
        return c;
    const FoldRange& r = *(it - 1);
    if (c > r.hi || (c - r.lo) % r.step != 0)
        return c;
    return char32_t(int(c) + r.delta);
}

// Bytes of characters that do not change are copied as they stand, so malformed bytes survive here
// instead of turning into U+FFFD.
std::string folded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += char(b >= 'A' && b <= 'Z' ? b + 32 : b);
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t c = next(s, i);
        const char32_t f = fold(c);
        if (f == c)
            out.append(s.substr(start, i - start));
        else
            append(out, f);
    }
    return out;
}

// Compares by code point without a shortcut on size, since equal texts may differ in byte length.
// Malformed bytes all decode to U+FFFD and therefore match each other, unlike in the output of
// folded().
bool equalFolded(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (fold(next(a, i)) != fold(next(b, j)))
            return false;
    }
    // Both must be used up; otherwise a text would equal any longer one that begins with it.
    return i == a.size() && j == b.size();
}

// Agrees with equalFolded(): texts equal there hash alike, because both use the same folded code
// points. A change to the folding in one has to be made in the other, including the ASCII branch
// here, which repeats what fold() does.
std::size_t foldedHash(std::string_view s) {
    // FNV-1a over the folded code points.
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c;
        if (b < 0x80) {
            c = b >= 'A' && b <= 'Z' ? b + 32 : b;
            ++i;
        } else {
            c = fold(next(s, i));
        }
        h = (h ^ c) * 1099511628211ull;
    }
    // Mixes the upper half into the lower, so that its bits still count where size_t has only 32.
    return std::size_t(h ^ (h >> 32));
}

// Case is ignored for a to z only; other bytes must match exactly, so capital and small umlauts
// differ. Sizes can be compared first because this mapping keeps the byte length.
bool equalAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = char(x - 32);
        if (y >= 'a' && y <= 'z')
            y = char(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// Safe on UTF-8 because the bytes of multi-byte characters are all 0x80 or above and fall outside
// a to z.
std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return out;
}

// Counts code points, not bytes or UTF-16 units; each malformed byte counts as one. A letter
// followed by a combining accent counts as two.
std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n)
        next(s, i);
    return n;
}

} // namespace core::text
