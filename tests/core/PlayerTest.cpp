/*
 * Checks the player's decisions apart from any window: which command a key gives, where the arrows
 * lead in the grid, what the ini file sets, which texts appear and how the model reacts to
 * selecting, playing and asking for info. The model reaches files through a Disc made of
 * functions, which the tests fill from a map in memory, so files can be changed or removed between
 * two calls. Its methods return descriptions of what is to be done, such as a Selection, an
 * InfoAction or a Launch, and the tests compare these. Model state carries over from one call to
 * the next, so the order of the steps within a test matters. The message language is one setting
 * shared by the tests.
 */
#include "core/IniFile.h"
#include "core/Player.h"

#include <gtest/gtest.h>

#include <map>

using namespace core::player;

namespace {

// A disc held in memory: path -> bytes; a folder is a path ending with "/".
struct MemoryDisc {
    // The functions made by disc() read this map at each call, so a test can add, replace or erase
    // a file while a model is in use.
    std::map<std::string, std::string> files;
    // The functions hold a pointer to this object. It must therefore outlive each Disc made from
    // it and must not be moved, which is why the tests declare it before the model.
    Disc disc(char separator = '/') {
        Disc d;
        // Paths resolve to themselves, so lookups here compare letters with their case.
        d.resolve = [](const std::string& p) { return p; };
        d.isFile = [this](const std::string& p) { return files.count(p) > 0; };
        d.sizeOf = [this](const std::string& p) -> std::int64_t {
            const auto it = files.find(p);
            // A missing file has the size -1, which differs from an empty file's 0; fileSizeText
            // shows -1 as 0 MB.
            return it == files.end() ? -1 : std::int64_t(it->second.size());
        };
        d.read = [this](const std::string& p, std::string* bytes) {
            const auto it = files.find(p);
            // The content "<unreadable>" marks a file that exists and has a size but fails to
            // read. This lets a test tell that failure from a missing file. On failure the output
            // is left untouched.
            if (it == files.end() || it->second == "<unreadable>")
                return false;
            *bytes = it->second;
            return true;
        };
        d.separator = separator;
        return d;
    }
};

// Names and paths are filled in step and share their index, which is also the index passed to
// select() and play().
OwnEntries entries(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    OwnEntries e;
    for (auto& [n, p] : pairs) {
        e.entries.names.push_back(n);
        e.entries.paths.push_back(p);
    }
    return e;
}

} // namespace

