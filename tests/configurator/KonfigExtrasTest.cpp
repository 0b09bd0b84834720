// "Weitere Dateien" and "AutoPlay": files copied into the disc root, files of its folders, as menu
// entries; the audio choice.
#include "ConfiguratorFixture.h"

#include "platform/IniFile.h"

#include <QStorageInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kavimaker;

using testsupport::TempDir;

namespace {

// Exercises the lists of extra files and the audio choice by calling the window's handlers
// directly. Extras chooses a root holding one video, so the menu list starts with the entry for
// Clip.avi. Files reach ListBox4 by being copied into the root through add or DropFiles, while
// ListBox5 takes files already lying in a folder of the root. From either list the selected lines
// go into the menu list ListBox3, which the build writes to Kavilo.INI. Dialog and message answers
// have to be queued before the handler that asks for them.
struct Extras : Configurator {
    Extras() {
        testsupport::writeFile(root + "Clip.avi", "video");
        chooseRoot(root);
    }
    // The folder text is relative to the root, and an empty one means the root itself. The handler
    // reads the field and then takes the queued files as the dialog's answer, so both are set
    // before the call.
    void add(const QString& folderText, const QStringList& files) {
        main.Edit1->setText(folderText);
        s.dialogs.openAnswers.push_back(files);
        main.Button14Click();
    }
    // The trashed file: in the private home trash, or in the trash at the top of the disc root's volume
    // when that is another one than home's.
    QString trash(const QString& name) const {
        const QString home = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + "/Trash/files/" + name;
        if (QFile::exists(home))
            return home;
        return QStorageInfo(root).rootPath() + QStringLiteral("/.Trash-%1/files/").arg(::getuid()) + name;
    }
    TempDir dir;
    QString root = dir / "disc/";
};

} // namespace

TEST(ExtraFiles, CopiedIntoTheRootOrASubfolderAndListed) {
    Extras e;
    testsupport::writeFile(e.dir / "quelle/a.pdf", "a");
    testsupport::writeFile(e.dir / "quelle/b.pdf", "b");
    e.add("", {e.dir / "quelle/a.pdf"});
    EXPECT_EQ(Configurator::items(e.main.ListBox4), QStringList({e.root + "a.pdf"}));
    // ListBox4 still holds a.pdf from the first call, so two files go to Docs: first the listed
    // one, then the new one. The root's own a.pdf keeps its line.
    e.add("Docs", {e.dir / "quelle/b.pdf"});
    // The earlier file is copied into the new target as well.
    EXPECT_EQ(Configurator::items(e.main.ListBox4), QStringList({e.root + "a.pdf", e.root + "Docs/a.pdf", e.root + "Docs/b.pdf"}));
    EXPECT_EQ(testsupport::readFile(e.root + "Docs/b.pdf"), "b");
    EXPECT_EQ(e.s.dialogs.fileRequests.last().filter, "Alle (*)");
    EXPECT_TRUE(e.s.dialogs.fileRequests.last().multiple);

    // "Meine Dateien\" gives the folder Meine_Dateien, shown so.
    e.main.ListBox4->clear();
    // The space becomes an underscore and the closing backslash is dropped. The field then shows
    // the folder that was really used.
    e.add("Meine Dateien\\", {e.dir / "quelle/a.pdf"});
    EXPECT_EQ(e.main.Edit1->text(), "Meine_Dateien");
    EXPECT_EQ(Configurator::items(e.main.ListBox4), QStringList({e.root + "Meine_Dateien/a.pdf"}));

    // Already in the target: neither copied nor listed. Same name from elsewhere: listed, not copied over.
    e.main.ListBox4->clear();
    e.add("Meine_Dateien", {e.root + "Meine_Dateien/a.pdf"});
    EXPECT_EQ(e.main.ListBox4->count(), 0);
    // Same name but other bytes, so the read below tells which of the two files is in the target.
    // It must still be the old "a", although the path is listed.
    testsupport::writeFile(e.dir / "anders/a.pdf", "anderes a");
    e.add("Meine_Dateien", {e.dir / "anders/a.pdf"});
    EXPECT_EQ(Configurator::items(e.main.ListBox4), QStringList({e.root + "Meine_Dateien/a.pdf"}));
    EXPECT_EQ(testsupport::readFile(e.root + "Meine_Dateien/a.pdf"), "a");

    // Cancelled: nothing.
    e.main.Button14Click();
    EXPECT_EQ(e.main.ListBox4->count(), 1);
    // The dialog opens in the disc root, not in the home folder.
    EXPECT_EQ(e.s.dialogs.fileRequests.last().folder, e.root);
}

