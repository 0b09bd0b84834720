// A menu file in a root is the disc's, not the author's: whatever path it names that leads out of the
// root is refused on reopen, never copied onto the disc and never written to.
#include "ConfiguratorFixture.h"

#include "configurator/KonfigUtils.h"
#include "core/DiscPath.h"


#include <gtest/gtest.h>

using namespace kavimaker;

using testsupport::TempDir;
using Kind = platform::standins::RecordingMessages::Kind;

namespace {

// Every file outside the root holds these bytes, so a copy on the disc is found by content
// whatever name it got. The absolute entry below names a folder GEHEIM, but the search is for the
// whole phrase, so a menu line alone cannot trigger it.
const QByteArray kSecret = "GEHEIM des Autors";


// A case without a section header of its own adds its line to [Videos]; a case that starts with
// "[Media]" or "[PictureOptions]" closes that section and opens the next one.
struct Case {
    const char* name;
    QByteArray menu;          // after [Videos] with one good entry
    const char* refusedLine;  // named in the one error message
};

} // namespace

TEST(HostileMenu, PathsThatLeaveTheRootAreTextualOrThroughALink) {
    struct Text {
        const char* path;
        bool leaves;
    };
    // The depth below the root decides, not the mere presence of "..": "Filme\..\Clip.avi" goes
    // down one and back to the root, while "Filme\..\..\Clip.avi" ends one above it. Both slashes
    // separate. Parts such as "..." and ".. " count as leaving too, and so does a colon, be it
    // after a drive letter or before a stream name.
    const Text texts[] = {
        {"Clip.avi", false},
        {"Filme\\Clip.avi", false},
        {"Filme\\..\\Clip.avi", false},
        {".\\Clip.avi", false},
        {"", false},
        {"..\\Clip.avi", true},
        {"Filme\\..\\..\\Clip.avi", true},
        {"Filme/../../Clip.avi", true},
        {"...\\Clip.avi", true},
        {".. \\Clip.avi", true},
        {"\\etc\\passwd", true},
        {"/etc/passwd", true},
        {"C:\\Windows\\win.ini", true},
        {"C:Clip.avi", true},
        {"\\\\server\\share\\Clip.avi", true},
        {"Clip.avi:stream", true},
    };
    // This check sees only the text and gets no root, so it can run before a single file exists.
    for (const Text& t : texts)
        EXPECT_EQ(core::menu::leavesRoot(t.path), t.leaves) << t.path;

    TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(dir / "geheim/Brief.avi", kSecret);
    testsupport::writeFile(root + "Filme/Clip.avi", "v");
    // Two links lead to the folder beside the root and one stays inside. Their menu paths look
    // harmless as text, so PathLeavesRoot gets the root as well and has to look at the disk.
    QFile::link(dir / "geheim", root + "Filme/Ausgang");
    QFile::link(dir / "geheim/Brief.avi", root + "Filme/Brief.avi");
    QFile::link(root + "Filme/Clip.avi", root + "Filme/Innen.avi");
    EXPECT_FALSE(PathLeavesRoot(root, "Filme\\Innen.avi"));
    // A path that does not exist yet must get an answer too, since a picture folder may still have
    // to be made. Here it stays inside.
    EXPECT_FALSE(PathLeavesRoot(root, "Filme\\Neu\\Bilder\\"));
    EXPECT_TRUE(PathLeavesRoot(root, "Filme\\Brief.avi"));
    EXPECT_TRUE(PathLeavesRoot(root, "Filme\\Ausgang\\Brief.avi"));
    EXPECT_TRUE(PathLeavesRoot(root, "Filme\\Ausgang\\Neu\\")) << "a new folder below a link out of the root";
}

