#pragma once
#include <string>
#include <string_view>

// Where the core's UTF-8 meets the A functions of Windows. Every text of the disc came from Windows-1252
// bytes, so it goes back to the same bytes; the core's "/" becomes Windows' "\".
namespace kavilo::win32 {

// UTF-8 -> Windows-1252; a character the code page lacks (none that came from a disc file) becomes "?".
std::string ansi(std::string_view utf8);
// A path for the A functions: Windows-1252 with "\" as separator.
std::string ansiPath(std::string_view utf8);
// Windows-1252 -> UTF-8, for what Windows hands back (the program's own path).
std::string fromAnsi(std::string_view bytes);

} // namespace kavilo::win32
