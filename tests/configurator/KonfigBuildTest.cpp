// "Erstellen" and "Testen": the menu configuration file, the copied files, the autorun file, the size
// class of the medium and the test of the disc root.
#include "ConfiguratorFixture.h"

#include "platform/Colors.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/Launch.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavimaker;

using testsupport::TempDir;
using Kind = platform::standins::RecordingMessages::Kind;

namespace {

// Each of these is installed with the text "<name> of the configurator", which lets a test tell a
// fresh copy from a file that was in the root before. The Linux player's folder is in the program
// folder without being listed here.
const QStringList kProgramFiles = {"Kavilo.EXE", "Kavilo.ico", "Sonvek.dll"};

// Makes a file of a given length without storing its data: truncate extends it with a hole, so
// several gigabytes take next to no space. The file has to exist first, hence the empty write.
void sparseFile(const QString& path, qint64 size) {
    testsupport::writeFile(path, {});
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size), 0);
}

// A configurator with its program folder and a disc root holding one video with its picture.
struct Build : Configurator {
    // Fills the folders but does not scan, so a test can still add, replace or remove files before
    // scan() reads the root. A test that adds files later calls scan() again.
    explicit Build(const QStringList& programFiles = kProgramFiles) {
        installProgramFiles(programFiles);
        testsupport::writeFile(root + "Filme/Clip.avi", "video");
        testsupport::writeFile(root + "Filme/Clip.jpg", "picture");
    }
    void scan() { chooseRoot(root); }
    // Opens the file anew on each call, so the result shows what is on disk after the latest
    // build.
    platform::IniFile menu() const { return platform::IniFile(root + "Kavilo.INI"); }
    QByteArray file(const QString& relative) const { return testsupport::readFile(root + relative); }
    bool has(const QString& relative) const { return QFile::exists(root + relative); }

    // Members are set up in the order they are declared and root is built from dir, so dir must
    // stay above it. All three are ready before the constructor's body writes files.
    TempDir dir;
    QString prog = programDir.path();
    QString root = dir / "disc/";
};

} // namespace