// Files dropped on the window: videos, pictures and texts are offered for copying into the folder for
// extra files; the dropped files stay where they are, and a file of the same name is never overwritten.
TEST(ExtraFiles, DroppedFilesAreCopiedAfterAskingAndNeverOverwrite) {
    Extras e;
    const QString from = e.dir / "Desktop/";
    // Each file holds its own name, so a mixed-up copy would show in the content.
    for (const char* name : {"Neu.mp4", "Neu.jpg", "Neu.txt", "Anders.pdf", "Gleich.avi", "Belegt.avi"})
        testsupport::writeFile(from + name, QByteArray("aus dem Dateimanager: ") + name);
    // Byte for byte what the dropped Gleich.avi holds, while Belegt.avi on the next line differs.
    // The first passes without a warning, the second is warned about and kept.
    testsupport::writeFile(e.root + "Extra/Gleich.avi", "aus dem Dateimanager: Gleich.avi");
    testsupport::writeFile(e.root + "Extra/Belegt.avi", "schon da");
    e.main.Edit1->setText("Extra");
    const QStringList dropped = {from + "Neu.mp4", from + "Neu.jpg",    from + "Neu.txt",
                                 from + "Anders.pdf", from + "Gleich.avi", from + "Belegt.avi"};

    // Declined: nothing copied.
    e.s.messages.answers.push_back(platform::Messages::Answer::No);
    e.main.DropFiles(dropped);
    EXPECT_FALSE(QFile::exists(e.root + "Extra/Neu.mp4"));

    // The declined drop has left boxes of its own. The counts below are meant for the second drop
    // only.
    e.s.messages.boxes.clear();
    e.s.messages.answers.push_back(platform::Messages::Answer::Yes);
    e.main.DropFiles(dropped);
    for (const char* name : {"Neu.mp4", "Neu.jpg", "Neu.txt", "Gleich.avi"}) {
        EXPECT_EQ(testsupport::readFile(e.root + "Extra/" + name), QByteArray("aus dem Dateimanager: ") + name) << name;
        EXPECT_TRUE(QFile::exists(from + name)) << name << ": copied, not moved";
    }
    // A PDF is none of the kinds taken from a drop, so it is named in a warning and left out.
    EXPECT_FALSE(QFile::exists(e.root + "Extra/Anders.pdf"));
    EXPECT_EQ(testsupport::readFile(e.root + "Extra/Belegt.avi"), "schon da");
    const QStringList warnings = e.messageTexts(platform::standins::RecordingMessages::Kind::Warning);
    // One warning for the kind that is not taken and one for the occupied name, in that order.
    // Gleich.avi causes none.
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].endsWith(from + "Anders.pdf")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].endsWith(e.root + "Extra/Belegt.avi")) << warnings[1].toStdString();
    const QStringList questions = e.messageTexts(platform::standins::RecordingMessages::Kind::Question);
    ASSERT_EQ(questions.size(), 1);
    // Six files were dropped and the PDF is sorted out before asking, which leaves five.
    // Belegt.avi is still counted, as its clash does not lower the number in the question.
    EXPECT_TRUE(questions[0].startsWith("5 Dateien in den Ordner \"Extra\" im Root-Verzeichnis kopieren?"))
        << questions[0].toStdString();
    EXPECT_EQ(e.main.PageControl1->currentWidget(), e.main.Tab3);
    EXPECT_TRUE(Configurator::items(e.main.ListBox4).contains(e.root + "Extra/Neu.mp4"));

    // Without a root there is nowhere to copy to.
    Configurator fresh;
    fresh.main.DropFiles({from + "Neu.mp4"});
    EXPECT_EQ(fresh.messageTexts(platform::standins::RecordingMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(fresh.messageTexts(platform::standins::RecordingMessages::Kind::Question).isEmpty());
}

TEST(ExtraFiles, RemovingGoesToTheTrashWithTheEmptiedSubfolder) {
    Extras e;
    testsupport::writeFile(e.dir / "quelle/Handbuch.pdf", "h");
    testsupport::writeFile(e.dir / "quelle/Liesmich.txt", "l");
    e.add("", {e.dir / "quelle/Liesmich.txt"});
    // Liesmich.txt is listed already and is copied along into Neu, so the subfolder holds two
    // files. Both have to go before the folder counts as emptied.
    e.add("Neu", {e.dir / "quelle/Handbuch.pdf"});
    ASSERT_EQ(Configurator::items(e.main.ListBox4),
              QStringList({e.root + "Liesmich.txt", e.root + "Neu/Liesmich.txt", e.root + "Neu/Handbuch.pdf"}));
    EXPECT_FALSE(e.main.Button15->isEnabled());
    // Makes row 1 current and selects it; the next line adds row 2 to the selection. Together they
    // are the whole content of Neu, and row 0 in the root stays.
    e.main.ListBox4->setCurrentRow(1);
    e.main.ListBox4->setSelected(2, true);
    EXPECT_TRUE(e.main.Button15->isEnabled());
    EXPECT_TRUE(e.main.Button18->isEnabled());
    e.main.Button15Click();
    EXPECT_EQ(Configurator::items(e.main.ListBox4), QStringList({e.root + "Liesmich.txt"}));
    EXPECT_FALSE(QFileInfo::exists(e.root + "Neu"));
    // The content shows that the file was moved to the trash and not just deleted.
    EXPECT_EQ(testsupport::readFile(e.trash("Handbuch.pdf")), "h");
    // The selected lines are gone, so the button falls back to its state without a selection.
    EXPECT_FALSE(e.main.Button15->isEnabled());
    // The disc root's own last file: the root stays.
    QFile::remove(e.root + "Clip.avi");
    e.main.ListBox4->setCurrentRow(0);
    e.main.Button15Click();
    EXPECT_TRUE(QFileInfo(e.root).isDir());
    EXPECT_EQ(e.main.ListBox4->count(), 0);
}

TEST(ExtraFiles, FolderOfTheRootListsItsFiles) {
    Extras e;
    testsupport::writeFile(e.root + "Bilder/a.jpg", "");
    testsupport::writeFile(e.root + "Bilder/Sub/b.png", "");
    // A dotted name is hidden and must be missing from the list below, while the file in the
    // subfolder has to appear.
    testsupport::writeFile(e.root + "Bilder/.versteckt", "");
    // Lies beside the root and really exists, so the refusal further down is about the place and
    // not about a missing folder.
    testsupport::makeDir(e.dir / "anders");

    // The disc root itself: nothing.
    e.s.dialogs.folderAnswers.push_back(e.root);
    e.main.Button20Click();
    EXPECT_EQ(e.main.ListBox5->count(), 0);
    // The folder dialog was given the root as its own root.
    EXPECT_EQ(e.s.dialogs.folderRoots.last(), e.root);
    EXPECT_TRUE(e.errors().isEmpty());

    e.s.dialogs.folderAnswers.push_back(e.root + "Bilder");
    e.main.Button20Click();
    // The closing slash makes it a different text for the same folder, and the files still must
    // not be listed twice.
    e.s.dialogs.folderAnswers.push_back(e.root + "Bilder/");   // again: each file once
    e.main.Button20Click();
    EXPECT_EQ(Configurator::items(e.main.ListBox5), QStringList({e.root + "Bilder/a.jpg", e.root + "Bilder/Sub/b.png"}));

    // A way out of the disc root is refused with the message.
    e.s.dialogs.folderAnswers.push_back(e.root + "../anders");
    e.main.Button20Click();
    // The message shows the folder as it was chosen, with ".." unresolved and a slash added, and
    // separates its lines with \r.
    EXPECT_EQ(e.errors(), QStringList({"Der Ordner\r" + e.root + "../anders/\rbefindet sich nicht im Root Verzeichnis"}));
    EXPECT_EQ(e.main.ListBox5->count(), 2);

    EXPECT_FALSE(e.main.Button16->isEnabled());
    // Selects the listed files, which is what enables the button.
    e.main.ListBox5DblClick();
    EXPECT_TRUE(e.main.Button16->isEnabled());
    e.main.Button22Click();
    EXPECT_EQ(e.main.ListBox5->count(), 0);
    EXPECT_FALSE(e.main.Button16->isEnabled());
}

TEST(ExtraFiles, AddedToTheMenuAndBuiltInOrder) {
    Extras e;
    e.installProgramFiles({"Kavilo.EXE", "Kavilo.ico"});
    testsupport::writeFile(e.dir / "quelle/Handbuch.pdf", "pdf");
    testsupport::writeFile(e.root + "Bilder/Sommer.jpg", "");
    testsupport::writeFile(e.root + "Bilder/Winter.jpg", "");
    e.add("Docs", {e.dir / "quelle/Handbuch.pdf"});
    e.s.dialogs.folderAnswers.push_back(e.root + "Bilder");
    e.main.Button20Click();

    e.main.Button18Click();   // no current item: nothing
    // The one line is Clip, put there when the root was chosen.
    EXPECT_EQ(e.main.ListBox3->count(), 1);
    e.main.ListBox4DblClick();
    // The handler needs a current item besides the selection. Select adds the row without dropping
    // what the double click has selected.
    e.main.ListBox4->setCurrentRow(0, QItemSelectionModel::Select);
    e.main.Button18Click();
    e.main.Button18Click();   // twice: two equal entries
    e.main.ListBox5DblClick();
    // The current row is 1, yet both pictures reach the menu below: the selection decides what is
    // added, the current item only whether anything is.
    e.main.ListBox5->setCurrentRow(1, QItemSelectionModel::Select);
    e.main.Button16Click();
    // Each line is a title, "=" and the path below the root with backslashes. The title is the
    // file name without its ending.
    EXPECT_EQ(Configurator::items(e.main.ListBox3),
              QStringList({"Clip=Clip.avi", "Handbuch=Docs\\Handbuch.pdf", "Handbuch=Docs\\Handbuch.pdf",
                           "Sommer=Bilder\\Sommer.jpg", "Winter=Bilder\\Winter.jpg"}));
    ASSERT_TRUE(e.main.Button9Click());
    // The same entry twice is one.
    EXPECT_EQ(e.main.ListBox3->count(), 4);
    const platform::IniFile menu(e.root + "Kavilo.INI");
    EXPECT_EQ(menu.keys("Videos"), QStringList({"Clip", "Handbuch", "Sommer", "Winter"}));
    EXPECT_EQ(menu.readString("Videos", "Handbuch", ""), "Docs\\Handbuch.pdf");
    EXPECT_EQ(menu.readString("Videos", "Winter", ""), "Bilder\\Winter.jpg");
}

TEST(AutoPlay, AudioChoiceComesBackAfterARestartWithTimeZero) {
    TempDir dir;
    testsupport::writeFile(dir / "Musik.mp3", "");
    // Outlives the first window: the style is read while c and its program folder exist and is
    // handed to the second window's folder later.
    QByteArray lastStyle;
    {
        Configurator c;
        EXPECT_EQ(c.main.speAudioTime->value(), 0);
        EXPECT_FALSE(c.main.chkAudioPlay->isChecked());
        c.s.dialogs.openAnswers.push_back({dir / "Musik.mp3"});
        c.main.Button26Click();
        EXPECT_EQ(c.main.Edit5->text(), dir / "Musik.mp3");
        EXPECT_TRUE(c.main.chkAudioPlay->isChecked()) << "a file chosen is meant to play";
        // Unticked before the cancelled dialog, so a handler that ticked the box without a chosen
        // file would be caught.
        c.main.chkAudioPlay->setChecked(false);
        c.main.Button26Click();   // cancelled: unchanged
        EXPECT_EQ(c.main.Edit5->text(), dir / "Musik.mp3");
        EXPECT_FALSE(c.main.chkAudioPlay->isChecked());
        c.main.chkAudioPlay->setChecked(true);
        // The field accepts and shows -5, but after the restart it reads 0.
        c.main.speAudioTime->setValue(-5);   // no limits
        EXPECT_EQ(c.main.speAudioTime->value(), -5);
        // Closing writes LastStyle.ini, so the file is read only after this.
        c.main.close();
        lastStyle = testsupport::readFile(c.programDir / "LastStyle.ini");
    }
    Configurator again;
    // Has to lie in the new program folder before the style is opened from there on the next line.
    testsupport::writeFile(again.programDir / "LastStyle.ini", lastStyle);
    again.main.ButtonOpenStyleClick(&again.main);
    EXPECT_TRUE(again.main.chkAudioPlay->isChecked());
    EXPECT_EQ(again.main.Edit5->text(), dir / "Musik.mp3");
    EXPECT_EQ(again.main.speAudioTime->value(), 0);
}

TEST(ExtraFiles, FolderFilesListedOnceWhateverTheirCase) {
    Extras e;
    testsupport::writeFile(e.root + "Bilder/a.jpg", "");
    // Put into the list by hand, since on a case-sensitive file system the folder itself would not
    // yield this spelling. Bilder/a.jpg then counts as listed already, and the list stays at one
    // line.
    e.main.ListBox5->addItem(e.root + "BILDER/A.JPG");   // the same file, listed under another spelling
    e.s.dialogs.folderAnswers.push_back(e.root + "Bilder");
    e.main.Button20Click();
    EXPECT_EQ(e.main.ListBox5->count(), 1);
}

TEST(ExtraFiles, RootReachedThroughALinkGivesTargetsBelowTheRoot) {
    TempDir outer;
    testsupport::writeFile(outer / "echt/Disc/Docs/Handbuch.pdf", "pdf");
    testsupport::writeFile(outer / "echt/Disc/Filme/Clip.avi", "v");
    // The first path is what the link points to, the second is the link itself. Root and folder
    // are then both chosen through the link.
    ASSERT_TRUE(QFile::link(outer / "echt/Disc", outer / "Disc"));
    Extras e;
    // Replaces the root chosen in the constructor. e.root still names the old one and is not used
    // from here on.
    e.chooseRoot(outer / "Disc/");
    e.s.dialogs.folderAnswers.push_back(outer / "Disc/Docs");
    e.main.Button20Click();
    ASSERT_EQ(e.main.ListBox5->count(), 1);
    e.main.ListBox5->setCurrentRow(0);
    e.main.Button16Click();
    QStringList lines = Configurator::items(e.main.ListBox3);
    // If only one of root and file were resolved through the link, the file would seem to lie
    // outside and no short target could be formed. The next check asks the same of the video found
    // when the root was chosen.
    EXPECT_TRUE(lines.contains("Handbuch=Docs\\Handbuch.pdf")) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains("Clip=Filme\\Clip.avi")) << lines.join(" | ").toStdString();
}

TEST(ExtraFiles, AFileWhoseNameHoldsABackslashIsNotCopied) {
    Extras e;
    TempDir from;
    // One backslash, escaped for C++. It is an ordinary character in a Linux file name, but menu
    // targets use it to separate folders, so the entry would read as age.pdf in a folder Anl.
    testsupport::writeFile(from / "Anl\\age.pdf", "pdf");
    testsupport::writeFile(from / "Plan.pdf", "plan");
    e.add("", {from / "Anl\\age.pdf", from / "Plan.pdf"});
    // Neither form may appear in the root: not the part behind the backslash and not the full
    // name.
    EXPECT_FALSE(QFile::exists(e.root + "age.pdf"));
    EXPECT_FALSE(QFile::exists(e.root + "Anl\\age.pdf"));
    // One refused file does not stop the others of the same choice.
    EXPECT_TRUE(QFile::exists(e.root + "Plan.pdf"));
    ASSERT_EQ(e.errors().size(), 1);
    EXPECT_TRUE(e.errors()[0].contains(from / "Anl\\age.pdf"));
}
