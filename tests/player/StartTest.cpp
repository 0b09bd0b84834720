#include "PlayerFixture.h"

#include "player/UnitListView.h"
#include "player/ListViewEx.h"

#include "common/DiscPath.h"
#include "platform/IniFile.h"

#include "platform/FileSystem.h"

#include <QFile>

#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace kavilo;

namespace {

// Stands for the browser where only its window's size counts.
struct StandInBrowser : BrowserView {
    void showItem(int) override {}
};
// Both texts are compared letter for letter, with \r as the line break.
const QString kMissing = QStringLiteral("Datei Kavilo.ini fehlt\rDas Programm wird beendet.");
const QString kEmpty = QStringLiteral("Keinen  Datei Eintrag in der Kavilo.ini gefunden.\rDas Program wird beendet.");
} // namespace

// A menu file that does not exist has its own message; one that exists but yields no video entry
// gets the other, whether it is empty, binary or made of other sections.
TEST(PlayerStart, FatalMessagesEndTheStart) {
    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator gen(1);
    for (auto& b : garbage)
        b = char(gen.bounded(256));
    struct Case {
        const char* what;
        // No value means that no file is written, which differs from a file of length 0.
        std::optional<QByteArray> menu;
        QString message;
    };
    const Case cases[] = {
        {"no menu file", std::nullopt, kMissing},
        {"empty file", QByteArray(), kEmpty},
        {"binary garbage", garbage, kEmpty},
        {"empty [Videos]", QByteArray("[Videos]\r\n[PictureOptions]\r\nWidth=640\r\n"), kEmpty},
        {"only other sections", QByteArray("[Media]\r\nAutoPlayFile=x.mp3\r\n"), kEmpty},
    };
    for (const Case& c : cases) {
        PlayerFixture p;
        if (c.menu)
            p.menu(*c.menu);
        EXPECT_FALSE(p.start()) << c.what;
        // Comparing the whole list also rules out a second message after the first.
        EXPECT_EQ(p.errors(), QStringList({c.message})) << c.what;
        // The main form exists after a failed start as well; it just must not be shown.
        EXPECT_FALSE(p.main->isVisible()) << c.what;
    }
}

// Linux tells Kavilo.INI and kavilo.ini apart, so the player has to look for the name without
// regard to case. The section name is in lower case too.
TEST(PlayerStart, MenuFileNameInOtherCaseIsFound) {
    PlayerFixture p;
    p.file("kavilo.ini", "[videos]\r\nClip=Clip.avi\r\n");
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.main->EntryNames.toList(), QStringList({"Clip"}));
}

// The fixture puts the program's path before these arguments, so the first one here stands at
// index 1. Upper and lower case count alike, a slash does not replace the dash, and -k in second
// place has no effect.
TEST(PlayerStart, KonfigModeOnlyByAFirstArgumentDashK) {
    struct Case {
        QStringList args;
        bool konfig;
    };
    const Case cases[] = {{{}, false},          {{"-k"}, true},  {{"-K"}, true},
                          {{"/k"}, false},      {{"x", "-k"}, false}, {{"-k", "x"}, true}};
    for (const Case& c : cases) {
        PlayerFixture p;
        p.menu("[Videos]\r\nClip=Clip.avi\r\n");
        ASSERT_TRUE(p.start(c.args));
        EXPECT_EQ(p.main->M().konfigMode, c.konfig) << c.args.join(' ').toStdString();
    }
}

TEST(PlayerStart, DefaultsWithOnlyVideos) {
    PlayerFixture p;
    p.menu("[Videos]\r\nClip=Clip.avi\r\n");
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.main->RootDir, p.root());
    EXPECT_EQ(p.main->Image1->Tag, 1);
    EXPECT_EQ(p.main->PictureWidth, 640);
    EXPECT_FALSE(p.main->M().mainPictureMode);
    EXPECT_EQ(p.main->ExtraPicturePath, "");
    // isVisibleTo asks whether the label would show along with its window, so the answer does not
    // depend on the window being on the screen.
    EXPECT_FALSE(p.main->Label1->isVisibleTo(p.main.get()));
    EXPECT_TRUE(p.control->ButtonList->isEnabled());
    EXPECT_FALSE(p.control->LabelMute->isVisibleTo(p.control.get()));
    EXPECT_EQ(p.control->Label1->text(), "Select Video");
}

