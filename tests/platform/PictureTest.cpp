/*
 * Checks JPEG decoding at reduced scales, encoding, loading pictures from files, the choice of a
 * scale and the reading of EXIF thumbnails. Most inputs are made in memory, encoded and decoded
 * again, then compared by size or by a single pixel with some tolerance, because JPEG is lossy.
 * Unreadable or excessive input has to end in a PictureError, whereas a thumbnail that is absent
 * or unsuitable is simply a null image. The tests share no state and can run in any order.
 */
#include "platform/Error.h"
#include "platform/Picture.h"

#include "TestSupport.h"

#include <libexif/exif-data.h>

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace platform;
using testsupport::TempDir;

TEST(Picture, EveryScaleGivesItsSize) {
    const QByteArray jpeg = testsupport::jpegBytes(1001, 603);
    struct Case {
        int denom;
        QSize size;   // libjpeg rounds reduced sizes up
    };
    // For 1001 × 603 at 8, 125.125 becomes 126 and 75.375 becomes 76. The size handed back through
    // the pointer stays the unreduced one at each scale.
    const Case cases[] = {{1, {1001, 603}}, {2, {501, 302}}, {4, {251, 151}}, {8, {126, 76}}};
    for (const Case& c : cases) {
        for (bool fast : {false, true}) {
            QSize full;
            const QImage img = decodeJpeg(jpeg, {c.denom, fast}, &full);
            EXPECT_EQ(img.size(), c.size) << c.denom;
            EXPECT_EQ(full, QSize(1001, 603));
        }
    }
    EXPECT_EQ(jpegSize(jpeg), QSize(1001, 603));
    // The scales are 1, 2, 4 and 8; a 3 is refused, not rounded to a neighbour.
    EXPECT_THROW(decodeJpeg(jpeg, {3, false}), PictureError);
}

TEST(Picture, DecodedColoursAreRight) {
    QImage red(64, 48, QImage::Format_RGB32);
    // Three clearly different channels, so that swapped red and blue would show.
    red.fill(qRgb(220, 30, 40));
    const QImage back = decodeJpeg(encodeJpeg(red, 95));
    const QRgb p = back.pixel(32, 24);
    EXPECT_NEAR(qRed(p), 220, 4);
    EXPECT_NEAR(qGreen(p), 30, 4);
    EXPECT_NEAR(qBlue(p), 40, 4);
}

TEST(Picture, GreyscaleJpegDecodes) {
    // Qt saves this format as a JPEG with one component, so the decoder has to spread it over red,
    // green and blue itself.
    QImage grey(40, 30, QImage::Format_Grayscale8);
    grey.fill(200);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(grey.save(&buf, "JPG"));
    const QImage img = decodeJpeg(bytes);
    EXPECT_EQ(img.size(), QSize(40, 30));
    EXPECT_NEAR(qRed(img.pixel(5, 5)), 200, 3);
}

