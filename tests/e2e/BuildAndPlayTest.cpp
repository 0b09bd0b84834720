// A disc root built by "Kavimaker --build" and read by the player.
#include "../player/PlayerFixture.h"

#include "platform/Cp1252.h"
#include "common/InfoText.h"

#include "Wave.h"

#include "core/Frames.h"
#include "platform/Picture.h"

#include "player/LoadDLL.h"
#include "player/UnitListView.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace kavilo;

namespace {

using testsupport::BatchRun;

// Runs the batch build with the distribution folder compiled in as KAVI_DIST_DIR; extra holds
// further command-line switches. The result carries the exit status and both output streams, which
// the tests compare as text.
BatchRun batchBuild(const QString& programFolder, const QString& root, const QStringList& extra = {}) {
    return testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), programFolder, root, extra);
}

} // namespace

// Follows a root from loose files to the list the player shows: the build's output, the exact
// bytes of the menu, the copied programs, and at last the entries in the player's list box.
TEST(BuildAndPlay, TheBuiltRootPlays) {
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    // Empty at this point; the Kavilo.EXE compared further down gets here in the course of
    // batchBuild.
    testsupport::makeDir(prog);
    const QString root = dir / "Meine Disc/";
    testsupport::writeFile(root + "intro.wmv", "intro");
    testsupport::writeFile(root + "Filme/Übung 1.avi", "uebung");
    testsupport::writeFile(root + "Filme/Übung 1.jpg", testsupport::jpegBytes(64, 48));
    testsupport::writeFile(root + "Filme/Tom & Jerry (1999).MPG", "tom");
    testsupport::writeFile(root + "Reisen/Ski Fahrt.avi", "ski");
    testsupport::writeFile(root + "Reisen/Ski Fahrt.jpg", testsupport::jpegBytes(64, 48));
    // An autorun file that is already there is amended, not replaced: "open" gets the new program,
    // the label stays and the missing ICON line is added at the end.
    testsupport::writeFile(root + "AUTORUN.INF", "[AutoRun]\r\nopen=alt.exe\r\nlabel=Meine Disc\r\n");

    const BatchRun run = batchBuild(prog, root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    // Skipping empty parts drops the piece after the last line feed, so that two lines of output
    // count as two.
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("Root Inhalt: ")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "CD 650 MB  ·  Erstellt: 4 Einträge");

    // All these names fit in code page 1252, so the menu is written in it and compared byte for
    // byte. The video in the root comes first, then those of the folders Filme and Reisen, with
    // paths in backslashes as Windows writes them.
    const QByteArray expected = platform::cp1252::encode(
        "[Media]\r\nAutoPlayFile=\r\nTimeOut=0\r\n"
        "[Videos]\r\nintro=intro.wmv\r\nTom & Jerry (1999)=Filme\\Tom & Jerry (1999).MPG\r\n"
        "Übung 1=Filme\\Übung 1.avi\r\nSki Fahrt=Reisen\\Ski Fahrt.avi\r\n"
        "[PictureOptions]\r\nExtraPath=\r\nOriginalSize=0\r\nWidth=704\r\n"
        "[FormControl]\r\nUseSkin=1\r\nShapeForm=1\r\nButtonPanelColor=12632256\r\nButtonFontColor=8421504\r\n"
        "FontColor=0\r\nListBoxColor=7500402\r\nListBoxFontColor=14869218\r\nListBoxFontSize=8\r\n"
        "ListBoxFontBold=1\r\nListBoxFontName=MS Sans Serif\r\nMainPicture=0\r\n"
        "SelectCaption=Select Video\r\n"
        "[FormListView]\r\nColor=6573919\r\nFontColor=15987699\r\nThumpAutoSize=1\r\nColums=4\r\nAutoWidth=5\r\n"
        "ThumpSize=200\r\nSpacingW=10\r\nSpacingH=40\r\nAutoArrange=1\r\n");
    EXPECT_EQ(testsupport::readFile(root + "Kavilo.INI"), expected);
    EXPECT_EQ(testsupport::readFile(root + "AUTORUN.INF"),
              "[AutoRun]\r\nopen=Kavilo.EXE\r\nlabel=Meine Disc\r\nICON=Kavilo.ICO\r\n");
    EXPECT_EQ(testsupport::readFile(root + "Kavilo.EXE"), testsupport::readFile(prog + "Kavilo.EXE"));
    EXPECT_EQ(testsupport::readFile(root + "Kavilo.ico"), testsupport::readFile(prog + "Kavilo.ico"));
    EXPECT_TRUE(QFileInfo(root + "Kavilo.EXE").isExecutable());
    // The program the autorun file names is the Windows player; Linux desktops start the one in Linux/.
    EXPECT_TRUE(testsupport::readFile(root + "Kavilo.EXE").startsWith("MZ"));
    // The literal is split after \x7f because the "E" of "ELF" is a hex digit and would otherwise
    // belong to the escape.
    for (const char* file : {"Linux/kavilo", "Linux/Sonvek.dll"})
        EXPECT_TRUE(testsupport::readFile(root + file).startsWith("\x7f" "ELF")) << file;

    // The player, started from the built root, lists the entries.
    platform::standins::StandInServices s;
    s.screen.set(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728));
    // The player runs inside the test process; the path tells it which root it was started from,
    // and the Windows program of that name is not executed.
    const QString exe = root + "Kavilo.EXE";
    TMainForm player(s.services(), exe, {exe});
    ASSERT_TRUE(player.started());
    player.waitForLinks();   // as a user sees the list a moment later
    TFormControl control(&player, s.services());
    player.FormControl = &control;
    QStringList names;
    for (int i = 0; i < control.ListBox1->count(); ++i)
        names.append(control.ListBox1->text(i));
    // The list box keeps the order of the [Videos] section.
    EXPECT_EQ(names, QStringList({"intro", "Tom & Jerry (1999)", "Übung 1", "Ski Fahrt"}));
    // control is declared after player and so is destroyed first; without this line the player
    // would be left with a pointer to a form that is gone.
    player.FormControl = nullptr;
}