TEST(PlayerKeys, OneMapForEveryWindow) {
    // The two flags after the key describe the event, release or press and whether it repeats; the
    // two after them describe the state of the player.
    struct Case {
        Window window;
        Key key;
        bool release, repeat, fullSize, building;
        Command expected;
    };
    // Enter and Escape act at the release, the arrows at the press. For Escape in the browser the
    // state decides: StopBuilding while building, ToggleFullSize in full size, otherwise
    // CloseBrowser. The browser gets no arrow command even in full size.
    const Case cases[] = {
        // Enter toggles full size at its release in every window; a held key toggles once.
        {Window::Main, Key::Enter, true, false, false, false, Command::ToggleFullSize},
        {Window::Panel, Key::Enter, true, false, false, false, Command::ToggleFullSize},
        {Window::Browser, Key::Enter, true, false, false, false, Command::ToggleFullSize},
        {Window::Panel, Key::Enter, true, true, false, false, Command::None},
        {Window::Main, Key::Enter, false, false, false, false, Command::None},
        // Escape: the main window toggles either way, the panel only back from full size, the browser
        // closes itself unless full size is on.
        {Window::Main, Key::Escape, true, false, false, false, Command::ToggleFullSize},
        {Window::Panel, Key::Escape, true, false, false, false, Command::None},
        {Window::Panel, Key::Escape, true, false, true, false, Command::ToggleFullSize},
        {Window::Browser, Key::Escape, true, false, false, false, Command::CloseBrowser},
        {Window::Browser, Key::Escape, true, false, true, false, Command::ToggleFullSize},
        {Window::Browser, Key::Escape, true, false, false, true, Command::StopBuilding},
        // The arrows step through the entries in full size only, repeating while held.
        {Window::Main, Key::Left, false, false, true, false, Command::Previous},
        {Window::Main, Key::Up, false, true, true, false, Command::Previous},
        {Window::Main, Key::Down, false, false, true, false, Command::Next},
        {Window::Main, Key::Right, false, true, true, false, Command::Next},
        {Window::Main, Key::Right, false, false, false, false, Command::None},
        {Window::Panel, Key::Down, false, false, false, false, Command::None},
        {Window::Panel, Key::Down, false, false, true, false, Command::Next},
        {Window::Browser, Key::Down, false, false, true, false, Command::None},
        {Window::Main, Key::Other, true, false, true, false, Command::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandFor({c.window, c.key, c.release, c.repeat}, c.fullSize, c.building), c.expected)
            << int(c.window) << " key " << int(c.key) << (c.release ? " up" : " down") << (c.fullSize ? " full" : "");
}

TEST(PlayerGrid, ArrowTargets) {
    struct Case {
        Arrow arrow;
        int selected, count, columns, expected;
    };
    // -1 means no entry, both as the selection and as the result. Left and Right stop at the ends,
    // so 9 of 10 stays 9. Down from 5 reaches 9, the last entry, but from 8 there is no target and
    // the result is -1, not the old position. Without a selection, or with no entries, Down also
    // gives -1.
    const Case cases[] = {
        {Arrow::Right, 3, 10, 4, 4},  {Arrow::Right, 9, 10, 4, 9}, {Arrow::Left, 0, 10, 4, 0},
        {Arrow::Left, -1, 10, 4, -1}, {Arrow::Down, 0, 10, 4, 4},  {Arrow::Down, 1, 10, 4, 6},   // one further
        {Arrow::Down, 5, 10, 4, 9},   {Arrow::Down, 8, 10, 4, -1}, {Arrow::Up, 5, 10, 4, 2},
        {Arrow::Up, 2, 10, 4, -1},    {Arrow::Down, -1, 3, 4, -1}, {Arrow::Down, 0, 0, 4, -1},
        {Arrow::Down, 0, 5, 0, 1},   // no column count is taken as one
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrowTarget(c.arrow, c.selected, c.count, c.columns), c.expected)
            << int(c.arrow) << " from " << c.selected << " of " << c.count << " in " << c.columns;
}

TEST(PlayerAppearance, DefaultsAndStoredValues) {
    // An empty ini file yields the defaults checked below; the missing width stays unset instead
    // of becoming zero.
    const Appearance empty = readAppearance(core::IniFile::fromBytes(""));
    EXPECT_EQ(empty.panel.selectCaption, "Select Video");
    EXPECT_EQ(empty.panel.buttonFontColor, 8421504);
    EXPECT_TRUE(empty.browser.autoSize);
    EXPECT_FALSE(empty.browser.width.has_value());
    EXPECT_EQ(empty.pictures.width, 640);
    EXPECT_EQ(empty.pictures.extraPath, "");

    // The values lie in three sections, so one call shows that each reaches its own part of the
    // result.
    const Appearance set = readAppearance(core::IniFile::fromBytes(
        "[FormListView]\r\nWidth=abc\r\nHeight=$200\r\nThumpAutoSize=0\r\n[PictureOptions]\r\nExtraPath=Bilder\r\n"
        "[FormControl]\r\nMainPicture=1\r\n"));
    EXPECT_FALSE(set.browser.width.has_value()) << "a stored size that is no number counts as missing";
    // A leading "$" marks a hexadecimal number: $200 is 2 * 256 = 512.
    EXPECT_EQ(set.browser.height, 512);
    EXPECT_FALSE(set.browser.autoSize);
    // The separator is added while reading, so later code can put a file name straight behind the
    // path.
    EXPECT_EQ(set.pictures.extraPath, "Bilder\\");
    EXPECT_TRUE(set.panel.mainPicture);

    // Fixed mode at 100 entries of 160: four thumbnails and the margin across; the height is cut to the room.
    const Grid g = gridOf(set.browser, 100, 1024, 738, 116);
    // ThumpAutoSize=0 chose the fixed mode; the empty ini below leaves autoSize on and gets the
    // automatic one.
    EXPECT_FALSE(g.automatic);
    EXPECT_EQ(g.thumbWidth, 160);
    EXPECT_EQ(g.thumbHeight, 120);
    EXPECT_EQ(g.formWidth, 4 * 160 + 60);
    // The stored 512 stands, as it is less than the 607 that the same room gives in the automatic
    // case below.
    EXPECT_EQ(g.formHeight, 512);
    const Grid a = gridOf(empty.browser, 10, 1000, 738, 116);
    EXPECT_TRUE(a.automatic);
    EXPECT_EQ(a.formWidth, 800);
    EXPECT_EQ(a.columns, 4);
    // The room less the panel's height of 116 and a margin of 15, which is 607.
    EXPECT_EQ(a.formHeight, 738 - 116 - 15);
}

TEST(PlayerTexts, LaunchMessagesUseOneSeparator) {
    // The last argument is the separator to use, and whichever kind the path holds is turned into
    // it.
    EXPECT_EQ(launchFailedText("D:\\Filme/Clip.avi", false, '\\'), "Datei D:\\Filme\\Clip.avi nicht gefunden");
    EXPECT_EQ(launchFailedText("/media/disc/Filme\\Clip.avi", false, '/'), "Datei /media/disc/Filme/Clip.avi nicht gefunden");
    // With true the text speaks of a missing association instead of a missing file. The path has
    // no extension, so the place for the type stays empty and two blanks meet.
    EXPECT_EQ(launchFailedText("/d/Clip", true, '/'),
              "Datei /d/Clip ist eine  Datei.\rEs muß eine Anwendung mit diesem Dateityp assoziiert sein,\r"
              "damit die Datei ausgeführt werden kann.");
    // Whole megabytes, rounded down: one byte less than 1048576 still gives 0.
    EXPECT_EQ(fileSizeText(1048575), "File Size 0 MB");
    EXPECT_EQ(fileSizeText(1048576), "File Size 1 MB");
    EXPECT_EQ(fileSizeText(-1), "File Size 0 MB");
    // The switch counts in either case, but just with "-" and as the first argument after the
    // program name.
    EXPECT_TRUE(konfigModeOf({"Kavilo.EXE", "-K"}));
    EXPECT_FALSE(konfigModeOf({"Kavilo.EXE", "/k"}));
    EXPECT_FALSE(konfigModeOf({"Kavilo.EXE", "x", "-k"}));
}

TEST(PlayerTexts, TheViewersLanguageFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        Language expected;
    };
    // "de" must be the whole language part, ending at "_" or at the end of the text, so "dee_XX"
    // is not German. A variable that is set but empty is passed over like an unset one, so the
    // empty LC_ALL leaves the choice to LANG.
    const Case cases[] = {
        {{}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}}, Language::German},
        {{{"LANG", "de_AT"}}, Language::German},
        {{{"LANG", "C.UTF-8"}}, Language::English},
        {{{"LANG", "ru_RU.UTF-8"}}, Language::English},
        {{{"LANG", "dee_XX"}}, Language::English},
        // The first that is set names the locale: LC_ALL, then LC_MESSAGES, then LANG.
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_CH.UTF-8"}}, Language::German},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, Language::German},
        // LANGUAGE's first entry counts before the locale, but not where the locale is C.
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:en"}}, Language::German},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_US:de"}}, Language::English},
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, Language::English},
        {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "de"}}, Language::English},
    };
    for (const Case& c : cases) {
        // Stands in for getenv: a null pointer for an unset variable, otherwise a pointer into the
        // case's own string, which lives as long as the case.
        const auto variable = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        // Collects the variables as text, so that a failed case can be recognised in the output.
        std::string shown;
        for (const auto& [k, v] : c.env)
            shown += k + "=" + v + " ";
        EXPECT_EQ(languageOfEnvironment(variable), c.expected) << shown;
    }
}

