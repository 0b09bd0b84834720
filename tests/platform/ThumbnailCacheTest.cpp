// The user's thumbnail cache: names, validity, what it refuses and a cache that cannot be written.
#include "platform/ThumbnailCache.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::ThumbnailCache;
using testsupport::TempDir;

namespace {

QImage filled(int w, int h, QColor color) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    return img;
}

// The file name expected in the cache: the MD5 of the escaped URI's bytes in lower-case hex.
QString md5(const QByteArray& uri) {
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex());
}

} // namespace

TEST(ThumbnailCache, NamesFollowTheSharedLayout) {
    // Other programs find our thumbnails and we theirs only with the same escaping and hash.
    EXPECT_EQ(ThumbnailCache::uriOf("/media/Meine Disc/Über #1.jpg"), "file:///media/Meine%20Disc/%C3%9Cber%20%231.jpg");
    const ThumbnailCache cache("/c");
    const QByteArray uri = "file:///x.jpg";
    // The folder follows from the cell: 128 x 96 just fits "normal", 200 x 150 needs "large",
    // whose limit is 256. A cell beyond the largest folder, such as 3000 x 2250, still uses
    // "xx-large".
    const struct {
        QSize cell;
        const char* folder;
    } cases[] = {{{100, 75}, "normal"}, {{128, 96}, "normal"}, {{200, 150}, "large"}, {{300, 225}, "x-large"},
                 {{1000, 750}, "xx-large"}, {{3000, 2250}, "xx-large"}};
    for (const auto& c : cases)
        EXPECT_EQ(cache.fileFor(uri, c.cell), QStringLiteral("/c/%1/%2.png").arg(c.folder, md5(uri))) << c.folder;
}

TEST(ThumbnailCache, StoredThumbnailsAreFoundWhileTheyStillFit) {
    TempDir dir;
    const ThumbnailCache cache(dir / "thumbnails");
    const QString picture = dir / "Filme/Ausflug 1.jpg";
    // The arguments are the picture's path, its modification time, its full size, the cell and the
    // image to keep.
    cache.store(picture, 1000, {1920, 1080}, {200, 150}, filled(240, 135, Qt::red));
    cache.store(dir / "klein.jpg", 1000, {100, 50}, {200, 150}, filled(100, 50, Qt::blue));
    // A 16:9 picture fills a 250 x 150 cell at a width of 250, more than the 240 stored, so it is
    // refused. The 100 x 50 picture is accepted for a larger cell because its thumbnail already
    // has every pixel of the original. A 400 x 300 cell looks in another folder, where nothing was
    // stored.
    const struct {
        const char* what;
        QString path;
        qint64 mtime;
        QSize cell;
        QSize found;   // empty: nothing found
    } cases[] = {
        {"the same picture and cell", picture, 1000, {200, 150}, {240, 135}},
        {"a smaller cell of the same folder", picture, 1000, {160, 120}, {240, 135}},
        {"the picture changed since", picture, 1001, {200, 150}, {}},
        {"a cell it would have to be enlarged for", picture, 1000, {250, 150}, {}},
        {"a cell of a larger folder", picture, 1000, {400, 300}, {}},
        {"another picture", dir / "Filme/Ausflug 2.jpg", 1000, {200, 150}, {}},
        {"a small picture kept at its own size", dir / "klein.jpg", 1000, {250, 180}, {100, 50}},
    };
    for (const auto& c : cases) {
        const QImage found = cache.find(c.path, c.mtime, c.cell);
        // A null QImage has the size 0 x 0 but a default QSize is -1 x -1, so both sides turn
        // "nothing" into the same value before comparing.
        EXPECT_EQ(found.isNull() ? QSize() : found.size(), c.found.isEmpty() ? QSize() : c.found) << c.what;
    }
    // A thumbnail too large for its folder is reduced to it.
    cache.store(dir / "gross.jpg", 5, {4000, 3000}, {200, 150}, filled(500, 375, Qt::green));
    // The factor is 256 / 500 = 0.512, which makes 375 rows into 192.
    EXPECT_EQ(cache.find(dir / "gross.jpg", 5, {200, 150}).size(), QSize(256, 192));

    // Private to its user, with what the specification asks in the file.
    const QString file = cache.fileFor(ThumbnailCache::uriOf(picture), {200, 150});
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(dir / "thumbnails/large").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "png");
    const QImage png = reader.read();
    // These texts inside the PNG tie it to its picture: the file name is only a hash of the URI
    // and says nothing about the modification time.
    EXPECT_EQ(png.text("Thumb::URI").toUtf8(), ThumbnailCache::uriOf(picture));
    EXPECT_EQ(png.text("Thumb::MTime"), "1000");
}

TEST(ThumbnailCache, ForeignAndBrokenFilesAreNoThumbnails) {
    TempDir dir;
    const ThumbnailCache cache(dir / "thumbnails");
    const QString picture = dir / "a.jpg";
    cache.store(picture, 7, {1920, 1080}, {200, 150}, filled(240, 135, Qt::red));
    const QString file = cache.fileFor(ThumbnailCache::uriOf(picture), {200, 150});
    // Another picture's thumbnail under this name (its URI inside differs).
    cache.store(dir / "b.jpg", 7, {1920, 1080}, {200, 150}, filled(240, 135, Qt::red));
    // QFile::copy does not overwrite, so the old thumbnail has to go first.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::copy(cache.fileFor(ThumbnailCache::uriOf(dir / "b.jpg"), {200, 150}), file));
    // The copied file is a readable PNG with the same time and size, so only the URI stored in it
    // can be the reason to refuse it.
    EXPECT_TRUE(cache.find(picture, 7, {200, 150}).isNull());
    // An empty file, a right PNG signature with rubbish after it, and 4096 bytes with no signature
    // at all: each has to end as a null image.
    for (const QByteArray& junk : {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n kaputt"), QByteArray(4096, 'x')}) {
        testsupport::writeFile(file, junk);
        EXPECT_TRUE(cache.find(picture, 7, {200, 150}).isNull());
    }
}

TEST(ThumbnailCache, ACacheThatCannotBeWrittenCostsNothingButSpeed) {
    TempDir dir;
    // A file in the folder's place stops the creation of subfolders even for a user whom
    // permissions would not stop.
    testsupport::writeFile(dir / "thumbnails", "a file where the folder belongs");
    const ThumbnailCache blocked(dir / "thumbnails");
    blocked.store(dir / "a.jpg", 1, {640, 480}, {200, 150}, filled(200, 150, Qt::red));
    EXPECT_TRUE(blocked.find(dir / "a.jpg", 1, {200, 150}).isNull());

    testsupport::TmpfsMount mount(dir / "ro", "size=64k");
    // Mounting needs rights that not every system grants; the blocked case above has been checked
    // by then.
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    ASSERT_TRUE(mount.remountReadOnly());
    const ThumbnailCache readOnly(dir / "ro/thumbnails");
    readOnly.store(dir / "a.jpg", 1, {640, 480}, {200, 150}, filled(200, 150, Qt::red));
    EXPECT_TRUE(readOnly.find(dir / "a.jpg", 1, {200, 150}).isNull());
    // Checked apart from find(), which would return a null image even if an empty folder had been
    // left behind.
    EXPECT_FALSE(QFileInfo::exists(dir / "ro/thumbnails"));
}