// Builds the same root several times with the menu edited in between, to pin down what a later
// build takes over from the menu, what it adds and what --fresh throws away.
TEST(BuildAndPlay, ABuildOfABuiltRootKeepsItsMenu) {
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    testsupport::makeDir(prog);
    const QString root = dir / "disc/";
    for (const char* video : {"A.avi", "B.avi", "C.avi"})
        testsupport::writeFile(root + "Filme/" + video, "video");
    testsupport::writeFile(root + "Handbuch.pdf", "pdf");
    ASSERT_EQ(batchBuild(prog, root).exitCode, 0);
    // The author's menu: renamed, reordered, a document, a colour; then a video goes and one comes.
    testsupport::writeFile(root + "Kavilo.INI",
                           "[Videos]\r\nDas Ende=Filme\\C.avi\r\nAnfang=Filme\\A.avi\r\nHandbuch=Handbuch.pdf\r\n"
                           "Mitte=Filme\\B.avi\r\n[FormListView]\r\nColor=255\r\n");
    // The entry "Mitte" loses its target here, while D.avi is new and known to no menu yet.
    QFile::remove(root + "Filme/B.avi");
    testsupport::writeFile(root + "Filme/D.avi", "video");

    const BatchRun again = batchBuild(prog, root);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // A vanished target is a hint and no error: it goes to standard error, but the exit status
    // stays 0.
    EXPECT_EQ(again.err, "Hinweis: Diese Einträge des Menüs fehlen in der Liste, weil ihr Ziel nicht mehr da ist: "
                         "Mitte=Filme\\B.avi\n");
    EXPECT_TRUE(again.out.endsWith("Erstellt: 4 Einträge\n")) << again.out.toStdString();
    platform::IniFile menu(root + "Kavilo.INI");
    // Entries whose target still exists keep the author's names and order, and the new video is
    // appended under its file name. Three kept and one added make the four that the output
    // reports.
    const QStringList kept = {"Das Ende", "Anfang", "Handbuch", "D"};
    EXPECT_EQ(menu.keys("Videos"), kept);
    EXPECT_EQ(menu.readString("Videos", "D", {}), "Filme\\D.avi");
    // The author's colour wins over the default of 6573919 that a first build writes.
    EXPECT_EQ(menu.readInteger("FormListView", "Color", 0), 255);
    EXPECT_EQ(menu.readInteger("FormListView", "Colums", 0), 4) << "a key the menu lacked comes from the style";

    // A video the author left out stays out of the batch build too; --fresh forgets it.
    testsupport::writeFile(root + "Kavilo.INI", "[Videos]\r\nDas Ende=Filme\\C.avi\r\nAnfang=Filme\\A.avi\r\n"
                                                "Handbuch=Handbuch.pdf\r\n[Kavimaker]\r\nLeftOut1=Filme\\D.avi\r\n");
    ASSERT_EQ(batchBuild(prog, root).exitCode, 0);
    EXPECT_EQ(platform::IniFile(root + "Kavilo.INI").keys("Videos"), QStringList({"Das Ende", "Anfang", "Handbuch"}));
    // The note must survive the build, or the build after it would take D.avi for a new video and
    // put it back into the menu.
    EXPECT_EQ(platform::IniFile(root + "Kavilo.INI").readString("Kavimaker", "LeftOut1", {}), "Filme\\D.avi");

    const BatchRun fresh = batchBuild(prog, root, {"--fresh"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err.toStdString();
    EXPECT_EQ(fresh.err, "");
    // With --fresh the menu is made from the folder again: the videos have their file names back,
    // the document added by hand is gone, and so is the list of left-out files.
    EXPECT_EQ(platform::IniFile(root + "Kavilo.INI").keys("Videos"), QStringList({"A", "C", "D"}));
    EXPECT_TRUE(platform::IniFile(root + "Kavilo.INI").keys("Kavimaker").isEmpty());
}

TEST(BuildAndPlay, ErrorsGoToStandardErrorWithTheExitStatus) {
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    testsupport::makeDir(prog);
    // A name no disc can carry is a warning that names it, on one line; the rest is built.
    testsupport::writeFile(dir / "disc/Ωmega.avi", "");
    // The literal is split because \x01 followed by "1" would be read as one longer escape.
    testsupport::writeFile(dir / "disc/Teil\x01" "1.avi", "");
    // Escape, "]0;" and the bell together are the sequence that sets a terminal's window title, so
    // a name printed raw would act on the terminal instead of being shown.
    testsupport::writeFile(dir / "disc/Teil\x1b]0;x\x07.avi", "");
    const BatchRun leftOut = batchBuild(prog, dir / "disc");
    EXPECT_EQ(leftOut.exitCode, 0) << leftOut.err.toStdString();
    // Its control character shown, not sent to the terminal. The two names come in the order of the
    // desktop's language, which may pass over control characters.
    EXPECT_TRUE(leftOut.err.startsWith("Warnung: Diese Einträge kommen nicht ins Menü; alle anderen werden erstellt: "))
        << leftOut.err.toStdString();
    // Control characters appear in caret notation, the letter being the code plus 0x40: 0x01
    // becomes ^A, 0x07 ^G and 0x1B ^[.
    EXPECT_TRUE(leftOut.err.contains("\"Teil^A1=Teil^A1.avi\": Er enthält ein Steuerzeichen.")) << leftOut.err.toStdString();
    EXPECT_FALSE(leftOut.err.contains('\r'));
    EXPECT_FALSE(leftOut.err.contains('\x1b'));
    EXPECT_TRUE(leftOut.err.contains("Teil^[]0;x^G.avi")) << leftOut.err.toStdString();
    // The omega is no obstacle although code page 1252 lacks it; the two names with control
    // characters are the ones left out.
    EXPECT_EQ(platform::IniFile(dir / "disc/Kavilo.INI").keys("Videos"), QStringList({"Ωmega"}));

    // A root folder that does not exist is an error, unlike the names above: exit status 1 and a
    // text that starts with "Fehler: ".
    const BatchRun missing = batchBuild(prog, dir / "fehlt");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith("Fehler: ")) << missing.err.toStdString();
}

// Follows a sound file from the command line into the root and the menu, then measures how long
// the player really plays it.
TEST(BuildAndPlay, TheChosenSoundPlaysFromTheBuiltRoot) {
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    testsupport::makeDir(prog);
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Clip.avi", "clip");
    testsupport::writeFile(dir / "Töne/Gruß.wav", wave::make({{440, 5.0}}, 8000));

    const BatchRun run = batchBuild(prog, root, {"--audio", dir / "Töne/Gruß.wav", "--audio-time", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(testsupport::readFile(root + "Sonvek.dll"), testsupport::readFile(prog + "Sonvek.dll"));
    // The sound lies outside the root, so the build has to copy it in; the menu then names it
    // without a folder.
    EXPECT_EQ(testsupport::readFile(root + "Gruß.wav"), testsupport::readFile(dir / "Töne/Gruß.wav"));
    // The byte DF is the ß of code page 1252.
    EXPECT_TRUE(testsupport::readFile(root + "Kavilo.INI").startsWith("[Media]\r\nAutoPlayFile=Gru\xdf.wav\r\nTimeOut=2\r\n"));

    // The player plays it through the real library into a sink of ours, for the two seconds chosen.
    const QString sink = dir / "sink.raw";
    ::setenv("SONVEK_AUDIO_SINK",
             ("audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! filesink sync=true "
              "location=\"" + sink + "\"").toLocal8Bit().constData(), 1);
    platform::standins::StandInServices s;
    s.screen.set(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728));
    const QString exe = root + "Kavilo.EXE";
    {
        // The inner block destroys the player before the variable is taken away again.
        TMainForm player(s.services(), exe, {exe});
        ASSERT_TRUE(player.started());
        player.waitForLinks();   // as a user sees the list a moment later
        EXPECT_TRUE(player.Audio.AudioLoaded());
        QElapsedTimer t;
        t.start();
        // One second is 8000 mono samples of two bytes, 16000 bytes. The loop ends once two
        // seconds are written, or after six seconds if no sound arrives.
        while (t.elapsed() < 6000 && QFileInfo(sink).size() < 2 * 16000)
            QThread::msleep(100);
        // Waits on past the end: a sound that did not stop would have reached about 2.8 seconds by
        // then, outside the tolerance of 0.3.
        QThread::msleep(800);
        EXPECT_NEAR(double(QFileInfo(sink).size()) / 16000, 2.0, 0.3);
        player.close();
        // Closing the window has to unload the sound, not just the destructor.
        EXPECT_FALSE(player.Audio.AudioLoaded());
    }
    ::unsetenv("SONVEK_AUDIO_SINK");
}

TEST(BuildAndPlay, AnInfoTextWrittenForTheConfiguratorShowsInThePlayer) {
    PlayerFixture p;
    p.menu("[Videos]\r\nUrlaub=Filme\\Urlaub.avi\r\n");
    p.file("Filme/Urlaub.avi", "clip");
    // Umlauts, low quotes, a dash, a degree sign and a line break, so that a loss on the way
    // through the file would show.
    const QString text = QStringLiteral("Grüße vom Meer\n„Sonne“ – 30 °C");
    menu::writeInfoText(p.root() + "Filme/Urlaub.txt", text);   // what the Info page's "Speichern" calls
    ASSERT_TRUE(p.start());
    p.select(0);
    // Taken before the click, as the info text is drawn into the same picture.
    const QImage before = p.main->Image1->picture();
    p.control->ButtonInfoClick();
    EXPECT_TRUE(p.main->M().infoShown);
    EXPECT_EQ(menu::readInfoText(p.root() + "Filme/Urlaub.txt"), text);   // what the player draws
    const QImage shown = p.main->Image1->picture();
    EXPECT_NE(shown, before);
    // Counts light pixels in the upper left corner, where the text starts. More than 50 of them
    // show that writing was drawn there, which a merely changed picture would not prove. The loops
    // also stop at the picture's edges.
    int bright = 0;
    for (int y = 5; y < 40 && y < shown.height(); ++y)
        for (int x = 10; x < 300 && x < shown.width(); ++x)
            bright += qGray(shown.pixel(x, y)) > 128;
    EXPECT_GT(bright, 50);
}

namespace {

// Every file and folder below a root with its size and modification time.
QStringList snapshot(const QString& root) {
    QStringList out;
    // Hidden and system entries are included, so a dot file left behind would be noticed as well.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        // The time in milliseconds reveals a file that was rewritten with the same size.
        out.append(QStringLiteral("%1 %2 %3").arg(fi.filePath()).arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch()));
    }
    // QDirIterator promises no order, and two lists can be compared only once they are sorted.
    out.sort();
    return out;
}

} // namespace

