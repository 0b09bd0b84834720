// The player's binding of the audio library, with a stand-in library that records its calls.
#include "PlayerFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kavilo;

namespace {

struct Audio : PlayerFixture {
    explicit Audio(const char* variant = "complete", const QString& libraryName = "Sonvek.dll",
                   bool withAudioFile = true) {
        ::setenv("KAVI_FAKE_SONVEK_LOG", QFile::encodeName(log).constData(), 1);
        menu("[Media]\r\nAutoPlayFile=Musik.wav\r\nTimeOut=7\r\n[Videos]\r\nClip=Clip.avi\r\n");
        file("Clip.avi", "clip");
        if (withAudioFile)
            file("Musik.wav", "RIFF");
        file(libraryName, testsupport::readFile(QStringLiteral(KAVI_FAKE_SONVEK_DIR "/fake-") + variant + "/Sonvek.dll"));
    }
    ~Audio() {
        stop();
        ::unsetenv("KAVI_FAKE_SONVEK_LOG");
    }
    QStringList calls() const {
        QStringList lines = QString::fromUtf8(testsupport::readFile(log)).split('\n', Qt::SkipEmptyParts);
        return lines;
    }
    testsupport::TempDir logDir;
    QString log = logDir / "calls.txt";
};

} // namespace

TEST(Audio, PlaysAtStartAndMuteStopsIt) {
    Audio a;
    ASSERT_TRUE(a.start());
    EXPECT_EQ(a.calls(), QStringList({"Init", "PlayFile " + a.root() + "Musik.wav 7"}));
    EXPECT_TRUE(a.control->LabelMute->isVisibleTo(a.control.get()));
    a.control->LabelMuteClick();
    EXPECT_EQ(a.calls().value(2), "CloseFile");
    EXPECT_FALSE(a.control->LabelMute->isVisibleTo(a.control.get()));
    // Stays unloaded: neither a launch nor the end calls it again.
    a.select(0);
    a.control->ButtonPlayClick();
    a.main->close();
    EXPECT_EQ(a.calls().size(), 3);
}

TEST(Audio, TheFirstLaunchStopsIt) {
    Audio a;
    ASSERT_TRUE(a.start());
    a.select(0);
    a.control->ButtonPlayClick();
    EXPECT_EQ(a.calls().value(2), "CloseFile");
    EXPECT_FALSE(a.control->LabelMute->isVisibleTo(a.control.get()));
    EXPECT_EQ(a.s.shell.launches.size(), 1);
}

TEST(Audio, TheEndStopsIt) {
    Audio a("complete", "sonvek.DLL");   // found without regard to case
    ASSERT_TRUE(a.start());
    ASSERT_EQ(a.calls().size(), 2);
    a.main->close();
    EXPECT_EQ(a.calls().value(2), "CloseFile");
}

TEST(Audio, NothingWithoutTheAudioFileOrWithAnIncompleteLibrary) {
    {
        Audio a("complete", "Sonvek.dll", false);
        ASSERT_TRUE(a.start());
        EXPECT_TRUE(a.calls().isEmpty());
        EXPECT_FALSE(a.control->LabelMute->isVisibleTo(a.control.get()));
        EXPECT_FALSE(a.main->Audio.AudioLoaded());
    }
    {
        Audio a("partial");
        ASSERT_TRUE(a.start());
        EXPECT_TRUE(a.calls().isEmpty());   // released without a call
        EXPECT_FALSE(a.main->Audio.AudioLoaded());
        EXPECT_FALSE(a.control->LabelMute->isVisibleTo(a.control.get()));
        EXPECT_TRUE(a.s.messages.boxes.isEmpty());
    }
    {
        // A library for another system (here: any file that is no shared object) means no audio, no message.
        Audio a;
        a.file("Sonvek.dll", "MZ\x90\x00 a Windows program");
        ASSERT_TRUE(a.start());
        EXPECT_FALSE(a.main->Audio.AudioLoaded());
        EXPECT_TRUE(a.s.messages.boxes.isEmpty());
    }
}
