#pragma once
#include <string>
#include <string_view>

// Info texts of menu entries: files with CR LF between lines, in Windows-1252, or in UTF-8 with a
// byte-order mark where the text needs a character Windows-1252 lacks. The configurator writes
// them, the players show them, the demo content is made with them.
namespace core::menu {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The text of an info file's bytes with "\n" between its lines: CR LF, lone CR and lone LF all count
// as one line break.
std::string decodeInfoText(std::string_view bytes);

// The bytes of a text (lines separated by "\n") with CR LF between lines and no line break added at
// the end: Windows-1252 when every character fits, else UTF-8 with its mark.
std::string encodeInfoText(std::string_view text);

} // namespace core::menu