TEST(PlayerTexts, EnglishMessagesWhereTheViewerIsNotGerman) {
    // This changes a setting that other tests also see. The checks in between are EXPECT, which
    // carry on after a failure, so the switch back to German below is still reached.
    setLanguage(Language::English);
    EXPECT_EQ(launchFailedText("/d/Clip.mp4", false, '/'), "File /d/Clip.mp4 not found");
    // The type is the extension in capitals, ".MP4", while the path keeps its spelling.
    EXPECT_EQ(launchFailedText("/d/Clip.mp4", true, '/'),
              "File /d/Clip.mp4 is a .MP4 file.\rAn application must be associated with this file type\r"
              "for the file to open.");
    EXPECT_STREQ(texts().menuFileMissing, "The file Kavilo.ini is missing.\rThe program ends.");
    // Put back because other tests, such as those on failed launches, compare German messages.
    setLanguage(Language::German);
    EXPECT_EQ(launchFailedText("/d/Clip.mp4", false, '/'), "Datei /d/Clip.mp4 nicht gefunden");
    // Every text exists in both languages.
    for (const Language l : {Language::German, Language::English}) {
        // textsOf takes the language as an argument, so the loop leaves the shared setting alone.
        const Texts& t = textsOf(l);
        // The members are listed by hand: a text added to Texts is checked here just when it is
        // added to this list too.
        for (const char* text : {t.menuFileMissing, t.noEntries, t.cannotLoadPicture, t.noPictureAvailable,
                                 t.thumbnailUnreadable, t.unexpectedError, t.programEnds, t.videoToolMissing,
                                 t.browserKonfig, t.chooserPrompt, t.chooserSearch, t.chooserNothingFound,
                                 t.chooserDialogTitle, t.fileNotFound, t.noAssociation, t.pageFileMissing,
                                 t.pageCannotPlay, t.pageOpenFile, t.pageFormatNote, t.pageMenu, t.pagePlayback,
                                 t.pageBack})
            EXPECT_TRUE(text && *text);
    }
}

