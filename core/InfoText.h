#pragma once
#include <string>
#include <string_view>

// Info texts of menu entries: Windows-1252 files with CR LF between lines. The configurator writes
// them, the players show them, the demo content is made with them.
namespace core::menu {

// The text of an info file's bytes with "\n" between its lines: CR LF, lone CR and lone LF all count
// as one line break.
std::string decodeInfoText(std::string_view bytes);

// The bytes of a text (lines separated by "\n") with CR LF between lines and no line break added at
// the end. A character Windows-1252 cannot hold throws EncodingError naming it.
std::string encodeInfoText(std::string_view text);

} // namespace core::menu
