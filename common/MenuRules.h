#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace platform {
class IniFile;
}

// How a menu entry leads to its target, picture, link entries, info file, skin picture and audio
// file. `root` is the disc root, native, ending with "/". `extra` is the extra picture folder in disc
// form ending with "\" (see extraPicturePath), or empty.
namespace menu {

struct Entries {
    QStringList names;   // display names
    QStringList paths;   // target texts, same order and number
};

// The key names of [Videos] in file order, and their values.
Entries readVideos(const platform::IniFile& file);

// The ExtraPath value with "\" appended when it is not empty and lacks one.
QString extraPicturePath(const QString& extraPathValue);

// The target: root + the target text, cut to the part after its first "=" when it holds one.
QString resolveEntryPath(const QString& root, const QString& targetText);

// The entry's picture: its full target with ".jpg" as extension, or root + extra + that file name.
QString entryPicture(const QString& root, const QString& extra, const QString& fullTarget);

// The entry's info file, built like its picture with ".txt".
QString entryInfoFile(const QString& root, const QString& extra, const QString& fullTarget);

// "Info.txt" in the root, or in root + extra.
QString generalInfoFile(const QString& root, const QString& extra);

// The names of the "*.jpg" files of a folder, hidden ones included. Tests and fuzzing pass their own.
using JpgLister = std::function<QStringList(const QString& folder)>;
QStringList listJpgFiles(const QString& folder);
// The same in UTF-8, as the core's link matching takes it (a disc folder path, native).
std::vector<std::string> jpgFileNames(const std::string& folder);
// Those of many folders at once, on every core: a menu of many folders waits mostly for the file system.
// Once `stop` is requested, the folders not yet listed stay empty.
std::vector<std::vector<std::string>> jpgFileNamesOf(const std::vector<std::string>& folders,
                                                     std::stop_token stop = {});

// The display name for an extra picture named `pictureName`: that of the first entry whose target
// file name without extension equals the picture's base name exactly; else the base name itself.
QString findLinkName(const QString& root, const Entries& videos, const QString& pictureName);

// The link entries made from extra pictures, sorted by target text without case, each text once.
Entries linkEntries(const QString& root, const QString& extra, const Entries& videos,
                    const JpgLister& list = listJpgFiles);

// Index of the entry that a full path with "(" and ")" links to, or -1.
qsizetype linkedEntryIndex(const QString& root, const QString& extra, const QStringList& paths,
                           const QString& fullPath);

// The first of "aSkin.bmp", "aSkin.jpg", "aSkin.jpeg" in the root (names without case), or empty.
QString skinPicture(const QString& root);

// root + the audio file name, or empty when none is set.
QString audioFile(const QString& root, const QString& autoPlayFile);

} // namespace menu