TEST(Build, WritesTheMenuFromTheControlsAndCopiesThePlayer) {
    Build b;
    b.scan();
    b.main.RadioGroup1->setItemIndex(1);
    b.main.SpinEdit1->setValue(800);
    b.main.SpinVert->setValue(12);
    b.main.SpinHorz->setValue(30);
    b.main.CheckBox1->setChecked(true);
    b.main.CheckBox2->setChecked(false);
    b.main.SpinEdit2->setValue(6);
    b.main.ComboBox1->setCurrentIndex(5);
    b.main.Edit4->setText("Bilder\\");
    b.main.chkExtraPath->setChecked(true);
    b.main.PanelVidListe->setFontSpec({"Arial", 10, true, false, false, false, platform::clYellow});
    b.main.PanelImgList->setColorValue(platform::clBtnFace);
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_TRUE(b.errors().isEmpty());

    // The whole file is compared, so the order of sections and keys counts too. SpinVert's 12
    // arrives as SpacingW and SpinHorz's 30 as SpacingH. Colours are numbers with red in the
    // lowest byte: yellow is 255 + 255 * 256 = 65535. A system colour such as clBtnFace is kept as
    // its marked index, 0xFF00000F, which reads as -16777201 when signed.
    EXPECT_EQ(b.file("Kavilo.INI"),
              QByteArray("[Media]\r\nAutoPlayFile=\r\nTimeOut=0\r\n"
                         "[Videos]\r\nClip=Filme\\Clip.avi\r\n"
                         "[PictureOptions]\r\nExtraPath=Bilder\\\r\nOriginalSize=0\r\nWidth=800\r\n"
                         "[FormControl]\r\nUseSkin=1\r\nShapeForm=1\r\nButtonPanelColor=12632256\r\n"
                         "ButtonFontColor=8421504\r\nFontColor=0\r\nListBoxColor=7500402\r\n"
                         "ListBoxFontColor=65535\r\nListBoxFontSize=10\r\nListBoxFontBold=1\r\n"
                         "ListBoxFontName=Arial\r\nMainPicture=1\r\nSelectCaption=Select Video\r\n"
                         "[FormListView]\r\nColor=-16777201\r\nFontColor=15987699\r\nThumpAutoSize=0\r\n"
                         "Colums=6\r\nAutoWidth=5\r\nThumpSize=320\r\nSpacingW=12\r\nSpacingH=30\r\n"
                         "AutoArrange=1\r\n"));
    EXPECT_EQ(b.file("Kavilo.EXE"), "Kavilo.EXE of the configurator");
    EXPECT_EQ(b.file("Kavilo.ico"), "Kavilo.ico of the configurator");
    // The library travels only with a disc that plays audio at the start, and none is switched on
    // here.
    EXPECT_FALSE(b.has("Sonvek.dll"));
    EXPECT_EQ(b.file("AUTORUN.INF"), "[AUTORUN]\r\nOPEN=Kavilo.EXE\r\nICON=Kavilo.ICO\r\n");
    EXPECT_EQ(b.main.Label4->text(), "Nicht getestet");
    EXPECT_EQ(b.main.Label10->text(), "CD 650 MB  ·  Erstellt: 1 Eintrag");
    EXPECT_EQ(b.main.Label10->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(b.main.Label6->text().startsWith("Root Inhalt: 0.0")) << b.main.Label6->text().toStdString();
}

TEST(Build, ReplacesAnOtherPlayerAndTheOldMenuFileWhole) {
    Build b;
    testsupport::writeFile(b.root + "KAVILO.EXE", "older player");
    testsupport::writeFile(b.root + "kavilo.ini", "[Alt]\r\nx=1\r\n[Videos]\r\nWeg=weg.avi\r\n");
    testsupport::writeFile(b.root + "AUTORUN.INF", "[autorun]\r\nopen=alt.exe\r\nlabel=Meine Disc\r\n");
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    // The disc carries our player only, under the name it had (Windows sees one name either way).
    EXPECT_EQ(b.file("KAVILO.EXE"), "Kavilo.EXE of the configurator");
    EXPECT_FALSE(b.has("Kavilo.EXE"));
    // One menu file, under the name it had.
    EXPECT_FALSE(QFileInfo::exists(b.root + "Kavilo.INI") && QFileInfo(b.root + "Kavilo.INI").fileName() == "Kavilo.INI");
    const platform::IniFile menu(b.root + "kavilo.ini");
    EXPECT_FALSE(menu.sectionExists("Alt"));
    EXPECT_EQ(menu.keys("Videos"), QStringList({"Clip"}));
    // An autorun file that was there is edited, not replaced: its section and key keep their
    // spelling, "open" gets the new value in place, the label stays and only the lacking ICON line
    // is added.
    EXPECT_EQ(b.file("AUTORUN.INF"), "[autorun]\r\nopen=Kavilo.EXE\r\nlabel=Meine Disc\r\nICON=Kavilo.ICO\r\n");
}

// The player is looked for before anything is written, so a failed build leaves no file at the top
// of the root, neither a menu nor an autorun file.
TEST(Build, WithoutThePlayerInTheProgramFolderNothingIsTouched) {
    Build b({"Kavilo.ico", "Sonvek.dll"});
    b.scan();
    EXPECT_FALSE(b.main.Button9Click());
    EXPECT_EQ(b.errors(), QStringList({"Kavilo.EXE im Programm Pfad nicht gefunden.\rKeine weitere Programm "
                                       "Ausführung möglich."}));
    EXPECT_EQ(QDir(b.root).entryList(QDir::Files), QStringList());
}

TEST(Build, MenuEntriesAsKeys) {
    struct Case {
        const char* what;
        QStringList lines;
        QByteArray videos;   // the [Videos] section, empty when there is none
    };
    // Names are compared without regard to case, targets with it. "clip=Clip.avi" after
    // "Clip=Clip.avi" is therefore the same entry and is dropped, while "clip=clip.avi" is another
    // file and becomes "clip (2)". When the clashing files lie in different folders, the folder's
    // name tells them apart instead of a number: "Intro (Reihe 2)".
    const Case cases[] = {
        {"empty list", {}, ""},
        // A name the menu already holds is made distinct, so no video is dropped.
        {"duplicate names", {"a=1.avi", "b=2.avi", "a=3.avi"}, "[Videos]\r\na=1.avi\r\nb=2.avi\r\na (2)=3.avi\r\n"},
        {"names in other case", {"Clip=1.avi", "CLIP=2.avi"}, "[Videos]\r\nClip=1.avi\r\nCLIP (2)=2.avi\r\n"},
        {"one name in two folders", {"Intro=Reihe 1\\Intro.avi", "Intro=Reihe 2\\Intro.avi"},
         "[Videos]\r\nIntro=Reihe 1\\Intro.avi\r\nIntro (Reihe 2)=Reihe 2\\Intro.avi\r\n"},
        {"the same entry twice", {"Clip=Clip.avi", "clip=Clip.avi"}, "[Videos]\r\nClip=Clip.avi\r\n"},
        {"two files in other case", {"Clip=Clip.avi", "clip=clip.avi"}, "[Videos]\r\nClip=Clip.avi\r\nclip (2)=clip.avi\r\n"},
        {"umlauts, blanks, brackets, ampersand",
         {"Übung 1=Filme\\Übung 1.avi", "Tom & Jerry (1999)=Tom & Jerry (1999).mpg"},
         "[Videos]\r\n\xdc" "bung 1=Filme\\\xdc" "bung 1.avi\r\nTom & Jerry (1999)=Tom & Jerry (1999).mpg\r\n"},
        {"a folder target", {"Dokumente=Docs\\"}, "[Videos]\r\nDokumente=Docs\\\r\n"},
    };
    for (const Case& c : cases) {
        Build b;
        b.scan();
        // The scan has put Clip into the list, so it is emptied first. The targets set here do not
        // exist in the root, and the build succeeds all the same.
        b.main.ListBox3->clear();
        b.main.ListBox3->addItems(c.lines);
        ASSERT_TRUE(b.main.Button9Click()) << c.what;
        const QByteArray text = b.file("Kavilo.INI");
        // Cuts out the text from "[Videos]" up to the section written after it. An empty list
        // writes no such section at all; indexOf then gives -1 and the result stays empty.
        const qsizetype from = text.indexOf("[Videos]");
        const QByteArray videos = from < 0 ? QByteArray() : text.mid(from, text.indexOf("[PictureOptions]") - from);
        EXPECT_EQ(videos, c.videos) << c.what;
    }
}

TEST(Build, AnEntryNoDiscCanCarryIsLeftOutWithItsReasonAndTheRestIsBuilt) {
    // The shown text differs from the line only where control characters are in it. They appear in
    // caret form, the code plus 0x40: 0x01 becomes ^A and 0x1B becomes ^[, so the message box gets
    // no raw control character.
    const struct {
        const char* line;
        const char* shown;
        const char* why;
    } cases[] = {
        {"Clip=Filme\\Teil: 1.avi", "Clip=Filme\\Teil: 1.avi", "ein Dateiname auf CD oder DVD nicht tragen kann"},
        {"Clip=Filme\\Was?.avi", "Clip=Filme\\Was?.avi", "ein Dateiname auf CD oder DVD nicht tragen kann"},
        {"Clip=a|b.avi", "Clip=a|b.avi", "ein Dateiname auf CD oder DVD nicht tragen kann"},
        {"=Clip.avi", "=Clip.avi", "Der Name ist leer."},
        {"Cl\x01ip=Filme\\Cl\x1b[2Jip.avi", "Cl^Aip=Filme\\Cl^[[2Jip.avi", "Steuerzeichen"},
        {"Weg=..\\..\\geheim.avi", "Weg=..\\..\\geheim.avi", "außerhalb des Root-Verzeichnisses"},
    };
    for (const auto& c : cases) {
        Build b;
        b.scan();
        // The unfit line joins the good Clip from the scan, and several cases use the same name.
        // It has to be dropped before names are made distinct, or a "Clip (2)" could turn up.
        b.main.ListBox3->addItem(QString::fromUtf8(c.line));
        EXPECT_TRUE(b.main.Button9Click()) << c.line;
        EXPECT_TRUE(b.errors().isEmpty()) << c.line;
        const QStringList warnings = b.messageTexts(Kind::Warning);
        ASSERT_EQ(warnings.size(), 1) << c.line;
        EXPECT_TRUE(warnings[0].contains("\"" + QString::fromUtf8(c.shown) + "\": ")) << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].contains(QString::fromUtf8(c.why))) << warnings[0].toStdString();
        EXPECT_FALSE(warnings[0].contains("LeftOut")) << warnings[0].toStdString();
        // The rest is on the disc; the unfit entry is neither in the menu nor in the list.
        EXPECT_EQ(b.menu().keys("Videos"), QStringList({"Clip"})) << c.line;
        EXPECT_EQ(b.menu().readString("Videos", "Clip", {}), "Filme\\Clip.avi") << c.line;
        // The line leaves the list box as well, so list and written menu agree after the build.
        EXPECT_EQ(b.main.ListBox3->items(), QStringList({"Clip=Filme\\Clip.avi"})) << c.line;
        EXPECT_TRUE(b.has("Kavilo.EXE")) << c.line;
    }
}

