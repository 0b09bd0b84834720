// The audio library as the player uses it: loaded by its file name, its three exports called. What it
// plays reaches a file sink of the test's choosing, in real time, so the bytes there tell how long it
// played. The tests look at what reached the sink, within generous bounds, never at the clock.
#include "TestSupport.h"
#include "Wave.h"

#include "platform/Library.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

using InitFn = void (*)(std::uintptr_t);
using PlayFileFn = void (*)(const char*, std::int32_t);
using CloseFileFn = void (*)();

constexpr int kBytesPerSecond = 8000 * 2;   // the sink's format: 8 kHz, 16 bit, mono

struct Library {
    Library() {
        if (!lib.load(KAVI_DIST_DIR "/Linux/Sonvek.dll"))
            return;
        handle = &lib;
        init = lib.function<InitFn>("Init");
        playFile = lib.function<PlayFileFn>("PlayFile");
        closeFile = lib.function<CloseFileFn>("CloseFile");
    }
    platform::Library lib;
    const platform::Library* handle = nullptr;
    InitFn init = nullptr;
    PlayFileFn playFile = nullptr;
    CloseFileFn closeFile = nullptr;
};

// Polls until the condition holds or the bound is reached; whether it held.
bool within(int maxMs, const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(maxMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// A file sink in real time; the test reads how many seconds of audio reached it.
struct Sink {
    Sink() {
        const QString description = "audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=8000,channels=1 "
                                    "! filesink sync=true location=\"" + path + "\"";
        ::setenv("SONVEK_AUDIO_SINK", description.toLocal8Bit().constData(), 1);
    }
    ~Sink() { ::unsetenv("SONVEK_AUDIO_SINK"); }
    double seconds() const { return double(QFileInfo(path).size()) / kBytesPerSecond; }
    // Waits until nothing more arrives for a while (or the time is up); the seconds that reached the sink.
    double settle(int maxMs) const {
        qint64 last = -1;
        int still = 0;
        within(maxMs, [&] {
            QThread::msleep(50);
            const qint64 now = QFileInfo(path).size();
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 8 && now > 0;
        });
        return seconds();
    }
    testsupport::TempDir dir;
    QString path = dir / "sink.raw";
};

QString audioFile(const testsupport::TempDir& dir, const QString& name, double seconds) {
    const QString path = dir / name;
    testsupport::writeFile(path, wave::make({{440, seconds}}, 8000));
    return path;
}

} // namespace

TEST(Sonvek, ExportsTheThreeFunctions) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr);
    EXPECT_NE(lib.init, nullptr);
    EXPECT_NE(lib.playFile, nullptr);
    EXPECT_NE(lib.closeFile, nullptr);
    // Nothing else with C linkage that the player could bind by mistake.
    EXPECT_EQ(lib.lib.symbol("closeFile"), nullptr);
}

TEST(Sonvek, PlaysForTheTimeGivenAndReturnsAtOnce) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr);
    testsupport::TempDir dir;
    const QString audio = audioFile(dir, "dreissig.wav", 30);
    Sink sink;
    lib.init(0);
    lib.playFile(QFile::encodeName(audio).constData(), 2);
    // It returned while playing: the two seconds have not all reached the sink yet.
    EXPECT_LT(sink.seconds(), 1.5);
    const double played = sink.settle(8000);
    EXPECT_NEAR(played, 2.0, 0.3);
    lib.closeFile();
}

TEST(Sonvek, CloseFileStopsAtOnce) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr);
    testsupport::TempDir dir;
    const QString audio = audioFile(dir, "dreissig.wav", 30);
    Sink sink;
    lib.playFile(QFile::encodeName(audio).constData(), 0);
    ASSERT_TRUE(within(10000, [&] { return sink.seconds() > 0.5; })) << "nothing played";
    lib.closeFile();
    const double atClose = sink.seconds();
    EXPECT_LT(atClose, 10.0);
    // Nothing more arrives after CloseFile has returned.
    EXPECT_FALSE(within(800, [&] { return sink.seconds() > atClose; })) << sink.seconds() << " after " << atClose;
    lib.closeFile();   // twice: nothing
}

TEST(Sonvek, ZeroTimePlaysTheWholeAudio) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr);
    testsupport::TempDir dir;
    const QString audio = audioFile(dir, "kurz.wav", 1.5);
    Sink sink;
    lib.playFile(QFile::encodeName(audio).constData(), 0);
    EXPECT_NEAR(sink.settle(6000), 1.5, 0.2);
    lib.closeFile();
}

TEST(Sonvek, BadInputIsSilent) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr);
    testsupport::TempDir dir;
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) % 251);
    testsupport::writeFile(dir / "rauschen.mp3", noise);
    Sink sink;
    lib.closeFile();   // without PlayFile
    for (const QString& path : {dir / "fehlt.wav", dir / "rauschen.mp3", dir.path(), QString()}) {
        lib.playFile(path.isEmpty() ? nullptr : QFile::encodeName(path).constData(), 3);
        EXPECT_FALSE(within(500, [&] { return sink.seconds() > 0; })) << path.toStdString();
        lib.closeFile();
        EXPECT_EQ(sink.seconds(), 0.0) << path.toStdString();
    }
}

TEST(Sonvek, SecondPlayReplacesTheFirstAndUnloadingWhilePlayingIsSafe) {
    testsupport::TempDir dir;
    const QString first = audioFile(dir, "eins.wav", 30);
    const QString second = audioFile(dir, "zwei.wav", 1);
    Sink sink;
    {
        Library lib;
        ASSERT_NE(lib.handle, nullptr);
        lib.playFile(QFile::encodeName(first).constData(), 0);
        ASSERT_TRUE(within(10000, [&] { return sink.seconds() > 0.1; })) << "nothing played";
        lib.playFile(QFile::encodeName(second).constData(), 0);
        // The first stopped; the second's second follows it in the sink.
        EXPECT_LT(sink.settle(6000), 2.0);
        const double before = sink.seconds();
        lib.playFile(QFile::encodeName(first).constData(), 0);
        ASSERT_TRUE(within(10000, [&] { return sink.seconds() > before; })) << "the third play did not start";
    }   // unloaded while it plays
    Library again;
    ASSERT_NE(again.handle, nullptr);
    again.closeFile();
    SUCCEED();
}