TEST(BuildAndPlay, AReadOnlyDiscPlaysAndNothingIsWritten) {
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    testsupport::makeDir(prog);
    const QString root = dir / "disc/";
    // A file system of its own can be switched to read-only as a whole. Where mounting is not
    // possible the test is skipped, not failed.
    testsupport::TmpfsMount mount(root, "size=256m");   // room for the Linux player with its libraries
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    testsupport::writeFile(root + "Filme/Urlaub.avi", "urlaub");
    testsupport::writeFile(root + "Filme/Urlaub.jpg", testsupport::jpegBytes(320, 240));
    // A second picture with the video's name and an addition in brackets; the player lists it as
    // "Link to: Urlaub".
    testsupport::writeFile(root + "Filme/Urlaub (Strand).jpg", testsupport::jpegBytes(240, 320));
    testsupport::writeFile(root + "Reisen/Berge.mpg", "berge");
    testsupport::writeFile(root + "Reisen/Berge.jpg", testsupport::jpegBytes(320, 180));
    menu::writeInfoText(root + "Reisen/Berge.txt", QStringLiteral("Höhenluft"));
    const BatchRun run = batchBuild(prog, root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Everything has to be on the disc before this line. The snapshot follows at once, so it holds
    // the state after the build and before the player.
    ASSERT_TRUE(mount.remountReadOnly());
    const QStringList before = snapshot(root);

    PlayerFixture p;   // its own root is not used: the player runs from the read-only disc
    p.s.screen.set(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728));
    const QString exe = root + "Kavilo.EXE";
    // Held by pointers, unlike in the other tests, so that the player and its forms can be
    // destroyed before the second snapshot.
    auto player = std::make_unique<TMainForm>(p.s.services(), exe, QStringList{exe, "-k"});
    ASSERT_TRUE(player->started());
    player->waitForLinks();   // as a user sees the list a moment later
    player->show();
    auto control = std::make_unique<TFormControl>(player.get(), p.s.services());
    auto message = std::make_unique<TFormMessage>(player.get());
    player->FormControl = control.get();
    player->FormMessage = message.get();
    ASSERT_EQ(player->EntryNames.toList(), QStringList({"Urlaub", "Berge", "Link to: Urlaub"}));
    // Selects the entries one after the other. A middle pixel that is not black shows that the
    // picture was really loaded and drawn.
    for (int i = 0; i < control->ListBox1->count(); ++i) {
        control->ListBox1->setItemIndex(i);
        control->ListBox1Click();
        const QImage shown = player->Image1->picture();
        ASSERT_FALSE(shown.isNull()) << i;
        EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::black)) << i;
    }
    // "Berge" is the entry with an info text beside its video.
    control->ListBox1->setItemIndex(1);
    control->ListBox1Click();
    control->ButtonInfoClick();
    EXPECT_TRUE(player->M().infoShown);
    control->ButtonListClick();
    // Opened by ButtonListClick just above; the assertions stop the test before a missing window
    // or a wrong number of thumbnails is used.
    auto* browser = static_cast<TFormListView*>(control->FormListView());
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->ImageList1.size(), 3u);
    for (const QImage& t : browser->ImageList1)
        EXPECT_NE(t.pixelColor(t.width() / 2, t.height() / 2), QColor(Qt::black));
    // Changes the size so that closing has something new to store.
    control->FormListView()->resize(600, 400);
    player->close();   // Konfig mode stores the browser's size: on a read-only disc it fails silently
    EXPECT_TRUE(p.s.messages.boxes.isEmpty());
    // The pointers are cleared first, then the forms go before the player they were made for.
    player->FormControl = nullptr;
    player->FormMessage = nullptr;
    message.reset();
    control.reset();
    player.reset();
    // Compared after the destructors have run, so that something written while closing down counts
    // too.
    EXPECT_EQ(snapshot(root), before);
}

