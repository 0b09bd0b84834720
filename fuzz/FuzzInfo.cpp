// The info text loader: any bytes read; a text written back reads the same.
#include "platform/Error.h"
#include "common/InfoText.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Info.txt");
    {
        // The inner scope closes the file, which puts its bytes on disk before the loader opens
        // the same path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        const QString text = menu::readInfoText(path);
        if (text.contains(QLatin1Char('\r')))
            __builtin_trap();
        // Only decoded text is compared: carriage returns are gone by now, so input with CRLF need
        // not come back byte for byte.
        menu::writeInfoText(path, text);
        if (menu::readInfoText(path) != text)
            __builtin_trap();
    } catch (const platform::Error&) {
    }
    return 0;
}