TEST(Build, AudioAtStart) {
    Build b;
    testsupport::writeFile(b.dir / "musik/Musik.mp3", "audio");
    b.scan();
    b.main.chkAudioPlay->setChecked(true);
    b.main.Edit5->setText(b.dir / "musik/Musik.mp3");
    b.main.speAudioTime->setValue(30);
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_EQ(b.file("Sonvek.dll"), "Sonvek.dll of the configurator");
    EXPECT_EQ(b.file("Musik.mp3"), "audio");
    // The menu gets the bare file name, not the path typed in, because the build has copied the
    // file to the top of the root.
    EXPECT_TRUE(b.file("Kavilo.INI").startsWith("[Media]\r\nAutoPlayFile=Musik.mp3\r\nTimeOut=30\r\n[Videos]"));

    // Switched off: the library goes, the audio file stays.
    b.main.chkAudioPlay->setChecked(false);
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_FALSE(b.has("Sonvek.dll"));
    EXPECT_TRUE(b.has("Musik.mp3"));
    // Switching off writes an empty file name and a zero time but leaves the controls alone: the
    // third build below writes 30 again without it being set anew.
    EXPECT_TRUE(b.file("Kavilo.INI").startsWith("[Media]\r\nAutoPlayFile=\r\nTimeOut=0\r\n"));

    // The audio file is missing: a warning, the keys all the same.
    b.main.chkAudioPlay->setChecked(true);
    b.main.Edit5->setText(b.dir / "musik/Fehlt.mp3");
    ASSERT_TRUE(b.main.Button9Click());
    // The messages have been gathered since the start of the test, so this one warning also shows
    // that the two builds before gave none.
    EXPECT_EQ(b.messageTexts(Kind::Warning), QStringList({"Audio: " + b.dir / "musik/Fehlt.mp3" + " nicht gefunden."}));
    EXPECT_TRUE(b.file("Kavilo.INI").startsWith("[Media]\r\nAutoPlayFile=Fehlt.mp3\r\nTimeOut=30\r\n"));
    EXPECT_TRUE(b.errors().isEmpty());
}

TEST(Build, AudioWithoutTheLibraryWritesNoMediaSection) {
    Build b({"Kavilo.EXE", "Kavilo.ico"});
    testsupport::writeFile(b.dir / "Musik.mp3", "audio");
    b.scan();
    b.main.chkAudioPlay->setChecked(true);
    b.main.Edit5->setText(b.dir / "Musik.mp3");
    ASSERT_TRUE(b.main.Button9Click());
    // The missing library costs the disc its audio, not the build: it reports an error and still
    // returns true. The [Media] section is left out whole, so the file begins with [Videos], and
    // the audio file is not copied either.
    EXPECT_EQ(b.errors(), QStringList({"Sonvek.dll im Programm Pfad nicht gefunden.\rEs ist kein Autoplay möglich."}));
    EXPECT_TRUE(b.file("Kavilo.INI").startsWith("[Videos]\r\nClip=Filme\\Clip.avi\r\n"));
    EXPECT_FALSE(b.has("Musik.mp3"));
}

TEST(Build, SkinPicturesOfEarlierBuildsGoButNoOtherFile) {
    Build b;
    // Each file holds its own name as content, which shows later that a file was left as it is and
    // not merely that one of that name exists.
    for (const char* name : {"aSkin.bmp", "aSkin.jpg", "Askin.mpg", "ASKIN.TXT", "aSkin"})
        testsupport::writeFile(b.root + name, name);
    testsupport::writeFile(b.dir / "skins/Blau.JPG", "blau");
    b.scan();
    b.main.ListBox3->addItem("Film=Askin.mpg");
    ASSERT_TRUE(b.main.Button9Click());   // "Default Skin": the earlier skin pictures go, none comes
    EXPECT_FALSE(b.has("aSkin.bmp"));
    EXPECT_FALSE(b.has("aSkin.jpg"));
    for (const char* name : {"Askin.mpg", "ASKIN.TXT", "aSkin"})
        EXPECT_EQ(b.file(name), name) << name;
    b.main.PanelSkinName->setCaption(b.dir / "skins/Blau.JPG");
    ASSERT_TRUE(b.main.Button9Click());
    // The copy is called aSkin but takes the ending from the chosen file, case included: Blau.JPG
    // gives aSkin.JPG.
    EXPECT_EQ(b.file("aSkin.JPG"), "blau");
    // The root's own skin chosen: it stays as it is, and nothing is copied onto it.
    b.main.PanelSkinName->setCaption(b.root + "aSkin.JPG");
    // Source and target are one file here. Clearing away the earlier skins without looking at the
    // choice would delete the picture that is to be used.
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_EQ(b.file("aSkin.JPG"), "blau");
    // A menu entry that leads to a skin-named picture keeps it.
    testsupport::writeFile(b.root + "aSkin.jpeg", "eintrag");
    b.main.PanelSkinName->setCaption(QString());
    b.main.ListBox3->addItem("Bild=aSkin.jpeg");
    ASSERT_TRUE(b.main.Button9Click());
    // By its name and ending this picture would go like the other skins; only the menu entry keeps
    // it. The aSkin.JPG of the build before has no entry and is no longer the chosen skin, so it
    // goes.
    EXPECT_EQ(b.file("aSkin.jpeg"), "eintrag");
    EXPECT_FALSE(b.has("aSkin.JPG"));
    EXPECT_TRUE(b.errors().isEmpty());
}

