// The disc root page and the menu entry list.
#include "ConfiguratorFixture.h"

#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kavimaker;

using testsupport::TempDir;
using Kind = platform::standins::RecordingMessages::Kind;

namespace {

// A locale with a decimal comma for the size texts; the default comes back at the end.
struct GermanLocale {
    // The default locale belongs to the whole process, so the destructor sets the C locale for the
    // tests that follow. It also runs when a failed ASSERT leaves the test early.
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(QLocale::c()); }
};

// Makes a file of the given size without writing its bytes: truncate() extends the empty file, and
// the gap reads as zeros. A failed ASSERT here leaves only this helper, not the test that called
// it.
void sparseFile(const QString& path, qint64 size) {
    testsupport::writeFile(path, {});
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size), 0);
}

} // namespace

TEST(RootScan, FindsVideosInOrderChecksPicturesAndFillsTheMenu) {
    GermanLocale locale;
    TempDir dir;
    const QString root = dir / "disc/";
    sparseFile(root + "clip.mpeg", 1048576);
    testsupport::writeFile(root + "clip.jpg", "jpg");
    sparseFile(root + "Sub/b.avi", 524288);
    // Video and picture differ in case in both name and extension. CLIP2.AVI must still be listed
    // as a video and must not count as lacking its picture.
    testsupport::writeFile(root + "Sub/CLIP2.AVI", "");
    testsupport::writeFile(root + "Sub/clip2.JPG", "");
    testsupport::writeFile(root + "Sub/a.b.avi", "");
    testsupport::writeFile(root + "Sub/a.jpg", "");          // not the picture of a.b.avi
    testsupport::writeFile(root + "Sub/notiz.txt", "");
    Configurator c;
    c.chooseRoot(root);

    EXPECT_EQ(c.main.RootFolder, root);
    EXPECT_EQ(c.main.Edit2->text(), root);
    EXPECT_TRUE(c.main.GroupBox16->isEnabled());
    EXPECT_TRUE(c.main.Tab4->isEnabled());
    // The root's own files come before those of the subfolder, and case is ignored within a
    // folder: "CLIP2.AVI" sorts after "b.avi", where plain byte order would put it first.
    const QStringList found = {root + "clip.mpeg", root + "Sub/a.b.avi", root + "Sub/b.avi", root + "Sub/CLIP2.AVI"};
    EXPECT_EQ(Configurator::items(c.main.ListBox1), found);
    EXPECT_EQ(c.main.FoundVideos, found);
    // Only the last extension is exchanged for the picture's, so a.b.avi looks for a.b.jpg and
    // a.jpg does not satisfy it.
    EXPECT_EQ(Configurator::items(c.main.ListBox2), QStringList({root + "Sub/a.b.avi", root + "Sub/b.avi"}));
    EXPECT_EQ(c.main.Label2->text(), "Videos: 4");
    EXPECT_EQ(c.main.Label3->text(), "Fehlende Bilder: 2");
    // 1048576 + 524288 = 1572864 bytes, which is 1.5 times 1048576. The three bytes of clip.jpg
    // are too few to show in two decimals.
    EXPECT_EQ(c.main.Label5->text(), "Size: 1,50 MB");
    // An entry is the file name without its last extension, "=", then the path relative to the
    // root with backslashes.
    EXPECT_EQ(Configurator::items(c.main.ListBox3),
              QStringList({"clip=clip.mpeg", "a.b=Sub\\a.b.avi", "b=Sub\\b.avi", "CLIP2=Sub\\CLIP2.AVI"}));
    EXPECT_EQ(c.main.Label4->text(), "Nicht getestet");
    EXPECT_EQ(c.main.Label6->text(), "Ordner Größe");
}

