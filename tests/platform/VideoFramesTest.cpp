// Frames of videos as pictures: the first frame worth showing at the places tried, never a flat one.
// GStreamer first: its headers use "signals", which Qt defines as a macro.
#include <gst/gst.h>

#include "platform/VideoFrames.h"

#include "core/Frames.h"
#include "platform/Picture.h"

#include "TestSupport.h"


#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QImage scene(QSize size, int n) {
    return testsupport::sceneFrame(size, n);
}

QImage flat(QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB888);
    img.fill(colour);
    return img;
}

QByteArray clip(QSize size, int count, const std::function<QImage(int)>& draw) {
    return testsupport::aviClip(size, count, draw);
}

bool worth(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    return core::frames::worthShowing(rgb.constBits(), rgb.width(), rgb.height(), std::size_t(rgb.bytesPerLine()));
}

} // namespace

TEST(VideoFrames, TheFirstFrameWorthShowing) {
    testsupport::TempDir dir;
    const QSize small(320, 240);
    const struct {
        const char* name;
        QByteArray bytes;
        bool found;
        QSize size;
        bool worth = true;   // the frame taken passes the variance test
    } cases[] = {
        // Dark for the first 40 %: the frame at a third is black, the one at two thirds is taken.
        {"dark opening.avi", clip(small, 30, [&](int i) { return i < 12 ? flat(small, Qt::black) : scene(small, i); }),
         true, small},
        // Faded in and out: only the frame near the end is a scene.
        {"fade.avi",
         clip(small, 30, [&](int i) { return i >= 26 && i <= 28 ? scene(small, i) : flat(small, QColor(30, 30, 40)); }),
         true, small},
        // Nothing but one colour: the frame is all there is, and it is offered all the same.
        {"title card.avi", clip(small, 20, [&](int) { return flat(small, QColor(20, 60, 160)); }), true, small, false},
        // Wider than the player shows: scaled to its width.
        {"wide.avi", clip(QSize(1280, 720), 10, [&](int i) { return scene(QSize(1280, 720), i); }), true, QSize(704, 396)},
    };
    for (const auto& c : cases) {
        const QString path = dir / c.name;
        testsupport::writeFile(path, c.bytes);
        bool decodable = false;
        const QImage frame = platform::grabGoodFrame(path, core::frames::MaxPictureWidth, 0, &decodable);
        EXPECT_TRUE(decodable) << c.name;
        EXPECT_EQ(!frame.isNull(), c.found) << c.name;
        if (!frame.isNull()) {
            EXPECT_EQ(frame.size(), c.size) << c.name;
            EXPECT_EQ(worth(frame), c.worth) << c.name;
        }
    }
}

// A dark video with a small bright object that grows: no frame passes the variance test, so the one with
// the most detail comes first, and "another" goes on to the next by detail, as far as frames were tried.
TEST(VideoFrames, ADarkVideoOffersItsMostDetailedFrame) {
    testsupport::TempDir dir;
    const QSize size(320, 240);
    testsupport::writeFile(dir / "Nacht.avi", clip(size, 30, [&](int i) {
                               QImage img = flat(size, Qt::black);
                               const int side = 2 + i / 3;
                               for (int y = 0; y < side; ++y)
                                   for (int x = 0; x < side; ++x)
                                       img.setPixelColor(150 + x, 110 + y, Qt::white);
                               return img;
                           }));
    const auto light = [](const QImage& image) {
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        qint64 sum = 0;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                sum += grey.constScanLine(y)[x];
        return sum;
    };
    qint64 before = std::numeric_limits<qint64>::max();
    for (int skip = 0; skip < 5; ++skip) {
        SCOPED_TRACE(skip);
        bool decodable = false;
        const QImage frame = platform::grabGoodFrame(dir / "Nacht.avi", 704, skip, &decodable);
        EXPECT_TRUE(decodable);
        ASSERT_FALSE(frame.isNull());
        EXPECT_FALSE(worth(frame));
        EXPECT_LT(light(frame), before) << "each next frame has less to show";
        before = light(frame);
    }
    EXPECT_TRUE(platform::grabGoodFrame(dir / "Nacht.avi", 704, 5).isNull()) << "five places, five frames";
}

TEST(VideoFrames, AnotherFrameAndWhatCannotBeDecoded) {
    testsupport::TempDir dir;
    const QSize size(320, 240);
    testsupport::writeFile(dir / "Clip.avi", clip(size, 30, [&](int i) { return scene(size, i); }));
    const QImage first = platform::grabGoodFrame(dir / "Clip.avi", 704, 0);
    const QImage second = platform::grabGoodFrame(dir / "Clip.avi", 704, 1);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first, second);   // the ball has moved on
    EXPECT_TRUE(platform::grabGoodFrame(dir / "Clip.avi", 704, 5).isNull());   // five places, five frames

    testsupport::writeFile(dir / "Kaputt.avi", QByteArray("RIFF\x10\x00\x00\x00" "AVI garbage, no video at all", 36));
    for (const QString& name : {QStringLiteral("Kaputt.avi"), QStringLiteral("fehlt.avi")}) {
        bool decodable = true;
        EXPECT_TRUE(platform::grabGoodFrame(dir / name, 704, 0, &decodable).isNull()) << name.toStdString();
        EXPECT_FALSE(decodable) << name.toStdString();
    }
}