TEST(Build, NamesThePlayerWouldMisreadAreLeftOutWithAWarning) {
    Build b;
    b.scan();
    // A reader splits at the first "=", so this name would shrink to "Ein" with the path
    // "Zeichen=Clip.avi". A leading "[" would open a section and a leading ";" would make a
    // comment. "#" has no such meaning in this file, so "#1 Intro" must stay in.
    b.main.ListBox3->addItem("Ein=Zeichen=Clip.avi");
    b.main.ListBox3->addItem("[Videos]=Clip.avi");
    b.main.ListBox3->addItem(";Kommentar=Clip.avi");
    b.main.ListBox3->addItem("#1 Intro=Clip.avi");
    // The reader takes blanks (a no-break space too) around a value away: the file is not found.
    b.main.ListBox3->addItem("Vorspann= Vorspann.avi");
    b.main.ListBox3->addItem(QStringLiteral("Abspann=\u00A0Abspann.avi"));
    ASSERT_TRUE(b.main.Button9Click());
    const platform::IniFile ini = b.menu();
    EXPECT_EQ(ini.keys("Videos"), QStringList({"Clip", "#1 Intro"}));
    const QStringList warnings = b.messageTexts(Kind::Warning);
    // All five unfit lines are gathered in one warning instead of a box for each.
    ASSERT_EQ(warnings.size(), 1);
    for (const QString& line : {QStringLiteral("Ein=Zeichen=Clip.avi"), QStringLiteral("[Videos]=Clip.avi"),
                               QStringLiteral(";Kommentar=Clip.avi"), QStringLiteral("Vorspann= Vorspann.avi"),
                               QStringLiteral("Abspann=\u00A0Abspann.avi")})
        EXPECT_TRUE(warnings[0].contains(line)) << line.toStdString();
    EXPECT_FALSE(warnings[0].contains("#1 Intro"));
}

TEST(Build, AutorunFileThatIsALinkIsReplacedNotFollowed) {
    Build b;
    TempDir outside;
    testsupport::writeFile(outside / "passwd", "root:x:0:0\r\n[AUTORUN]\r\nlabel=geheim\r\n");
    testsupport::makeDir(b.root);
    ASSERT_TRUE(QFile::link(outside / "passwd", b.root + "AUTORUN.INF"));
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    // The link itself must be gone. Writing through it would change a file outside the root, which
    // the last check of this test rules out.
    EXPECT_FALSE(QFileInfo(b.root + "AUTORUN.INF").isSymLink());
    // The label of the linked file does not appear, so its text was not taken over as it would be
    // from an ordinary autorun file.
    EXPECT_EQ(b.file("AUTORUN.INF"), "[AUTORUN]\r\nOPEN=Kavilo.EXE\r\nICON=Kavilo.ICO\r\n");
    EXPECT_EQ(testsupport::readFile(outside / "passwd"), "root:x:0:0\r\n[AUTORUN]\r\nlabel=geheim\r\n");
}

TEST(Build, Utf16AutorunFileKeepsItsEncoding) {
    for (const bool little : {true, false}) {
        Build b;
        const QString text = QStringLiteral("[autorun]\r\nlabel=Łódź Urlaub\r\nopen=alt.exe\r\n");
        // The first two bytes tell the byte order, FF FE for low byte first and FE FF for high
        // byte first. "Ł" is U+0141 and so becomes 41 01 or 01 41. Windows-1252 has no such
        // letter, so a rewrite in that encoding would lose it.
        QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : text) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            bytes.append(little ? lo : hi).append(little ? hi : lo);
        }
        testsupport::writeFile(b.root + "AUTORUN.INF", bytes);
        b.scan();
        ASSERT_TRUE(b.main.Button9Click());
        const QByteArray after = b.file("AUTORUN.INF");
        ASSERT_TRUE(after.startsWith(bytes.left(2)));
        QString decoded;
        // Starts behind the two marker bytes and joins each pair in the order under test. The
        // shift binds tighter than "|", so x | y << 8 takes y as the high byte. The bound i + 1
        // keeps an odd last byte from being read past the end.
        for (qsizetype i = 2; i + 1 < after.size(); i += 2) {
            const uchar x = uchar(after[i]), y = uchar(after[i + 1]);
            decoded += QChar(ushort(little ? x | y << 8 : x << 8 | y));
        }
        EXPECT_EQ(decoded, QStringLiteral("[autorun]\r\nlabel=Łódź Urlaub\r\nopen=Kavilo.EXE\r\nICON=Kavilo.ICO\r\n"));
    }
}

TEST(Build, LeftoverTemporariesOfAnInterruptedSaveAreRemovedAndNotCounted) {
    Build b;
    // The names end in six characters, as a temporary of an interrupted write does. ".kavi-eigen"
    // below shares only the beginning and must survive, so the cleaning has to match more than
    // ".kavi-".
    testsupport::writeFile(b.root + ".kavi-save-Kavilo.INI.AbCdEf", QByteArray(3 * 1048576, 'x'));
    testsupport::writeFile(b.root + ".kavi-copy-XyZ123", QByteArray(1048576, 'y'));
    testsupport::writeFile(b.root + ".versteckt", "bleibt");
    // Where a killed build was copying the Linux player, or writing a picture beside a video.
    testsupport::writeFile(b.root + "Linux/lib/.kavi-copy-Ab12Cd", "halb");
    testsupport::writeFile(b.root + "Linux/fonts/.kavi-copy-Ef34Gh", "halb");
    testsupport::writeFile(b.root + "Filme/.kavi-save-Clip.jpg.Ij56Kl", "halb");
    testsupport::writeFile(b.root + "Filme/.kavi-eigen", "bleibt");
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_EQ(testsupport::leftoverTemporaries(b.root), QStringList());
    EXPECT_EQ(testsupport::leftoverTemporaries(b.root + "Linux/lib"), QStringList());
    EXPECT_EQ(testsupport::leftoverTemporaries(b.root + "Linux/fonts"), QStringList());
    EXPECT_EQ(testsupport::leftoverTemporaries(b.root + "Filme"), QStringList(".kavi-eigen"));
    EXPECT_TRUE(b.has(".versteckt"));
    // Even the smaller of the two big leftovers has exactly 1048576 bytes, so the total stays
    // below this bound only if neither was counted.
    EXPECT_LT(b.main.TotalBytes, 1048576);
}

