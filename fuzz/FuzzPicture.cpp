// The picture loader: JPEG at every scale, with and without the fast DCT, and BMP. Errors are
// exceptions; nothing may crash, hang or read outside its buffers.
#include "platform/Error.h"
#include "platform/Picture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int scale : {1, 2, 4, 8}) {
        try {
            QSize full;
            const QImage image = platform::decodePicture(bytes, {scale, scale == 8}, &full);
            if (!image.isNull() && (image.width() > full.width() || image.height() > full.height()))
                __builtin_trap();
        } catch (const platform::Error&) {
        }
    }
    try {
        platform::jpegSize(bytes);
    } catch (const platform::Error&) {
    }
    return 0;
}
