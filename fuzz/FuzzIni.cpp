// The INI reader with the Windows-1252 codec: any bytes parse; what is written reads back.
#include "platform/Error.h"
#include "platform/IniFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::IniFile ini = platform::IniFile::fromBytes(bytes);
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section)) {
            const QString value = ini.readString(section, key, QString());
            ini.readInteger(section, key, 7);
            ini.readBool(section, key, true);
            if (!ini.valueExists(section, key))
                __builtin_trap();
            (void)value;
        }
    }
    // A write replaces in place; the file written reads back with the value.
    try {
        ini.writeString(QStringLiteral("Videos"), QStringLiteral("Fuzz"), QStringLiteral("Filme\\x.avi"));
        ini.deleteKey(QStringLiteral("FormControl"), QStringLiteral("Color"));
        const platform::IniFile again = platform::IniFile::fromBytes(ini.toBytes());
        if (again.readString(QStringLiteral("Videos"), QStringLiteral("Fuzz"), QString()) != QStringLiteral("Filme\\x.avi"))
            __builtin_trap();
    } catch (const platform::Error&) {
    }
    return 0;
}