TEST(Build, MediumClasses) {
    // The text is formatted with the default locale, and German gives the decimal comma expected
    // here. It holds for the whole process, so it is put back at the end; the next test expects a
    // point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        qint64 bytes;
        const char* text;
        bool overloaded;
    };
    // A limit belongs to its own class: 650 * 1048576 = 681574400 is still the 650 MB disc and one
    // byte more is the next. The DVD counts as 4480 such units, so 903 used leave 3577 free, and
    // 20 GB are 20480 - 4480 = 16000 too many. One byte over still prints 0,00, so only the flag
    // tells the two apart.
    const Case cases[] = {
        {0, "CD 650 MB", false},
        {681574400, "CD 650 MB", false},
        {681574401, "CD 700 MB", false},
        {734003200, "CD 700 MB", false},
        {838860800, "CD 800 MB", false},
        {912261120, "CD 870 MB", false},
        {943718400, "CD 900 MB", false},
        {943718400 + 1048576LL * 3, "DVD 4,7 GB: 3577,00 MB frei", false},
        {4697620480LL, "DVD 4,7 GB: 0,00 MB frei", false},
        {4697620481LL, "DVD 4,7 GB: 0,00 MB überladen", true},
        {4697620480LL + 1572864, "DVD 4,7 GB: 1,50 MB überladen", true},
        {20LL << 30, "DVD 4,7 GB: 16000,00 MB überladen", true},
    };
    for (const Case& c : cases) {
        bool overloaded = false;
        EXPECT_EQ(MediumClass(c.bytes, &overloaded), QString::fromUtf8(c.text)) << c.bytes;
        EXPECT_EQ(overloaded, c.overloaded) << c.bytes;
    }
    QLocale::setDefault(QLocale::c());
}

TEST(Build, SizeOfTheRootDecidesTheMedium) {
    Build b;
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    // Measured after a first build, so that the files the build itself writes are in it. A later
    // build replaces them with the same ones, and a filler of total - rest bytes brings the sum to
    // the exact limit.
    const qint64 rest = b.main.TotalBytes;   // everything but the sparse file
    struct Case {
        qint64 total;
        const char* medium;
        const char* state;
        QColor colour;
    };
    const Case cases[] = {
        {681574400, "CD 650 MB", "Nicht getestet", Qt::black},
        {681574401, "CD 700 MB", "Nicht getestet", Qt::black},
        {4697620480LL, "DVD 4,7 GB: 0.00 MB frei", "Nicht getestet", Qt::black},
        {4697620481LL, "DVD 4,7 GB: 0.00 MB überladen", "DVD überladen", Qt::red},
    };
    for (const Case& c : cases) {
        sparseFile(b.root + "Filme/gross.bin", c.total - rest);
        // An overloaded medium does not stop the build; it returns true and only the labels and
        // the colour change.
        ASSERT_TRUE(b.main.Button9Click());
        EXPECT_EQ(b.main.TotalBytes, c.total);
        EXPECT_EQ(b.main.Label10->text(), QString::fromUtf8(c.medium) + "  ·  Erstellt: 1 Eintrag");
        EXPECT_EQ(b.main.Label4->text(), QString::fromUtf8(c.state));
        EXPECT_EQ(b.main.Label10->palette().color(QPalette::WindowText), c.colour);
    }
}

TEST(Build, ReadOnlyRootKeepsTheOldMenuAndSaysWhichFile) {
    Build b;
    // The mount lies over the root and hides what the constructor put there, so the video is
    // written again. Where mounting is not possible the test is skipped.
    testsupport::TmpfsMount mount(b.root, "size=4m");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    testsupport::writeFile(b.root + "Filme/Clip.avi", "video");
    testsupport::writeFile(b.root + "Kavilo.INI", "[Videos]\r\nAlt=alt.avi\r\n");
    // The files have to be in place before this, since nothing can be written to the root
    // afterwards.
    ASSERT_TRUE(mount.remountReadOnly());
    b.scan();
    EXPECT_FALSE(b.main.Button9Click());
    ASSERT_EQ(b.errors().size(), 1);
    // The player is the first file the build writes, so it is the one named.
    EXPECT_TRUE(b.errors()[0].contains(b.root + "Kavilo.EXE")) << b.errors()[0].toStdString();
    EXPECT_EQ(b.file("Kavilo.INI"), "[Videos]\r\nAlt=alt.avi\r\n");
}

