#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text inside the core is UTF-8 in std::string. Texts decoded from UTF-16 files may hold a lone
// surrogate; it is kept as its three-byte form so that the file is written back byte for byte.
namespace core::text {

// The code point at `i`, advancing `i`. A byte that starts no valid sequence gives U+FFFD and
// advances by one.
char32_t next(std::string_view s, std::size_t& i);
void append(std::string& out, char32_t c);

std::string fromUtf16(const char16_t* units, std::size_t count);
std::u16string toUtf16(std::string_view s);

// Replaces every byte sequence that is not UTF-8 with U+FFFD.
std::string validUtf8(std::string_view bytes);

// The blanks that trimming removes: ASCII white space and the Unicode spaces.
bool isSpace(char32_t c);
std::string_view trimmed(std::string_view s);
std::string_view trimmedRight(std::string_view s);

// Simple Unicode case folding, so that names compare without regard to case in any script.
char32_t fold(char32_t c);
std::string folded(std::string_view s);
bool equalFolded(std::string_view a, std::string_view b);
// A hash of the folded text without making it: texts that are equalFolded hash alike.
std::size_t foldedHash(std::string_view s);

// Maps only a to z to upper case before comparing.
bool equalAscii(std::string_view a, std::string_view b);
std::string upperAscii(std::string_view s);

// The number of code points.
std::size_t length(std::string_view s);

} // namespace core::text