// Each case is started twice, once waiting for the links and once letting events bring them, and
// both ways must end with the same names, paths and list.
TEST(PlayerStart, EntryAndLinkLists) {
    struct Case {
        const char* what;
        QByteArray menu;
        QStringList names, paths;
    };
    // A picture named with a bracket gives a link, "Clip.jpg" gives none. The link's name is the
    // file name up to the bracket: "Urlaub (alt).jpg" becomes "Link to: Urlaub" although the entry
    // is called "Urlaub Film". Its path starts with "=" and names the picture, not the video. With
    // ExtraPath the links come from that folder instead of the video's, and the missing backslash
    // is added.
    const Case cases[] = {
        {"links after the entries",
         "[Videos]\r\nClip=Filme\\Clip.avi\r\nUrlaub Film=Filme\\Sommer.avi\r\n",
         {"Clip", "Urlaub Film", "Link to: Clip", "Link to: Clip", "Link to: Urlaub"},
         {"Filme\\Clip.avi", "Filme\\Sommer.avi", "=Filme\\Clip (1).jpg", "=Filme\\Clip (2).jpg", "=Filme\\Urlaub (alt).jpg"}},
        {"MainPicture makes none",
         "[Videos]\r\nClip=Filme\\Clip.avi\r\n[FormControl]\r\nMainPicture=1\r\nLoadExtraPicture=1\r\n",
         {"Clip"},
         {"Filme\\Clip.avi"}},
        {"LoadExtraPicture=0 makes none",
         "[Videos]\r\nClip=Filme\\Clip.avi\r\n[FormControl]\r\nLoadExtraPicture=0\r\n",
         {"Clip"},
         {"Filme\\Clip.avi"}},
        {"ExtraPath without backslash",
         "[Videos]\r\nClip=Filme\\Clip.avi\r\n[PictureOptions]\r\nExtraPath=Bilder\r\n",
         {"Clip", "Link to: Clip"},
         {"Filme\\Clip.avi", "=Bilder\\Clip (9).jpg"}},
    };
    for (const Case& c : cases)
        for (const bool viaEvents : {false, true}) {
            SCOPED_TRACE(viaEvents ? "arriving through the event loop" : "waited for");
            PlayerFixture p;
            // Has to be set before start(), which reads it at its end.
            p.waitForLinks = !viaEvents;
            p.menu(c.menu);
            // All cases get the same five pictures, so differences in the result come from the
            // menu alone.
            for (const char* pic : {"Filme/Clip.jpg", "Filme/Clip (1).jpg", "Filme/Clip (2).jpg",
                                    "Filme/Urlaub (alt).jpg", "Bilder/Clip (9).jpg"})
                p.picture(pic, 32, 24);
            ASSERT_TRUE(p.start()) << c.what;
            if (viaEvents) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return p.main->EntryNames.size() == c.names.size(); }, 10000));
            }
            EXPECT_EQ(p.main->EntryNames.toList(), c.names) << c.what;
            EXPECT_EQ(p.main->EntryPaths.toList(), c.paths) << c.what;
            EXPECT_EQ(p.control->ListBox1->items(), c.names) << c.what;
            // Links are added behind the entries and must not move the selection.
            EXPECT_EQ(p.control->ListBox1->itemIndex(), 0) << c.what;
        }
}

// The link entries are begun once the main window is drawn, so that they do not hold its first picture
// back; they still come to a main window that is drawn late or never.
TEST(PlayerStart, LinkEntriesComeWhetherTheMainWindowIsDrawnOrNot) {
    PlayerFixture p;
    p.waitForLinks = false;
    p.menu("[Videos]\r\nClip=Filme\\Clip.avi\r\n");
    p.picture("Filme/Clip.jpg", 32, 24);
    p.picture("Filme/Clip (1).jpg", 32, 24);
    const QStringList names{"Clip", "Link to: Clip"};
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.main->EntryNames.toList(), QStringList({"Clip"}));   // they come through the event loop
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.main->EntryNames.size() == names.size(); }, 5000));
    EXPECT_EQ(p.main->EntryNames.toList(), names);
    EXPECT_EQ(p.control->ListBox1->items(), names);

    // A second main form on the same root, built directly and never shown. It gets no first
    // drawing, so its links have to come by another way.
    TMainForm hidden(p.services(), p.root() + "Kavilo.EXE", {p.root() + "Kavilo.EXE"});
    ASSERT_TRUE(hidden.started());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hidden.EntryNames.size() == names.size(); }, 5000));
    EXPECT_EQ(hidden.EntryNames.toList(), names);
    EXPECT_FALSE(hidden.isVisible());
}