TEST(RootScan, CancelChangesNothingAndANewRootStartsOver) {
    TempDir dir;
    testsupport::writeFile(dir / "eins/a.avi", "");
    testsupport::writeFile(dir / "eins/a.jpg", "");
    testsupport::writeFile(dir / "zwei/b.avi", "");
    Configurator c;
    c.chooseRoot(dir / "eins/");
    c.main.ListBox3->addItem("Handbuch=Docs\\Handbuch.pdf");   // as "Weitere Dateien" adds one
    // With no picture missing the list holds this one sentence instead of being empty, so its row
    // count is not the number of missing pictures.
    EXPECT_EQ(Configurator::items(c.main.ListBox2), QStringList({"Jedes Video besitzt ein Bild"}));
    c.main.Edit3->setText("a");

    c.main.Button2Click();   // cancelled
    EXPECT_EQ(c.main.RootFolder, dir / "eins/");
    EXPECT_EQ(c.main.ListBox3->count(), 2);

    // The changes of "eins" were never written: "Verwerfen".
    c.s.messages.answers.push_back(platform::Messages::Answer::No);
    // The answer has to be queued before this call, because the question comes up while the root
    // is being changed. RootFolder ends in a slash even though the chosen path did not.
    c.chooseRoot(dir / "zwei");   // the dialog's answer without its trailing separator
    EXPECT_EQ(c.main.RootFolder, dir / "zwei/");
    EXPECT_EQ(Configurator::items(c.main.ListBox3), QStringList({"b=b.avi"}));
    EXPECT_EQ(c.main.Edit3->text(), "");

    // A root without videos: empty lists, counts left as they were, size 0.
    testsupport::makeDir(dir / "leer");
    c.chooseRoot(dir / "leer/");
    EXPECT_EQ(c.main.ListBox1->count(), 0);
    EXPECT_EQ(c.main.ListBox2->count(), 0);
    EXPECT_EQ(c.main.ListBox3->count(), 0);
    EXPECT_EQ(c.main.Label2->text(), "Videos: 1");
    EXPECT_EQ(c.main.Label5->text(), "Size: 0.00 MB");
}

TEST(RootScan, ExtraPictureFolder) {
    TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Sub/x.avi", "");
    testsupport::writeFile(root + "Sub/x.jpg", "");
    testsupport::writeFile(root + "y.avi", "");
    testsupport::writeFile(root + "Bilder/y.jpg", "");
    // Serves the step below with the box checked and no folder named: Sub/x.avi is then looked up
    // by its bare name in the root, and without this file it would be missing too.
    testsupport::writeFile(root + "x.jpg", "");
    testsupport::makeDir(root + "DVD/VIDEO_TS/Bilder");
    Configurator c;

    // Before a root is chosen.
    c.main.Button25Click();
    EXPECT_EQ(c.messageTexts(Kind::Information), QStringList({"Bitte zuerst das Root-Verzeichnis auswählen."}));

    c.chooseRoot(root);
    // While the box is unchecked only the video's own folder counts, so Bilder/y.jpg does not help
    // y.avi.
    EXPECT_EQ(Configurator::items(c.main.ListBox2), QStringList({root + "y.avi"}));

    // The root itself is refused; the folder stays empty.
    c.s.dialogs.folderAnswers.push_back(root);
    c.main.Button25Click();
    // Index 1, because the message from the click before a root was chosen is still recorded at 0.
    // value() gives an empty string if there is no second message, so the check fails without an
    // out-of-range access.
    EXPECT_EQ(c.messageTexts(Kind::Information).value(1),
              "Die Bilder müßen in einem Ordner liegen,\rder sich im Root-Verzeichnis befindet.");
    EXPECT_EQ(c.main.Edit4->text(), "");
    EXPECT_EQ(c.s.dialogs.folderRoots.last(), root);

    // Checked with no folder: every picture in the root itself.
    c.main.chkExtraPath->setChecked(true);
    // setChecked() emits no clicked() signal, so the handler is called directly.
    c.main.chkExtraPathClick();
    EXPECT_EQ(Configurator::items(c.main.ListBox2), QStringList({root + "y.avi"}));

    // Spelled in lower case although the folder on disk is "Bilder". y.avi must still find its
    // picture there, so the lookup cannot depend on case, while Edit4 keeps the spelling that was
    // chosen.
    c.s.dialogs.folderAnswers.push_back(root + "bilder/");
    c.main.Button25Click();
    EXPECT_EQ(c.main.Edit4->text(), "bilder\\");
    // Sub/x.avi now needs Bilder/x.jpg; its own folder plays no part.
    EXPECT_EQ(Configurator::items(c.main.ListBox2), QStringList({root + "Sub/x.avi"}));

    c.main.chkExtraPath->setChecked(false);
    c.main.chkExtraPathClick();
    // Unchecking brings back the rule of the video's own folder, although a picture folder had
    // been chosen.
    EXPECT_EQ(Configurator::items(c.main.ListBox2), QStringList({root + "y.avi"}));

    // VIDEO_TS: warned, accepted all the same.
    c.s.dialogs.folderAnswers.push_back(root + "DVD/VIDEO_TS/Bilder");
    c.main.Button25Click();
    EXPECT_EQ(c.messageTexts(Kind::Warning),
              QStringList({"Für eine DVD dürfen sich keine anderen Dateien in einem VIDEO_TS Ordner befinden."}));
    // Stored relative to the root, with backslashes and a closing one, even though the dialog's
    // answer had no separator at its end.
    EXPECT_EQ(c.main.Edit4->text(), "DVD\\VIDEO_TS\\Bilder\\");
}