TEST(HostileMenu, ReopenRefusesBuildCopiesNothingAndNothingIsWrittenOutside) {
    // Between them the cases leave the root by text, by a link to a file and by a link to a
    // folder, as menu entry, audio file and picture folder. In "after a first =" the path climbs
    // only when read from the second "=": read from the first one it begins with a part named
    // "x=..", which is no step up.
    const Case cases[] = {
        {"entry climbing out", "Brief=..\\geheim\\Brief.avi\r\n", "Brief=..\\geheim\\Brief.avi"},
        {"entry climbing far", "Passwort=..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd\r\n",
         "Passwort=..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd"},
        {"absolute entry", "Brief=/GEHEIM/geheim/Brief.avi\r\n", "Brief=/GEHEIM/geheim/Brief.avi"},
        {"drive letter", "Brief=C:\\geheim\\Brief.avi\r\n", "Brief=C:\\geheim\\Brief.avi"},
        {"share", "Brief=\\\\server\\geheim\\Brief.avi\r\n", "Brief=\\\\server\\geheim\\Brief.avi"},
        {"after a first =", "Brief=x=..\\geheim\\Brief.avi\r\n", "Brief=x=..\\geheim\\Brief.avi"},
        {"link to a file outside", "Brief=Filme\\Brief.avi\r\n", "Brief=Filme\\Brief.avi"},
        {"through a linked folder", "Brief=Filme\\Ausgang\\Brief.avi\r\n", "Brief=Filme\\Ausgang\\Brief.avi"},
        {"audio file outside", "[Media]\r\nAutoPlayFile=..\\geheim\\Brief.avi\r\nTimeOut=3\r\n",
         "AutoPlayFile=..\\geheim\\Brief.avi"},
        {"picture folder outside", "[PictureOptions]\r\nExtraPath=..\\geheim\\\r\n", "ExtraPath=..\\geheim\\"},
        {"picture folder through a link", "[PictureOptions]\r\nExtraPath=Filme\\Ausgang\\Neu\\\r\n",
         "ExtraPath=Filme\\Ausgang\\Neu\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString root = dir / "disc/";
        testsupport::writeFile(dir / "geheim/Brief.avi", kSecret);
        testsupport::writeFile(root + "Filme/Clip.avi", "v");
        testsupport::makeDir(root + "Leer");
        // Both links lie in the root in every case, so the scan of the root meets them even where
        // the menu does not name them.
        QFile::link(dir / "geheim", root + "Filme/Ausgang");
        QFile::link(dir / "geheim/Brief.avi", root + "Filme/Brief.avi");
        testsupport::writeFile(root + "Kavilo.INI", "[Videos]\r\nClip=Filme\\Clip.avi\r\n" + c.menu);
        // Taken before the configurator exists, so that reopening, picture making and building are
        // all covered by the comparison at the end.
        const QMap<QString, QByteArray> outside = testsupport::treeSnapshot(dir / "geheim/");

        Configurator w;
        w.installProgramFiles({"Kavilo.EXE", "Kavilo.ico", "Sonvek.dll"});
        // The answer has to be queued first, because the question comes up while chooseRoot is
        // reading the menu.
        w.s.messages.answers.push_back(platform::Messages::Answer::Yes);   // take the menu's appearance
        w.chooseRoot(root);
        // Exactly one message is expected, and the test stops here otherwise, since the next lines
        // read errors()[0].
        ASSERT_EQ(w.errors().size(), 1) << w.errors().join('\n').toStdString();
        EXPECT_TRUE(w.errors()[0].contains(QStringLiteral("aus dem Root-Verzeichnis hinaus"))) << w.errors()[0].toStdString();
        EXPECT_TRUE(w.errors()[0].contains(QString::fromLatin1(c.refusedLine))) << w.errors()[0].toStdString();
        // "Brief" is looked for in every case, so this also fails if the scan, and not the menu
        // file, brings the linked Filme/Brief.avi into the list.
        for (const QString& line : w.items(w.main.ListBox3))
            EXPECT_FALSE(line.contains("geheim") || line.contains("passwd") || line.contains("Brief")) << line.toStdString();
        EXPECT_FALSE(w.main.Edit5->text().contains("geheim"));
        EXPECT_FALSE(w.main.Edit4->text().contains("geheim") || w.main.Edit4->text().contains("Ausgang"));

        w.s.messages.boxes.clear();
        // Pictures are made before the build because they would be the first files to land in a
        // picture folder kept from a refused line.
        w.main.MakeMissingPictures();
        EXPECT_TRUE(w.main.Button9Click()) << w.errors().join('\n').toStdString();
        const QByteArray menu = testsupport::readFile(root + "Kavilo.INI");
        // The old menu file still held the refused line on disk; the build writes the file anew
        // from the controls, so the path must be gone now.
        EXPECT_FALSE(menu.contains("geheim") || menu.contains("passwd") || menu.contains("Ausgang")) << menu.constData();
        const QMap<QString, QByteArray> disc = testsupport::treeSnapshot(root);
        for (auto it = disc.cbegin(); it != disc.cend(); ++it)
            EXPECT_FALSE(it.value().contains(kSecret)) << "copied onto the disc: " << it.key().toStdString();
        EXPECT_EQ(testsupport::treeSnapshot(dir / "geheim/"), outside) << "written outside the root";
        EXPECT_TRUE(testsupport::readFile(dir / "geheim/Brief.avi") == kSecret);
    }
}

TEST(HostileMenu, AnExtraFolderOutsideTheRootStopsTheBuildAndThePictures) {
    // The last style may hold a picture folder that leads out of this root: it is refused where it would
    // be written to, not followed.
    TempDir dir;
    const QString root = dir / "disc/";
    // A clip with real frames and no picture beside it gives MakeMissingPictures something to do.
    // Its empty result then comes from the refused folder, not from a video that cannot be read.
    testsupport::writeFile(root + "Filme/Clip.avi", testsupport::aviClip({64, 48}, 3, [](int n) {
        return testsupport::sceneFrame({64, 48}, n);
    }));
    Configurator w;
    w.installProgramFiles({"Kavilo.EXE", "Kavilo.ico"});
    w.chooseRoot(root);
    w.main.chkExtraPath->setChecked(true);
    w.main.Edit4->setText("..\\Bilder\\");
    // Cleared so that the count of three below covers just the three refusals: pictures, build and
    // info text, one error each.
    w.s.messages.boxes.clear();
    EXPECT_TRUE(w.main.MakeMissingPictures().isEmpty());
    EXPECT_FALSE(w.main.Button9Click());
    // An info text of an entry would go there too.
    w.main.TabSheet1Show();
    w.main.ListBox6->setItemIndex(0);
    w.main.Memo1->setPlainText("Text");
    w.main.Button23Click();
    ASSERT_EQ(w.errors().size(), 3);
    EXPECT_TRUE(w.errors()[0].startsWith("Der Bilder-Ordner \"..\\Bilder\\\" liegt außerhalb")) << w.errors()[0].toStdString();
    // "..\Bilder\" seen from disc/ is the folder Bilder beside it. Neither that folder nor a menu
    // file may have come into being, so the refusal has to come before the first write of either.
    EXPECT_FALSE(QFileInfo::exists(dir / "Bilder"));
    EXPECT_FALSE(QFileInfo::exists(root + "Kavilo.INI"));
}

TEST(HostileMenu, CaseVariantEntriesAreNamedOnReopenAndByTheCheck) {
    TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Intro.avi", "v");
    testsupport::writeFile(root + "Filme/intro.avi", "v");
    // The two keys differ only in case while the files lie in different folders, so it is the
    // names that clash and not the targets.
    testsupport::writeFile(root + "Kavilo.INI", "[Videos]\r\nIntro=Intro.avi\r\nintro=Filme\\intro.avi\r\n");
    Configurator w;
    w.installProgramFiles({"Kavilo.EXE", "Kavilo.ico"});
    w.chooseRoot(root);
    const QString pair = "Intro=Intro.avi  ·  intro=Filme\\intro.avi";
    const QStringList warnings = w.messageTexts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1) << w.s.messages.boxes.size();
    EXPECT_TRUE(warnings[0].contains(pair)) << warnings[0].toStdString();
    // Reopening reports the pair but keeps both lines, in file order and under their own names. A
    // build, by contrast, would number the second one.
    EXPECT_EQ(w.items(w.main.ListBox3), QStringList({"Intro=Intro.avi", "intro=Filme\\intro.avi"}));
    QStringList errors;
    for (const TMainForm::Finding& f : w.main.CheckDisc())
        if (f.level == TMainForm::Finding::Error)
            errors.append(f.text);
    EXPECT_TRUE(std::any_of(errors.cbegin(), errors.cend(), [&](const QString& e) { return e.endsWith(pair); }))
        << errors.join('\n').toStdString();
    // The same clash is an error for the check and also stops the image, with no file left at the
    // target.
    EXPECT_FALSE(w.main.WriteIso(dir / "disc.iso"));
    EXPECT_FALSE(QFile::exists(dir / "disc.iso"));
}