TEST(PlayerModel, SelectionPlayAndInfo) {
    MemoryDisc m;
    // 2 << 20 is 2097152 bytes, exactly 2 MB.
    m.files["/d/Filme/A.avi"] = std::string(2 << 20, 'a');
    m.files["/d/Filme/A.jpg"] = "jpg";
    m.files["/d/Filme/A.txt"] = "Erste\r\nZweite\r\n";
    m.files["/d/Info.txt"] = "Allgemein";
    m.files["/d/Filme/B.avi"] = "b";
    // The third entry is a link: the base of "A (Teil 2)" is "A", which leads to Filme\\A.avi, the
    // first entry.
    const OwnEntries e = entries({{"A", "Filme\\A.avi"}, {"B", "Filme\\B.avi"}, {"Link", "=Filme\\A (Teil 2).jpg"}});
    Model model("/d/", "", e, m.disc());

    // An entry with a picture; then one without: the red placeholder; a link entry shows its own
    // picture while its size and info belong to the entry it links to.
    Model::Selection s = model.select(0, false);
    EXPECT_TRUE(s.loadPicture);
    EXPECT_EQ(s.picture, "/d/Filme/A.jpg");
    EXPECT_EQ(s.fileSize, "File Size 2 MB");
    EXPECT_EQ(s.caption, "A");
    s = model.select(1, true);
    // The path is given although the disc holds no B.jpg. Whether it can be loaded is found out
    // later, and whenMissing names the face to show if it cannot.
    EXPECT_EQ(s.picture, "/d/Filme/B.jpg");
    EXPECT_EQ(s.whenMissing, Face::CannotLoad);
    s = model.select(2, true);
    EXPECT_EQ(s.picture, "/d/Filme/A (Teil 2).jpg");
    // For a link, currentFile is the video behind it and not the picture, so the size shown is
    // that of A.avi.
    EXPECT_EQ(model.currentFile, "/d/Filme/A.avi");
    EXPECT_EQ(s.fileSize, "File Size 2 MB");
    // Index 3 is one past the last of the three entries; the selection comes back marked as not
    // valid.
    EXPECT_FALSE(model.select(3, true).valid);

    // Info: the entry's own text, then back; an entry without one shows the general text.
    model.select(0, true);
    // Set so that info() has a browser to close, which closeBrowser confirms below.
    model.browserVisible = true;
    Model::InfoAction info = model.info();
    // An assertion, since the lines and the flag checked next have a meaning just for Show.
    ASSERT_EQ(info.kind, Model::InfoAction::Show);
    // The break after "Zweite" ends that line and does not add an empty third one.
    EXPECT_EQ(info.lines, (std::vector<std::string>{"Erste", "Zweite"}));
    EXPECT_TRUE(info.closeBrowser);
    EXPECT_EQ(model.face, Face::Info);
    // The first call left the info text on show, so the same request now leads back to the
    // picture.
    EXPECT_EQ(model.info().kind, Model::InfoAction::Back);
    model.select(1, true);
    // There is no B.txt, so the general Info.txt in the root takes its place.
    EXPECT_EQ(model.infoFile(), "/d/Info.txt");
    m.files["/d/Info.txt"] = "<unreadable>";
    info = model.info();
    // The file exists but cannot be read, so the answer is to open it by other means. The model
    // must not count an info text as shown, or the next request would be taken as the way back.
    EXPECT_EQ(info.kind, Model::InfoAction::Open);
    EXPECT_FALSE(model.infoShown);
    m.files.erase("/d/Info.txt");
    // With neither an own nor a general text left, the request does nothing.
    EXPECT_EQ(model.info().kind, Model::InfoAction::Nothing);

    // Play: the association gets the linked target; a refused launch names it in one separator style.
    model.audioLoaded = true;
    // No video tool is set yet, so the empty function in place of the program check is enough.
    Model::Launch l = model.play(2, {});
    // Playing clears the mark for loaded audio that was set just before.
    EXPECT_FALSE(model.audioLoaded);
    EXPECT_EQ(l.kind, Model::Launch::Association);
    EXPECT_EQ(l.file, "/d/Filme/A.avi");
    EXPECT_EQ(model.play(-1, {}).kind, Model::Launch::Nothing);
    model.play(1, {});
    m.files.erase("/d/Filme/B.avi");
    // play() still returns a launch for the erased file. The message then says "nicht gefunden"
    // because the file is gone, not because an association is missing.
    EXPECT_EQ(model.launchFailed(model.play(1, {})), "Datei /d/Filme/B.avi nicht gefunden");
    // A video tool gets the target as one quoted argument; one that is no program is refused.
    model.videoTool = "/tools/Spieler.exe";
    // Once a tool is set, it takes the place of the association, provided the function passed in
    // accepts its path as a program.
    l = model.play(0, [](const std::string& p) { return p == "/tools/Spieler.exe"; });
    EXPECT_EQ(l.kind, Model::Launch::Tool);
    EXPECT_EQ(l.file, "\"/tools/Spieler.exe\"");
    EXPECT_EQ(l.parameters, "\"/d/Filme/A.avi\"");
    // The working folder is the tool's own, not that of the video.
    EXPECT_EQ(l.folder, "/tools/");
    l = model.play(0, [](const std::string&) { return false; });
    EXPECT_EQ(l.kind, Model::Launch::ToolMissing);
    // The message depends on the kind of launch: here it speaks of the missing tool, although
    // A.avi itself exists.
    EXPECT_EQ(model.launchFailed(l), "Video Programm nicht gefunden.");
}

