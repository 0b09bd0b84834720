// The video types of the root scan: today's containers in the built-in list, a stored list kept, the
// "Videotypen..." dialog, and the information about videos the list passes over.
#include "ConfiguratorFixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kavimaker;

using testsupport::TempDir;
using Kind = platform::standins::RecordingMessages::Kind;

namespace {

// A root of a phone's, a camera's and a download's videos beside one classic.
struct Root {
    // The members below are initialized before this body runs, so "path" already points into the
    // temporary directory when the files are written.
    Root() {
        for (const char* name : {"Handy.mp4", "Kamera.MKV", "Laden.mov", "Alt.avi"})
            testsupport::writeFile(path + "Filme/" + name, "video");
        // No video: it must neither become an entry nor be counted among the videos passed over.
        testsupport::writeFile(path + "Filme/Notiz.txt", "text");
    }
    // Has to stay declared before "path", whose initializer reads it.
    TempDir dir;
    QString path = dir / "disc/";
};

} // namespace

TEST(VideoTypes, AFreshConfiguratorFindsTodaysVideos) {
    Root root;
    Configurator c;
    EXPECT_EQ(c.main.VideoExtensions, BuiltInVideoExtensions);
    for (const char* ext : {"*.mp4", "*.m4v", "*.mkv", "*.webm", "*.mov", "*.ts", "*.m2ts", "*.mts", "*.ogv", "*.flv",
                            "*.3gp", "*.avi", "*.wmv"})
        EXPECT_TRUE(BuiltInVideoExtensions.contains(ext)) << ext;
    c.chooseRoot(root.path);
    // The entries come sorted by name, not in the order the files were written. Each is the file
    // name without its suffix, "=", and the target below the root with backslashes. "Kamera.MKV"
    // matches "*.mkv" without regard to case and keeps its spelling.
    EXPECT_EQ(Configurator::items(c.main.ListBox3),
              QStringList({"Alt=Filme\\Alt.avi", "Handy=Filme\\Handy.mp4", "Kamera=Filme\\Kamera.MKV", "Laden=Filme\\Laden.mov"}));
    EXPECT_TRUE(c.messageTexts(Kind::Information).isEmpty());
}

TEST(VideoTypes, AStoredListIsKeptAndWhatItPassesOverIsNamed) {
    Root root;
    Configurator c;
    // The stored list has to be loaded before the root is chosen, because choosing the root starts
    // the scan that uses it.
    testsupport::writeFile(c.programDir / "LastStyle.ini", "[Kavimaker.exe]\r\nVideoExt=*.avi, *.mpg\r\n");
    c.main.ButtonOpenStyleClick(&c.main);
    c.chooseRoot(root.path);
    EXPECT_EQ(Configurator::items(c.main.ListBox3), QStringList({"Alt=Filme\\Alt.avi"}));
    // Of four videos only "Alt.avi" matches, which leaves 3. They are counted per suffix, in lower
    // case and sorted, so "Kamera.MKV" appears as "*.mkv (1)".
    EXPECT_EQ(c.messageTexts(Kind::Information),
              QStringList({"Die Suche hat 3 Videos übergangen, deren Dateityp nicht in der Liste der Videotypen steht: "
                           "*.mkv (1), *.mov (1), *.mp4 (1)\rDie Liste lässt sich mit \"Videotypen...\" ändern."}));
    c.main.close();
    // Neither the scan nor closing the window has put the built-in list in place of the stored
    // one.
    EXPECT_TRUE(testsupport::readFile(c.programDir / "LastStyle.ini").contains("VideoExt=*.avi, *.mpg\r\n"));
}

TEST(VideoTypes, TheDialogShowsTakesAndResetsTheList) {
    Configurator c;
    c.main.VideoExtensions = "*.avi, *.mpg";
    QTest::mouseClick(c.main.ButtonVideoTypes, Qt::LeftButton);
    // Fatal on failure, since the lines after it use the dialog. The click returns while the
    // dialog is still open, so the test can go on working in it.
    ASSERT_TRUE(c.main.FormVideoTypes && c.main.FormVideoTypes->isVisible());
    EXPECT_EQ(c.main.EditVideoTypes->text(), "*.avi, *.mpg");
    // Cancel: nothing changes.
    c.main.EditVideoTypes->setText("*.mkv");
    c.main.FormVideoTypes->reject();
    EXPECT_EQ(c.main.VideoExtensions, "*.avi, *.mpg");
    // An empty list cannot be taken; "Standard" gives the built-in one; OK takes what is shown.
    QTest::mouseClick(c.main.ButtonVideoTypes, Qt::LeftButton);
    // The text given up with the cancel is gone: opening fills the field from VideoExtensions
    // again.
    EXPECT_EQ(c.main.EditVideoTypes->text(), "*.avi, *.mpg");
    // Blanks alone count as an empty list.
    c.main.EditVideoTypes->setText("  ");
    EXPECT_FALSE(c.main.ButtonVideoTypesOk->isEnabled());
    QTest::mouseClick(c.main.ButtonVideoTypesDefault, Qt::LeftButton);
    EXPECT_EQ(c.main.EditVideoTypes->text(), BuiltInVideoExtensions);
    c.main.EditVideoTypes->setText(" *.avi, *.m2v ");
    QTest::keyClick(c.main.EditVideoTypes, Qt::Key_Return);   // the dialog's default button
    EXPECT_FALSE(c.main.FormVideoTypes->isVisible());
    // The blanks around the whole text are dropped when it is taken.
    EXPECT_EQ(c.main.VideoExtensions, "*.avi, *.m2v");
}

TEST(MenuList, EnterInTheEntryNameRenamesTheEntry) {
    Configurator c;
    TempDir root;
    c.main.Edit2->setText(root.path());
    c.main.PageControl1->setCurrentWidget(c.main.Tab4);
    c.main.ListBox3->addItems({"a=a.avi", "b=Filme\\b.avi"});
    // Index 1 is the second entry, the one to be renamed. Enter replaces only what stands before
    // its "=", so the target "Filme\b.avi" and the first entry stay as they are.
    c.main.ListBox3->setItemIndex(1);
    c.main.Edit3->setText("Zweiter Teil");
    QTest::keyClick(c.main.Edit3, Qt::Key_Return);
    EXPECT_EQ(Configurator::items(c.main.ListBox3), QStringList({"a=a.avi", "Zweiter Teil=Filme\\b.avi"}));
}
