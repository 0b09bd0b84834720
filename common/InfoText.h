#pragma once
#include <QString>

// Info texts of menu entries: files with CR LF between lines, Windows-1252 or UTF-8 with a mark (see
// core/InfoText.h). The configurator writes
// them, the player shows them, the demo content is made with them.
namespace platform {
class RootDir;
}

namespace menu {

// The text of an info file with "\n" between its lines: CR LF, lone CR and lone LF all count as one
// line break. Throws platform::FileError when the file cannot be read.
QString readInfoText(const QString& path);
// The same inside a disc root (`path` absolute or relative to it): a link out of the root is an error
// naming it, never read.
QString readInfoText(const platform::RootDir& root, const QString& path);

// Writes a text (lines separated by "\n") with CR LF between lines and no line break added at the end,
// replacing the file whole. A failed write throws platform::FileError naming the file and leaves the old
// file as it was.
void writeInfoText(const QString& path, const QString& text);
// The same inside a disc root: written beneath its handle, never through a link on the way.
void writeInfoText(const platform::RootDir& root, const QString& path, const QString& text);

} // namespace menu
