// Style files, the last-style file, the display options and the skin list.
#include "ConfiguratorFixture.h"

#include "platform/Colors.h"
#include "platform/IniFile.h"
#include "configurator/AppearanceKeys.h"
#include "configurator/KonfigUtils.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kavimaker;

using testsupport::TempDir;

namespace {

// The built-in default style as the controls show it.
void expectDefaultStyle(const TMainForm& m) {
    // Index 1 goes with an enabled width field. Index 0 greys the field out but leaves its number
    // alone, as the tests below check after RadioGroup1Click.
    EXPECT_EQ(m.RadioGroup1->itemIndex(), 1);
    EXPECT_TRUE(m.SpinEdit1->isEnabled());
    EXPECT_EQ(m.SpinEdit1->value(), 704);
    EXPECT_EQ(m.PanelVidTaste->colorValue(), 12632256);
    EXPECT_EQ(m.PanelVidTaste->fontColorValue(), 8421504);
    EXPECT_EQ(m.Panel4->colorValue(), 0);
    EXPECT_EQ(m.PanelVidListe->colorValue(), 7500402);
    const platform::FontSpec font = m.PanelVidListe->fontSpec();
    EXPECT_EQ(font.color, 14869218);
    EXPECT_EQ(font.size, 8);
    EXPECT_TRUE(font.bold);
    EXPECT_EQ(font.name, "MS Sans Serif");
    EXPECT_FALSE(m.CheckBox1->isChecked());
    EXPECT_EQ(m.PanelImgList->colorValue(), 6573919);
    EXPECT_EQ(m.PanelImgList->fontColorValue(), 15987699);
    EXPECT_TRUE(m.CheckBox2->isChecked());
    EXPECT_EQ(m.SpinEdit2->value(), 4);
    EXPECT_EQ(m.ComboBox1->currentIndex(), 2);
    EXPECT_EQ(m.SpinVert->value(), 10);
    EXPECT_EQ(m.SpinHorz->value(), 40);
    EXPECT_TRUE(m.CheckAutoArrange->isChecked());
    EXPECT_EQ(m.PanelSkinName->caption(), "Default Skin");
}

// Changes every style setting away from the default.
void changeStyle(TMainForm& m) {
    m.RadioGroup1->setItemIndex(0);
    // Setting the index is followed by the handler that a user's click would run. The handler is
    // what brings SpinEdit1 into line with the choice.
    m.RadioGroup1Click();
    // The width is changed although index 0 does not use it. It must still be written and come
    // back, so that a later switch to index 1 finds 960 and not 704.
    m.SpinEdit1->setValue(960);
    m.PanelVidTaste->setColorValue(255);
    m.PanelVidTaste->setFontColorValue(65280);
    m.Panel4->setColorValue(16711680);
    m.PanelVidListe->setColorValue(1);
    // The last field is the font colour. The colours 1 to 4 given to the list panel, its font, the
    // picture list and its font all differ, so a value that lands under a neighbour's key shows
    // up.
    m.PanelVidListe->setFontSpec({"Courier New", 12, false, false, false, false, 2});
    m.CheckBox1->setChecked(true);
    m.PanelImgList->setColorValue(3);
    m.PanelImgList->setFontColorValue(4);
    m.CheckBox2->setChecked(false);
    m.SpinEdit2->setValue(7);
    m.ComboBox1->setCurrentIndex(6);
    m.SpinVert->setValue(20);
    // CheckAutoArrange and the selected skin are not touched here. A test that needs those changed
    // has to do it itself.
    m.SpinHorz->setValue(60);
}

} // namespace

// No style file is put in place before the window is examined, so the values must come from the
// program itself. The menu written from the same controls is then checked, because it holds some
// settings in another form than a style file does.
TEST(Style, FirstStartBuildsTheDefaultStyle) {
    Configurator c;
    EXPECT_EQ(c.main.windowTitle(), "KaviloKonfig (LastStyle) (Default Skin)");
    expectDefaultStyle(c.main);
    EXPECT_FALSE(c.main.chkAudioPlay->isChecked());
    EXPECT_EQ(c.main.Edit5->text(), "");
    EXPECT_FALSE(c.main.chkExtraPath->isChecked());
    EXPECT_EQ(c.main.GroupBox4->title(), "Thumbnails Ansicht");   // until CheckBox1 changes

    // An IniFile made from no bytes starts without keys. The fallback of -1 in the reads below
    // therefore tells a missing key from a stored 0.
    platform::IniFile menu = platform::IniFile::fromBytes({});
    c.main.WriteMenuFile(menu, true);
    // The menu and the style files code this choice in opposite ways. Here index 1 gives
    // OriginalSize=0, while a style file gets OriginalSize=0 for index 0, so a value must not be
    // copied from one kind of file to the other.
    EXPECT_EQ(menu.readInteger("PictureOptions", "OriginalSize", -1), 0);
    EXPECT_EQ(menu.readInteger("PictureOptions", "Width", -1), 704);
    // ComboBox1 stands at index 2, and the menu receives the size 200 for it. A style file holds
    // an index under the same key, which is why ThumpSize=9 counts as outside the items in the
    // opening test.
    EXPECT_EQ(menu.readString("FormListView", "ThumpSize", ""), "200");
    EXPECT_EQ(menu.readInteger("FormControl", "ListBoxFontBold", -1), 1);
}