// Both faces judge the launcher's answer alike: the shell's errors are 0 to 32 (32: a library not
// found), a start anything above.
TEST(PlayerModel, ALaunchIsAStartAboveThirtyTwo) {
    // 32 and 33 are the two sides of the limit.
    const std::pair<std::uintptr_t, bool> answers[] = {{0, false}, {2, false}, {31, false}, {32, false}, {33, true}, {42, true}};
    for (const auto& [answer, started] : answers)
        EXPECT_EQ(Model::launched(answer), started) << answer;
}

TEST(PlayerModel, FullSizeAndMainPictureMode) {
    // The disc stays empty, as this test looks at paths and states and needs no file.
    MemoryDisc m;
    const OwnEntries e = entries({{"A", "A.avi"}, {"B", "B.avi"}});
    Model model("/d/", "", e, m.disc());
    EXPECT_FALSE(model.canEnterFullSize()) << "nothing shown yet";
    // State is set directly here, in place of the failed load that would lead to it.
    model.face = Face::CannotLoad;
    EXPECT_TRUE(model.canEnterFullSize()) << "a placeholder goes full size like a picture";
    EXPECT_TRUE(model.listEnabled());
    model.fullSize = true;
    EXPECT_FALSE(model.listEnabled()) << "no browser from full size";
    model.fullSize = false;
    model.mainPictureMode = true;
    // Full size is off again, so main picture mode alone switches the list off.
    EXPECT_FALSE(model.listEnabled());
    // One picture for all: loaded at the first selection and after an info text, kept otherwise.
    Model::Selection s = model.select(1, false);
    EXPECT_TRUE(s.loadPicture);
    // Entry 1 is selected, yet the picture is that of the first entry, which serves for all.
    EXPECT_EQ(s.picture, "/d/A.jpg");
    // In this mode a missing picture has another face than the CannotLoad of a normal selection.
    EXPECT_EQ(s.whenMissing, Face::NoPicture);
    // The file to play still follows the selection, even though the picture does not.
    EXPECT_EQ(model.currentFile, "/d/B.avi");
    // The shared picture is already on show, so another selection does not load it again.
    EXPECT_FALSE(model.select(0, true).loadPicture);
    // An info text has taken the picture's place, so the next selection must load it once more.
    model.infoShown = true;
    EXPECT_TRUE(model.select(0, true).loadPicture);
}