TEST(BuildAndPlay, MissingPicturesFromFramesOfTheVideos) {
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    testsupport::makeDir(prog);
    const QString root = dir / "Disc/";
    const QSize size(320, 240);
    // Makes a clip of count frames, the first dark of them black.
    const auto frames = [&](int count, int dark) { return testsupport::darkOpeningClip(size, count, dark); };
    testsupport::writeFile(root + "Filme/Dunkel.avi", frames(30, 12));   // a dark opening
    testsupport::writeFile(root + "Filme/Schwarz.avi", frames(10, 10));  // nothing but black
    // Has the extension of a video but cannot be decoded.
    testsupport::writeFile(root + "Filme/Kaputt.avi", "RIFF no video");
    testsupport::writeFile(root + "Filme/Mit Bild.avi", frames(10, 0));
    const QByteArray own = testsupport::jpegBytes(64, 48);
    testsupport::writeFile(root + "Filme/Mit Bild.jpg", own);

    const BatchRun run = batchBuild(prog, root, {"--fill-pictures"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage made(root + "Filme/Dunkel.jpg");
    ASSERT_FALSE(made.isNull());
    // The picture keeps the size of the video's frame.
    EXPECT_EQ(made.size(), size);
    const QImage rgb = made.convertToFormat(QImage::Format_RGB888);
    // Applies the program's own measure for a usable frame, which a black one from the opening
    // should not meet. The length of a row is passed along because QImage pads rows to a multiple
    // of four bytes.
    EXPECT_TRUE(core::frames::worthShowing(rgb.constBits(), rgb.width(), rgb.height(), std::size_t(rgb.bytesPerLine())));
    EXPECT_EQ(testsupport::readFile(root + "Filme/Mit Bild.jpg"), own);   // an existing picture stays
    // Nothing but black: the frame tried with the most detail, black as it is; only a video that
    // cannot be decoded gets no picture.
    EXPECT_EQ(QImage(root + "Filme/Schwarz.jpg").size(), size);
    EXPECT_FALSE(QFile::exists(root + "Filme/Kaputt.jpg"));
    // Looks for the hint that names this video. Both values go into one arg call, so a percent
    // sign in the folder's path is not taken for a placeholder.
    const auto said = [&](const char* name) {
        return run.err.contains(QStringLiteral("Hinweis: Aus dem Video \"%1Filme/%2.avi\" konnte kein Bild gewonnen werden.")
                                    .arg(root, QLatin1String(name)));
    };
    EXPECT_TRUE(said("Kaputt")) << run.err.toStdString();
    EXPECT_FALSE(said("Schwarz")) << run.err.toStdString();
}

TEST(BuildAndPlay, AHostileMenuFromTheCommandLineCopiesNothingAndTheImageStopsAtDeadNames) {
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    testsupport::makeDir(prog);
    const QString disc = dir / "disc/";
    // Lies beside the disc folder, not in it, and serves as the file that must not get onto the
    // disc.
    testsupport::writeFile(dir / "geheim.txt", "GEHEIM");
    testsupport::writeFile(disc + "Clip.avi", "v");
    // The chain of "..\" leads up to the top of the file system, and the path of the temporary
    // folder leads down again. mid(1) drops its leading slash, as the chain already ends in a
    // separator.
    testsupport::writeFile(disc + "Kavilo.INI",
                           "[Media]\r\nAutoPlayFile=..\\..\\..\\..\\..\\..\\..\\..\\" + QFile::encodeName(dir.path()).mid(1).replace('/', '\\') +
                               "\\geheim.txt\r\nTimeOut=3\r\n[Videos]\r\nClip=Clip.avi\r\nBrief=..\\geheim.txt\r\n");
    const BatchRun hostile = batchBuild(prog, disc);
    // The build reports the failure, yet still writes a menu with the entry that stays inside the
    // root.
    EXPECT_EQ(hostile.exitCode, 1) << hostile.err.toStdString();
    EXPECT_TRUE(hostile.err.contains("aus dem Root-Verzeichnis hinaus")) << hostile.err.toStdString();
    EXPECT_FALSE(QFile::exists(disc + "geheim.txt"));
    const QByteArray menu = testsupport::readFile(disc + "Kavilo.INI");
    EXPECT_TRUE(menu.contains("Clip=Clip.avi")) << menu.constData();
    EXPECT_FALSE(menu.contains("geheim")) << menu.constData();

    // A name Joliet changes, named by the check and by the image run, which makes no image.
    testsupport::writeFile(disc + "Teil;1.avi", "v");
    // The semicolon separates a file's version number in ISO 9660 names, so a name that contains
    // one would come out changed and the menu's link would miss it.
    const BatchRun iso = batchBuild(prog, disc, {"--iso", dir / "disc.iso"});
    EXPECT_EQ(iso.exitCode, 1);
    EXPECT_TRUE(iso.err.contains("Fehler: Teil;1.avi: Joliet ersetzt ;")) << iso.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir / "disc.iso"));
    QFile::remove(disc + "Teil;1.avi");
    // The old menu goes too, so the builds below start from the folder's files alone.
    QFile::remove(disc + "Kavilo.INI");
    // Neither an empty name nor an existing folder can become an image file; both are refused with
    // a text that speaks of the image.
    for (const QString& target : {QString(), dir.path()}) {
        const BatchRun refused = batchBuild(prog, disc, {"--iso", target});
        EXPECT_NE(refused.exitCode, 0) << target.toStdString() << ": " << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains("Abbild")) << refused.err.toStdString();
    }
    // Names from a Windows disc and a link inside the root: the image's Joliet tree, as Windows reads it,
    // holds every target of the menu and the files the players need.
    testsupport::writeFile(disc + "Filme/Übung am Strand.avi", "v");
    // The byte C4 is the Ä of code page 1252 and no valid UTF-8 here. The file is made with open
    // because QFile would encode the name itself and could not produce that byte.
    const int fd = ::open((QFile::encodeName(disc + "Filme/") + "\xC4nderung.avi").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // A symbolic link; the menu lists it like a file, so the image has to hold something under its
    // name.
    QFile::link(disc + "Clip.avi", disc + "Filme/Kopie.avi");
    const BatchRun good = batchBuild(prog, disc, {"--iso", dir / "disc.iso"});
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    ASSERT_TRUE(QFile::exists(dir / "disc.iso"));
    QProcess find;
    // With Rock Ridge switched off xorriso shows the Joliet names instead.
    find.start("xorriso", {"-rockridge", "off", "-indev", dir / "disc.iso", "-find", "/", "-type", "f"});
    ASSERT_TRUE(find.waitForFinished(60000));
    // Windows ignores case in file names, so both sides are folded before the comparison.
    const QString joliet = QString::fromUtf8(find.readAllStandardOutput()).toCaseFolded();
    const QByteArray menu2 = testsupport::readFile(disc + "Kavilo.INI");
    // The 10 skips "[Videos]" and its line end. The section reaches up to the next line that
    // starts with a bracket.
    const qsizetype from = menu2.indexOf("[Videos]\r\n") + 10;
    QStringList targets;
    // What follows the first equals sign is the target. trimmed removes the carriage return left
    // by splitting at the line feed, and the backslashes become slashes as in xorriso's list.
    for (const QByteArray& line : menu2.mid(from, menu2.indexOf("\r\n[", from) - from).split('\n'))
        targets.append(platform::cp1252::decode(line.mid(line.indexOf('=') + 1).trimmed()).replace('\\', '/'));
    // Clip, Übung am Strand, Änderung and Kopie. Without this count an empty section would let the
    // loop below pass untested.
    EXPECT_EQ(targets.size(), 4) << menu2.constData();
    // xorriso prints paths in single quotes; searching with both quotes keeps a target from
    // matching a mere part of a longer path.
    for (const QString& t : targets + QStringList{"Kavilo.EXE", "Linux/kavilo", "autorun.sh", "Kavilo.INI"})
        EXPECT_TRUE(joliet.contains(("'/" + t + "'").toCaseFolded())) << t.toStdString() << "\n" << joliet.left(2000).toStdString();
}