// Closing the window is the save. The test first pins the beginning and end of the written bytes,
// then hands them to a second window and compares its controls with what changeStyle and the
// start-up settings had put into the first.
TEST(Style, CloseWritesTheLastStyleAndTheNextStartRestoresIt) {
    TempDir dir;
    testsupport::writeFile(dir / "Musik.mp3", "");
    QString lastStyle;
    {
        Configurator c;
        changeStyle(c.main);
        c.main.chkAudioPlay->setChecked(true);
        c.main.Edit5->setText(dir / "Musik.mp3");
        c.main.chkExtraPath->setChecked(true);
        c.main.Edit4->setText("Bilder\\");
        c.main.VideoExtensions = "*.avi";
        c.main.close();
        lastStyle = c.programDir / "LastStyle.ini";
        const QByteArray text = testsupport::readFile(lastStyle);
        // The comparison covers section order, key order and the CRLF line ends, with the start-up
        // settings in front of the style settings. Keys between this beginning and the [MainSkin]
        // end are not pinned here; the controls of the second window cover them.
        EXPECT_TRUE(text.startsWith("[Kavimaker.exe]\r\nVideoExt=*.avi\r\n[AutoPlay]\r\nUseAudioPlay=1\r\nAudioFile=" +
                                    QFile::encodeName(dir / "Musik.mp3") +
                                    "\r\n[PictureOptions]\r\nUseExtraPath=1\r\nExtraPath=Bilder\\\r\nOriginalSize=0\r\n"
                                    "Width=960\r\n[FormControl]\r\nUseSkin=1\r\nShapeForm=1\r\n"))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith("[MainSkin]\r\nPath=Default Skin\r\n")) << text.toStdString();

        // The next start in the same configurator folder.
        const QByteArray saved = testsupport::readFile(lastStyle);
        Configurator again;
        // The saved bytes are put into the second window's folder after it was built, so its
        // constructor cannot have read them. The explicit load on the next line does that.
        testsupport::writeFile(again.programDir / "LastStyle.ini", saved);
        // The sender decides what is opened. The window itself means LastStyle.ini without a
        // dialog, ButtonDefault means the built-in style, and ButtonOpenStyle asks for a file.
        again.main.ButtonOpenStyleClick(&again.main);
        EXPECT_EQ(again.main.RadioGroup1->itemIndex(), 0);
        EXPECT_FALSE(again.main.SpinEdit1->isEnabled());
        EXPECT_EQ(again.main.SpinEdit1->value(), 960);
        EXPECT_EQ(again.main.PanelVidTaste->colorValue(), 255);
        EXPECT_EQ(again.main.PanelVidListe->fontSpec(), platform::FontSpec({"Courier New", 12, false, false, false, false, 2}));
        EXPECT_TRUE(again.main.CheckBox1->isChecked());
        EXPECT_FALSE(again.main.GroupBox4->isEnabled());
        EXPECT_EQ(again.main.GroupBox4->title(), "Thumbnail Ansicht ausgeschaltet");
        EXPECT_FALSE(again.main.CheckBox2->isChecked());
        // CheckBox1 has disabled the whole group, so isEnabled() would be false for this child
        // whatever its own state. isEnabledTo() asks whether it would be usable if the group were
        // enabled, which shows what CheckBox2 did to it.
        EXPECT_TRUE(again.main.ComboBox1->isEnabledTo(again.main.GroupBox4));
        EXPECT_FALSE(again.main.SpinEdit2->isEnabled());
        EXPECT_EQ(again.main.ComboBox1->currentIndex(), 6);
        EXPECT_EQ(again.main.SpinVert->value(), 20);
        EXPECT_EQ(again.main.SpinHorz->value(), 60);
        EXPECT_TRUE(again.main.chkAudioPlay->isChecked());
        EXPECT_EQ(again.main.Edit5->text(), dir / "Musik.mp3");
        EXPECT_TRUE(again.main.chkExtraPath->isChecked());
        EXPECT_EQ(again.main.Edit4->text(), "Bilder\\");
        EXPECT_EQ(again.main.VideoExtensions, "*.avi");
    }
}

// The built-in style replaces the style settings, but the audio file and the extra picture path
// belong to start-up and survive. Going back to the default also deletes LastStyle.ini, and
// closing the window creates it again.
TEST(Style, StandardRestoresTheDefaultStyleAndKeepsTheStartUpSettings) {
    Configurator c;
    changeStyle(c.main);
    c.main.chkAudioPlay->setChecked(true);
    c.main.Edit5->setText("/musik/a.mp3");
    c.main.chkExtraPath->setChecked(true);
    c.main.Edit4->setText("Bilder\\");
    // With the window as sender the save goes straight to LastStyle.ini, without a file dialog.
    // The file has to exist at this point, or its absence after the reset would prove nothing.
    ASSERT_TRUE(c.main.ButtonSaveStyleClick(&c.main));
    ASSERT_TRUE(QFile::exists(c.programDir / "LastStyle.ini"));
    c.main.ButtonOpenStyleClick(c.main.ButtonDefault);
    expectDefaultStyle(c.main);
    // The exact title depends on whether CheckBox1 has changed since the start: "Thumbnails
    // Ansicht" before that, "Thumbnails und Listen Ansicht" once it has been switched off again.
    // So the test asks just for some text.
    EXPECT_FALSE(c.main.GroupBox4->title().isEmpty());
    EXPECT_TRUE(c.main.chkAudioPlay->isChecked());
    EXPECT_EQ(c.main.Edit5->text(), "/musik/a.mp3");
    EXPECT_EQ(c.main.Edit4->text(), "Bilder\\");
    EXPECT_EQ(c.main.windowTitle(), "KaviloKonfig (LastStyle) (Default Skin)");
    EXPECT_FALSE(QFile::exists(c.programDir / "LastStyle.ini"));
    c.main.close();
    EXPECT_TRUE(QFile::exists(c.programDir / "LastStyle.ini"));
}

