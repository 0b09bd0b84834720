#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The 8-bit code page of every text file the two programs share. All 256 bytes decode, and every
// decoded text encodes back to the same bytes; the five bytes that Windows-1252 leaves undefined map to
// the C1 control characters of the same number, as Windows itself maps them.
namespace core::cp1252 {

// Bytes -> UTF-8.
std::string decode(std::string_view bytes);
// How many bytes from the start are ASCII, which decodes to itself.
std::size_t asciiLength(std::string_view bytes);

// The byte of a character, or -1.
int toByte(char32_t c);

// Byte offset of the first character that cannot be encoded, or npos when all can.
std::size_t firstUnencodable(std::string_view utf8);

bool canEncode(std::string_view utf8);

// UTF-8 -> bytes. Throws EncodingError naming the text and the character when the text cannot be
// encoded.
std::string encode(std::string_view utf8);

// The message of that error.
std::string unencodableMessage(std::string_view utf8, std::size_t offset);

} // namespace core::cp1252
