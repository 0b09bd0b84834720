// "Bilder erzeugen" in the window: the frames found are shown first; another frame, skipping, and
// the writing of what was kept only at "Bilder speichern".
#include "ConfiguratorFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kavimaker;

namespace {

QByteArray clip(int dark) {
    return testsupport::darkOpeningClip(QSize(320, 240), 30, dark);
}

} // namespace

TEST(KonfigFrames, ChosenBeforeAnythingIsWritten) {
    Configurator c;
    testsupport::TempDir dir;
    const QString root = dir.path();
    testsupport::writeFile(root + "Eins.avi", clip(0));
    testsupport::writeFile(root + "Zwei.avi", clip(12));
    testsupport::writeFile(root + "Drei.avi", clip(0));
    testsupport::writeFile(root + "Kaputt.avi", "RIFF nothing");
    c.chooseRoot(root);
    ASSERT_EQ(Configurator::items(c.main.ListBox2).size(), 4);

    c.main.ButtonFramesClick();
    ASSERT_TRUE(c.main.FormFrames && c.main.FormFrames->isVisible());
    ASSERT_EQ(c.main.ListFrames->count(), 4);
    for (const char* name : {"Eins", "Zwei", "Drei", "Kaputt"})
        EXPECT_FALSE(QFile::exists(root + name + ".jpg")) << name;   // nothing written yet
    const auto row = [&](const QString& name) {
        for (int i = 0; i < c.main.FramesFound.size(); ++i)
            if (c.main.FramesFound[i].video.endsWith(name))
                return i;
        return -1;
    };

    // Another frame for Eins: the one at two thirds instead of the one at a third.
    c.main.ListFrames->setCurrentRow(row("Eins.avi"));
    const QImage first = c.main.FramesFound[row("Eins.avi")].frame;
    c.main.ButtonFrameAnother->click();
    EXPECT_EQ(c.main.FramesFound[row("Eins.avi")].skip, 1);
    EXPECT_NE(c.main.FramesFound[row("Eins.avi")].frame, first);
    // Drei is skipped; the broken one has nothing to choose.
    c.main.ListFrames->setCurrentRow(row("Drei.avi"));
    c.main.ButtonFrameSkip->click();
    EXPECT_TRUE(c.main.ListFrames->item(row("Drei.avi"))->text().contains("wird übersprungen"));
    c.main.ButtonFrameSkip->click();   // a second time: still skipped
    EXPECT_TRUE(c.main.ListFrames->item(row("Drei.avi"))->text().contains("wird übersprungen"));
    EXPECT_TRUE(c.main.ListFrames->item(row("Kaputt.avi"))->text().contains("kein Bild gefunden"));

    const qint64 sizeBefore = c.main.TotalBytes;
    c.main.ButtonFramesSave->click();
    const QImage eins(root + "Eins.jpg");
    ASSERT_FALSE(eins.isNull());
    EXPECT_EQ(eins.size(), QSize(320, 240));
    EXPECT_TRUE(QFile::exists(root + "Zwei.jpg"));
    EXPECT_FALSE(QFile::exists(root + "Drei.jpg"));
    EXPECT_FALSE(QFile::exists(root + "Kaputt.jpg"));
    EXPECT_EQ(Configurator::items(c.main.ListBox2), QStringList({root + "Drei.avi", root + "Kaputt.avi"}));
    // "Size:" has grown by the two pictures.
    const qint64 grown = sizeBefore + QFileInfo(root + "Eins.jpg").size() + QFileInfo(root + "Zwei.jpg").size();
    EXPECT_EQ(c.main.TotalBytes, grown);
    EXPECT_EQ(c.main.Label5->text(), "Size: " + TMainForm::FormatMegabytes(double(grown)) + " MB");
    ASSERT_EQ(c.messageTexts(platform::standins::RecordingMessages::Kind::Information).size(), 1);
    EXPECT_TRUE(c.messageTexts(platform::standins::RecordingMessages::Kind::Information)[0].endsWith(root + "Kaputt.avi"));
}

