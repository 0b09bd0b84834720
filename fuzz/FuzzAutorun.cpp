// The build's update of an autorun file already in the disc root: whatever the file holds, afterwards
// it names the player and its icon, and every other entry reads as before.
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/RootDir.h"
#include "configurator/KonfigUtils.h"
#include "common/MenuFile.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>

using namespace kavimaker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray path = platform::fs::encodeName(root + menu::AutorunFileName);
    if (FILE* f = std::fopen(path.constData(), "wb")) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
        std::fclose(f);
    } else {
        return 0;
    }
    platform::fs::clearCache();
    try {
        UpdateAutorunFile(platform::RootDir(root));
    } catch (const platform::Error&) {
        __builtin_trap(); // a writable folder always takes the file
    }
    const platform::IniFile before = platform::IniFile::fromBytes(bytes);
    const platform::IniFile after(root + menu::AutorunFileName);
    const QString section = QStringLiteral("AUTORUN");
    if (after.readString(section, QStringLiteral("OPEN"), QString()) != menu::PlayerFileName ||
        after.readString(section, QStringLiteral("ICON"), QString()) != QStringLiteral("Kavilo.ICO"))
        __builtin_trap();
    for (const QString& s : before.sections()) {
        for (const QString& key : before.keys(s)) {
            if (s.compare(section, Qt::CaseInsensitive) == 0 &&
                (key.compare(QStringLiteral("OPEN"), Qt::CaseInsensitive) == 0 ||
                 key.compare(QStringLiteral("ICON"), Qt::CaseInsensitive) == 0))
                continue;
            if (after.readString(s, key, QStringLiteral("\x01missing")) != before.readString(s, key, QString()))
                __builtin_trap();
        }
    }
    return 0;
}
