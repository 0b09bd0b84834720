/*
 * Answers questions about menu entries by handing them to the core, converting QStrings to UTF-8
 * on the way in and back on the way out. What the core needs from the disk it gets through
 * functions passed to it: a lister for the JPG names of a folder and a lookup for the skin
 * picture. Listing many folders at once is shared out among threads.
 */
#include "common/MenuRules.h"

#include "common/DiscPath.h"

#include "platform/CoreText.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"

#include "core/DiscPath.h"
#include "core/MenuRules.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace menu {

using platform::qs;
using platform::qsList;
using platform::u8;
using platform::u8List;

namespace {

// Names and paths belong together by index, so both lists are converted whole and in order.
core::menu::Entries toCore(const Entries& e) {
    return {u8List(e.names), u8List(e.paths)};
}

Entries fromCore(const core::menu::Entries& e) {
    return {qsList(e.names), qsList(e.paths)};
}

} // namespace

Entries readVideos(const platform::IniFile& file) {
    return fromCore(core::menu::readVideos(file.rules()));
}

QString extraPicturePath(const QString& value) {
    return qs(core::menu::extraPicturePath(u8(value)));
}

QString resolveEntryPath(const QString& root, const QString& targetText) {
    return qs(core::menu::resolveEntryPath(u8(root), u8(targetText)));
}

QString entryPicture(const QString& root, const QString& extra, const QString& fullTarget) {
    return qs(core::menu::entryPicture(u8(root), u8(extra), u8(fullTarget)));
}

QString entryInfoFile(const QString& root, const QString& extra, const QString& fullTarget) {
    return qs(core::menu::entryInfoFile(u8(root), u8(extra), u8(fullTarget)));
}

QString generalInfoFile(const QString& root, const QString& extra) {
    return qs(core::menu::generalInfoFile(u8(root), u8(extra)));
}

std::vector<std::string> jpgFileNames(const std::string& folder) {
    // Names are matched on their bytes and only a match is decoded: a folder of a thousand videos
    // holds far more names than pictures.
    static const platform::fs::MaskSet jpg({QStringLiteral("*.jpg")});
    std::vector<std::string> names;
    // The name is tested before isFolder, so the question whether it is a folder is asked for
    // matching names alone. A folder called "x.jpg" is left out.
    platform::fs::walkFolder(platform::fs::resolve(qs(folder)), [&](const platform::fs::FolderEntry& e) {
        if (jpg.matchesBytes(e.name(), e.nameLength()) && !e.isFolder(true))
            names.push_back(u8(platform::fs::decodeName(QByteArray(e.name(), qsizetype(e.nameLength())))));
    });
    return names;
}

std::vector<std::vector<std::string>> jpgFileNamesOf(const std::vector<std::string>& folders, std::stop_token stop) {
    // One slot for each folder, made in advance: a thread writes to the slot of the index it drew
    // and to no other, so no lock is needed and the results keep the order of the folders.
    std::vector<std::vector<std::string>> names(folders.size());
    // Each "next++" hands out an index once, so no two threads list the same folder, and a thread
    // held up by a slow folder does not hold up the others.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The stop is looked at before an index is drawn; a folder already begun is listed to its
        // end.
        for (std::size_t i; !stop.stop_requested() && (i = next++) < folders.size();)
            names[i] = jpgFileNames(folders[i]);
    };
    // hardware_concurrency may return 0, hence the minimum of 1. Three folders on eight cores give
    // three threads: two helpers and the caller, which is why the loop below starts at 1. Without
    // folders no helper starts and work ends at once.
    const std::size_t threads = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), folders.size());
    std::vector<std::jthread> helpers;
    for (std::size_t k = 1; k < threads; ++k)
        helpers.emplace_back(work);
    work();
    return names;
}

QStringList listJpgFiles(const QString& folder) {
    return qsList(jpgFileNames(u8(folder)));
}

QString findLinkName(const QString&, const Entries& videos, const QString& pictureName) {
    return qs(core::menu::findLinkName(toCore(videos), u8(pictureName)));
}

Entries linkEntries(const QString& root, const QString& extra, const Entries& videos, const JpgLister& list) {
    // Lets the core call a QString lister: the folder is converted on the way in, the names on the
    // way out. It holds `list` by reference and so must not outlive this call.
    const auto lister = [&list](const std::string& folder) { return u8List(list(qs(folder))); };
    return fromCore(core::menu::linkEntries(u8(root), u8(extra), toCore(videos), lister));
}

qsizetype linkedEntryIndex(const QString& root, const QString& extra, const QStringList& paths, const QString& fullPath) {
    // Most entries link to none: their paths are not copied for the core.
    const std::string full = u8(fullPath);
    if (!core::menu::hasLinkBrackets(full))
        return -1;
    const std::size_t i = core::menu::linkedEntryIndex(u8(root), u8(extra), u8List(paths), full);
    // The core's "not found" is an unsigned value; callers expect -1.
    return i == core::menu::npos ? -1 : qsizetype(i);
}

QString skinPicture(const QString& root) {
    // Gives the core the path as it is really spelt on the disk, or an empty text when no such
    // file exists.
    const auto find = [](const std::string& path) {
        const QString resolved = platform::fs::resolve(qs(path));
        return platform::fs::fileExists(resolved) ? u8(resolved) : std::string();
    };
    return qs(core::menu::skinPicture(u8(root), find));
}

QString audioFile(const QString& root, const QString& autoPlayFile) {
    return qs(core::menu::audioFile(u8(root), u8(autoPlayFile)));
}

} // namespace menu