// Targets with path steps, quotes and shell characters must reach the shell as one file name,
// unchanged but for the separators, and with no parameters. Six short entries and the one of a
// megabyte make seven.
TEST(PlayerStart, HostileMenuFilesNeverRunAnythingButTheEntry) {
    PlayerFixture p;
    QByteArray menu("[Videos]\r\n");
    // The literals with \xDC are split because a hex escape takes in every hex digit that follows,
    // and the "b" of "bung" is one.
    const char* targets[] = {"..\\..\\etc\\passwd", "quote \"x\".avi", "a;b.avi", "$(touch PWNED).avi", "`id`.avi",
                             "\xDC" "bung \xE4.avi"};
    for (int i = 0; i < 6; ++i)
        menu += "E" + QByteArray::number(i) + "=" + targets[i] + "\r\n";
    menu += "Long=" + QByteArray(1024 * 1024, 'x') + ".avi\r\n";
    p.menu(menu);
    ASSERT_TRUE(p.start());
    ASSERT_EQ(p.main->EntryPaths.size(), 7);
    EXPECT_EQ(p.main->EntryNames[5], "E5");
    // The bytes DC and E4 are Ü and ä in Windows-1252, the encoding the menu is read in here.
    EXPECT_EQ(p.main->EntryPaths[5], QStringLiteral("Übung ä.avi"));
    for (int i = 0; i < 7; ++i) {
        // Cleared in each round, so that the count of 1 below belongs to this entry.
        p.s.shell.launches.clear();
        p.select(i);
        p.control->ButtonPlayClick();
        ASSERT_EQ(p.s.shell.launches.size(), 1);
        EXPECT_EQ(p.s.shell.launches[0].file, p.root() + menu::toNative(p.main->EntryPaths[i]));
        EXPECT_EQ(p.s.shell.launches[0].parameters, "");
    }
    // The command inside E3 would have created this file had it been run in the root.
    EXPECT_FALSE(QFile::exists(p.root() + "PWNED"));
}

// The folder number is the remainder by 100, so entry 9999 lies in Ordner99. None of the videos
// exists, so the path of the selected entry must not depend on its file.
TEST(PlayerStart, TenThousandEntries) {
    PlayerFixture p;
    QByteArray menu("[Videos]\r\n");
    for (int i = 0; i < 10000; ++i)
        menu += "Film " + QByteArray::number(i) + "=Ordner" + QByteArray::number(i % 100) + "\\f" + QByteArray::number(i) +
                ".avi\r\n";
    p.menu(menu);
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.control->ListBox1->count(), 10000);
    p.select(9999);
    EXPECT_EQ(p.main->currentFile(), p.root() + "Ordner99/f9999.avi");
}

// Without a browser there is no size to store, and the two keys must stay absent instead of being
// written as 0.
TEST(PlayerClose, KonfigModeWritesTheBrowserSizeOnlyWhenItWasOpened) {
    for (bool opened : {false, true}) {
        PlayerFixture p;
        p.menu("[Videos]\r\nClip=Clip.avi\r\n");
        ASSERT_TRUE(p.start({"-k"}));
        StandInBrowser browser;
        browser.resize(700, 500);
        if (opened)
            p.main->FormListView = &browser;
        p.main->close();
        // The browser is destroyed before the fixture, as it was declared later, so the main form
        // must not keep its address.
        p.main->FormListView = nullptr;
        const platform::IniFile ini(p.root() + "Kavilo.INI");
        EXPECT_EQ(ini.valueExists("FormListView", "Width"), opened);
        if (opened) {
            // The size stored is that of the window with its frame, which can be larger than the
            // 700 by 500 set above.
            EXPECT_EQ(ini.readInteger("FormListView", "Width", 0), browser.frameGeometry().width());
            EXPECT_EQ(ini.readInteger("FormListView", "Height", 0), browser.frameGeometry().height());
        }
    }
}

TEST(PlayerClose, KonfigWriteOnAReadOnlyDiscIsIgnored) {
    PlayerFixture p;
    // A small file system of its own, because a folder's permissions would not stop a test that
    // runs as root. Where mounting is not possible, the test is skipped.
    testsupport::TmpfsMount mount(p.root() + "ro", "size=1m");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    // Written while the mount can still be written to; the remount comes after it.
    testsupport::writeFile(p.root() + "ro/Kavilo.INI", "[Videos]\r\nClip=Clip.avi\r\n");
    ASSERT_TRUE(mount.remountReadOnly());
    const QString exe = p.root() + "ro/Kavilo.EXE";
    // Built by hand, because the fixture's start() would take the temporary folder as the root and
    // not the mount inside it.
    TMainForm main(p.s.services(), exe, {exe, "-k"});
    ASSERT_TRUE(main.started());
    main.waitForLinks();   // as a user sees the list a moment later
    TFormControl control(&main, p.s.services());
    main.FormControl = &control;
    StandInBrowser browser;
    main.FormListView = &browser;
    main.close();
    // The browser and the panel were declared after the main form and go first, so both pointers
    // are cleared before that.
    main.FormListView = nullptr;
    main.FormControl = nullptr;
    EXPECT_TRUE(p.errors().isEmpty());
    EXPECT_EQ(testsupport::readFile(p.root() + "ro/Kavilo.INI"), QByteArray("[Videos]\r\nClip=Clip.avi\r\n"));
}