// A style file gets its extension from the program, whatever was typed, and holds style settings
// without the start-up ones. Saving over an existing file merges into it: the program's own keys
// are replaced, foreign sections, keys and comment lines stay.
TEST(Style, SavingForcesTheStyleExtensionAndKeepsOtherKeys) {
    Configurator c;
    const QString folder = c.programDir / "Style/";
    testsupport::makeDir(folder);
    changeStyle(c.main);
    struct Case {
        const char* typed;
        const char* written;
    };
    // A missing extension is added, another one is replaced, and a different spelling of the right
    // one is brought to lower case. The last case matters where file names are case-sensitive,
    // since Rot.Style and Rot.style are two files there.
    const Case cases[] = {{"Blau", "Blau.style"}, {"Blau.neu", "Blau.style"}, {"Rot.Style", "Rot.style"}};
    for (const Case& k : cases) {
        c.s.dialogs.saveAnswers.push_back(folder + k.typed);
        ASSERT_TRUE(c.main.ButtonSaveStyleClick(c.main.ButtonSaveStyle));
        EXPECT_TRUE(QFile::exists(folder + k.written)) << k.typed;
    }
    // The recorded request shows what the dialog offered before any answer: the Style folder
    // without a trailing slash, and "Kavilo" as the proposed name.
    EXPECT_EQ(c.s.dialogs.fileRequests.last().folder, c.programDir / "Style");
    EXPECT_EQ(c.s.dialogs.fileRequests.last().fileName, "Kavilo");
    const QByteArray text = testsupport::readFile(folder + "Blau.style");
    // Unlike LastStyle.ini, the file starts directly with the picture options. A style passed on
    // to someone else therefore does not bring along an audio file, an extra path or video
    // extensions.
    EXPECT_TRUE(text.startsWith("[PictureOptions]\r\nOriginalSize=0\r\nWidth=960\r\n[FormControl]\r\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("VideoExt"));
    EXPECT_FALSE(text.contains("UseExtraPath"));

    // An existing style file keeps what the program does not write.
    testsupport::writeFile(folder + "Alt.style", "; mein Stil\r\n[Notiz]\r\nvon=Anna\r\n[FormControl]\r\nExtra=1\r\nFontColor=5\r\n");
    c.s.dialogs.saveAnswers.push_back(folder + "Alt");
    ASSERT_TRUE(c.main.ButtonSaveStyleClick(c.main.ButtonSaveStyle));
    const platform::IniFile alt(folder + "Alt.style");
    EXPECT_EQ(alt.readString("Notiz", "von", ""), "Anna");
    EXPECT_EQ(alt.readInteger("FormControl", "Extra", 0), 1);
    // FontColor was 5 in the old file and is now the colour of Panel4, 16711680 from changeStyle.
    // The key belongs to the program, so the old value must not survive, while Extra in the same
    // section does.
    EXPECT_EQ(alt.readInteger("FormControl", "FontColor", 0), 16711680);
    EXPECT_TRUE(testsupport::readFile(folder + "Alt.style").startsWith("; mein Stil\r\n"));

    // Cancelled: nothing written.
    EXPECT_FALSE(c.main.ButtonSaveStyleClick(c.main.ButtonSaveStyle));
}

// A damaged or hand-edited style must still open. Numbers beyond a control's range go to the
// nearest limit, unreadable ones fall back to the default, and the remaining keys are used as they
// are.
TEST(Style, OpeningClampsAndReadsWhatItCan) {
    Configurator c;
    const QString file = c.programDir / "Style/Grenzen.style";
    // Traced through: OriginalSize 7 ends at index 1, Width 2000 at 1600, the font size "abc" at
    // 8, and $FF is read as hexadecimal 255. Colums 0 is raised to 1. SpacingH 1 is raised to 25
    // in SpinHorz, and SpacingW 99 is lowered to 50 in SpinVert.
    testsupport::writeFile(file, "[PictureOptions]\r\nOriginalSize=7\r\nWidth=2000\r\n"
                                 "[FormControl]\r\nListBoxFontBold=0\r\nListBoxFontSize=abc\r\nButtonPanelColor=$FF\r\n"
                                 "[FormListView]\r\nColums=0\r\nThumpSize=9\r\nSpacingH=1\r\nSpacingW=99\r\n"
                                 "[MainSkin]\r\nPath=/anderswo/Holz.jpg\r\n");
    c.s.dialogs.openAnswers.push_back({file});
    c.main.ButtonOpenStyleClick(c.main.ButtonOpenStyle);
    EXPECT_EQ(c.main.RadioGroup1->itemIndex(), 1);
    EXPECT_EQ(c.main.SpinEdit1->value(), 1600);
    EXPECT_FALSE(c.main.PanelVidListe->fontSpec().bold);
    EXPECT_EQ(c.main.PanelVidListe->fontSpec().size, 8);
    EXPECT_EQ(c.main.PanelVidTaste->colorValue(), 255);
    EXPECT_EQ(c.main.SpinEdit2->value(), 1);
    EXPECT_EQ(c.main.ComboBox1->currentIndex(), 2);   // outside the items: the default item
    EXPECT_EQ(c.main.SpinHorz->value(), 25);
    EXPECT_EQ(c.main.SpinVert->value(), 50);
    // A skin that is not in the list: the caption names it, the selection stays.
    EXPECT_EQ(c.main.windowTitle(), "Kavilo Konfig (Grenzen.style) (Holz)");
    EXPECT_EQ(c.main.PanelSkinName->caption(), "Default Skin");
    // The dialog has to accept names of files that do not exist, because the next step opens one.
    EXPECT_TRUE(c.s.dialogs.fileRequests.last().mustExist == false);

    // A typed name of a missing file: the default style, the caption names the file.
    c.s.dialogs.openAnswers.push_back({c.programDir / "Style/Neu.style"});
    c.main.ButtonOpenStyleClick(c.main.ButtonOpenStyle);
    expectDefaultStyle(c.main);
    EXPECT_EQ(c.main.windowTitle(), "Kavilo Konfig (Neu.style) (Default Skin)");

    // Cancelled: only the caption's style part remains.
    c.main.ButtonOpenStyleClick(c.main.ButtonOpenStyle);
    // With no answer queued, the dialog counts as cancelled. The handler has set the caption back
    // to its start by then, so neither the earlier file name nor the skin part is left.
    EXPECT_EQ(c.main.windowTitle(), "KaviloKonfig (LastStyle)");
}

// What the window writes into each file comes back into the same controls from it, key by key, in the
// form that file holds it.
TEST(Style, EveryKeyComesBackFromEachFile) {
    using appearance::File;
    // Each of the three files is tested on a window of its own, so nothing read for one kind can
    // help the next. The trace names the file kind when a check fails.
    for (const File file : {File::Menu, File::Style, File::LastStyle}) {
        SCOPED_TRACE(int(file));
        Configurator c;
        TempDir root;
        c.main.RootFolder = root.path();
        changeStyle(c.main);
        c.main.chkAudioPlay->setChecked(true);
        c.main.Edit5->setText(QStringLiteral("/tmp/Musik.mp3"));
        c.main.speAudioTime->setValue(30);
        c.main.chkExtraPath->setChecked(true);
        c.main.Edit4->setText(QStringLiteral("Bilder\\"));
        c.main.VideoExtensions = QStringLiteral("*.mkv, *.mp4");
        // Writes the present controls into an empty IniFile through the callback that
        // appearance::write is given. Calling it before and after the reading gives two outputs to
        // compare, so the test needs no list of keys and also covers keys added later.
        const auto written = [&] {
            platform::IniFile ini = platform::IniFile::fromBytes({});
            appearance::write(c.main, ini, file, [&ini](const QString& section, const QString& key, const QString& value) {
                ini.writeString(section, key, value);
            });
            return ini;
        };
        const platform::IniFile first = written();

        // The answer has to be queued before the click, because the handler runs to its end within
        // that call and takes the answer on the way.
        c.s.messages.answers.push_back(platform::Messages::Answer::No);   // "Verwerfen"
        c.main.ButtonOpenStyleClick(c.main.ButtonDefault);
        // ButtonDefault keeps the start-up settings, so these are cleared by hand. Otherwise they
        // would still hold the old values and pass without having been read.
        c.main.chkAudioPlay->setChecked(false);
        c.main.Edit5->clear();
        c.main.speAudioTime->setValue(0);
        c.main.chkExtraPath->setChecked(false);
        c.main.Edit4->clear();
        c.main.VideoExtensions.clear();
        // Guards the final comparison: if the reset had changed nothing, the outputs would be
        // equal even with a reader that does nothing.
        ASSERT_NE(written().toBytes(), first.toBytes());

        // The menu has its own reader, whose result must be empty here. The two style kinds share
        // one, which is told the kind because LastStyle.ini has start-up keys that a style file
        // lacks.
        if (file == File::Menu)
            EXPECT_TRUE(appearance::readMenu(c.main, first).isEmpty());
        else
            appearance::readStyle(c.main, first, file);
        EXPECT_EQ(written().toBytes(), first.toBytes());
    }
}

// The two writers treat the same font differently: bold italic gives ListBoxFontBold=0 in a style
// and 1 in the menu. A style saved with such a font therefore opens again without bold, and the
// two outputs must not be made alike by accident.
TEST(Style, BoldItalicIsSavedAsPlainButBuiltAsBold) {
    Configurator c;
    c.s.dialogs.fontAnswers.push_back(platform::FontSpec{"Arial", 10, true, true, false, false, 255});
    c.main.Button17Click();
    EXPECT_TRUE(c.main.PanelVidListe->font().italic());
    platform::IniFile style = platform::IniFile::fromBytes({});
    c.main.WriteStyleKeys(style);
    EXPECT_EQ(style.readInteger("FormControl", "ListBoxFontBold", -1), 0);
    platform::IniFile menu = platform::IniFile::fromBytes({});
    c.main.WriteMenuFile(menu, true);
    EXPECT_EQ(menu.readInteger("FormControl", "ListBoxFontBold", -1), 1);
    EXPECT_EQ(menu.readString("FormControl", "ListBoxFontName", ""), "Arial");
    EXPECT_EQ(menu.readInteger("FormControl", "ListBoxFontColor", 0), 255);
    // Cancelled: unchanged.
    c.main.Button17Click();
    EXPECT_EQ(c.main.PanelVidListe->fontSpec().name, "Arial");
}

// A font the disc's Windows PC will not have is named when it is chosen; Windows' own ones are not.
TEST(Style, AFontWindowsDoesNotShipIsNamed) {
    // The odd spellings fix how names are compared: "tahoma" passes in lower case, " Segoe UI "
    // passes with blanks around it, and "Arial Nova" is warned about although it begins with a
    // known name, so a match on the beginning would be wrong.
    const struct {
        const char* family;
        bool warned;
    } cases[] = {{"Arial", false},      {"tahoma", false},     {" Segoe UI ", false}, {"MS Sans Serif", false},
                 {"DejaVu Sans", true}, {"Liberation Sans", true}, {"Ubuntu", true},  {"Arial Nova", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        Configurator w;
        w.s.dialogs.fontAnswers.push_back(platform::FontSpec{c.family, 10, false, false, false, false, 0});
        w.main.Button17Click();
        const QStringList warnings = w.messageTexts(platform::standins::RecordingMessages::Kind::Warning);
        // The count must be checked with ASSERT, because the text check below reads the first
        // warning and there has to be one.
        ASSERT_EQ(warnings.size(), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Die Schrift \"%1\" gehört nicht zu Windows").arg(c.family)))
                << warnings[0].toStdString();
        }
        // The warning does not refuse the font. The name is also kept exactly as chosen, blanks
        // included, since trimming serves the comparison alone.
        EXPECT_EQ(w.main.PanelVidListe->fontSpec().name, c.family) << "taken all the same";
    }
}