TEST(Build, FullFileSystemKeepsTheOldMenu) {
    Build b;
    testsupport::TmpfsMount mount(b.root, "size=256k");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    testsupport::writeFile(b.root + "Clip.avi", "video");
    const QByteArray old = "[Videos]\r\nAlt=alt.avi\r\n";
    testsupport::writeFile(b.root + "Kavilo.INI", old);
    {
        QFile filler(b.root + "fuellung.bin");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // Fills the file system until a write fails. QFile keeps data in a buffer, so write alone
        // may still report success on a full disk; flush is what brings the failure to light. The
        // block around it closes the file before the build starts.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    b.scan();
    EXPECT_FALSE(b.main.Button9Click());
    ASSERT_EQ(b.errors().size(), 1);
    EXPECT_TRUE(b.errors()[0].contains(b.root)) << b.errors()[0].toStdString();
    // The old menu is still complete, so the build must not empty or shorten the file before the
    // new text is stored.
    EXPECT_EQ(b.file("Kavilo.INI"), old);
}

TEST(Test, StartsThePlayerAndRatesTheRoot) {
    Build b;
    // Nothing scanned.
    b.main.Button13Click();
    EXPECT_EQ(b.errors(), QStringList({"Kein Menüeintrag vorhanden."}));
    b.scan();
    // Not built yet, and not built when asked.
    b.s.messages.answers.push_back(platform::Messages::Answer::No);
    b.main.Button13Click();
    EXPECT_EQ(b.errors().value(1), "Kavilo.exe befindet sich nicht im angegebenem Pfad\rEs muß erst der Button "
                                    "'Erstellen' gedrückt werden.\rOder es wurde kein gültiger Pfad unter CD Autorun "
                                    "Dateien eingegeben.");
    EXPECT_TRUE(b.s.shell.launches.isEmpty());

    ASSERT_TRUE(b.main.Button9Click());
    // Opens the preview window first, because starting the player has to close it again.
    b.main.ListBox1->setItemIndex(0);
    b.main.ListBox1Click();
    ASSERT_TRUE(b.view.isVisible());
    b.main.Button13Click();
    EXPECT_FALSE(b.view.isVisible());
    ASSERT_EQ(b.s.shell.launches.size(), 1);
    EXPECT_EQ(b.s.shell.launches[0].file, b.root + "Linux/kavilo");   // the player a Linux viewer gets
    EXPECT_EQ(b.s.shell.launches[0].parameters, " -k");
    EXPECT_EQ(b.main.Label4->text(), "AutoRun OK");

    // From here on one thing is taken away at a time, and a new build restores it before the next.
    // Each lack has its own message or state, yet none of them keeps the player from starting.
    QFile::remove(b.root + "AUTORUN.INF");
    b.main.Button13Click();
    EXPECT_EQ(b.messageTexts(Kind::Warning),
              QStringList({"Datei AUTORUN.INF fehlt.\rDie CD wird nicht automatisch starten.\rKavilo wird nicht "
                           "automatisch von der CD gestartet"}));
    EXPECT_EQ(b.main.Label4->text(), "Fehler");

    ASSERT_TRUE(b.main.Button9Click());
    QFile::remove(b.root + "Kavilo.ico");
    b.main.Button13Click();
    EXPECT_EQ(b.messageTexts(Kind::Information),
              QStringList({"Die Datei Kavilo.ICO fehlt.\rEs wird ein Standart Icon als Symbol angezeigt."}));
    EXPECT_EQ(b.main.Label4->text(), "Fehler");

    // Missing pictures: the player still starts.
    testsupport::writeFile(b.root + "Filme/Ohne.avi", "");
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    b.main.Button13Click();
    // One start after the first build, one without AUTORUN.INF, one without the icon and one with
    // a picture missing.
    EXPECT_EQ(b.s.shell.launches.size(), 4);
    EXPECT_EQ(b.messageTexts(Kind::Question).size(), 1) << "asked only while the menu was not built";
    EXPECT_EQ(b.main.Label4->text(), "Bilder fehlen");
}

TEST(Build, NamesHoldingABackslashAreRefused) {
    // Any number of "\\" in a name, in the root or in a folder, and beside a file that the "\\" read as a
    // separator would find instead (there the player would open the wrong video).
    const struct {
        const char* file;
        const char* other;
    } cases[] = {{"Teil\\1.avi", nullptr},
                 {"Filme/Teil\\2.avi", nullptr},
                 {"a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\l\\m.avi", nullptr},
                 {"Filme/Teil\\Filme\\3.avi", nullptr},
                 {"Filme/Teil\\X/6.avi", nullptr},   // a folder of such a name on the way
                 {"\\4.avi", ".avi"},
                 {"Teil\\5.avi", "Teil/5.avi"}};
    for (const auto& [file, other] : cases) {
        Build b;
        testsupport::writeFile(b.root + QString::fromUtf8(file), "video");
        if (other)
            testsupport::writeFile(b.root + QString::fromUtf8(other), "anderes");
        testsupport::writeFile(b.root + "Kavilo.INI", "[Videos]\r\nAlt=alt.avi\r\n");
        b.scan();
        // Left out with a warning that names it; the rest of the disc is built.
        EXPECT_TRUE(b.main.Button9Click()) << file;
        EXPECT_TRUE(b.errors().isEmpty()) << file;
        const QStringList warnings = b.messageTexts(Kind::Warning);
        ASSERT_FALSE(warnings.isEmpty()) << file;
        EXPECT_TRUE(warnings[0].contains("\\ / : * ?")) << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].contains(QString::fromUtf8(file).replace('/', '\\'))) << warnings[0].toStdString();
        EXPECT_TRUE(b.menu().keys("Videos").contains("Clip")) << file;
        // The last part after "/" is looked for in every path of the menu. For "Teil\5.avi" that
        // is the whole name, so Teil/5.avi, whose menu path would read the same, may not be listed
        // either.
        for (const QString& key : b.menu().keys("Videos"))
            EXPECT_FALSE(b.menu().readString("Videos", key, {}).contains(QString::fromUtf8(file).section('/', -1)))
                << file;
    }
}

namespace {
// Takes the path as bytes and hands it to the system unchanged. QFile would encode a QString
// itself and could not make a name that is no valid UTF-8.
void writeRaw(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
}
} // namespace