TEST(RootScan, HintsAndDoubleClicksOpenTheFileManager) {
    TempDir dir;
    testsupport::writeFile(dir / "disc/a.avi", "");
    testsupport::writeFile(dir / "disc/a.jpg", "");
    Configurator c;
    c.chooseRoot(dir / "disc/");
    c.main.ListBox1MouseMove();
    EXPECT_EQ(c.main.ListBox1->toolTip(), "");   // nothing selected: no hint
    c.main.ListBox1->setItemIndex(0);
    c.main.ListBox1MouseMove();
    EXPECT_EQ(c.main.ListBox1->toolTip(), dir / "disc/a.avi");
    c.main.ListBox1DblClick();
    EXPECT_EQ(c.s.shell.shown, QStringList({dir / "disc/a.avi"}));

    // Row 0 can be selected but names no file. The hint and the double click must tell this
    // sentence from a path.
    c.main.ListBox2->setItemIndex(0);
    c.main.ListBox2MouseMove();
    EXPECT_EQ(c.main.ListBox2->toolTip(), "");
    c.main.ListBox2DblClick();   // "Jedes Video besitzt ein Bild": nothing
    EXPECT_EQ(c.s.shell.shown.size(), 1);
}

TEST(RootScan, ManyVideosInManyFolders) {
    TempDir dir;
    const QString root = dir / "disc/";
    for (int f = 0; f < 2000; ++f) {
        // Padding to four digits makes the order by name equal the order by number: "Ordner 0009"
        // comes before "Ordner 0010". The row numbers checked below depend on it.
        const QString folder = root + QStringLiteral("Ordner %1/").arg(f, 4, 10, QLatin1Char('0'));
        testsupport::makeDir(folder);
        for (int v = 0; v < 10; ++v)
            testsupport::writeFile(folder + QStringLiteral("Clip %1.avi").arg(v), {});
    }
    Configurator c;
    c.chooseRoot(root);
    // ASSERT rather than EXPECT, because rows up to 19999 are read afterwards.
    ASSERT_EQ(c.main.ListBox1->count(), 20000);
    EXPECT_EQ(c.main.ListBox3->count(), 20000);
    // One name in many folders: each entry after the first is named after its folder, none is lost.
    EXPECT_EQ(c.main.ListBox3->text(9), "Clip 9=Ordner 0000\\Clip 9.avi");
    // Row 19999 is folder 1999 times ten videos, plus video 9. The name "Clip 9" was already taken
    // by row 9, so the folder is added in brackets.
    EXPECT_EQ(c.main.ListBox3->text(19999), "Clip 9 (Ordner 1999)=Ordner 1999\\Clip 9.avi");
    EXPECT_EQ(c.main.Label3->text(), "Fehlende Bilder: 20000");
    EXPECT_GE(c.s.app.processCalls, 2000);   // the window stayed responsive: one yield per folder
}

namespace {

// A configurator whose menu list is filled by hand, without a scan, so the targets need not exist
// on disk. The root member is constructed before the constructor's body runs, so its path can be
// used there.
struct MenuList : Configurator {
    explicit MenuList(const QStringList& lines) {
        main.Edit2->setText(root.path());   // enables the page, so the list takes the mouse
        main.PageControl1->setCurrentWidget(main.Tab4);
        main.ListBox3->addItems(lines);
    }
    TempDir root;
    QStringList lines() const { return items(main.ListBox3); }
    // The centre of a row, used as a position in the list's viewport, which is where the drag test
    // sends its mouse events.
    QPoint rowPoint(int row) const { return main.ListBox3->rowRect(row).center(); }
};

} // namespace

TEST(MenuList, UpAndDownStopAtTheEnds) {
    MenuList m({"a=a.avi", "b=b.avi", "c=c.avi"});
    m.main.ListBox3->setItemIndex(0);
    // Up on the first row leaves the order alone, yet the entry stays selected and its name
    // appears in Edit3.
    m.main.Button10Click();
    EXPECT_EQ(m.lines(), QStringList({"a=a.avi", "b=b.avi", "c=c.avi"}));
    EXPECT_EQ(m.main.Edit3->text(), "a");
    EXPECT_EQ(m.main.ListBox3->itemIndex(), 0);
    m.main.Button11Click();
    EXPECT_EQ(m.lines(), QStringList({"b=b.avi", "a=a.avi", "c=c.avi"}));
    // The selection travels with the entry, so repeated clicks keep moving the same one.
    EXPECT_EQ(m.main.ListBox3->itemIndex(), 1);
    m.main.ListBox3->setItemIndex(2);
    m.main.Button11Click();
    EXPECT_EQ(m.lines(), QStringList({"b=b.avi", "a=a.avi", "c=c.avi"}));
    EXPECT_EQ(m.main.Edit3->text(), "c");
    m.main.Button10Click();
    // From row 2 "c" changes places with "a" above it and is then selected at row 1.
    EXPECT_EQ(m.lines(), QStringList({"b=b.avi", "c=c.avi", "a=a.avi"}));
    EXPECT_EQ(m.main.ListBox3->itemIndex(), 1);
}

