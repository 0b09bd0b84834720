// The player's reading of a menu file into its entry and link lists, on a folder listing held in
// memory: the input is the menu file, then after a NUL byte the names of the "*.jpg" files, one a line.
#include "common/DiscPath.h"
#include "platform/IniFile.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype nul = bytes.indexOf('\0');
    const platform::IniFile ini = platform::IniFile::fromBytes(nul < 0 ? bytes : bytes.left(nul));
    const QStringList pictures =
        nul < 0 ? QStringList() : QString::fromLatin1(bytes.mid(nul + 1)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString root = QStringLiteral("/disc/");
    const menu::Entries videos = menu::readVideos(ini);
    if (videos.names.size() != videos.paths.size())
        __builtin_trap();
    const QString extra = menu::extraPicturePath(ini.readString(menu::PictureOptions::Section, menu::PictureOptions::ExtraPath, QString()));
    const menu::Entries links = menu::linkEntries(root, extra, videos, [&](const QString&) { return pictures; });
    if (links.names.size() != links.paths.size())
        __builtin_trap();
    QStringList all = videos.paths + links.paths;
    for (const QString& path : all) {
        const QString target = menu::resolveEntryPath(root, path);
        if (!target.startsWith(root))
            __builtin_trap();
        menu::entryPicture(root, extra, target);
        menu::entryInfoFile(root, extra, target);
        menu::linkedEntryIndex(root, extra, videos.paths, target);
        menu::findLinkName(root, videos, menu::fileNamePart(target));
    }
    menu::generalInfoFile(root, extra);
    return 0;
}
