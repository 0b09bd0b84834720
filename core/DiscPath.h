#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Paths as both programs handle them. Absolute paths are native with "/"; relative paths stored in
// files keep the disc form with "\". The name, folder and extension helpers treat "\" and "/" alike.
namespace core::menu {

inline constexpr std::size_t npos = std::string_view::npos;

// "Filme\Clip.avi" -> "Filme/Clip.avi": where a disc-form path is joined to an absolute one.
std::string toNative(std::string_view discRelative);
// "Filme/Clip.avi" -> "Filme\Clip.avi": where a native relative path is stored or shown.
std::string toDiscForm(std::string_view nativeRelative);

// Offset of the last backslash or slash, or npos. A loop of its own: find_last_of with a set of two
// searches the set once per character, which counts over 100,000 entries.
std::size_t lastSeparator(std::string_view path);
std::string_view fileNamePart(std::string_view path);   // after the last separator
std::string_view folderPart(std::string_view path);     // up to and including the last separator
std::string_view baseNamePart(std::string_view path);   // the file name without its extension
// Offset of the "." that starts the extension (the last "." after the last separator), or npos.
std::size_t extensionIndex(std::string_view path);
std::string_view extensionPart(std::string_view path);  // with its ".", or empty
std::string changeExtension(std::string_view path, std::string_view extension);

// A path for a message: at most `limit` characters, keeping its start and its file name with "…"
// where it was cut, so that a hostile or deep path cannot flood a message box.
std::string shortPath(std::string_view path, std::size_t limit = 160);

// Removes trailing blanks and control characters (up to U+0020).
std::string_view trimRight(std::string_view text);

// Comparison that maps only the letters a to z to upper case.
bool sameTextAscii(std::string_view a, std::string_view b);

// Whether a relative path read from a file on the disc reaches outside the folder it is relative to:
// absolute ("\x", "/x"), a drive ("C:"), a share ("\\host"), a stream or device colon anywhere, or more
// ".." than folders above it. Said from the text alone; links are the file system's business.
bool leavesRoot(std::string_view discRelative);

} // namespace core::menu