TEST(HostileMenu, TheCheckNamesEveryPathOfTheMenuFileThatLeavesTheRoot) {
    // A menu file as it lies in the root, never reopened: the check reads it as the player will.
    TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(dir / "geheim/Brief.avi", kSecret);
    testsupport::writeFile(root + "Filme/Clip.avi", "v");
    QFile::link(dir / "geheim/Brief.avi", root + "Filme/Brief.avi");
    Configurator w;
    w.installProgramFiles({"Kavilo.EXE", "Kavilo.ico"});
    w.chooseRoot(root);
    // Written after chooseRoot, so the refusals made on reopening never see it. A leads to a file
    // that exists, B to one that does not and must still be called outside, and C leaves through a
    // link.
    testsupport::writeFile(root + "Kavilo.INI", "[Videos]\r\nClip=Filme\\Clip.avi\r\nA=..\\geheim\\Brief.avi\r\n"
                                                "B=..\\..\\..\\fehlt\\nirgends.avi\r\nC=Filme\\Brief.avi\r\n"
                                                "[PictureOptions]\r\nExtraPath=..\\geheim\\\r\n");
    QStringList errors;
    for (const TMainForm::Finding& f : w.main.CheckDisc())
        if (f.level == TMainForm::Finding::Error)
            errors.append(f.file + " | " + f.text);
    // Only the start of each finding is compared, file first and then text. The link
    // Filme\Brief.avi has to show up twice, once as the target of C and once as a file that does
    // not go into the image.
    for (const char* file : {"..\\geheim\\Brief.avi | Menüeintrag \"A\": das Ziel liegt außerhalb",
                             "..\\..\\..\\fehlt\\nirgends.avi | Menüeintrag \"B\": das Ziel liegt außerhalb",
                             "Filme\\Brief.avi | Menüeintrag \"C\": das Ziel liegt außerhalb",
                             "..\\geheim\\ | Der Bilder-Ordner des Menüs liegt außerhalb",
                             "Filme\\Brief.avi | kommt nicht in das Abbild: die Verknüpfung führt aus dem Root-Verzeichnis"})
        EXPECT_TRUE(std::any_of(errors.cbegin(), errors.cend(), [&](const QString& e) { return e.startsWith(QString::fromUtf8(file)); }))
            << file << "\n" << errors.join('\n').toStdString();
}
