// From the built root to the medium: "Brennen..." to a pseudo-drive (a file standing in for the
// drive), "Auf USB-Stick..." to a folder standing in for a mounted stick, and the batch build's --burn.
#include "ConfiguratorFixture.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QStandardPaths>

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kavimaker;

using Answer = platform::Messages::Answer;
using Kind = platform::standins::RecordingMessages::Kind;
using testsupport::TempDir;

namespace {

struct Disc : Configurator {
    Disc() {
        installProgramFiles({"Kavilo.EXE", "Kavilo.ico"});
        testsupport::writeFile(root + "Filme/Übung am Strand.avi", QByteArray(300000, 'u'));
        testsupport::writeFile(root + "Filme/Übung am Strand.jpg", testsupport::jpegBytes(64, 48));
        chooseRoot(root);
        EXPECT_TRUE(main.Button9Click());
    }
    // "Brennen" in the window, with the drive typed in.
    void burnTo(const QString& drive) {
        // The text is set without pressing Enter, so the click itself has to pick up the typed
        // drive. Callers look at labels and the drive file right after this, so they rely on the
        // click returning only once the burn has ended.
        main.ComboBurnDrive->setEditText(drive);
        main.ButtonBurnStart->click();
    }
    QStringList texts(Kind kind) const { return messageTexts(kind); }
    // Must stay above root, whose initialiser uses it. Members are initialised in the order of
    // declaration, and both are ready before the constructor's body runs.
    TempDir dir;
    // Ends in a slash because the tests append relative names with a plain +. The space in the
    // name takes a path that needs care with quoting through every burn and copy.
    QString root = dir / "Meine Disc/";
};

// The files of an image in the drive file, as xorriso lists them.
QString listing(const QString& image) {
    // Gives one quoted absolute path per file, such as '/Kavilo.INI'. After 60 seconds without an
    // end it returns a marker text instead, which fails the caller's contains() and shows up in
    // the failure message.
    QProcess p;
    p.start(QStringLiteral("xorriso"), {"-indev", image, "-find", "/", "-type", "f"});
    if (!p.waitForFinished(60000))
        return QStringLiteral("<xorriso hangs>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Three burns to the same file: onto an empty drive, onto one with data after "Nein", and onto one
// with data after "Ja".
TEST(Burning, TheRootGoesToTheDriveFromTheWindowAndADriveWithDataIsWrittenOnlyWhenTheAuthorAgrees) {
    if (QStandardPaths::findExecutable("xorriso").isEmpty())
        GTEST_SKIP() << "xorriso missing (run setup.sh)";
    Disc d;
    // A temporary folder of this test's own: tests running beside it make their images in theirs.
    const QByteArray tmp = qgetenv("TMPDIR");
    // The folder must exist before TMPDIR names it, or temporary files could not be created there.
    testsupport::makeDir(d.dir / "tmp");
    qputenv("TMPDIR", QFile::encodeName(d.dir / "tmp"));
    // A null value means TMPDIR was not set at all, which differs from set but empty, so it is
    // unset again rather than set to "". The guard is declared after d and therefore runs before d
    // is destroyed, also when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { tmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmp); });
    const QString drive = d.dir / "drive";
    d.main.ButtonBurn->click();
    ASSERT_TRUE(d.main.FormBurn && d.main.FormBurn->isVisible());
    EXPECT_EQ(d.main.LabelBurnSource->text(), "Ein Abbild des Root-Verzeichnisses, vor dem Brennen erstellt und geprüft.");
    d.burnTo("stdio:" + drive);
    EXPECT_EQ(d.main.LabelBurnProgress->text(), "Der Datenträger ist fehlerfrei geschrieben.");
    EXPECT_EQ(d.main.ProgressBurn->value(), 1000);
    EXPECT_EQ(d.main.ButtonBurnClose->text(), "Schließen");
    // One box for the whole burn, and it carries the checksum.
    ASSERT_EQ(d.texts(Kind::Information).size(), 1);
    EXPECT_TRUE(d.texts(Kind::Information)[0].contains("Prüfsumme (SHA-256): ")) << d.texts(Kind::Information)[0].toStdString();
    const QString files = listing(drive);
    // The quotes and the leading slash pin the whole path, so a file of that name in another
    // folder would not match. The umlaut needs fromUtf8 to compare equal with the decoded listing.
    for (const char* f : {"'/Kavilo.INI'", "'/Kavilo.EXE'", "'/AUTORUN.INF'", "'/Filme/Übung am Strand.avi'"})
        EXPECT_TRUE(files.contains(QString::fromUtf8(f))) << f << "\n" << files.toStdString();
    // Without this the next check would prove little: an empty result from some other temporary
    // folder would pass as well.
    ASSERT_EQ(QDir::tempPath(), d.dir / "tmp");
    EXPECT_TRUE(QDir::temp().entryList({"kavimaker-brennen-*"}, QDir::Dirs).isEmpty()) << "the temporary image is gone";
    // The window now names the medium as written.
    EXPECT_TRUE(d.main.LabelBurnMedium->text().contains("beschrieben (wird überschrieben)"))
        << d.main.LabelBurnMedium->text().toStdString();

    // Again: the drive holds data. "Nein" leaves it as it was, "Ja" writes it anew.
    const QByteArray first = testsupport::readFile(drive);
    // Emptied so that the question counted below belongs to this attempt alone.
    d.s.messages.boxes.clear();
    d.s.messages.answers = {Answer::No};
    d.burnTo("stdio:" + drive);
    ASSERT_EQ(d.texts(Kind::Question).size(), 1);
    EXPECT_TRUE(d.texts(Kind::Question)[0].contains("enthält Daten")) << d.texts(Kind::Question)[0].toStdString();
    EXPECT_EQ(d.main.LabelBurnProgress->text(), "Nicht gebrannt: der Datenträger enthält Daten.");
    EXPECT_EQ(testsupport::readFile(drive), first);
    // 64 KB of 'x' hold no file system. Finding Kavilo.INI afterwards can then only come from the
    // new burn, not from what the first one left in the file.
    testsupport::writeFile(drive, QByteArray(64 * 1024, 'x'));
    d.s.messages.answers = {Answer::Yes};
    d.burnTo("stdio:" + drive);
    EXPECT_EQ(d.main.LabelBurnProgress->text(), "Der Datenträger ist fehlerfrei geschrieben.");
    EXPECT_TRUE(listing(drive).contains("'/Kavilo.INI'"));
    // Covers the declined attempt too: a "Nein" is reported in the progress label, not as an error
    // box.
    EXPECT_TRUE(d.errors().isEmpty()) << d.errors().join('\n').toStdString();
}

TEST(Burning, TheDoneStateOfAnImageBurnsThatImage) {
    Disc d;
    const QString iso = d.dir / "Meine Disc.iso";
    // Queued before the click, which takes its file name from here.
    d.s.dialogs.saveAnswers.push_back(iso);
    ASSERT_TRUE(d.main.ButtonIsoClick());
    ASSERT_FALSE(d.main.ButtonDoneBurn->isHidden());
    ASSERT_FALSE(d.main.ButtonDoneStick->isHidden());
    EXPECT_TRUE(d.main.DoneText.contains("\"Brennen...\" schreibt das Abbild")) << d.main.DoneText.toStdString();
    d.main.ButtonDoneBurn->click();
    ASSERT_TRUE(d.main.FormBurn->isVisible());
    // The source is now the finished image's own path, where the window opened by ButtonBurn shows
    // a sentence about an image still to be made.
    EXPECT_EQ(d.main.LabelBurnSource->text(), QDir::toNativeSeparators(iso));
    // A simulation first: nothing is written.
    d.main.chkBurnSimulate->setChecked(true);
    // The / binds tighter than the +, so the path is joined first and the prefix is put in front
    // of it.
    d.burnTo("stdio:" + d.dir / "drive");
    EXPECT_EQ(d.main.LabelBurnProgress->text(), "Die Simulation ist ohne Fehler durchgelaufen; geschrieben wurde nichts.");
    // Passes for a drive file that is missing as well as for one that exists with no bytes in it.
    EXPECT_FALSE(QFile::exists(d.dir / "drive") && QFile(d.dir / "drive").size() > 0);
    d.main.chkBurnSimulate->setChecked(false);
    d.burnTo("stdio:" + d.dir / "drive");
    const QByteArray image = testsupport::readFile(iso);
    // Only the first image.size() bytes are compared, since the drive file may be longer than the
    // image. Equality there shows that this very image was written and not a fresh one made from
    // the root.
    EXPECT_EQ(testsupport::readFile(d.dir / "drive").left(image.size()), image);
}

TEST(Burning, AStickGetsTheRootCheckedAndNothingIsOverwrittenUnasked) {
    Disc d;
    const QString stick = d.dir / "stick/";
    testsupport::makeDir(stick);
    testsupport::writeFile(stick + "Urlaub.jpg", "the stick's own");
    // The second argument says whether someone can be asked. With true an existing file leads to a
    // question, with false to a refusal, as the calls further down show.
    ASSERT_TRUE(d.main.CopyToStick(stick, true, {}));
    EXPECT_TRUE(d.main.BurnResultText.startsWith("Der Inhalt ist kopiert und geprüft: ")) << d.main.BurnResultText.toStdString();
    const platform::fs::Tree tree = platform::fs::treeBelow(d.root);
    // Keeps the loop below from passing without having compared anything.
    ASSERT_FALSE(tree.files.isEmpty());
    // The paths are relative to the root, so the same name is appended to both sides.
    for (const QString& f : tree.files)
        EXPECT_EQ(testsupport::readFile(stick + f), testsupport::readFile(d.root + f)) << f.toStdString();
    EXPECT_EQ(testsupport::readFile(stick + "Urlaub.jpg"), "the stick's own");
    // Equal bytes say nothing about the mode, so the execute bit is checked separately.
    EXPECT_TRUE(QFileInfo(stick + "autorun.sh").isExecutable());

    // A second copy meets the first: asked, and "Nein" changes nothing.
    testsupport::writeFile(stick + "Kavilo.INI", "changed on the stick");
    d.s.messages.answers = {Answer::No};
    EXPECT_FALSE(d.main.CopyToStick(stick, true, {}));
    ASSERT_EQ(d.texts(Kind::Question).size(), 1);
    EXPECT_TRUE(d.texts(Kind::Question)[0].contains("gibt es schon")) << d.texts(Kind::Question)[0].toStdString();
    EXPECT_EQ(testsupport::readFile(stick + "Kavilo.INI"), "changed on the stick");
    // Without anyone to ask: refused.
    EXPECT_FALSE(d.main.CopyToStick(stick, false, {}));
    EXPECT_EQ(testsupport::readFile(stick + "Kavilo.INI"), "changed on the stick");
    d.s.messages.answers = {Answer::Yes};
    EXPECT_TRUE(d.main.CopyToStick(stick, true, {}));
    EXPECT_EQ(testsupport::readFile(stick + "Kavilo.INI"), testsupport::readFile(d.root + "Kavilo.INI"));

    // A folder inside the root is no stick.
    d.s.messages.boxes.clear();
    // The folder exists, so the refusal is about where it lies. Copying into it would make the
    // source grow while it is read.
    testsupport::makeDir(d.root + "Stick");
    EXPECT_FALSE(d.main.CopyToStick(d.root + "Stick", true, {}));
    EXPECT_EQ(d.errors().size(), 1);
}

// A root from a stranger on its way to a stick: a link inside the root is copied as the file it names
// (as the image holds it), a link out stops the copy before the stick is touched, and a pipe never
// makes it wait.
TEST(Burning, AStickCopyReadsTheRootBeneathItsHandle) {
    // lay puts one awkward entry into a root that is already built; copied is the result expected
    // from CopyToStick.
    struct Case {
        const char* what;
        std::function<void(const QString& root, const QString& outside)> lay;
        bool copied;
    };
    const Case cases[] = {
        {"a link inside the root",
         [](const QString& root, const QString&) {
             testsupport::writeFile(root + "Texte/Brief.txt", "ein Brief");
             // The target is relative and is resolved from the link's own folder, here the root,
             // so it stays inside. An ASSERT in these lambdas leaves only the lambda, not the
             // test.
             ASSERT_EQ(::symlink("Texte/Brief.txt", QFile::encodeName(root + "Brief.txt").constData()), 0);
         },
         true},
        {"a link out of the root",
         [](const QString& root, const QString& outside) {
             // An absolute target beside the root. Following it would carry the outside file's
             // text to the stick.
             ASSERT_EQ(::symlink(QFile::encodeName(outside + "id_rsa").constData(),
                                 QFile::encodeName(root + "Schlüssel.txt").constData()), 0);
         },
         false},
        {"a pipe in the root",
         [](const QString& root, const QString&) {
             // A plain open for reading on a pipe waits until someone opens it for writing, and
             // nobody does here. A copy that opened it that way would hang the test instead of
             // failing it.
             ASSERT_EQ(::mkfifo(QFile::encodeName(root + "Rohr").constData(), 0644), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root for each case, so that one case's link or pipe cannot decide the next one's
        // result.
        Disc d;
        const QString outside = d.dir / "home/";
        testsupport::writeFile(outside + "id_rsa", "PRIVATE KEY");
        c.lay(d.root, outside);
        const QString stick = d.dir / "stick/";
        testsupport::makeDir(stick);
        EXPECT_EQ(d.main.CopyToStick(stick, true, {}), c.copied) << d.errors().join(' ').toStdString();
        if (c.copied) {
            EXPECT_EQ(testsupport::readFile(stick + "Brief.txt"), "ein Brief");
            // Needed beside the content check, because reading through a link would give the same
            // text.
            EXPECT_FALSE(QFileInfo(stick + "Brief.txt").isSymLink());
        } else {
            EXPECT_TRUE(QDir(stick).isEmpty());
        }
        // Checked in every case, the copied one included, over all that arrived on the stick.
        EXPECT_FALSE(testsupport::treeSnapshot(stick).values().join().contains("PRIVATE KEY"));
    }
}

TEST(Burning, AStickTooSmallIsRefusedBeforeCopying) {
    Disc d;
    // 3 << 20 is 3145728 bytes, three times what the 1 MB file system below can hold. The root is
    // chosen and built again because this film came after the fixture's build.
    testsupport::writeFile(d.root + "Filme/Groß.avi", QByteArray(3 << 20, 'g'));
    d.chooseRoot(d.root);
    ASSERT_TRUE(d.main.Button9Click());
    testsupport::makeDir(d.dir / "small");
    // Declared after d, so it is destroyed first, while the folder it is mounted on still exists.
    // Where mounting is not possible the test is skipped.
    testsupport::TmpfsMount small(d.dir / "small", "size=1m");
    if (!small.ok())
        GTEST_SKIP() << small.error().toStdString();
    EXPECT_FALSE(d.main.CopyToStick(d.dir / "small", true, {}));
    ASSERT_EQ(d.errors().size(), 1);
    EXPECT_TRUE(d.errors()[0].contains("MB frei")) << d.errors()[0].toStdString();
    // Hidden entries count as well, so a half-written file under a dotted name would be noticed.
    EXPECT_TRUE(QDir(d.dir / "small").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(Burning, TheStickWindowCopiesToAChosenFolderWhereNoStickIsListed) {
    Disc d;
    d.main.ButtonStick->click();
    ASSERT_TRUE(d.main.FormStick && d.main.FormStick->isVisible());
    // No UDisks2 here, or no stick in it: the folder is the way.
    if (d.main.ListStick->count() == 0) {
        EXPECT_FALSE(d.main.ButtonStickCopy->isEnabled());
        EXPECT_FALSE(d.main.LabelStickNote->text().isEmpty());
    }
    testsupport::makeDir(d.dir / "stick");
    // The answer to the folder dialog that the next click opens.
    d.s.dialogs.folderAnswers.push_back(d.dir / "stick");
    d.main.ButtonStickFolder->click();
    EXPECT_EQ(d.main.ProgressStick->value(), 1000);
    EXPECT_TRUE(d.main.LabelStickStatus->text().startsWith("Der Inhalt ist kopiert und geprüft: "))
        << d.main.LabelStickStatus->text().toStdString();
    EXPECT_EQ(testsupport::readFile(d.dir / "stick/Kavilo.INI"), testsupport::readFile(d.root + "Kavilo.INI"));
}

// Enter in the drive's field looks at the drive and never burns; the word on a machine without a burner
// stays under whatever the typed drive says.
TEST(Burning, EnterInTheDriveFieldLooksAndTheNoDriveWordStays) {
    Disc d;
    d.main.ButtonBurn->click();
    ASSERT_TRUE(d.main.FormBurn && d.main.FormBurn->isVisible());
    // A widget gets the keyboard focus only in the active window, so this comes before setFocus.
    QApplication::setActiveWindow(d.main.FormBurn);
    // Taken before anything is typed, so that the later checks go by what the machine offered and
    // not by what the field has since been given.
    const bool noBurner = d.main.ComboBurnDrive->count() == 0;
    if (noBurner) {
        EXPECT_TRUE(d.main.LabelBurnMedium->text().contains("Kein Brenner gefunden")) << d.main.LabelBurnMedium->text().toStdString();
    }
    QLineEdit* field = d.main.ComboBurnDrive->lineEdit();
    field->setFocus();
    const QString drive = d.dir / "drive";
    field->setText("stdio:" + drive);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(d.main.LabelBurnMedium->text().contains("leer")) << d.main.LabelBurnMedium->text().toStdString();
    EXPECT_FALSE(QFile::exists(drive)) << "a look creates nothing";
    EXPECT_TRUE(d.main.LabelBurnProgress->text().isEmpty()) << d.main.LabelBurnProgress->text().toStdString();
    EXPECT_TRUE(d.s.messages.boxes.isEmpty());
    // A target that is no drive: its reason, and the word on finding none below it.
    field->setText(d.dir.path());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(d.main.LabelBurnMedium->text().contains("stdio:")) << d.main.LabelBurnMedium->text().toStdString();
    if (noBurner) {
        EXPECT_TRUE(d.main.LabelBurnMedium->text().contains("Kein Brenner gefunden")) << d.main.LabelBurnMedium->text().toStdString();
    }
    // The same target through the burn button: now the progress label speaks too, which a mere
    // look leaves empty.
    d.burnTo(d.dir.path());
    EXPECT_TRUE(d.main.LabelBurnProgress->text().startsWith("Nicht gebrannt")) << d.main.LabelBurnProgress->text().toStdString();
    if (noBurner) {
        EXPECT_TRUE(d.main.LabelBurnMedium->text().contains("Kein Brenner gefunden")) << d.main.LabelBurnMedium->text().toStdString();
    }
}