TEST(MenuList, RenameKeepsTheTargetAndRemoveDeletesTheSelected) {
    MenuList m({"a=a.avi", "b=Sub\\b.avi", "x=y=z.avi"});
    m.main.ListBox3->setItemIndex(1);
    m.main.Edit3->clear();
    m.main.Button12Click();   // empty name: nothing
    EXPECT_EQ(m.lines()[1], "b=Sub\\b.avi");
    m.main.Edit3->setText("Ein = Zeichen");
    m.main.Button12Click();
    // The name may itself hold "=". The line now has two, and the target is still found because it
    // starts after the last one.
    EXPECT_EQ(m.lines()[1], "Ein = Zeichen=Sub\\b.avi");
    EXPECT_EQ(m.main.ListBox3->itemIndex(), 1);
    EXPECT_EQ(EntryTarget(m.lines()[1]), "Sub\\b.avi");
    // A file name holding "=": the last "=" splits the line.
    m.main.ListBox3->setItemIndex(2);
    m.main.Edit3->setText("neu");
    // In "x=y=z.avi" the name is "x=y" and the target "z.avi". Splitting at the first "=" would
    // have left "neu=y=z.avi" here.
    m.main.Button12Click();
    EXPECT_EQ(m.lines()[2], "neu=z.avi");

    // Row 2 is still selected after the rename, so "neu" goes. Edit3 keeps its text and no
    // neighbour becomes selected, which is why the second click removes nothing.
    m.main.Button1Click();
    EXPECT_EQ(m.lines(), QStringList({"a=a.avi", "Ein = Zeichen=Sub\\b.avi"}));
    EXPECT_EQ(m.main.Edit3->text(), "neu");
    m.main.Button1Click();   // nothing selected
    EXPECT_EQ(m.lines().size(), 2);
}

TEST(MenuList, DraggingMovesTheEntryUnderTheRelease) {
    MenuList m({"a=a.avi", "b=b.avi", "c=c.avi", "d=d.avi"});
    // Qt item views receive their mouse events on the viewport, and the row positions are relative
    // to it.
    QWidget* viewport = m.main.ListBox3->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, m.rowPoint(1));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, m.rowPoint(3));
    // "b" leaves row 1, so "c" and "d" move up one, and it ends at row 3 itself, behind "d" rather
    // than before it. Press and release alone decide this; no mouse move is sent between them.
    EXPECT_EQ(m.lines(), QStringList({"a=a.avi", "c=c.avi", "d=d.avi", "b=b.avi"}));
    EXPECT_EQ(m.main.ListBox3->itemIndex(), 3);
    EXPECT_EQ(m.main.Edit3->text(), "b");

    // A click without moving selects; a release below the last entry moves nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, m.rowPoint(0));
    EXPECT_EQ(m.lines(), QStringList({"a=a.avi", "c=c.avi", "d=d.avi", "b=b.avi"}));
    EXPECT_EQ(m.main.Edit3->text(), "a");
    QTest::mousePress(viewport, Qt::LeftButton, {}, m.rowPoint(0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, 120));
    EXPECT_EQ(m.lines(), QStringList({"a=a.avi", "c=c.avi", "d=d.avi", "b=b.avi"}));
}