TEST(BuildAndPlay, EveryLibraryOnTheDiscTravelsWithItsLicence) {
    const QString dist = QStringLiteral(KAVI_DIST_DIR "/");
    const QString licences = dist + "Linux/licenses/";
    const QString index = QString::fromUtf8(testsupport::readFile(licences + "LIBRARIES.txt"));
    QStringList bundled;
    for (const char* folder : {"Linux/lib", "Linux/plugins/platforms", "Linux/translations"})
        for (const QString& name : QDir(dist + folder).entryList(QDir::Files))
            bundled.append(name);
    // Guards against a wrong folder: an empty list would let the loop below pass without checking
    // a library.
    ASSERT_GT(bundled.size(), 10);
    for (const QString& name : bundled) {
        QString line;
        for (const QString& l : index.split('\n'))
            if (l.startsWith(name + "    "))
                line = l;
        // The four spaces after the name belong to the comparison, so a library does not match the
        // line of another whose name merely begins the same way.
        ASSERT_FALSE(line.isEmpty()) << name.toStdString() << " has no licence in LIBRARIES.txt";
        // Columns are parted by four spaces; the fourth holds the licence's path below Linux/.
        const QString file = line.section("    ", 3, 3);
        const QByteArray text = testsupport::readFile(dist + "Linux/" + file);
        EXPECT_GT(text.size(), 100) << name.toStdString() << ": " << file.toStdString();
        // A licence that points at a common text carries that text too.
        QRegularExpression common("/usr/share/common-licenses/([A-Za-z0-9.+_-]*[A-Za-z0-9+_-])");
        // The pattern allows a dot inside a name but not as its last character, so the full stop
        // of a sentence stays out: "GPL-2." yields GPL-2.
        for (auto it = common.globalMatch(QString::fromUtf8(text)); it.hasNext();) {
            const QString ref = it.next().captured(1);
            // A reference is checked where this machine has such a common text; other matches are
            // passed over.
            if (QFileInfo(QStringLiteral("/usr/share/common-licenses/") + ref).isFile()) {
                EXPECT_TRUE(QFileInfo::exists(licences + ref + ".txt")) << file.toStdString() << " refers to " << ref.toStdString();
            }
        }
    }
    EXPECT_TRUE(QFileInfo::exists(licences + "LGPL-3.txt"));
    EXPECT_TRUE(testsupport::readFile(licences + "LIESMICH.txt").contains("LGPL"));
    EXPECT_TRUE(testsupport::readFile(licences + "README.txt").contains("LGPL"));
    EXPECT_TRUE(testsupport::readFile(dist + "Kavilo-Lizenzen.txt").contains("GCC RUNTIME LIBRARY EXCEPTION"));

    // A built root carries them.
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "disc/Clip.avi", "v");
    const BatchRun run = batchBuild(dir / "prog/", dir / "disc");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(testsupport::readFile(dir / "disc/Kavilo-Lizenzen.txt"), testsupport::readFile(dist + "Kavilo-Lizenzen.txt"));
    EXPECT_EQ(testsupport::readFile(dir / "disc/Linux/licenses/LIBRARIES.txt"), index.toUtf8());
}