// Blanks around the list are dropped, the one after the comma stays. Closing then writes the
// trimmed form back, so the file is tidied by one start and one close.
TEST(Style, VideoExtensionsComeBackTrimmed) {
    Configurator c;
    testsupport::writeFile(c.programDir / "LastStyle.ini", "[Kavimaker.exe]\r\nVideoExt=   *.avi, *.mkv   \r\n");
    c.main.ButtonOpenStyleClick(&c.main);
    EXPECT_EQ(c.main.VideoExtensions, "*.avi, *.mkv");
    c.main.close();
    EXPECT_TRUE(testsupport::readFile(c.programDir / "LastStyle.ini").contains("VideoExt=*.avi, *.mkv\r\n"));
}

// When the program's folder cannot be written, the last style moves to the user's configuration
// folder, for writing and for reading, and without an error message.
TEST(Style, UnwritableConfiguratorFolderUsesTheUserConfiguration) {
    Configurator c;
    // A read-only mount is used because file permissions do not stop root from writing. Where
    // mounting is not possible the test is skipped. The file must be created before the remount,
    // as nothing can be added afterwards.
    testsupport::TmpfsMount mount(c.programDir / "ro", "size=64k");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    testsupport::writeFile(c.programDir / "ro/LastStyle.ini", "[PictureOptions]\r\nWidth=512\r\n");
    ASSERT_TRUE(mount.remountReadOnly());
    // The argument is the program's path, not its folder: the last part is dropped and "ro"
    // becomes the configurator folder.
    InitConfiguratorFolder(c.programDir / "ro/Kavimaker");
    const QString user = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Kavimaker/LastStyle.ini";
    EXPECT_EQ(TMainForm::LastStyleFile(), user);
    // The user's folder is shared by the tests of this program, so a file left by another test has
    // to go before the close below is judged by what it writes.
    QFile::remove(user);
    c.main.SpinEdit1->setValue(640);
    c.main.close();
    EXPECT_TRUE(c.errors().isEmpty());
    EXPECT_TRUE(testsupport::readFile(user).contains("Width=640\r\n"));
    // The field is moved to a third value before loading. Getting 640 then shows that the user's
    // file was read: 512 would be the read-only file, and 1000 would mean nothing was loaded.
    c.main.SpinEdit1->setValue(1000);
    c.main.ButtonOpenStyleClick(&c.main);
    EXPECT_EQ(c.main.SpinEdit1->value(), 640);
    QFile::remove(user);
    // The folder is read through static functions and so outlasts this window. It is pointed back
    // for whatever runs next.
    InitConfiguratorFolder(c.programDir / "Kavimaker");
}