// The containers of discs besides AVI, made by GStreamer's own encoders: each gives its frame.
TEST(VideoFrames, TheContainersOfDiscs) {
    gst_init(nullptr, nullptr);
    testsupport::TempDir dir;
    const struct {
        const char* file;
        const char* encoder;
    } cases[] = {
        // MPEG-4 video in the MPEG containers: this system's MPEG-2 encoder takes no input.
        {"Clip.mpg", "avenc_mpeg4 ! mpegpsmux"},
        {"Clip.vob", "avenc_mpeg4 ! mpegpsmux"},
        {"Clip.ts", "avenc_mpeg4 ! mpegtsmux"},
        {"Clip.wmv", "avenc_wmv2 ! asfmux"},
        {"Clip.mp4", "x264enc ! mp4mux"},
    };
    for (const auto& c : cases) {
        const QString path = dir / c.file;
        const QString pipeline = QStringLiteral("videotestsrc num-buffers=50 pattern=smpte ! "
                                                "video/x-raw,width=320,height=240,framerate=25/1 ! videoconvert ! %1 ! filesink location=\"%2\"")
                                     .arg(QLatin1String(c.encoder), path);
        GError* error = nullptr;
        GstElement* encode = gst_parse_launch(pipeline.toUtf8().constData(), &error);
        ASSERT_TRUE(encode) << (error ? error->message : "") << " " << c.file;
        gst_element_set_state(encode, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(encode);
        GstMessage* done = gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (done && GST_MESSAGE_TYPE(done) == GST_MESSAGE_ERROR) {
            GError* why = nullptr;
            gst_message_parse_error(done, &why, nullptr);
            ADD_FAILURE() << c.file << ": " << (why ? why->message : "");
            g_clear_error(&why);
        }
        ASSERT_TRUE(done && GST_MESSAGE_TYPE(done) == GST_MESSAGE_EOS) << c.file;
        gst_message_unref(done);
        gst_object_unref(bus);
        gst_element_set_state(encode, GST_STATE_NULL);
        gst_object_unref(encode);

        bool decodable = false;
        const QImage frame = platform::grabGoodFrame(path, 704, 0, &decodable);
        EXPECT_TRUE(decodable) << c.file;
        EXPECT_EQ(frame.size(), QSize(320, 240)) << c.file;
        EXPECT_TRUE(worth(frame)) << c.file;
    }
}

TEST(VideoFrames, OnlyLocalFilesAndNoFrameLargerThanTheLimit) {
    testsupport::TempDir dir;
    // A frame above the limit is refused before it is decoded.
    const QSize huge(8000, 5000);
    ASSERT_GT((long long)huge.width() * huge.height(), core::frames::MaxFramePixels);
    testsupport::writeFile(dir / "Riesig.avi", clip(huge, 1, [&](int n) { return scene(huge, n); }));
    EXPECT_TRUE(platform::grabGoodFrame(dir / "Riesig.avi", core::frames::MaxPictureWidth).isNull());
    const QSize big(3840, 2160);   // 4K: well within
    testsupport::writeFile(dir / "Gross.avi", clip(big, 2, [&](int n) { return scene(big, n); }));
    EXPECT_FALSE(platform::grabGoodFrame(dir / "Gross.avi", core::frames::MaxPictureWidth).isNull());

    // Playlists that name hosts, saved under a video's name: nothing is fetched.
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(server, 8), 0);
    socklen_t length = sizeof address;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    const QByteArray host = "http://127.0.0.1:" + QByteArray::number(ntohs(address.sin_port));
    const QByteArray playlists[] = {
        "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-VERSION:3\n#EXTINF:10.0,\n" + host + "/a.ts\n#EXT-X-ENDLIST\n",
        "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1280000\n" + host + "/low.m3u8\n",
        "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
        "mediaPresentationDuration=\"PT10S\"><Period><AdaptationSet mimeType=\"video/mp4\"><Representation "
        "id=\"1\" bandwidth=\"1000\"><BaseURL>" + host + "/v.mp4</BaseURL></Representation></AdaptationSet>"
        "</Period></MPD>\n",
        "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=x\nc=IN IP4 127.0.0.1\nt=0 0\nm=video " +
            QByteArray::number(ntohs(address.sin_port)) + " RTP/AVP 96\na=rtpmap:96 H264/90000\n",
    };
    for (const QByteArray& playlist : playlists) {
        testsupport::writeFile(dir / "Liste.mp4", playlist);
        EXPECT_TRUE(platform::grabGoodFrame(dir / "Liste.mp4", core::frames::MaxPictureWidth).isNull());
        const int connection = ::accept(server, nullptr, nullptr);
        EXPECT_LT(connection, 0) << "fetched what the playlist names: " << playlist.left(40).constData();
        if (connection >= 0)
            ::close(connection);
    }
    ::close(server);
}
