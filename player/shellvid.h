#pragma once
#include <QString>
#include <QStringList>

namespace kavilo {

// The programs the desktop registers for the common video file types, as candidates for the player's
// video tool. The file type of an extension is the MIME type the database gives it; the programs are
// those that the applications registered for the type start.
namespace shellvid {

extern const QStringList VideoExtensions;   // ".AVI", ".DIVX", ... and today's containers, ".MP4", ".MKV", ...
extern QStringList VideoFileTypes;          // filled by each scan; empty where the database knows none

// The full paths of the programs, sorted in the user's order without case and each once, every line
// ended by CR LF; an application whose program is not installed gives an empty line. Empty when no
// application was found at all.
QString FindVideoTools();

} // namespace shellvid

} // namespace kavilo
