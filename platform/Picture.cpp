#include "platform/Picture.h"
#include "platform/Translate.h"

#include "core/Placement.h"

#include "platform/Error.h"
#include "platform/FileSystem.h"

#include <QFile>

#include <libexif/exif-data.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

namespace platform {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: we jump back to the setjmp
// of the one plain C-style function that called into the library. Those functions hold no objects
// with destructors between setjmp and the calls, so the jump skips nothing.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    // A picture that ends early is decoded as grey by libjpeg; we treat it as the broken file it is.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        (*cinfo->err->format_message)(cinfo, err->message);
        longjmp(err->jump, 1);
    }
}

void setupErrors(jpeg_decompress_struct* cinfo, ErrorManager* err) {
    cinfo->err = jpeg_std_error(&err->pub);
    err->pub.error_exit = onError;
    err->pub.emit_message = onMessage;
    err->message[0] = 0;
}

constexpr long kMaxDecoderMemory = 1024L * 1024 * 1024;

// A progressive picture whose scans go on and on (a few bytes each, repeated) costs a pass over every
// coefficient per scan: seconds for a big picture, at every selection. Real pictures have a few dozen
// scans at most; the limit of libjpeg-turbo's own tools is the same idea.
constexpr int kMaxScans = 100;

struct ScanLimit {
    jpeg_progress_mgr pub;
    ErrorManager* err;
};

void onProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor)
        return;
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        auto* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
        std::snprintf(limit->err->message, sizeof limit->err->message, "mehr als %d Scans", kMaxScans);
        longjmp(limit->err->jump, 1);
    }
}
// Far beyond any photo a disc holds (a 20,000 × 15,000 panorama), and far below the 65,535 × 65,535 a
// forged header may declare.
constexpr qint64 kMaxSourcePixels = 300'000'000;

struct Header {
    int width = 0, height = 0;
    int outWidth = 0, outHeight = 0;
    bool cmyk = false;
};

// The buffer for a picture of the header's output size, and its bytes per line; null to refuse.
using Allocate = unsigned char* (*)(void* context, const Header& h, qsizetype* stride);

// One decompressor for the header and, with `opt`, the pixels: the header fills `h`, then `allocate`
// gives the buffer the picture is decoded into. Returns false with err->message set on failure, or
// with it empty when `allocate` refused.
bool decompress(const unsigned char* data, unsigned long size, const JpegOptions* opt, Header* h,
                Allocate allocate, void* context, ErrorManager* err) {
    jpeg_decompress_struct cinfo;
    setupErrors(&cinfo, err);
    jpeg_create_decompress(&cinfo);
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    ScanLimit limit{{}, err};
    limit.pub.progress_monitor = onProgress;
    cinfo.progress = &limit.pub;
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    h->width = int(cinfo.image_width);
    h->height = int(cinfo.image_height);
    if (!opt) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    // A progressive picture keeps all its coefficients in memory: a forged size must fail, not swap.
    cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(opt->scaleDenom);
    h->cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = h->cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    if (opt->fastDct) {
        cinfo.dct_method = JDCT_IFAST;
        cinfo.do_fancy_upsampling = FALSE;
    }
    jpeg_calc_output_dimensions(&cinfo);
    h->outWidth = int(cinfo.output_width);
    h->outHeight = int(cinfo.output_height);
    qsizetype stride = 0;
    unsigned char* bits = allocate(context, *h, &stride);
    if (!bits) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    if (int(cinfo.output_width) != h->outWidth || int(cinfo.output_height) != h->outHeight) {
        std::snprintf(err->message, sizeof err->message, "unexpected output size");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = bits + qsizetype(cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

constexpr qint64 kMaxOutputPixels = 300'000'000;

[[noreturn]] void fail(const QString& what, const char* detail) {
    throw PictureError(Kavimaker::tr("Das Bild %1 kann nicht gelesen werden: %2").arg(what, QString::fromLocal8Bit(detail)));
}

void checkScale(int d) {
    if (d != 1 && d != 2 && d != 4 && d != 8)
        throw PictureError(Kavimaker::tr("Ungültiger JPEG-Maßstab 1/%1").arg(d));
}

QImage decode(const QByteArray& data, const JpegOptions& options, QSize* fullSize, const QString& what) {
    checkScale(options.scaleDenom);
    ErrorManager err;
    Header h;
    struct Target {
        QImage image;
        bool tooLarge = false;
    } target;
    const Allocate allocate = [](void* context, const Header& hh, qsizetype* stride) -> unsigned char* {
        auto* t = static_cast<Target*>(context);
        // A corrupt header can declare any size; refuse what no screen or thumbnail could ever need. The
        // source size counts too: decoding works through the whole picture at every scale.
        if (qint64(hh.width) * hh.height > kMaxSourcePixels || qint64(hh.outWidth) * hh.outHeight > kMaxOutputPixels) {
            t->tooLarge = true;
            return nullptr;
        }
        t->image = QImage(hh.outWidth, hh.outHeight, QImage::Format_RGB32);
        if (t->image.isNull()) {
            t->tooLarge = true;
            return nullptr;
        }
        *stride = t->image.bytesPerLine();
        return t->image.bits();
    };
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    if (data.isEmpty())
        fail(what, "leere Datei");
    if (!decompress(p, static_cast<unsigned long>(data.size()), &options, &h, allocate, &target, &err))
        fail(what, target.tooLarge ? "zu groß" : err.message);
    QImage& image = target.image;
    if (h.cmyk) {
        // CMYK pictures (as Adobe writes them, inverted) were decoded into the same 4 bytes a pixel.
        for (int y = 0; y < image.height(); ++y) {
            auto* px = reinterpret_cast<uchar*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x, px += 4) {
                const int c = px[0], m = px[1], yy = px[2], k = px[3];
                reinterpret_cast<QRgb*>(px)[0] = qRgb(c * k / 255, m * k / 255, yy * k / 255);
            }
        }
    }
    if (fullSize)
        *fullSize = QSize(h.width, h.height);
    return image;
}

QByteArray readFile(const QString& path) {
    QByteArray bytes;
    QString why;
    if (!fs::readFile(path, fs::kPictureFileLimit, &bytes, &why))
        throw PictureError(Kavimaker::tr("Das Bild %1 kann nicht geöffnet werden: %2").arg(path, why));
    return bytes;
}

} // namespace

QSize jpegSize(const QByteArray& data) {
    ErrorManager err;
    Header h;
    if (data.isEmpty() ||
        !decompress(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()),
                    nullptr, &h, nullptr, nullptr, &err))
        fail(QStringLiteral("(JPEG)"), data.isEmpty() ? "leere Datei" : err.message);
    return QSize(h.width, h.height);
}