// Without the window ("--fill-pictures"): each picture is written while the next video is read; the
// videos without one come back, those without a frame first, each in the list's order.
TEST(KonfigFrames, WithoutTheWindowEveryPictureIsWrittenOrNamed) {
    Configurator c;
    testsupport::TempDir dir;
    const QString root = dir.path();
    for (const char* name : {"A.avi", "B.avi", "D.avi", "E.avi"})
        testsupport::writeFile(root + name, clip(0));
    testsupport::writeFile(root + "C.avi", "RIFF nothing");
    c.chooseRoot(root);
    // Into a picture folder that is not there: no picture can be written.
    c.main.chkExtraPath->setChecked(true);
    c.main.Edit4->setText("Bilder\\");
    const qint64 sizeBefore = c.main.TotalBytes;
    EXPECT_EQ(c.main.MakeMissingPictures(),
              QStringList({root + "C.avi", root + "A.avi", root + "B.avi", root + "D.avi", root + "E.avi"}));
    EXPECT_FALSE(QFileInfo::exists(root + "Bilder"));
    EXPECT_EQ(c.main.TotalBytes, sizeBefore);

    // With the folder, and one picture already there, which stays.
    testsupport::writeFile(root + "Bilder/D.jpg", "mine");
    c.main.CheckPicture();
    QList<std::pair<int, int>> steps;
    EXPECT_EQ(c.main.MakeMissingPictures([&](int done, int total) {
        steps.append({done, total});
        return true;
    }),
              QStringList({root + "C.avi"}));
    EXPECT_EQ(steps, (QList<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(testsupport::readFile(root + "Bilder/D.jpg"), "mine");
    qint64 written = 0;
    for (const char* name : {"A", "B", "E"}) {
        EXPECT_EQ(QImage(root + "Bilder/" + name + ".jpg").size(), QSize(320, 240)) << name;
        written += QFileInfo(root + "Bilder/" + name + ".jpg").size();
    }
    EXPECT_EQ(c.main.TotalBytes, sizeBefore + written);
    EXPECT_EQ(Configurator::items(c.main.ListBox2), QStringList({root + "C.avi"}));
}

// Videos from a stranger's root: a link inside to a video becomes a picture; a video swapped for a link
// out of the root after the scan, or for a pipe, gives none, so nothing from outside becomes a picture on
// the disc and nothing waits.
TEST(KonfigFrames, OnlyVideosOfTheRootBecomePictures) {
    Configurator c;
    testsupport::TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(dir / "home/Privat.avi", clip(0));
    testsupport::writeFile(root + "Filme/Echt.avi", clip(0));
    testsupport::writeFile(root + "Getauscht.avi", clip(0));
    testsupport::writeFile(root + "Rohr.avi", clip(0));
    ASSERT_EQ(::symlink("Filme/Echt.avi", QFile::encodeName(root + "Kopie.avi").constData()), 0);
    c.chooseRoot(root);
    ASSERT_EQ(Configurator::items(c.main.ListBox2).size(), 4);
    // After the scan the root changes under the configurator.
    ASSERT_TRUE(QFile::remove(root + "Getauscht.avi"));
    ASSERT_EQ(::symlink(QFile::encodeName(dir / "home/Privat.avi").constData(), QFile::encodeName(root + "Getauscht.avi").constData()), 0);
    ASSERT_TRUE(QFile::remove(root + "Rohr.avi"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "Rohr.avi").constData(), 0644), 0);
    const QStringList left = c.main.MakeMissingPictures();
    EXPECT_EQ(left, QStringList({root + "Getauscht.avi", root + "Rohr.avi"}));
    EXPECT_FALSE(QFile::exists(root + "Getauscht.jpg"));
    EXPECT_FALSE(QFile::exists(root + "Rohr.jpg"));
    EXPECT_EQ(QImage(root + "Kopie.jpg").size(), QSize(320, 240));
    EXPECT_EQ(QImage(root + "Filme/Echt.jpg").size(), QSize(320, 240));
}
