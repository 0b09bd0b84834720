#pragma once
#include <string>
#include <vector>

namespace kavilo::win32::shellvid {

// The file type registered for each of the chooser's extensions, filled by each scan.
extern std::vector<std::string> VideoFileTypes;

// The programs the registry names as handlers of the video file types, sorted in the user's order
// without case and each once, every line ended by CR LF; empty when no command was found.
std::string FindVideoTools();

} // namespace kavilo::win32::shellvid