// For an installed program the path alone decides, not whether a write would succeed. Saving goes
// to the user's configuration, while the sample styles are still looked up beside the program, so
// StyleSaveFolder and StyleFolder differ here.
TEST(Style, InstalledConfiguratorKeepsOutOfTheSystemFolders) {
    Configurator c;
    // Root may write there; the package's files must stay as the package manager left them.
    InitConfiguratorFolder(QStringLiteral("/usr/lib/x86_64-linux-gnu/kavimaker/Kavimaker"));
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Kavimaker/";
    EXPECT_EQ(TMainForm::LastStyleFile(), config + "LastStyle.ini");
    EXPECT_EQ(TMainForm::StyleSaveFolder(), config + "Style");
    EXPECT_EQ(TMainForm::StyleFolder(), "/usr/lib/x86_64-linux-gnu/kavimaker/Style") << "the samples stay where installed";
    // Pointing back to the copied folder serves two ends: it restores the shared setting and shows
    // that the choice is made anew with each call.
    InitConfiguratorFolder(c.programDir / "Kavimaker");
    EXPECT_EQ(TMainForm::LastStyleFile(), c.programDir / "LastStyle.ini") << "a copied folder keeps its own";
}

TEST(Style, LastStyleThatCannotBeWrittenIsNamedOnceAndTheWindowCloses) {
    Configurator c;
    // A folder of that name makes the write fail for every user, root included, so this test needs
    // no mount.
    testsupport::makeDir(c.programDir / "LastStyle.ini");   // a folder in its way
    c.main.close();
    EXPECT_FALSE(c.main.isVisible());
    ASSERT_EQ(c.errors().size(), 1);
    EXPECT_TRUE(c.errors()[0].contains(c.programDir / "LastStyle.ini")) << c.errors()[0].toStdString();
}