QSize jpegFileSize(const QString& path) {
    return jpegSize(readFile(path));
}

QImage decodeJpeg(const QByteArray& data, const JpegOptions& options, QSize* fullSize) {
    return decode(data, options, fullSize, QStringLiteral("(JPEG)"));
}

QImage loadJpegFile(const QString& path, const JpegOptions& options, QSize* fullSize) {
    return decode(readFile(path), options, fullSize, path);
}

int jpegScaleFor(QSize full, QSize shown) {
    return core::placement::decodeReduction({full.width(), full.height()}, {shown.width(), shown.height()});
}

namespace {

QImage decodeNamed(const QByteArray& data, const JpegOptions& options, QSize* fullSize, const QString& name) {
    if (data.startsWith("\xff\xd8"))
        return decode(data, options, fullSize, name);
    QImage image;
    if (data.startsWith("BM") && image.loadFromData(data, "BMP")) {
        if (fullSize)
            *fullSize = image.size();
        return image;
    }
    throw PictureError(Kavimaker::tr("Das Bild %1 ist weder ein JPEG- noch ein BMP-Bild.").arg(name));
}

} // namespace

QImage decodePicture(const QByteArray& data, const JpegOptions& options, QSize* fullSize) {
    return decodeNamed(data, options, fullSize, QStringLiteral("(Bild)"));
}

QImage loadPictureFile(const QString& path, const JpegOptions& options, QSize* fullSize) {
    return decodeNamed(readFile(path), options, fullSize, path);
}

QImage loadPictureForDisplay(const QString& path, QSize maxShown, QSize* fullSize) {
    const QByteArray data = readFile(path);
    if (!data.startsWith("\xff\xd8"))
        return loadPictureFile(path, {}, fullSize);
    const QSize full = jpegSize(data);
    const QSize shown = full.scaled(maxShown, Qt::KeepAspectRatio).boundedTo(full);
    return decode(data, {jpegScaleFor(full, shown), false}, fullSize, path);
}

QImage loadPictureScaled(const QString& path, const std::function<int(QSize)>& chooseScale, bool fastDct,
                         QSize* fullSize) {
    const QByteArray data = readFile(path);
    if (!data.startsWith("\xff\xd8"))
        return loadPictureFile(path, {}, fullSize);
    return decode(data, {chooseScale(jpegSize(data)), fastDct}, fullSize, path);
}

QImage embeddedThumbnail(const QByteArray& jpeg, QSize full, QSize atLeast) {
    if (!jpeg.startsWith("\xff\xd8") || full.isEmpty())
        return {};
    ExifData* exif = exif_data_new_from_data(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                             unsigned(std::min<qsizetype>(jpeg.size(), 0x7fffffff)));
    if (!exif)
        return {};
    const QByteArray thumbnail = exif->data && exif->size > 0
                                     ? QByteArray(reinterpret_cast<const char*>(exif->data), qsizetype(exif->size))
                                     : QByteArray();
    exif_data_unref(exif);
    if (!thumbnail.startsWith("\xff\xd8"))
        return {};
    try {
        const QSize size = jpegSize(thumbnail);
        const double ratio = double(size.width()) / size.height(), own = double(full.width()) / full.height();
        if (size.width() < atLeast.width() || size.height() < atLeast.height() || std::abs(ratio / own - 1) > 0.02)
            return {};
        return decode(thumbnail, {1, true}, nullptr, QStringLiteral("(EXIF)"));
    } catch (const PictureError&) {
        return {};
    }
}

QByteArray encodeJpeg(const QImage& source, int quality, bool progressive) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    if (image.isNull())
        throw PictureError(Kavimaker::tr("Ein leeres Bild kann nicht als JPEG gespeichert werden."));
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uchar*>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray result(reinterpret_cast<const char*>(out), qsizetype(outSize));
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return result;
}

} // namespace platform