// Takes names from several scripts through a build, a second build with an edited menu, the image
// and the player. Most do not fit in code page 1252, so the menu has to be UTF-8 throughout.
TEST(BuildAndPlay, NamesInAnyLanguageBuildReopenMakeAnImageAndPlay) {
    const QStringList names = {"Übung", "Łódź", "Ağustos", "Ελλάδα", "Отпуск в Сочи", "日本の夏", "Ölçü – Tag 2",
                               "Party 🎉"};
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    testsupport::makeDir(prog);
    const QString root = dir / "disc/";
    for (const QString& name : names) {
        testsupport::writeFile(root + "Фото/" + name + ".avi", "video");
        testsupport::writeFile(root + "Фото/" + name + ".jpg", testsupport::jpegBytes(64, 48));
    }
    // The video that the edited menu leaves out further down.
    testsupport::writeFile(root + "Фото/Weg.avi", "video");
    const BatchRun run = batchBuild(prog, root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    const QByteArray bytes = testsupport::readFile(root + "Kavilo.INI");
    // The byte order mark marks the menu as UTF-8; the menu of plain German names in the first
    // test begins without it.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[Media]\r\n")) << bytes.left(40).toStdString();
    QStringList expected;
    for (const QString& name : names)
        expected.append(name + "=Фото\\" + name + ".avi");
    // Reads the menu from the disc at each call, so the same lambda serves before and after the
    // second build.
    const auto entries = [&] {
        const platform::IniFile menu(root + "Kavilo.INI");
        QStringList lines;
        for (const QString& key : menu.keys("Videos"))
            lines.append(key + "=" + menu.readString("Videos", key, {}));
        return lines;
    };
    const QStringList built = entries();
    // One more than the names, for Weg.avi.
    EXPECT_EQ(built.size(), names.size() + 1) << built.join(" | ").toStdString();
    // Looks for the lines without regard to their order, which for mixed scripts depends on the
    // desktop's language.
    for (const QString& line : expected)
        EXPECT_TRUE(built.contains(line)) << line.toStdString();
    const QByteArray page = testsupport::readFile(root + "index.html");
    for (const QString& name : names)
        EXPECT_TRUE(page.contains(name.toUtf8())) << name.toStdString();

    // Reopened by the next build: the author's left-out Cyrillic name and the entries stay as they were.
    QByteArray menuBytes = bytes;
    // The escaped bytes are "Фото" in UTF-8. The entry is taken out of [Videos] and noted as left
    // out in the next line; removed without the note, it would come back as a new video.
    menuBytes.replace("Weg=\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE\\Weg.avi\r\n", "");
    menuBytes.replace("[FormListView]", "[Kavimaker]\r\nLeftOut1=\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE\\Weg.avi\r\n[FormListView]");
    testsupport::writeFile(root + "Kavilo.INI", menuBytes);
    const BatchRun again = batchBuild(prog, root, {"--iso", dir / "disc.iso"});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    // Sorted copies are compared, so the check is for the same entries and no others: Weg.avi must
    // not be among them.
    QStringList kept = entries(), wanted = expected;
    kept.sort();
    wanted.sort();
    EXPECT_EQ(kept, wanted) << kept.join(" | ").toStdString();
    EXPECT_EQ(platform::IniFile(root + "Kavilo.INI").readString("Kavimaker", "LeftOut1", {}), "Фото\\Weg.avi");

    // The image: Joliet as Windows reads it and Rock Ridge as Linux does both hold every name.
    ASSERT_TRUE(QFile::exists(dir / "disc.iso")) << again.err.toStdString();
    // An image carries two sets of names: "off" lists the Joliet ones, "on" those of Rock Ridge.
    for (const char* rockRidge : {"off", "on"}) {
        QProcess find;
        find.start("xorriso", {"-rockridge", rockRidge, "-indev", dir / "disc.iso", "-find", "/", "-type", "f"});
        ASSERT_TRUE(find.waitForFinished(60000));
        const QString listed = QString::fromUtf8(find.readAllStandardOutput());
        for (const QString& name : names)
            EXPECT_TRUE(listed.contains("'/Фото/" + name + ".avi'")) << rockRidge << " " << name.toStdString() << "\n"
                                                                      << listed.toStdString();
    }

    // The player lists every name.
    platform::standins::StandInServices s;
    s.screen.set(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728));
    const QString exe = root + "Kavilo.EXE";
    TMainForm player(s.services(), exe, {exe});
    ASSERT_TRUE(player.started());
    player.waitForLinks();
    TFormControl control(&player, s.services());
    player.FormControl = &control;
    QStringList shown;
    for (int i = 0; i < control.ListBox1->count(); ++i)
        shown.append(control.ListBox1->text(i));
    // Weg.avi is not asked about here; the comparison of the menu has already shown that it is
    // gone.
    for (const QString& name : names)
        EXPECT_TRUE(shown.contains(name)) << name.toStdString();
    player.FormControl = nullptr;
}