// A line that starts with # is an entry like any other, while one that starts with ; is a comment.
TEST(PlayerStart, EntriesStartingWithHashAreEntries) {
    PlayerFixture p;
    p.menu("[Videos]\r\n#1 Intro=#1 Intro.avi\r\n# Zwei=Filme\\#2.avi\r\n;Kommentar=x.avi\r\n");
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.main->EntryNames.toList(), QStringList({"#1 Intro", "# Zwei"}));
    EXPECT_EQ(p.main->EntryPaths.toList(), QStringList({"#1 Intro.avi", "Filme\\#2.avi"}));
    // With # read as a comment this menu would have no entry, and the start would end with the
    // message for an empty one.
    PlayerFixture only;
    only.menu("[Videos]\r\n#1 Intro=#1 Intro.avi\r\n");
    EXPECT_TRUE(only.start());
    EXPECT_EQ(only.errors(), QStringList());
}

TEST(PlayerStart, NamesFromADiscWrittenOnWindowsAreFoundAndLaunched) {
    PlayerFixture p;
    // The menu names "Übung.avi" in Windows-1252, and so do the files' names on the disc.
    p.menu("[Videos]\r\n\xDC" "bung=\xDC" "bung.avi\r\n");
    // Kept as bytes, so that a name that is not valid UTF-8 can be appended to it.
    const QByteArray root = QFile::encodeName(p.root());
    // Declared after the fixture and so destroyed before it: the files are gone by the time the
    // temporary folder is removed.
    struct Unlink {
        QByteArrayList paths;
        ~Unlink() {
            for (const QByteArray& path : paths)
                ::unlink(path.constData());   // the temporary folder cannot remove names that are no UTF-8
        }
    } cleanup;
    // Uses the system calls, as QFile would encode the Ü as two UTF-8 bytes instead of the single
    // DC. An ASSERT in here leaves just the lambda, not the test.
    const auto raw = [&](const QByteArray& name, const QByteArray& bytes) {
        cleanup.paths.append(root + name);
        const int fd = ::open((root + name).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    };
    raw("\xDC" "bung.avi", QByteArray(3 * 1048576, 'v'));
    raw("\xDC" "bung.jpg", testsupport::jpegBytes(300, 200));
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.main->currentFile(), p.root() + QStringLiteral("Übung.avi"));
    EXPECT_EQ(p.main->Image1->pictureSize(), QSize(300, 200)) << "the picture, not the placeholder";
    EXPECT_FALSE(thumbs::pictureCell(p.root() + QStringLiteral("Übung.jpg"), 120, 90, Qt::white, nullptr).isNull())
        << "the browser's thumbnail too";
    EXPECT_EQ(p.control->Label3->text(), "File Size 3 MB");
    p.control->ButtonPlayClick();
    ASSERT_EQ(p.s.shell.launches.size(), 1);
    // Turned back into bytes, the launched name must be the one on the disc, not its UTF-8 form.
    EXPECT_EQ(platform::fs::encodeName(p.s.shell.launches[0].file), root + "\xDC" "bung.avi");
    EXPECT_TRUE(p.errors().isEmpty());
}