TEST(Preview, ShowsTheEntrysPictureSizedToItsProportions) {
    TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Sub/quer.avi", "");
    testsupport::writeFile(root + "Sub/quer.jpg", testsupport::jpegBytes(640, 480));
    testsupport::writeFile(root + "Sub/hoch.avi", "");
    testsupport::writeFile(root + "Sub/hoch.jpg", testsupport::jpegBytes(480, 640));
    testsupport::writeFile(root + "Sub/kaputt.avi", "");
    testsupport::writeFile(root + "Sub/kaputt.jpg", "kein JPEG");
    Configurator c;
    c.chooseRoot(root);
    const QStringList lines = Configurator::items(c.main.ListBox3);
    // Sorted by name, "hoch" is row 0 and "quer" row 2, in this list and in ListBox1 alike. The
    // row numbers below rely on that.
    ASSERT_EQ(lines, QStringList({"hoch=Sub\\hoch.avi", "kaputt=Sub\\kaputt.avi", "quer=Sub\\quer.avi"}));

    c.main.ListBox3->setItemIndex(2);
    c.main.ListBox3Click();
    EXPECT_TRUE(c.view.isVisible());
    // The width stays 181 and the height follows the picture, cut to whole pixels: 181 * 480 / 640
    // = 135.75 gives 135.
    EXPECT_EQ(c.view.size(), QSize(181, 135));
    c.main.ListBox1->setItemIndex(0);
    c.main.ListBox1Click();
    // The upright picture gives 181 * 640 / 480 = 241.33, so 241. Both lists feed the same preview
    // window.
    EXPECT_EQ(c.view.size(), QSize(181, 241));

    // A name holding "=" still shows its entry's picture.
    c.main.Edit3->setText("a=b");
    c.main.ListBox3->setItemIndex(2);
    c.main.Button12Click();
    // Empties the preview first. Otherwise the picture shown earlier would satisfy the checks
    // below even if the click loaded nothing.
    c.view.Image1->setPicture(QImage());
    c.main.ListBox3Click();
    EXPECT_EQ(c.view.size(), QSize(181, 135));
    EXPECT_FALSE(c.view.Image1->picture().isNull());

    // The extra picture folder without the picture: the notice, at the last size.
    c.main.chkExtraPath->setChecked(true);
    c.s.dialogs.folderAnswers.push_back(root + "Sub/");
    c.main.Button25Click();
    testsupport::makeDir(root + "Bilder");
    c.s.dialogs.folderAnswers.push_back(root + "Bilder/");
    c.main.Button25Click();
    c.main.ListBox1->setItemIndex(2);
    // "quer" has its picture in Sub, but the extra folder is now the empty Bilder and the only
    // place searched. The height of 135 is left from the last picture shown.
    c.main.ListBox1Click();
    EXPECT_EQ(c.view.size(), QSize(181, 135));
    // grab() paints the preview into an image, so the check sees what is really drawn rather than
    // what is stored.
    const QImage notice = c.view.grab().toImage();
    EXPECT_EQ(notice.pixelColor(5, 5), QColor(Qt::black));

    // A new root empties and closes the preview ("Verwerfen" for the changed extra folder).
    c.s.messages.answers.push_back(platform::Messages::Answer::No);
    // The "No" must already be queued here, since changing the root asks about the unsaved folder.
    c.chooseRoot(root + "Sub/");
    EXPECT_FALSE(c.view.isVisible());
}

TEST(RootScan, ClicksDuringAScanShowTheScanAndWaitForIt) {
    TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Filme/Clip.avi", "v");
    testsupport::writeFile(root + "Filme/Clip.jpg", "p");
    Configurator c;
    c.installProgramFiles({"Kavilo.EXE", "Kavilo.ico"});
    const QString before = c.main.windowTitle();
    bool busy = false;
    QString caption;
    // Kept so that the wrapper can run the real handler first, and so that it can be put back
    // afterwards.
    const auto original = c.main.TreeScanner1.OnFileFound;
    c.main.TreeScanner1.OnFileFound = [&](TTreeScanner* t) {
        original(t);
        // overrideCursor() is null when no override is set, hence the test before shape(). busy
        // and caption are taken inside the scan because both states are gone once it ends.
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        caption = c.main.windowTitle();
        // "Erstellen" twice while the root is being scanned: it waits, and runs once.
        c.main.Button9->click();
        c.main.Button9->click();
    };
    c.chooseRoot(root);
    // Stays false if no file was ever reported, so this also proves that the wrapper ran.
    EXPECT_TRUE(busy);
    // The title names the folder of the file just found, not only the root.
    EXPECT_EQ(caption, "Suche läuft: " + root + "Filme/");
    EXPECT_FALSE(QFile::exists(root + "Kavilo.INI")) << "not yet: the scan's own handler finishes first";
    // The wrapper refers to locals declared after c, which are destroyed before it, so it must not
    // stay installed.
    c.main.TreeScanner1.OnFileFound = original;
    // The postponed "Erstellen" runs from the event loop. Without this call Kavilo.INI would not
    // be there to read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(c.main.windowTitle(), before);
    EXPECT_EQ(testsupport::readFile(root + "Kavilo.INI").count("Clip=Filme\\Clip.avi"), 1);
    EXPECT_TRUE(c.errors().isEmpty());
}