TEST(Picture, BrokenFilesAreErrorsNotCrashes) {
    const QByteArray good = testsupport::jpegBytes(300, 200);
    QByteArray random(4096, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator gen(7);
    for (auto& b : random)
        b = char(gen.bounded(256));
    // Every seventh byte from the middle on is overwritten. The headers before it and the two-byte
    // end marker stay intact, so the declared size is still 300 × 200.
    QByteArray corruptBody = good;
    for (qsizetype i = good.size() / 2; i < good.size() - 2; i += 7)
        corruptBody[i] = char(0xFF);
    // The last entry gives its length of 12 explicitly, because its literal contains a zero byte
    // that would otherwise end it.
    const QByteArray cases[] = {
        {},                                    // empty
        good.left(good.size() / 2),            // truncated in the scan
        good.left(100),                        // truncated in the header
        random,                                // random bytes
        QByteArray("\xff\xd8\xff\xc0\x00\x11\x08\xff\xff\xff\xff\x03", 12) + random,   // absurd size
    };
    for (const QByteArray& data : cases) {
        for (int denom : {1, 8})
            EXPECT_THROW(decodeJpeg(data, {denom, false}), PictureError) << data.size();
    }
    // Damaged entropy data is either an error or a picture of the declared size, never a crash.
    try {
        EXPECT_EQ(decodeJpeg(corruptBody).size(), QSize(300, 200));
    } catch (const PictureError&) {
    }
}

TEST(Picture, FilesByContentAndScaleChoice) {
    TempDir dir;
    testsupport::writeFile(dir / "a.jpg", testsupport::jpegBytes(80, 60));
    QImage bmp(20, 10, QImage::Format_RGB32);
    bmp.fill(Qt::blue);
    ASSERT_TRUE(bmp.save(dir / "skin.bmp", "BMP"));
    testsupport::writeFile(dir / "text.jpg", "not a picture");

    QSize full;
    // The file was written as a.jpg, so this also checks that names are found in any case.
    EXPECT_EQ(loadPictureFile(dir / "A.JPG", {}, &full).size(), QSize(80, 60));
    EXPECT_EQ(full, QSize(80, 60));
    EXPECT_EQ(loadPictureFile(dir / "skin.bmp").pixel(3, 3), qRgb(0, 0, 255));
    // The extension says JPEG, but the content decides.
    EXPECT_THROW(loadPictureFile(dir / "text.jpg"), PictureError);
    EXPECT_THROW(loadPictureFile(dir / "missing.jpg"), PictureError);
    EXPECT_EQ(jpegFileSize(dir / "a.jpg"), QSize(80, 60));

    struct Case {
        QSize full, shown;
        int scale;
    };
    // The expected scale is the largest whose rounded-up result still covers the shown size. For
    // 4000 × 3000 shown at 640 × 480, 8 gives 500 × 375, which is too small, and 4 gives 1000 ×
    // 750. For 1001 × 603, 8 gives exactly 126 × 76, so one more pixel of width already needs 4.
    const Case cases[] = {
        {{4000, 3000}, {640, 480}, 4},   {{4000, 3000}, {500, 375}, 8},  {{4000, 3000}, {1024, 768}, 2},
        {{4000, 3000}, {4000, 3000}, 1}, {{640, 480}, {640, 480}, 1},   {{1001, 603}, {126, 76}, 8},
        {{1001, 603}, {127, 76}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jpegScaleFor(c.full, c.shown), c.scale) << c.full.width() << "->" << c.shown.width();
}

TEST(Picture, AForgedHugeSizeIsRefusedAtOnce) {
    // A 558-byte progressive file declaring 65,296 × 65,496 pixels (found by fuzzing): every scale is
    // refused before any decoding, instead of working through four gigapixels.
    const QByteArray data = testsupport::readFile(QStringLiteral(KAVI_SOURCE_DIR "/fuzz/regressions/picture/forged-size-progressive.jpg"));
    ASSERT_EQ(data.size(), 558);
    // Reading the size still succeeds; it is decoding that is refused. Even at 8 the result would
    // be 8162 × 8187, about 67 million pixels.
    EXPECT_EQ(platform::jpegSize(data), QSize(65296, 65496));
    for (int scale : {1, 2, 4, 8})
        EXPECT_THROW(platform::decodePicture(data, {scale, true}), platform::PictureError) << scale;
}

TEST(Picture, AProgressivePictureWhoseScansGoOnIsRefused) {
    QImage image(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    const QByteArray real = platform::encodeJpeg(image, 90, true);
    // The unaltered picture must decode, so that the refusal below can only come from the added
    // scans.
    EXPECT_EQ(platform::decodePicture(real, {1, false}).size(), QSize(400, 300));
    // Its last scan repeated 400 times: each pass works through every coefficient again.
    const qsizetype lastScan = real.lastIndexOf("\xff\xda");
    ASSERT_GT(lastScan, 0);
    ASSERT_TRUE(real.endsWith("\xff\xd9"));
    // From the scan's marker up to, but without, the two-byte end marker. The end marker is taken
    // off the copy and put back after the repeats, so the file stays well formed.
    const QByteArray scan = real.mid(lastScan, real.size() - 2 - lastScan);
    const QByteArray bomb = real.left(real.size() - 2) + scan.repeated(400) + "\xff\xd9";
    for (int scale : {1, 8})
        EXPECT_THROW(platform::decodePicture(bomb, {scale, true}), platform::PictureError) << scale;
}

namespace {

QByteArray solidJpeg(int w, int h, QColor color) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    return encodeJpeg(img, 90);
}

// A JPEG with `thumbnail` as its EXIF thumbnail, as a camera writes it: an APP1 segment after SOI.
QByteArray withExifThumbnail(const QByteArray& jpeg, const QByteArray& thumbnail) {
    ExifData* exif = exif_data_new();
    // Allocated with malloc because exif_data_unref frees the thumbnail together with the rest of
    // the structure.
    exif->data = static_cast<unsigned char*>(std::malloc(size_t(thumbnail.size())));
    std::memcpy(exif->data, thumbnail.constData(), size_t(thumbnail.size()));
    exif->size = unsigned(thumbnail.size());
    unsigned char* out = nullptr;
    unsigned int length = 0;
    // libexif allocates the output, which is the caller's to free once it has been copied into the
    // segment.
    exif_data_save_data(exif, &out, &length);
    QByteArray segment("\xff\xe1");
    // The length is big-endian and counts its own two bytes: 5000 bytes of data give 5002, written
    // as 0x13 0x8A. With 16 bits, data and length together must stay within 65535.
    segment.append(char((length + 2) >> 8)).append(char((length + 2) & 0xff));
    segment.append(reinterpret_cast<const char*>(out), qsizetype(length));
    std::free(out);
    exif_data_unref(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

TEST(Picture, EmbeddedThumbnailOnlyWhenLargeEnoughAndOfTheSameShape) {
    // The picture is red and the thumbnails are blue, so a colour tells which of the two was
    // decoded. At 4:3, a thumbnail of 320 × 180 has the wrong shape although it covers the cell.
    const QByteArray red = solidJpeg(1600, 1200, Qt::red);
    const struct {
        const char* what;
        QByteArray picture;
        QSize atLeast;
        QSize expected;   // empty: none
    } cases[] = {
        {"large enough", withExifThumbnail(red, solidJpeg(320, 240, Qt::blue)), {200, 150}, {320, 240}},
        {"exactly the cell", withExifThumbnail(red, solidJpeg(320, 240, Qt::blue)), {320, 240}, {320, 240}},
        {"smaller than the cell", withExifThumbnail(red, solidJpeg(160, 120, Qt::blue)), {200, 150}, {}},
        {"letterboxed to another shape", withExifThumbnail(red, solidJpeg(320, 180, Qt::blue)), {200, 150}, {}},
        {"no EXIF", red, {200, 150}, {}},
        {"a thumbnail that is no JPEG", withExifThumbnail(red, QByteArray(5000, 'x')), {200, 150}, {}},
        {"a broken thumbnail", withExifThumbnail(red, solidJpeg(320, 240, Qt::blue).left(300)), {200, 150}, {}},
        {"cut off in the EXIF data", withExifThumbnail(red, solidJpeg(320, 240, Qt::blue)).left(400), {200, 150}, {}},
    };
    for (const auto& c : cases) {
        const QImage t = embeddedThumbnail(c.picture, {1600, 1200}, c.atLeast);
        // A null image reports 0 × 0 but a default QSize is -1 × -1, so both sides are brought to
        // the same empty value before they are compared.
        EXPECT_EQ(t.isNull() ? QSize() : t.size(), c.expected.isEmpty() ? QSize() : c.expected) << c.what;
        if (!t.isNull()) {
            EXPECT_GT(t.pixelColor(10, 10).blue(), 240) << c.what;
        }
    }
    // The picture itself still decodes as before, EXIF or not.
    EXPECT_GT(decodeJpeg(cases[0].picture, {8, true}).pixelColor(5, 5).red(), 240);
}