// Opening a FIFO for reading waits for a writer, and /dev/zero has no end, so reading it whole
// would take ever more memory. The player has to see that these are no regular files before it
// reads them.
TEST(PlayerStart, SpecialFilesInTheRootNeitherHangNorGrow) {
    // A FIFO as the menu file: the usual message, no wait for a writer.
    {
        PlayerFixture p;
        ASSERT_EQ(::mkfifo(QFile::encodeName(p.root() + "Kavilo.INI").constData(), 0644), 0);
        EXPECT_FALSE(p.start());
        // The name exists, so the message is the one for a menu without entries and not the one
        // for a missing file.
        EXPECT_EQ(p.errors(), QStringList({kEmpty}));
    }
    // Pictures, info text and skin that are a FIFO or lead to a device: the placeholder and the panel's
    // colour, as for files that cannot be read.
    PlayerFixture p;
    p.menu("[Videos]\r\nA=a.avi\r\nB=b.avi\r\n[FormControl]\r\nUseSkin=1\r\n");
    p.file("a.avi", "v");
    p.file("b.avi", "v");
    ASSERT_EQ(::mkfifo(QFile::encodeName(p.root() + "a.jpg").constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", p.root() + "b.jpg"));
    ASSERT_TRUE(QFile::link("/dev/zero", p.root() + "aSkin.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(p.root() + "a.txt").constData(), 0644), 0);
    ASSERT_TRUE(p.start());
    // Compared exactly: a real 4:3 picture would give 1.33333 and so on, not 1.3333.
    EXPECT_EQ(p.main->PictureRatio, 1.3333);   // the placeholder
    p.select(1);
    EXPECT_EQ(p.main->PictureRatio, 1.3333);
    p.select(0);
    p.s.shell.launches.clear();
    p.control->ButtonInfoClick();   // an info text that cannot be read is handed to the desktop, as before
    EXPECT_TRUE(p.errors().isEmpty());
}

TEST(PlayerStart, ThePlayerOfTheLinuxFolderShowsTheRootsMenu) {
    PlayerFixture p;
    p.menu("[Videos]\r\nA=Filme\\a.avi\r\n");
    const struct {
        QString program, taken;
    } cases[] = {
        {p.root() + "Linux/kavilo", p.root() + "Kavilo.EXE"},   // the folder above is the disc root
        {p.root() + "Kavilo.EXE", p.root() + "Kavilo.EXE"},
        {p.root() + "Filme/kavilo", p.root() + "Filme/kavilo"},   // any other folder is a root itself
    };
    // No program file is created, so the mapping does not need one to be there.
    for (const auto& c : cases)
        EXPECT_EQ(DiscPlayerPath(c.program), c.taken) << c.program.toStdString();
    const QString exe = DiscPlayerPath(p.root() + "Linux/kavilo");
    // The first path decides the root and is the mapped one; the arguments keep the program as it
    // was called, with -k still right behind it.
    TMainForm main(p.services(), exe, {p.root() + "Linux/kavilo", "-k"});
    ASSERT_TRUE(main.started());
    main.waitForLinks();   // as a user sees the list a moment later
    EXPECT_EQ(main.RootDir, p.root());
    EXPECT_EQ(main.EntryNames.toList(), QStringList({"A"}));
    EXPECT_TRUE(main.M().konfigMode);
}

// The link entries of many folders are still being made when the user acts: the browser waits for
// them, and a player that ends meanwhile ends cleanly.
TEST(PlayerStart, LinksStillBeingMadeWhenTheBrowserOpensOrThePlayerEnds) {
    // Each folder gives one entry and one link, so the complete list has 2 * 2000 = 4000 items.
    const int folders = 2000;
    QByteArray menu("[Videos]\r\n");
    for (int i = 0; i < folders; ++i)
        menu += QStringLiteral("Clip %1=Ordner %1\\Clip %1.avi\r\n").arg(i).toUtf8();
    const auto fill = [&](PlayerFixture& p) {
        p.menu(menu);
        for (int i = 0; i < folders; ++i) {
            p.file(QStringLiteral("Ordner %1/Clip %1.avi").arg(i), "v");
            // An empty file is enough, since the link is made from the picture's name.
            p.file(QStringLiteral("Ordner %1/Clip %1 (1).jpg").arg(i), "");
        }
    };
    {
        PlayerFixture p;
        p.waitForLinks = false;
        fill(p);
        // Forgets what is held of the file system, so that the start has the folders still to
        // read.
        platform::fs::clearCache();
        ASSERT_TRUE(p.start());
        // Pressed straight after the start, with no events processed in between. The full count
        // below is reached only if opening the browser waits for the links.
        p.control->ButtonListClick();
        ASSERT_NE(p.control->FormListView(), nullptr);
        EXPECT_EQ(static_cast<TFormListView*>(p.control->FormListView())->ListView1->itemCount(), 2 * folders);
        EXPECT_EQ(p.main->EntryNames.size(), 2 * folders);
        EXPECT_EQ(p.control->ListBox1->count(), 2 * folders);
    }
    PlayerFixture p;
    p.waitForLinks = false;
    fill(p);
    // Stops each player right after its start, while its links may still be in the making. There
    // is nothing to compare: the test passes if no round hangs or crashes, and three rounds vary
    // the moment of the stop.
    for (int round = 0; round < 3; ++round) {
        platform::fs::clearCache();
        ASSERT_TRUE(p.start());
        p.stop();
    }
}