TEST(Build, NamesFromADiscWrittenOnWindowsKeepTheirBytes) {
    // A root folder and files named in Windows-1252 bytes, which are no UTF-8: "Ä", "Ü" and "é".
    Build b;
    const QByteArray rootBytes = QFile::encodeName(b.dir / "") + "Archiv \xC4lter/";
    ASSERT_EQ(::mkdir(rootBytes.constData(), 0755), 0);
    // Declared after b, so it is destroyed first and the temporary folder of b finds nothing left
    // that it could not remove.
    struct Remove {
        QByteArray folder;
        // FTW_DEPTH visits the contents before their folder, which remove needs because it takes
        // only empty folders; FTW_PHYS keeps links from being followed. The 16 limits how many
        // folders are held open at once.
        ~Remove() {   // the temporary folder cannot remove names that are no UTF-8
            ::nftw(
                folder.constData(), [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
                FTW_DEPTH | FTW_PHYS);
        }
    } cleanup{rootBytes};
    // The literal is split because "b" is a hex digit and would be read as part of the escape.
    // "Caf\xE9.avi" needs no split, as a point ends the escape.
    writeRaw(rootBytes + "\xDC" "bung.avi", "video");
    writeRaw(rootBytes + "\xDC" "bung.jpg", "picture");
    writeRaw(rootBytes + "Caf\xE9.avi", "video");
    // The same folder as text. Encoded as UTF-8 its "Ä" would be C3 84 and miss the folder, so the
    // program's own file functions have to find the C4 on disk.
    const QString root = b.dir / QStringLiteral("Archiv Älter/");
    EXPECT_TRUE(platform::fs::folderExists(root));
    b.chooseRoot(root);
    EXPECT_EQ(Configurator::items(b.main.ListBox1), QStringList({root + "Café.avi", root + "Übung.avi"}));
    EXPECT_EQ(Configurator::items(b.main.ListBox2), QStringList({root + "Café.avi"}));   // Übung has its picture
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_TRUE(b.errors().isEmpty()) << b.errors().join(" | ").toStdString();
    const QByteArray written = testsupport::readFile(root + "Kavilo.INI");
    // The menu names the files with the very bytes they have on disk, one for each accented
    // letter.
    EXPECT_TRUE(written.contains("\xDC" "bung=\xDC" "bung.avi\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("Caf\xE9=Caf\xE9.avi\r\n"));
    // The text is mapped back to the name that exists: DC for "Ü", not the C3 9C of UTF-8.
    EXPECT_EQ(platform::fs::encodeName(root + "Übung.avi"), rootBytes + "\xDC" "bung.avi");
}

// After "Erstellen" the window says what was written, the size against the medium and what comes next;
// its buttons lead there.
TEST(Build, TheDoneStateNamesWhatWasWrittenAndTheNextSteps) {
    Build b;
    testsupport::writeFile(b.root + "Filme/Zweiter.avi", "video");
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    ASSERT_TRUE(b.main.FormDone);
    EXPECT_TRUE(b.main.FormDone->isVisible());
    const QString done = b.main.DoneText;
    // The note counts the entries in the written menu, two here, and lists the files by name; the
    // size line and the next steps follow.
    EXPECT_TRUE(done.startsWith("Das Menü ist geschrieben: 2 Einträge in Kavilo.INI, dazu Kavilo.EXE, autorun.inf, "
                                "autorun.sh, Linux, LIESMICH.txt, index.html.\nRoot Inhalt: "))
        << done.toStdString();
    EXPECT_TRUE(done.contains(" MB  ·  Medium: CD 650 MB\n")) << done.toStdString();
    for (const char* step : {"\"Testen\"", "\"ISO erstellen...\"", "\"Brennen...\"", "\"Auf USB-Stick...\""})
        EXPECT_TRUE(done.contains(QString::fromUtf8(step))) << step;
    EXPECT_FALSE(b.main.ButtonDoneTest->isHidden());
    b.main.ButtonDoneFolder->click();
    EXPECT_EQ(b.s.shell.shown, QStringList{b.root + "Kavilo.INI"});
    // "Testen" goes on to the test and leaves the note behind.
    b.main.ButtonDoneTest->click();
    EXPECT_FALSE(b.main.FormDone->isVisible());
    EXPECT_EQ(b.s.shell.launches.size(), 1);

    // A build on the way out, answering the question on closing, shows nothing more.
    b.main.FormDone->close();
    b.main.ListBox3->setItemIndex(0);
    // Changes the list after the build, so list and menu file no longer agree and
    // ConfirmUnwrittenChanges has to ask. The queued "Yes" makes it build, and that build must not
    // bring the note up again.
    b.main.Button1Click();
    b.s.messages.answers.push_back(platform::Messages::Answer::Yes);
    EXPECT_TRUE(b.main.ConfirmUnwrittenChanges());
    EXPECT_FALSE(b.main.FormDone->isVisible());
    EXPECT_FALSE(b.menu().readString("Videos", "Clip", "").isEmpty() && b.menu().readString("Videos", "Zweiter", "").isEmpty());
}

TEST(Build, TheDiscStartsOnLinuxToo) {
    Build b;
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_TRUE(b.errors().isEmpty());
    // The Linux player's folder, file by file.
    EXPECT_EQ(b.file("Linux/kavilo"), "Linux/kavilo of the configurator");
    EXPECT_EQ(b.file("Linux/lib/libQt6Core.so.6"), "Linux/lib/libQt6Core.so.6 of the configurator");
    // autorun.sh: POSIX sh with LF line ends, runnable, through the loader where the player is not.
    const QByteArray script = b.file("autorun.sh");
    EXPECT_EQ(script, LinuxAutorunScript);
    EXPECT_TRUE(script.startsWith("#!/bin/sh\n"));
    // A carriage return would become part of the interpreter's name in the first line and of the
    // commands after it, and the script would not start.
    EXPECT_FALSE(script.contains('\r'));
    EXPECT_TRUE(script.contains("ld-linux-x86-64.so.2"));
    EXPECT_TRUE(QFileInfo(b.root + "autorun.sh").isExecutable());
    // A desktop that follows the freedesktop autostart rules looks for these two names before
    // autorun.sh, so either of them would take its place.
    for (const char* never : {".autorun", "autorun"})
        EXPECT_FALSE(b.has(never)) << never;
    // The people's file, in Windows-1252 with CR LF.
    const QByteArray readMe = b.file("LIESMICH.txt");
    EXPECT_TRUE(readMe.contains("sh autorun.sh\r\n"));
    EXPECT_TRUE(readMe.contains("Datentr\xE4ger"));
    // Honest about current Windows: AutoPlay asks, a stick never starts anything.
    EXPECT_TRUE(readMe.contains("Windows 10 und 11")) << readMe.constData();
    EXPECT_TRUE(readMe.contains("USB-Stick")) << readMe.constData();
    EXPECT_TRUE(readMe.contains("\"Kavilo.EXE\" doppelt anklicken")) << readMe.constData();
    // With CR LF an empty line reads "\n\r\n"; two line feeds in a row would mean that a carriage
    // return was left out.
    EXPECT_FALSE(readMe.contains("\n\n"));
    // The desktop sees software for both systems on the disc.
    const QStringList guessed = platform::contentTypesOfTree(b.root);
    EXPECT_TRUE(guessed.contains("x-content/unix-software")) << guessed.join(' ').toStdString();
    EXPECT_TRUE(guessed.contains("x-content/win32-software")) << guessed.join(' ').toStdString();
}

// The author's own start script and reader's note stay; the player's files are ours whatever was there.
TEST(Build, WhatTheRootHoldsOfItsOwnStays) {
    Build b;
    testsupport::writeFile(b.root + "Linux/kavilo", "an older player");
    testsupport::writeFile(b.root + "autorun.sh", "#!/bin/sh\nexec ./mein-menue\n");
    testsupport::writeFile(b.root + "liesmich.TXT", "Meine Hinweise");
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_TRUE(b.errors().isEmpty());
    EXPECT_EQ(b.file("Linux/kavilo"), "Linux/kavilo of the configurator");
    EXPECT_EQ(b.file("Linux/lib/libQt6Core.so.6"), "Linux/lib/libQt6Core.so.6 of the configurator");
    EXPECT_EQ(b.file("autorun.sh"), "#!/bin/sh\nexec ./mein-menue\n");
    // The name is found although its case differs, and no second note is put beside it: on Windows
    // the two would be one name.
    EXPECT_EQ(b.file("liesmich.TXT"), "Meine Hinweise");
    EXPECT_FALSE(b.has("LIESMICH.txt"));
    EXPECT_EQ(b.messageTexts(Kind::Warning),
              QStringList({"Die Datei \"" + b.root + "autorun.sh\" ist nicht von Kavimaker und bleibt, wie sie ist: die "
                           "CD startet unter Linux mit ihr."}));
    // An autorun.sh and a reader's note of an earlier build are brought up to date.
    testsupport::writeFile(b.root + "autorun.sh", "#!/bin/sh\n# Kavilo: an earlier one\n");
    // With the author's note gone, the LIESMICH.txt written next is the only one. Its text is that
    // of an earlier build, so it is replaced as well.
    QFile::remove(b.root + "liesmich.TXT");
    testsupport::writeFile(b.root + "LIESMICH.txt",
                           "Dieser Datentr\xE4ger enth\xE4lt ein Videomen\xFC (Kavilo).\r\n\r\nWindows: Das Men\xFC startet "
                           "beim Einlegen von selbst.\r\n");
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_EQ(b.file("autorun.sh"), LinuxAutorunScript);
    EXPECT_TRUE(b.file("LIESMICH.txt").contains("Windows 10 und 11")) << b.file("LIESMICH.txt").constData();
}

TEST(Build, AConfiguratorWithoutTheLinuxPlayerSaysSo) {
    Build b;
    // Removed from the program folder, not from the disc. The build still succeeds, with a warning
    // in place of an error, and does not leave an empty Linux folder behind.
    QDir(b.prog + "Linux").removeRecursively();
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_EQ(b.messageTexts(Kind::Warning),
              QStringList({"Der Ordner \"" + b.prog + "Linux/\" fehlt: die CD startet unter Linux nicht."}));
    EXPECT_FALSE(b.has("Linux"));
}

// "Linux-Player mitliefern" off: the disc goes without the Linux player and its start script, the reader's
// note follows, and the window keeps the choice for that disc; what the author put into "Linux" stays.
TEST(Build, ADiscWithoutTheLinuxPlayerLosesOnlyWhatWasOurs) {
    Build b;
    b.scan();
    ASSERT_TRUE(b.main.Button9Click());
    ASSERT_TRUE(b.has("Linux/kavilo"));
    ASSERT_TRUE(b.has("autorun.sh"));
    testsupport::writeFile(b.root + "Linux/Notizen.txt", "the author's own");
    // This file came from the build but no longer has the content that was copied. It has to stay,
    // so the name alone does not decide what is taken away.
    testsupport::writeFile(b.root + "Linux/lib/libQt6Core.so.6", "changed by the author");

    b.main.chkLinuxPlayer->setChecked(false);
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_FALSE(b.has("Linux/kavilo"));
    EXPECT_FALSE(b.has("autorun.sh"));
    EXPECT_EQ(b.file("Linux/Notizen.txt"), "the author's own");
    EXPECT_EQ(b.file("Linux/lib/libQt6Core.so.6"), "changed by the author");
    const QByteArray readMe = b.file("LIESMICH.txt");
    EXPECT_FALSE(readMe.contains("sh autorun.sh")) << readMe.constData();
    EXPECT_TRUE(readMe.contains("Linux, andere Computer")) << readMe.constData();
    EXPECT_FALSE(b.main.DoneText.contains("autorun.sh")) << b.main.DoneText.toStdString();
    // The check must accept a disc that goes without the Linux player by choice and not report the
    // absent files as errors.
    for (const TMainForm::Finding& f : b.main.CheckDisc())
        EXPECT_NE(f.level, TMainForm::Finding::Error) << f.text.toStdString();

    // Reopened, the disc is still one without it.
    b.main.chkLinuxPlayer->setChecked(true);
    b.scan();
    EXPECT_FALSE(b.main.chkLinuxPlayer->isChecked());
    // Taken back: both come again.
    b.main.chkLinuxPlayer->setChecked(true);
    ASSERT_TRUE(b.main.Button9Click());
    EXPECT_TRUE(b.has("Linux/kavilo"));
    EXPECT_TRUE(b.has("autorun.sh"));
    EXPECT_TRUE(b.file("LIESMICH.txt").contains("sh autorun.sh"));
}
