/*
 * Checks how a disc menu's stored entries become full paths, pictures, info files and extra link
 * entries. The path helpers are tested first, because the menu rules rest on the same splitting: a
 * stored target is resolved against the root, and the resolved path then yields the picture and
 * the info file. Folder contents and picture lookups reach the rules through functions passed in
 * by the tests, so no real disc is read and the order of the requests can be recorded. Link
 * entries are checked in both directions, from a bracketed picture name to the entry that names it
 * and from a link back to its video. The last test covers the line breaks and encodings of info
 * texts.
 */
#include "core/DiscPath.h"
#include "core/Error.h"
#include "core/InfoText.h"
#include "core/IniFile.h"
#include "core/MenuRules.h"
#include "core/Text.h"

#include <gtest/gtest.h>

#include <map>

using namespace core::menu;
using Strings = std::vector<std::string>;

namespace {

// The trailing slash matters: expected paths are this text with the relative path put straight
// behind it, and the folder keys given to listing() start with it too.
const std::string kRoot = "/disc/";

// A folder listing held in memory: folder -> names of its "*.jpg" files.
JpgLister listing(std::map<std::string, Strings> folders) {
    // The map is captured by value, so the lister stays usable after the argument is gone. A
    // folder that is not in the map gives an empty list, so a case needs to name just the folders
    // that hold pictures.
    return [folders](const std::string& folder) {
        const auto it = folders.find(folder);
        return it == folders.end() ? Strings() : it->second;
    };
}

// Names and paths run in parallel: index i of one belongs to index i of the other, which is why
// both are pushed in the same step.
Entries videos(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    Entries e;
    for (auto& [n, p] : pairs) {
        e.names.push_back(n);
        e.paths.push_back(p);
    }
    return e;
}

} // namespace

