#pragma once
#include <string>
#include <string_view>

// Where the core's UTF-8 meets Windows' UTF-16. The menu file's Windows-1252 was decoded by the core's
// table, so every text reaches the W functions whole, whatever the system's own code page is.
namespace kavilo::win32 {

// UTF-8 -> UTF-16; a broken sequence becomes U+FFFD.
std::wstring wide(std::string_view utf8);
// UTF-16 -> UTF-8, for what Windows hands back (names found on the disc, the program's path).
std::string narrow(std::wstring_view utf16);
// A path for the W functions: "\" as separator, and, for a long absolute one, the "\\?\" form that
// lifts the 260-character limit (normalized first, as that form is taken literally).
std::wstring widePath(std::string_view utf8);
// The same without the long form: for what is handed to other programs, which may not take it.
std::wstring plainPath(std::string_view utf8);
// A path for an interface that takes the system's code page: the short name where the long one does
// not fit that code page, so that it still names the same file.
std::string systemCodePagePath(std::string_view utf8);

} // namespace kavilo::win32