// First the switches: each enables or disables the controls that depend on it without changing
// their values. Then each colour button is run twice, once cancelled and once answered, and the
// panel it belongs to is read back.
TEST(Display, OptionsEnableTheirControlsAndDialogsSetThePanels) {
    Configurator c;
    c.main.RadioGroup1->setItemIndex(0);
    c.main.RadioGroup1Click();
    EXPECT_FALSE(c.main.SpinEdit1->isEnabled());
    EXPECT_EQ(c.main.SpinEdit1->value(), 704);
    c.main.CheckBox1->setChecked(true);
    EXPECT_FALSE(c.main.GroupBox4->isEnabled());
    EXPECT_EQ(c.main.GroupBox4->title(), "Thumbnail Ansicht ausgeschaltet");
    // CheckBox1 must be off again before CheckBox2 is tested. As long as its group is disabled,
    // isEnabled() is false for ComboBox1 whatever CheckBox2 says.
    c.main.CheckBox1->setChecked(false);
    EXPECT_EQ(c.main.GroupBox4->title(), "Thumbnails und Listen Ansicht");
    c.main.CheckBox2->setChecked(false);
    EXPECT_TRUE(c.main.ComboBox1->isEnabled());
    EXPECT_FALSE(c.main.SpinEdit2->isEnabled());

    // Pointers to members let one loop serve all the buttons. The font flag tells whether a button
    // sets the panel's font colour or its background.
    struct Case {
        void (TMainForm::*handler)();
        platform::BevelPanel* TMainForm::*panel;
        bool font;
    };
    const Case cases[] = {
        {&TMainForm::Button3Click, &TMainForm::PanelImgList, false}, {&TMainForm::Button4Click, &TMainForm::PanelImgList, true},
        {&TMainForm::Button5Click, &TMainForm::PanelVidTaste, false}, {&TMainForm::Button21Click, &TMainForm::PanelVidTaste, true},
        {&TMainForm::Button6Click, &TMainForm::Panel4, false},        {&TMainForm::Button7Click, &TMainForm::PanelVidListe, false},
        {&TMainForm::Button8Click, &TMainForm::PanelVidListe, true},
    };
    // Counting up from 100 gives each button a colour of its own, 101 for the first and 107 for
    // the last. PanelImgList, for one, is used by two buttons, and a repeated colour could hide
    // that the wrong one was set.
    int colour = 100;
    for (const Case& k : cases) {
        platform::BevelPanel* panel = c.main.*k.panel;
        const int before = k.font ? panel->fontColorValue() : panel->colorValue();
        // An explicit empty answer stands for a cancelled dialog. It is consumed by the first
        // call, so the colour queued after it reaches the second.
        c.s.dialogs.colorAnswers.push_back(std::nullopt);   // cancelled: unchanged
        (c.main.*k.handler)();
        EXPECT_EQ(k.font ? panel->fontColorValue() : panel->colorValue(), before);
        c.s.dialogs.colorAnswers.push_back(++colour);
        (c.main.*k.handler)();
        EXPECT_EQ(k.font ? panel->fontColorValue() : panel->colorValue(), colour);
    }
}

