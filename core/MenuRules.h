#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <memory_resource>
#include <vector>

namespace core {
class IniFile;
}

// How a menu entry leads to its target, picture, link entries, info file, skin picture and audio
// file. `root` is the disc root, native, ending with "/". `extra` is the extra picture folder in disc
// form ending with "\" (see extraPicturePath), or empty. The folders themselves are reached through
// the listing functions the caller hands in.
namespace core::menu {

struct Entries {
    std::vector<std::string> names;   // display names
    std::vector<std::string> paths;   // target texts, same order and number
};

// The same as views into the menu file's lines, valid while the file is neither changed nor gone:
// a menu of 100,000 entries is read without a copy of each.
struct EntryViews {
    std::shared_ptr<std::pmr::memory_resource> memory;   // first: the lists below live in it
    std::pmr::vector<std::string_view> names, paths;
};

// The key names of [Videos] in file order, and their values.
Entries readVideos(const IniFile& file);
// Views into the file, in its memory.
EntryViews readVideoViews(const IniFile& file);

// The ExtraPath value with "\" appended when it is not empty and lacks one.
std::string extraPicturePath(std::string_view extraPathValue);

// The target: root + the target text, cut to the part after its first "=" when it holds one.
std::string resolveEntryPath(std::string_view root, std::string_view targetText);

// The entry's picture: its full target with ".jpg" as extension, or root + extra + that file name.
std::string entryPicture(std::string_view root, std::string_view extra, std::string_view fullTarget);

// The entry's info file, built like its picture with ".txt".
std::string entryInfoFile(std::string_view root, std::string_view extra, std::string_view fullTarget);

// "Info.txt" in the root, or in root + extra.
std::string generalInfoFile(std::string_view root, std::string_view extra);

// The names of the "*.jpg" files of a folder (native, ending with "/"), hidden ones included.
using JpgLister = std::function<std::vector<std::string>(const std::string& folder)>;

// The display name for an extra picture named `pictureName`: that of the first entry whose target
// file name without extension equals the picture's base name exactly; else the base name itself.
std::string findLinkName(const Entries& videos, std::string_view pictureName);

// The folders whose pictures make link entries, in the order they are listed: the extra picture
// folder, or every folder of an entry's target once without regard to case.
std::vector<std::string> linkFolders(std::string_view root, std::string_view extra, const EntryViews& videos);

// The link entries made from extra pictures, sorted by target text without case, each text once.
Entries linkEntries(std::string_view root, std::string_view extra, const EntryViews& videos, const JpgLister& list);
Entries linkEntries(std::string_view root, std::string_view extra, const Entries& videos, const JpgLister& list);

// Whether a full path may link to an entry: it holds "(" and ")".
bool hasLinkBrackets(std::string_view fullPath);
// Index of the entry that a full path with "(" and ")" links to, or npos.
std::size_t linkedEntryIndex(std::string_view root, std::string_view extra, const std::vector<std::string>& paths,
                             std::string_view fullPath);
// The same over `count` target texts given by `pathAt`.
std::size_t linkedEntryIndex(std::string_view root, std::string_view extra, std::size_t count,
                             const std::function<std::string_view(std::size_t)>& pathAt, std::string_view fullPath);

// The path of an existing file (not a folder) of that name without regard to case, or empty.
using FileFinder = std::function<std::string(const std::string& path)>;

// The first of "aSkin.bmp", "aSkin.jpg", "aSkin.jpeg" in the root, or empty.
std::string skinPicture(std::string_view root, const FileFinder& find);

// root + the audio file name, or empty when none is set.
std::string audioFile(std::string_view root, std::string_view autoPlayFile);

} // namespace core::menu