TEST(DiscPath, NamesFoldersExtensions) {
    struct Case {
        std::string path, name, folder, ext, jpg, base;
    };
    // Both separators count, even mixed in one path, and the last of either kind ends the folder.
    // A dot before that point is no extension: "a\\b.x/c" splits into the folder "a\\b.x/" and the
    // name "c" with an empty extension.
    const Case cases[] = {
        {"Filme\\Clip.avi", "Clip.avi", "Filme\\", ".avi", "Filme\\Clip.jpg", "Clip"},
        {"/disc/Filme/a.b.avi", "a.b.avi", "/disc/Filme/", ".avi", "/disc/Filme/a.b.jpg", "a.b"},
        {"/disc/Ordner.x/Datei", "Datei", "/disc/Ordner.x/", "", "/disc/Ordner.x/Datei.jpg", "Datei"},
        {"/disc/Filme/", "", "/disc/Filme/", "", "/disc/Filme/.jpg", ""},
        {"Clip", "Clip", "", "", "Clip.jpg", "Clip"},
        {"Teil.1.avi", "Teil.1.avi", "", ".avi", "Teil.1.jpg", "Teil.1"},
        {"Übung\\Straße.mpg", "Straße.mpg", "Übung\\", ".mpg", "Übung\\Straße.jpg", "Straße"},
        {"a/b\\c.avi", "c.avi", "a/b\\", ".avi", "a/b\\c.jpg", "c"},
        {"a\\b.x/c", "c", "a\\b.x/", "", "a\\b.x/c.jpg", "c"},
        {"\\Clip.avi", "Clip.avi", "\\", ".avi", "\\Clip.jpg", "Clip"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(folderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(extensionPart(c.path), c.ext) << c.path;
        // Just the last extension is replaced, so "Teil.1.avi" becomes "Teil.1.jpg". Where there
        // is none, the new one is appended, even to an empty name: "/disc/Filme/" gives
        // "/disc/Filme/.jpg".
        EXPECT_EQ(changeExtension(c.path, ".jpg"), c.jpg) << c.path;
        EXPECT_EQ(baseNamePart(c.path), c.base) << c.path;
    }
    EXPECT_EQ(toNative("Filme\\Teil 1\\Clip.avi"), "Filme/Teil 1/Clip.avi");
    EXPECT_EQ(toDiscForm("Filme/Clip.avi"), "Filme\\Clip.avi");
    // Control characters such as \x01 are cut from the end together with blanks and tabs.
    EXPECT_EQ(trimRight("Clip \t\x01"), "Clip");
    EXPECT_TRUE(sameTextAscii("/Disc/FILME/clip", "/disc/filme/CLIP"));
    EXPECT_FALSE(sameTextAscii("übung", "ÜBUNG"));   // only a to z
}

TEST(DiscPath, ShortPathKeepsStartAndNameAndNeverSplitsACharacter) {
    const std::string longFolder(300, 'd');
    // Each "ä" takes two bytes in UTF-8, so the name part has 150 characters in 300 bytes. A limit
    // counted in bytes, or a cut at any byte, would show up with this path.
    const std::string umlauts = "/disc/" + std::string(100, 'x') + "/" + [] {
        std::string s;
        for (int i = 0; i < 150; ++i)
            s += "ä";
        return s;
    }() + ".avi";
    struct Case {
        std::string path;
        std::size_t limit;
    };
    // The last case has no separator at all, so there is no folder to shorten and the name itself
    // has to be cut to 30 characters.
    const Case cases[] = {{"/disc/" + longFolder + "/Clip.avi", 40}, {umlauts, 60}, {std::string(500, 'n'), 30}};
    for (const Case& c : cases) {
        const std::string s = shortPath(c.path, c.limit);
        std::size_t length = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // left out. "ä" (C3 A4) and the three-byte "…" each add one.
        for (std::size_t i = 0; i < s.size(); ++i)
            length += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
        EXPECT_LE(length, c.limit) << s;
        EXPECT_NE(s.find("…"), std::string::npos) << s;
        // Comparing three bytes is enough and cuts no character, since all the paths here begin
        // with ASCII letters or a slash.
        EXPECT_EQ(s.substr(0, 3), c.path.substr(0, 3)) << s;
        // Rests on validUtf8 handing well-formed text back unchanged; half a character left at the
        // cut would make the two sides differ.
        EXPECT_EQ(core::text::validUtf8(s), s) << "a cut inside a character";
    }
    EXPECT_TRUE(shortPath("/disc/" + longFolder + "/Clip.avi", 40).ends_with("/Clip.avi"));
    // A path within the default limit comes back untouched, without an ellipsis.
    EXPECT_EQ(shortPath("/disc/Clip.avi"), "/disc/Clip.avi");
}

TEST(MenuRules, TargetsPicturesInfoFiles) {
    struct Case {
        std::string target, extra, full, picture, info;
    };
    // The part of a target up to "=" is not part of the path: "B=Filme\\x.avi" and "=Filme\\Clip
    // (1).jpg" both start at "Filme". An extra folder replaces the target's own folder for the
    // picture and the info file, while the video stays where it is.
    const Case cases[] = {
        {"B=Filme\\x.avi", "", "/disc/Filme/x.avi", "/disc/Filme/x.jpg", "/disc/Filme/x.txt"},
        {"Filme\\Urlaub.avi", "", "/disc/Filme/Urlaub.avi", "/disc/Filme/Urlaub.jpg", "/disc/Filme/Urlaub.txt"},
        {"Filme\\Urlaub.avi", "Bilder\\", "/disc/Filme/Urlaub.avi", "/disc/Bilder/Urlaub.jpg", "/disc/Bilder/Urlaub.txt"},
        {"a.b.avi", "", "/disc/a.b.avi", "/disc/a.b.jpg", "/disc/a.b.txt"},
        {"Dokumente", "", "/disc/Dokumente", "/disc/Dokumente.jpg", "/disc/Dokumente.txt"},
        {"Teil.1.avi", "Bilder\\", "/disc/Teil.1.avi", "/disc/Bilder/Teil.1.jpg", "/disc/Bilder/Teil.1.txt"},
        {"=Filme\\Clip (1).jpg", "", "/disc/Filme/Clip (1).jpg", "/disc/Filme/Clip (1).jpg", "/disc/Filme/Clip (1).txt"},
    };
    for (const Case& c : cases) {
        // The picture and info rules take the resolved path, not the stored target, so a mistake
        // in resolving shows in all three checks below.
        const std::string full = resolveEntryPath(kRoot, c.target);
        EXPECT_EQ(full, c.full) << c.target;
        EXPECT_EQ(entryPicture(kRoot, c.extra, full), c.picture) << c.target;
        EXPECT_EQ(entryInfoFile(kRoot, c.extra, full), c.info) << c.target;
    }
    EXPECT_EQ(extraPicturePath("Bilder"), "Bilder\\");
    EXPECT_EQ(extraPicturePath("Bilder\\"), "Bilder\\");
    // Empty stays empty and gets no separator, because an empty extra path means that pictures lie
    // beside their videos.
    EXPECT_EQ(extraPicturePath(""), "");
    EXPECT_EQ(generalInfoFile(kRoot, ""), "/disc/Info.txt");
    EXPECT_EQ(generalInfoFile(kRoot, extraPicturePath("Bilder")), "/disc/Bilder/Info.txt");
    EXPECT_EQ(audioFile(kRoot, "musik.mp3"), "/disc/musik.mp3");
    // Without a file name the result is empty, not the bare root folder.
    EXPECT_EQ(audioFile(kRoot, ""), "");
}

TEST(MenuRules, ReadVideosInFileOrder) {
    // A line is split at its first "=", so "A=B=Filme\\x.avi" has the name "A" and keeps "B=" in
    // its path. "zeta" repeats "Zeta" in another case and is dropped with its value. The order is
    // that of the file, not of the alphabet, and keys of other sections stay out.
    const core::IniFile ini = core::IniFile::fromBytes(
        "[PictureOptions]\r\nWidth=640\r\n[Videos]\r\nZeta=z.avi\r\nA=B=Filme\\x.avi\r\nMitte=m.avi\r\nzeta=twice.avi\r\n");
    const Entries e = readVideos(ini);
    EXPECT_EQ(e.names, Strings({"Zeta", "A", "Mitte"}));
    EXPECT_EQ(e.paths, Strings({"z.avi", "B=Filme\\x.avi", "m.avi"}));
}

TEST(MenuRules, LinkEntriesFromExtraPictures) {
    // The folders are what the lister will answer; names and paths are the expected links, again
    // parallel by index.
    struct Case {
        const char* what;
        Entries videos;
        std::string extra;
        std::map<std::string, Strings> folders;
        Strings names, paths;
    };
    // A picture becomes a link when its name holds both "(" and ")". The text before the last "(",
    // less trailing blanks, is the base: "Clip (1).jpg" gives "Clip". The first entry whose file
    // has that base supplies its menu name, hence "Link to: Mein Clip"; if none has it, the base
    // itself is used. With an extra folder set, that folder is listed instead of the entries' own,
    // so "Clip (9).jpg" in Filme yields nothing.
    const Case cases[] = {
        {"two pictures of one clip, sorted after the entries",
         videos({{"Clip", "Filme\\Clip.avi"}}),
         "",
         {{"/disc/Filme/", {"Clip (2).jpg", "Clip.jpg", "Clip (1).jpg"}}},
         {"Link to: Clip", "Link to: Clip"},
         {"=Filme\\Clip (1).jpg", "=Filme\\Clip (2).jpg"}},
        {"renamed entry names its links",
         videos({{"Mein Clip", "Filme\\Clip.avi"}}),
         "",
         {{"/disc/Filme/", {"Clip (1).jpg"}}},
         {"Link to: Mein Clip"},
         {"=Filme\\Clip (1).jpg"}},
        {"no entry of that base name",
         videos({{"Clip", "Filme\\Clip.avi"}}),
         "",
         {{"/disc/Filme/", {"Urlaub (alt).jpg"}}},
         {"Link to: Urlaub"},
         {"=Filme\\Urlaub (alt).jpg"}},
        {"file names only: the entry in another folder names the link",
         videos({{"A-Clip", "A\\Clip.avi"}, {"Other", "B\\Other.avi"}}),
         "",
         {{"/disc/B/", {"Clip (2).jpg"}}},
         {"Link to: A-Clip"},
         {"=B\\Clip (2).jpg"}},
        {"two entries of that base name: the first names the links",
         videos({{"Erster", "A\\Clip.avi"}, {"Zweiter", "B\\Clip.avi"}, {"Dritter", "B\\Film.avi"}}),
         "",
         {{"/disc/B/", {"Film (1).jpg", "Clip (1).jpg", "Clip (2).jpg"}}},
         {"Link to: Erster", "Link to: Erster", "Link to: Dritter"},
         {"=B\\Clip (1).jpg", "=B\\Clip (2).jpg", "=B\\Film (1).jpg"}},
        {"brackets anywhere and in any order; base before the last (",
         videos({{"Root", "Root.avi"}}),
         "",
         {{"/disc/", {")x(.jpg", "Root )(.jpg", "no brackets.jpg", "Root(.jpg"}}},
         {"Link to: )x", "Link to: Root )"},
         {"=)x(.jpg", "=Root )(.jpg"}},
        {"base name compared with case",
         videos({{"Clip", "clip.avi"}}),
         "",
         {{"/disc/", {"Clip (1).jpg"}}},
         {"Link to: Clip"},
         {"=Clip (1).jpg"}},
        {"extra picture folder, folders once without case",
         videos({{"Clip", "Filme\\Clip.avi"}, {"Zwei", "filme\\Zwei.avi"}}),
         "Bilder\\",
         {{"/disc/Bilder/", {"Zwei (b).jpg", "Clip (a).jpg"}}, {"/disc/Filme/", {"Clip (9).jpg"}}},
         {"Link to: Clip", "Link to: Zwei"},
         {"=Bilder\\Clip (a).jpg", "=Bilder\\Zwei (b).jpg"}},
        {"an entry's own picture is no link, though its name holds brackets",
         videos({{"Hochzeit", "Filme\\Hochzeit 1998 (Kirche).mp4"}, {"Fest", "Filme\\Fest.avi"}}),
         "",
         {{"/disc/Filme/", {"Hochzeit 1998 (Kirche).jpg", "Fest (2).jpg"}}},
         {"Link to: Fest"},
         {"=Filme\\Fest (2).jpg"}},
        {"... also spelled in another case, and in the extra picture folder",
         videos({{"Hochzeit", "Filme\\Hochzeit (Kirche).mp4"}}),
         "Bilder\\",
         {{"/disc/Bilder/", {"HOCHZEIT (kirche).JPG", "Hochzeit (Feier).jpg"}}},
         {"Link to: Hochzeit"},
         {"=Bilder\\Hochzeit (Feier).jpg"}},
        {"... but the same name in another folder is a link",
         videos({{"Hochzeit", "Filme\\Hochzeit (Kirche).mp4"}, {"Anderes", "Andere\\X.avi"}}),
         "",
         {{"/disc/Andere/", {"Hochzeit (Kirche).jpg"}}, {"/disc/Filme/", {"Hochzeit (Kirche).jpg"}}},
         {"Link to: Hochzeit"},
         {"=Andere\\Hochzeit (Kirche).jpg"}},
        {"one picture under two spellings counts once, sorted without case",
         videos({{"Öl", "Öl.avi"}}),
         "",
         {{"/disc/", {"öl (2).jpg", "ÖL (2).JPG", "Öl (1).jpg"}}},
         {"Link to: Öl", "Link to: öl"},
         {"=Öl (1).jpg", "=öl (2).jpg"}},
    };
    for (const Case& c : cases) {
        // Folders are requested as full paths with "/" at the end, and the map keys must be
        // written in the same way or the lister finds nothing.
        const Entries links = linkEntries(kRoot, c.extra, c.videos, listing(c.folders));
        EXPECT_EQ(links.names, c.names) << c.what;
        EXPECT_EQ(links.paths, c.paths) << c.what;
    }
}

TEST(MenuRules, EachFolderIsListedOnceWithoutRegardToCase) {
    Strings asked;
    const JpgLister lister = [&](const std::string& f) {
        asked.push_back(f);
        return Strings();
    };
    // The result is ignored on purpose; this test looks at the requests alone.
    linkEntries(kRoot, "", videos({{"a", "Filme\\a.avi"}, {"b", "filme\\b.avi"}, {"c", "Andere\\c.avi"}}), lister);
    // Three entries lead to two requests. "Filme" and "filme" merge under the spelling met first,
    // and the folders come sorted, so "Andere" is asked for before "Filme" although its entry is
    // last.
    EXPECT_EQ(asked, Strings({"/disc/Andere/", "/disc/Filme/"}));
}

TEST(MenuRules, LinkedEntry) {
    // Entries with their link entries appended, as the player holds them.
    const Strings paths = {"Filme\\Clip.avi", "Film (1999).avi", "A\\Clip.avi", "=Filme\\Clip (1).jpg",
                           "=B\\Clip (2).jpg"};
    struct Case {
        std::string extra;
        std::string fullPath;
        std::size_t index;
    };
    // Without an extra folder the link's folder and base are compared with the whole path of an
    // entry. With one, the folders cannot match and the file names decide: "Clip" then fits
    // entries 0 and 2, and the first wins.
    const Case cases[] = {
        {"", "/disc/Filme/Clip (1).jpg", 0},       // a link launches the video of its base name
        {"", "/disc/FILME/clip (2).jpg", 0},       // letters compared without case
        {"", "/disc/Film (1999).avi", npos},       // "Film" names no entry
        {"", "/disc/B/Clip (2).jpg", npos},        // whole paths: no video Clip in folder B
        {"", "/disc/Filme/Clip.avi", npos},        // no brackets
        {"", "/disc/Filme/Clip ) x.jpg", npos},    // ")" without "("
        {"Bilder\\", "/disc/Bilder/Clip (1).jpg", 0},   // extra folder: file names of the targets
    };
    for (const Case& c : cases)
        EXPECT_EQ(linkedEntryIndex(kRoot, c.extra, paths, c.fullPath), c.index) << c.fullPath;
}

TEST(MenuRules, SkinPictureAsksForTheNamesInOrder) {
    Strings asked;
    // The added "!" shows that skinPicture returns the finder's answer and not the name it asked
    // with. An empty answer means not found and sends it on to the next name.
    const auto finder = [&](const std::string& path) {
        asked.push_back(path);
        return path.ends_with(".jpg") ? path + "!" : std::string();
    };
    EXPECT_EQ(skinPicture(kRoot, finder), "/disc/aSkin.jpg!");
    EXPECT_EQ(asked, Strings({"/disc/aSkin.bmp", "/disc/aSkin.jpg"}));
    EXPECT_EQ(skinPicture(kRoot, [](const std::string&) { return std::string(); }), "");
}

TEST(MenuRules, LinkNamesOfManyEntriesAgreeWithTheOneByOneRule) {
    // Duplicated base names (first entry wins), targets with "=", case differences and a name that
    // no entry holds, over enough entries that a quadratic match would show in the benchmark.
    Entries v;
    Strings pictures;
    // 3000 entries share 1000 base names, so "Clip5" belongs to entries 5, 1005 and 2005. The
    // first 1100 rounds also add a picture, with i in the brackets to keep the file names distinct
    // although the last 100 repeat a base.
    for (int i = 0; i < 3000; ++i) {
        const std::string base = "Clip" + std::to_string(i % 1000);
        std::string upper = base;
        for (char& ch : upper)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        v.names.push_back("Name " + std::to_string(i));
        v.paths.push_back((i % 7 == 0 ? "x=Filme\\" : "Filme\\") + base + ".avi");
        if (i < 1100)
            pictures.push_back((i % 3 == 0 ? upper : base) + " (" + std::to_string(i) + ").jpg");
    }
    // The lister gives the same pictures for any folder. All targets lie in "Filme", so one
    // request is made and the counts can be compared.
    const Entries links = linkEntries(kRoot, "", v, [&](const std::string&) { return pictures; });
    // An assertion that ends the test, because the loop below uses one index for both lists.
    ASSERT_EQ(links.names.size(), pictures.size());
    for (std::size_t i = 0; i < links.paths.size(); ++i) {
        // Drops the leading "=" and the folder, which leaves the bare picture name that
        // findLinkName expects.
        const std::string picture(fileNamePart(toNative(links.paths[i].substr(1))));
        EXPECT_EQ(links.names[i], "Link to: " + findLinkName(v, picture)) << picture;
    }
    EXPECT_EQ(findLinkName(v, "Clip5 (x).jpg"), "Name 5");
    // The base is compared with case, so no entry matches and the base itself comes back.
    EXPECT_EQ(findLinkName(v, "CLIP5 (x).jpg"), "CLIP5");
}

TEST(InfoText, LineBreaksOfEveryKindWindows1252AndUtf8WhereNeeded) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    // "\r\n" counts as one break, but "\n\r" as two. Bytes without a UTF-8 mark are read as
    // Windows-1252, where \x80 is the euro sign; with the mark EF BB BF the rest is UTF-8 and the
    // mark is dropped. Literals such as "\xDF" "e" are split because the "e" would otherwise be
    // read as another hex digit.
    const Case cases[] = {{"a\r\nb\rc\nd", "a\nb\nc\nd"}, {"\r\n\r\n", "\n\n"}, {"Gr\xFC\xDF" "e \x80", "Grüße €"},
                          {"", ""}, {"\n\r", "\n\n"},
                          {"\xEF\xBB\xBFok\r\n\xC5\x81\xC3\xB3" "d\xC5\xBA", "ok\nŁódź"},
                          {"\xEF\xBB\xBF\xFF", "\xEF\xBF\xBD"}};   // not UTF-8 after the mark: U+FFFD
    for (const Case& c : cases)
        EXPECT_EQ(decodeInfoText(c.bytes), c.text) << c.bytes;
    // Each kind of break is written as "\r\n", and the lone "\r" at the end becomes a full pair as
    // well.
    EXPECT_EQ(encodeInfoText("Zeile 1\nGrüße\r\nEnde\r"), "Zeile 1\r\nGr\xFC\xDF" "e\r\nEnde\r\n");
    // One character Windows-1252 lacks makes the whole text UTF-8 with its mark.
    EXPECT_EQ(encodeInfoText("Grüße\nŁódź 日本"), "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n\xC5\x81\xC3\xB3" "d\xC5\xBA \xE6\x97\xA5\xE6\x9C\xAC");
}