// Follows the skin list through both of its sources, the Skin folder and the folder of a picked
// picture, and checks that selection, caption and preview agree after each step, also when a
// picture cannot be loaded or is not listed.
TEST(Skin, ListFromTheSkinFolderAndFromAPickedPicture) {
    TempDir dir;
    Configurator c;
    // The empty Stein.bmp is listed all the same, so the scan goes by file name and does not open
    // the pictures. The hidden file and the text file must be left out, and the result is sorted
    // although Stein is created before Holz.
    testsupport::writeFile(c.programDir / "Skin/Stein.bmp", "");
    testsupport::writeFile(c.programDir / "Skin/Holz.jpg", testsupport::jpegBytes(40, 30));
    testsupport::writeFile(c.programDir / "Skin/.versteckt.jpg", "");
    testsupport::writeFile(c.programDir / "Skin/liesmich.txt", "");
    // As with the styles, the sender chooses the source: the window scans the Skin folder, the
    // button asks for a picture and scans the folder it lies in.
    c.main.ButtonScanSkinClick(&c.main);
    EXPECT_EQ(Configurator::items(c.main.ListBoxSkin),
              QStringList({"Default Skin", c.programDir / "Skin/Holz.jpg", c.programDir / "Skin/Stein.bmp"}));
    EXPECT_EQ(c.main.ListBoxSkin->itemIndex(), 0);

    // A click on the Skin page changes the caption's skin part and the preview.
    c.main.PageControl1->setCurrentWidget(c.main.TabSkin);
    c.main.ListBoxSkin->setItemIndex(1);
    c.main.ListBoxSkinClick();
    EXPECT_EQ(c.main.windowTitle(), "KaviloKonfig (LastStyle) (Holz)");
    EXPECT_EQ(c.main.PanelSkinName->caption(), c.programDir / "Skin/Holz.jpg");
    EXPECT_EQ(c.main.DIBImageContainer->backgroundIndex(), 1);
    // Slot 1 of the image list holds the loaded skin, and slot 0 is shown for the default. The
    // test pictures have different sizes so that the size tells which one is in the slot.
    EXPECT_EQ(c.main.DIBImageList.at(1).size(), QSize(40, 30));
    // A picture that cannot be loaded keeps the preview, and the choice.
    c.main.ListBoxSkin->setItemIndex(2);
    c.main.ListBoxSkinClick();
    EXPECT_EQ(c.main.PanelSkinName->caption(), c.programDir / "Skin/Stein.bmp");
    // The empty file could not be loaded, so the slot still has Holz with 40 by 30, although the
    // panel already names Stein.
    EXPECT_EQ(c.main.DIBImageList.at(1).size(), QSize(40, 30));
    c.main.ListBoxSkin->setItemIndex(0);
    c.main.ListBoxSkinClick();
    EXPECT_EQ(c.main.DIBImageContainer->backgroundIndex(), 0);
    EXPECT_EQ(c.main.windowTitle(), "KaviloKonfig (LastStyle) (Default Skin)");

    // "Suchen...": the picked picture's folder.
    testsupport::writeFile(dir / "Andere/b.jpg", testsupport::jpegBytes(20, 10));
    testsupport::writeFile(dir / "Andere/a.JPEG", "");
    testsupport::writeFile(dir / "Andere/c.bmp", "");
    c.s.dialogs.openAnswers.push_back({dir / "Andere/b.jpg"});
    c.main.ButtonScanSkinClick(c.main.ButtonScanSkin);
    EXPECT_EQ(Configurator::items(c.main.ListBoxSkin),
              QStringList({"Default Skin", dir / "Andere/a.JPEG", dir / "Andere/b.jpg", dir / "Andere/c.bmp"}));
    // The new folder replaces the earlier entries and "Default Skin" stays first, so a.JPEG is 1
    // and the picked b.jpg is 2. The upper-case extension counts as a picture too.
    EXPECT_EQ(c.main.ListBoxSkin->itemIndex(), 2);
    EXPECT_EQ(c.main.PanelSkinName->caption(), dir / "Andere/b.jpg");
    EXPECT_EQ(c.main.DIBImageList.at(1).size(), QSize(20, 10));

    // A picked file the scan does not list: the selection stays on an item that exists.
    testsupport::writeFile(dir / "Andere/.d.jpg", "");
    c.s.dialogs.openAnswers.push_back({dir / "Andere/.d.jpg"});
    c.main.ButtonScanSkinClick(c.main.ButtonScanSkin);
    EXPECT_EQ(c.main.ListBoxSkin->itemIndex(), 0);
    EXPECT_EQ(c.main.PanelSkinName->caption(), "Default Skin");

    // Cancelled: the list stays.
    c.main.ButtonScanSkinClick(c.main.ButtonScanSkin);
    // The default and the three visible pictures of the last scan, which makes 4. Neither the
    // hidden file nor the cancelled dialog has changed the list.
    EXPECT_EQ(c.main.ListBoxSkin->count(), 4);
}

TEST(Skin, AStyleSelectsItsSkinWhenListed) {
    Configurator c;
    testsupport::writeFile(c.programDir / "Skin/Holz.jpg", testsupport::jpegBytes(40, 30));
    c.main.ButtonScanSkinClick(&c.main);
    const QString style = c.programDir / "Style/Holz.style";
    // The path differs from the listed file in upper and lower case, as one written on Windows
    // may. It must still match, although a case-sensitive file system has no file of that
    // spelling.
    testsupport::writeFile(style, ("[MainSkin]\r\nPath=" + (c.programDir / "SKIN/holz.JPG") + "\r\n").toUtf8());
    c.s.dialogs.openAnswers.push_back({style});
    c.main.ButtonOpenStyleClick(c.main.ButtonOpenStyle);
    EXPECT_EQ(c.main.ListBoxSkin->itemIndex(), 1);
    // The panel shows the list's own spelling, but the caption takes the name from the style file
    // and so reads "holz".
    EXPECT_EQ(c.main.PanelSkinName->caption(), c.programDir / "Skin/Holz.jpg");
    EXPECT_EQ(c.main.windowTitle(), "Kavilo Konfig (Holz.style) (holz)");
}

// The encoding of LastStyle.ini follows its text. A path with Ü is saved without a mark, while Ł,
// Cyrillic or Japanese letters make the file start with the UTF-8 byte order mark. In each case
// the other keys must survive, no warning may appear, and the path must read back unchanged.
TEST(Style, LastStyleKeepsEveryKeyInAnyLanguage) {
    struct Case {
        const char* audio;
        const char* start;   // the file's first bytes
    };
    const Case cases[] = {{"/musik/Übung.mp3", "["}, {"/musik/Łódź.mp3", "\xEF\xBB\xBF["}, {"/музыка/日本.mp3", "\xEF\xBB\xBF["}};
    for (const Case& k : cases) {
        Configurator c;
        c.main.chkAudioPlay->setChecked(true);
        c.main.Edit5->setText(QString::fromUtf8(k.audio));
        // A value ending in a backslash is a good probe: were it taken as an escape, the line end
        // or the following key would be lost.
        c.main.Edit4->setText("Bilder\\");
        c.main.SpinEdit1->setValue(640);
        c.main.close();
        const QByteArray saved = testsupport::readFile(c.programDir / "LastStyle.ini");
        EXPECT_TRUE(saved.startsWith(k.start)) << k.audio;
        EXPECT_TRUE(saved.contains("ExtraPath=Bilder\\\r\n"));
        EXPECT_TRUE(saved.contains("Width=640\r\n"));
        EXPECT_TRUE(c.messageTexts(platform::standins::RecordingMessages::Kind::Warning).isEmpty()) << k.audio;
        EXPECT_TRUE(c.errors().isEmpty());
        // Read back by the next start.
        Configurator again;
        testsupport::writeFile(again.programDir / "LastStyle.ini", saved);
        again.main.ButtonOpenStyleClick(&again.main);
        EXPECT_EQ(again.main.Edit5->text(), QString::fromUtf8(k.audio));
    }
}

TEST(Skin, AStyleFindsItsSkinWhereverTheConfiguratorIs) {
    // A sample style as the build makes it (relative), and one saved by an older copy elsewhere.
    for (const char* path : {"Skin\\Holz.jpg", "/opt/alt/kavimaker/Skin/Holz.jpg"}) {
        Configurator c;
        testsupport::writeFile(c.programDir / "Skin/Holz.jpg", testsupport::jpegBytes(40, 30));
        // The scan has to come before the style is opened, because a style can select a skin only
        // if the list already has it.
        c.main.ButtonScanSkinClick(&c.main);
        const QString style = c.programDir / "Style/Holz.style";
        // The QByteArray in front makes this a byte concatenation; a literal and a plain char
        // pointer cannot be added.
        testsupport::writeFile(style, QByteArray("[MainSkin]\r\nPath=") + path + "\r\n");
        c.s.dialogs.openAnswers.push_back({style});
        c.main.ButtonOpenStyleClick(c.main.ButtonOpenStyle);
        EXPECT_EQ(c.main.PanelSkinName->caption(), c.programDir / "Skin/Holz.jpg") << path;
        // Saved again: relative to the configurator once more.
        c.s.dialogs.saveAnswers.push_back(c.programDir / "Style/Neu.style");
        ASSERT_TRUE(c.main.ButtonSaveStyleClick(c.main.ButtonSaveStyle));
        // The selected skin is an absolute path in the list, yet it is saved relative and with a
        // backslash. That keeps the style usable when the configurator's folder is moved.
        EXPECT_TRUE(testsupport::readFile(c.programDir / "Style/Neu.style").contains("Path=Skin\\Holz.jpg\r\n"));
    }
}

// With a read-only Style folder the open dialog starts at the samples as long as the user has no
// styles, and at the user's own folder after the first save. The save dialog offers the user's
// folder from the start.
TEST(Style, ReadOnlyStyleFolderOffersTheUsersOwn) {
    Configurator c;
    testsupport::TmpfsMount mount(c.programDir / "ro", "size=64k");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    testsupport::writeFile(c.programDir / "ro/Style/Holz.style", "[PictureOptions]\r\nWidth=512\r\n");
    ASSERT_TRUE(mount.remountReadOnly());
    InitConfiguratorFolder(c.programDir / "ro/Kavimaker");
    const QString user = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Kavimaker/Style";
    // A folder left by another test would make the first dialog start there, so it is removed
    // first. The save further down must then create it again.
    QDir(user).removeRecursively();
    // Nothing of the user's yet: "Style öffnen" shows the sample styles.
    c.main.ButtonOpenStyleClick(c.main.ButtonOpenStyle);
    // No answer was queued, so this click was cancelled. The request is recorded even so, and that
    // is all this step needs.
    ASSERT_FALSE(c.s.dialogs.fileRequests.isEmpty());
    EXPECT_EQ(c.s.dialogs.fileRequests.last().folder, c.programDir / "ro/Style");
    c.s.dialogs.saveAnswers.push_back(user + "/Mein");
    ASSERT_TRUE(c.main.ButtonSaveStyleClick(c.main.ButtonSaveStyle));
    EXPECT_EQ(c.s.dialogs.fileRequests.last().folder, user);
    EXPECT_TRUE(QFile::exists(user + "/Mein.style"));
    c.main.ButtonOpenStyleClick(c.main.ButtonOpenStyle);
    EXPECT_EQ(c.s.dialogs.fileRequests.last().folder, user);
    // Removed again so that later tests find the user without styles of their own.
    QDir(user).removeRecursively();
}
