/*
 * Checks how INI files are read, changed and written back. Each test builds an IniFile from bytes
 * in memory, queries or edits it with UTF-8 strings, and compares the answers or the bytes it
 * would store. Names are found without regard to case, the first line of a name counts, and an
 * edit leaves the other lines as they were. The encoding is part of the contract too: Windows-1252
 * without a byte order mark, the marked Unicode form with one, and UTF-8 for a new file only where
 * it is allowed and needed.
 */
#include "core/Cp1252.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using core::IniFile;
using Names = std::vector<std::string>;

namespace {
// Bytes of a literal that holds NULs.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    // N includes the NUL that ends the literal, hence N - 1. Without the length the string would
    // stop at the first NUL, which in UTF-16 text comes right after the first ASCII letter.
    return std::string(literal, N - 1);
}
} // namespace

TEST(IniFile, ReadingRules) {
    // Line ends are mixed on purpose, CRLF in the first section and LF in the second.
    const IniFile ini = IniFile::fromBytes("; comment\r\n"
                                           "[Videos]\r\n"
                                           "A=B=Filme\\x.avi\r\n"
                                           "#1 Intro=#1 Intro.avi\r\n"
                                           ";Kommentar=x.avi\r\n"
                                           "  Spaced Key  =  some value  \r\n"
                                           "Empty=\r\n"
                                           "[PictureOptions]\n"
                                           "Width=0x20\n"
                                           "Hex=$FF\n"
                                           "Neg=-16777201\n"
                                           "Bad=12abc\n"
                                           "Big=4294967296\n"
                                           "Flag=7\n"
                                           "Zero=0\n"
                                           "Text=yes\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // "<def>" is the default passed in, so it shows that a name was not found. A key with nothing
    // after "=" is found and gives an empty string instead.
    const Case strings[] = {
        {"videos", "a", "B=Filme\\x.avi"},       // value after the first "=", names without case
        {"Videos", "#1 Intro", "#1 Intro.avi"},   // "#" starts no comment: the configurator writes such keys
        {"Videos", ";Kommentar", "<def>"},        // ";" does
        {"VIDEOS", "spaced key", "some value"},  // blanks around name and value removed
        {"Videos", "Empty", ""},
        {"Videos", "Missing", "<def>"},
        {"Nowhere", "A", "<def>"},
    };
    for (const Case& c : strings)
        EXPECT_EQ(ini.readString(c.section, c.key, "<def>"), c.expected) << c.section << "/" << c.key;

    struct IntCase {
        const char* key;
        int expected;
    };
    // Numbers are read whole or not at all: "12abc" does not give 12, and 4294967296, one more
    // than 32 bits hold, does not wrap to 0. Both fall back to the default 99, just like a missing
    // key.
    const IntCase ints[] = {{"Width", 32}, {"Hex", 255}, {"Neg", -16777201}, {"Bad", 99},
                            {"Big", 99},   {"Text", 99}, {"Missing", 99}};
    for (const IntCase& c : ints)
        EXPECT_EQ(ini.readInteger("PictureOptions", c.key, 99), c.expected) << c.key;

    // Any number but 0 is true, here 7.
    EXPECT_TRUE(ini.readBool("PictureOptions", "Flag", false));
    EXPECT_FALSE(ini.readBool("PictureOptions", "Zero", true));
    EXPECT_TRUE(ini.readBool("PictureOptions", "Text", true));    // malformed: the default
    EXPECT_FALSE(ini.readBool("PictureOptions", "Text", false));

    EXPECT_EQ(ini.sections(), Names({"Videos", "PictureOptions"}));
    // The line starting with ";" is no key. The others come in file order, without the blanks
    // around them and in the spelling of the file, whatever case the section was asked for in.
    EXPECT_EQ(ini.keys("videos"), Names({"A", "#1 Intro", "Spaced Key", "Empty"}));
    EXPECT_EQ(ini.values("Videos").at(1), (std::pair<std::string, std::string>("#1 Intro", "#1 Intro.avi")));
    EXPECT_TRUE(ini.sectionExists("pictureoptions"));
    EXPECT_TRUE(ini.valueExists("Videos", "EMPTY"));
    EXPECT_FALSE(ini.valueExists("Videos", "Nope"));
    // read() returns no value for a missing key, so a caller can tell it from an empty one without
    // choosing a default.
    EXPECT_FALSE(ini.read("Videos", "Nope").has_value());
}

TEST(IniFile, ParseInteger) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Decimal numbers have to fit a signed int, so 2147483648 is refused. Hexadecimal ones may
    // fill all 32 bits and are taken as the bit pattern: $FFFFFFFF is -1, while $1FFFFFFFF needs a
    // 33rd bit and is refused. Blanks around the number are skipped, the no-break space (C2 A0 in
    // UTF-8) included, but none may stand inside it.
    const Case cases[] = {{"0", 0},           {"640", 640},          {"-1", -1},           {"+5", 5},
                          {"0x10", 16},       {"0X1f", 31},          {"$ff", 255},         {"$FFFFFFFF", -1},
                          {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
                          {"2147483648", std::nullopt}, {"", std::nullopt},  {"-", std::nullopt},
                          {"0x", std::nullopt}, {"1.5", std::nullopt}, {"12 3", std::nullopt}, {"$1FFFFFFFF", std::nullopt},
                          {" 42 ", 42}, {"-$80000000", std::numeric_limits<int>::min()}, {"\xC2\xA0" "7", 7},
                          {"\xD9\xA3", std::nullopt}};   // a non-Latin digit is no digit
    for (const Case& c : cases)
        EXPECT_EQ(IniFile::parseInteger(c.text), c.expected) << c.text;
}

TEST(IniFile, DuplicateKeysAndSectionsTheFirstCounts) {
    // "clip" repeats "Clip", and "[videos]" repeats "[Videos]", in another case.
    IniFile ini = IniFile::fromBytes("[Videos]\r\nClip=one.avi\r\nclip=two.avi\r\n[videos]\r\nOther=x\r\n");
    EXPECT_EQ(ini.readString("Videos", "Clip", ""), "one.avi");
    // The keys of the repeated section are not joined to the first one: "Other" is missing here.
    EXPECT_EQ(ini.keys("Videos"), Names({"Clip"}));
    EXPECT_EQ(ini.sections(), Names({"Videos"}));
}

TEST(IniFile, WritesReplaceInPlaceAndAppend) {
    IniFile ini = IniFile::fromBytes("[Videos]\r\nA=a.avi\r\nB=b.avi\r\n\r\n[Other]\r\nX=1\r\n");
    ini.writeString("videos", "a", "new.avi");    // same place and spelling, new value
    ini.writeString("Videos", "C", "c.avi");      // end of its section, before the blank line
    ini.writeInteger("New", "N", -5);             // new section at the end
    ini.writeBool("New", "Flag", true);
    // The line of "A" keeps its spelling although it was written as "a". "C" goes before the blank
    // line, so the gap between the sections stays where it was.
    EXPECT_EQ(ini.toBytes(), "[Videos]\r\nA=new.avi\r\nB=b.avi\r\nC=c.avi\r\n\r\n[Other]\r\nX=1\r\n"
                             "[New]\r\nN=-5\r\nFlag=1\r\n");
    EXPECT_EQ(ini.keys("Videos"), Names({"A", "B", "C"}));
    EXPECT_TRUE(ini.modified());

    ini.deleteKey("Videos", "B");
    ini.eraseSection("other");
    // Deleting a key takes out just its line. Erasing a section takes its header and its keys with
    // it, while the blank line, which belongs to the section before, remains.
    EXPECT_EQ(ini.toBytes(), "[Videos]\r\nA=new.avi\r\nC=c.avi\r\n\r\n[New]\r\nN=-5\r\nFlag=1\r\n");
    EXPECT_FALSE(ini.valueExists("Videos", "B"));
    EXPECT_FALSE(ini.sectionExists("Other"));

    // A name written again after deletion comes back; a section written after erasing starts anew.
    ini.writeString("Other", "Y", "2");
    EXPECT_EQ(ini.readString("Other", "Y", ""), "2");
    // The new "Other" must not bring back the keys of the erased one.
    EXPECT_EQ(ini.readString("Other", "X", "gone"), "gone");
}

TEST(IniFile, SameValueWrittenAgainChangesNothing) {
    IniFile ini = IniFile::fromBytes("[Media]\r\nTimeOut=0\r\n");
    // Both names are found despite their case, and the value is already "0". Nothing is marked as
    // modified, so a caller can see that there is nothing to save.
    ini.writeInteger("media", "timeout", 0);
    EXPECT_FALSE(ini.modified());
    EXPECT_EQ(ini.toBytes(), "[Media]\r\nTimeOut=0\r\n");
}

TEST(IniFile, LineEndsAreReadInEveryForm) {
    // CR alone, LF alone and CRLF in one text, and a last line without any line end.
    const IniFile ini = IniFile::fromBytes("[A]\rx=1\ny=2\r\nz=3");
    EXPECT_EQ(ini.keys("A"), Names({"x", "y", "z"}));
    EXPECT_EQ(ini.readInteger("A", "z", 0), 3);
}

TEST(IniFile, UmlautsAreWindows1252OnDiskAndFoldWithoutSharpS) {
    IniFile ini;
    ini.writeString("Videos", "Grüße", "Übung\\Straße ä.avi");
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows: "\xDFe" would be read as one number.
    EXPECT_EQ(ini.toBytes(), "[Videos]\r\nGr\xFC\xDF" "e=\xDC" "bung\\Stra\xDF" "e \xE4.avi\r\n");
    const IniFile again = IniFile::fromBytes(ini.toBytes());
    EXPECT_EQ(again.keys("Videos"), Names({"Grüße"}));
    // "ß" is one character and has no partner among the Windows-1252 capitals, so it matches only
    // itself. Folding it to "SS" would make two different names equal.
    EXPECT_EQ(again.readString("Videos", "GRÜSSE", "?"), "?");   // case folding is not ß -> SS
    EXPECT_EQ(again.readString("Videos", "grüße", ""), "Übung\\Straße ä.avi");
    EXPECT_EQ(again.readString("VIDEOS", "GRÜßE", ""), "Übung\\Straße ä.avi");
}

TEST(IniFile, RefusesTextWindows1252CannotHold) {
    // No byte order mark and no allowUtf8(), so the file is bound to Windows-1252.
    IniFile ini = IniFile::fromBytes("[A]\r\nx=1\r\n");
    for (const char* bad : {"Łódź", "日本", "Smile \xF0\x9F\x98\x80"}) {
        // Value and section name are both checked before anything is changed. The lines after the
        // loop rely on that: the old value is still there, the file counts as unmodified, and no
        // section was begun for the refused name.
        EXPECT_THROW(ini.writeString("A", "x", bad), core::EncodingError) << bad;
        EXPECT_THROW(ini.writeString(bad, "x", "1"), core::EncodingError) << bad;
    }
    EXPECT_EQ(ini.readString("A", "x", ""), "1");
    EXPECT_FALSE(ini.modified());
    EXPECT_EQ(ini.sections(), Names({"A"}));
}

TEST(IniFile, AFileAllowedUtf8BecomesItOnlyWhereATextNeedsIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> writes;   // key, value in section "Videos"
        std::string bytes;
    };
    // The expected bytes show the choice. The dash in "Tom – 1.avi" exists in Windows-1252 as
    // 0x96, so the first file gets no mark. "Ł" does not, so the second starts with EF BB BF, and
    // even "Ü", written earlier as one byte DC in the first case, becomes C3 9C.
    const Case cases[] = {
        {"every text in Windows-1252: the bytes of before",
         {{"Übung", "Filme\\Übung.avi"}, {"Tom", "Tom – 1.avi"}},
         "[Videos]\r\n\xDC" "bung=Filme\\\xDC" "bung.avi\r\nTom=Tom \x96 1.avi\r\n"},
        {"one Polish name makes the whole file UTF-8, the texts before it too",
         {{"Übung", "Übung.avi"}, {"Łódź", "Łódź.avi"}},
         "\xEF\xBB\xBF[Videos]\r\n\xC3\x9C" "bung=\xC3\x9C" "bung.avi\r\n\xC5\x81\xC3\xB3" "d\xC5\xBA=\xC5\x81\xC3\xB3" "d\xC5\xBA.avi\r\n"},
        {"Japanese and an emoji", {{"日本の夏", "\xF0\x9F\x98\x80.mp4"}},
         "\xEF\xBB\xBF[Videos]\r\n\xE6\x97\xA5\xE6\x9C\xAC\xE3\x81\xAE\xE5\xA4\x8F=\xF0\x9F\x98\x80.mp4\r\n"},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::fromBytes("");
        // Has to come before the writes: without it writeString() throws for "Łódź", as the test
        // above shows.
        ini.allowUtf8();
        for (const auto& [key, value] : c.writes)
            ini.writeString("Videos", key, value);
        EXPECT_EQ(ini.toBytes(), c.bytes) << c.what;
        // Reading back needs no such permission, as the mark alone tells the encoding.
        const IniFile again = IniFile::fromBytes(ini.toBytes());
        for (const auto& [key, value] : c.writes)
            EXPECT_EQ(again.readString("videos", key, ""), value) << c.what;
    }
}

TEST(IniFile, FilesWithAByteOrderMarkKeepTheirEncoding) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The letter is U+0142, stored low byte first as 42 01; the big-endian text below has 01 42.
    const std::string le = bytes("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\x42\x01\r\0\n\0");      // "[A]\r\nk=ł\r\n"
    const std::string be = bytes("\xFE\xFF\0[\0A\0]\0\r\0\n\0k\0=\x01\x42\0\r\0\n");
    const Case cases[] = {{"UTF-16 LE", le}, {"UTF-16 BE", be}, {"UTF-8", "\xEF\xBB\xBF[A]\r\nk=\xC5\x82\r\n"}};
    for (const Case& c : cases) {
        IniFile ini = IniFile::fromBytes(c.bytes);
        EXPECT_EQ(ini.readString("a", "K", ""), "ł") << c.what;
        // Unchanged, the file has to come back byte for byte, its mark included.
        EXPECT_EQ(ini.toBytes(), c.bytes) << c.what;
        // The mark already permits every character, so allowUtf8() is not needed.
        ini.writeString("A", "k", "Łódź");   // no code page limit here
        const IniFile again = IniFile::fromBytes(ini.toBytes());
        EXPECT_EQ(again.readString("A", "k", ""), "Łódź") << c.what;
    }
}

TEST(IniFile, BrokenUnicodeFilesReadAndWriteBackUnharmed) {
    // A lone surrogate in UTF-16 goes back byte for byte; bytes that are not UTF-8 read as U+FFFD.
    const std::string lone = bytes("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\x00\xD8x\0\r\0\n\0");
    // The unit D800 opens a surrogate pair, but "x" follows. It has no UTF-8 form, so its line can
    // only survive if the original bytes are kept.
    EXPECT_EQ(IniFile::fromBytes(lone).toBytes(), lone);
    // FF never occurs in UTF-8, and C3 needs a second byte but meets the line end. Each becomes
    // one U+FFFD, and the CR after C3 still ends the line.
    const IniFile utf8 = IniFile::fromBytes("\xEF\xBB\xBF[A]\r\nk=a\xFF" "b\xC3\r\n");
    EXPECT_EQ(utf8.readString("A", "k", ""), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    // 13 bytes: the last "k" is half a UTF-16 unit. It must not be completed by reading past the
    // end, nor spoil the section before it.
    const IniFile odd = IniFile::fromBytes(bytes("\xFF\xFE[\0A\0]\0\r\0\n\0k"));   // odd length
    EXPECT_EQ(odd.sections(), Names({"A"}));
}

TEST(IniFile, TenThousandKeysLoadAndQueryWithoutQuadraticCost) {
    std::string text("[Videos]\r\n");
    for (int i = 0; i < 10000; ++i)
        text += "Entry " + std::to_string(i) + "=Filme\\clip" + std::to_string(i) + ".avi\r\n";
    IniFile ini = IniFile::fromBytes(text);
    const Names keys = ini.keys("Videos");
    ASSERT_EQ(keys.size(), 10000u);
    // A step of 997 samples eleven keys from the first to near the last.
    for (int i = 0; i < 10000; i += 997)
        EXPECT_EQ(ini.readString("Videos", keys[i], ""), "Filme\\clip" + std::to_string(i) + ".avi");
    // Each of these writes first has to find out that its key is new. If that meant a walk over
    // all keys, the loop would take about fifty million comparisons.
    for (int i = 0; i < 10000; ++i)
        ini.writeString("Second", "k" + std::to_string(i), std::to_string(i));
    EXPECT_EQ(ini.readInteger("Second", "k9999", -1), 9999);
}

TEST(IniFile, KeysInAnyCaseFindTheFirstLineOfTheirNameInALargeSection) {
    // Names in two cases, each twice, and enough of them that the key index grows several times.
    std::string text("[Videos]\r\n");
    for (int i = 0; i < 3000; ++i)
        text += "  Straße Ärger " + std::to_string(i) + " = first " + std::to_string(i) + "\r\n";
    for (int i = 0; i < 3000; ++i)
        text += "STRAßE äRGER " + std::to_string(i) + "=second\r\n";
    // Without a byte order mark the bytes are read as Windows-1252, so the UTF-8 text of this
    // source has to be encoded first.
    IniFile ini = IniFile::fromBytes(core::cp1252::encode(text));
    const Names keys = ini.keys("videos");
    // 6000 lines, but only 3000 names.
    ASSERT_EQ(keys.size(), 3000u);
    EXPECT_EQ(keys[17], "Straße Ärger 17");
    EXPECT_EQ(ini.values("Videos")[2999], std::make_pair(std::string("Straße Ärger 2999"), std::string("first 2999")));
    for (const char* key : {"straße ärger 1234", "STRAßE ÄRGER 1234", " Straße Ärger 1234 "})
        EXPECT_EQ(ini.readString("Videos", key, "-"), "first 1234") << key;
    EXPECT_FALSE(ini.valueExists("Videos", "Strasse Ärger 1234")) << "ß stays ß";
    // The deletion applies to the name, not just to its first line. Otherwise the value "second"
    // would come up from the later line.
    ini.deleteKey("Videos", "straße ärger 5");
    EXPECT_EQ(ini.readString("Videos", "Straße Ärger 5", "-"), "-") << "the second line of the name stays hidden";
    EXPECT_EQ(ini.keys("Videos").size(), 2999u);
    ini.writeString("Videos", "STRASSE", "x");
    ini.writeString("Videos", "STRAßE ÄRGER 5", "again");
    const Names after = ini.keys("Videos");
    // 2999 keys were left. "STRASSE" is a new name and goes to the end, and the deleted name
    // returns, which makes 3001.
    ASSERT_EQ(after.size(), 3001u);
    EXPECT_EQ(after[5], "STRAßE ÄRGER 5") << "written again in its old place, spelled anew";
    EXPECT_EQ(after.back(), "STRASSE");
    // Read anew from the bytes, the file gives the same answer, so the rewritten line comes before
    // any other of its name.
    EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).readString("Videos", "straße ärger 5", "-"), "again");
}

// Bytes taken over are read as bytes looked at: plain ASCII is kept as it is, anything else decoded.
TEST(IniFile, BytesTakenOverReadAlike) {
    // Between them the texts cover repeated names, Windows-1252, UTF-8 and UTF-16 with their
    // marks, an empty file, and a key before any section. The UTF-16 text is given its length of
    // 18 because it holds NULs.
    const std::string texts[] = {
        "[Videos]\r\nClip=one.avi\r\nclip=two.avi\r\n[videos]\r\nOther=x\r\n",
        "[Videos]\r\nK\xE4se=K\xE4se.avi\r\nA=a\r\n",
        "\xEF\xBB\xBF[Videos]\r\nK\xC3\xA4se=a\r\n",
        std::string("\xFF\xFE[\0V\0]\0\r\0\n\0a\0=\0b\0", 18),
        "",
        "no section=1\r\n[A]\rx=1\ny=2\r\nz=3",
    };
    for (const std::string& text : texts) {
        const IniFile looked = IniFile::fromBytes(text);
        const IniFile taken = IniFile::fromOwnBytes(text);
        EXPECT_EQ(taken.toBytes(), looked.toBytes()) << text;
        // Sections and keys are compared as lists first, so the loops below miss nothing that only
        // one of the two files has.
        EXPECT_EQ(taken.sections(), looked.sections()) << text;
        for (const std::string& section : looked.sections()) {
            EXPECT_EQ(taken.keys(section), looked.keys(section)) << text;
            for (const std::string& key : looked.keys(section))
                EXPECT_EQ(taken.read(section, key), looked.read(section, key)) << text;
        }
    }
}

// A section read in order and one looked up by name agree with the plain rule: the first line of each
// name, whatever the case, counts; later ones are read past. Many names in many spellings, in random
// order, against that rule applied one by one.
TEST(IniFile, FirstOfEachNameAmongManySpellings) {
    // Eight stems with 300 numbers give at most 2400 names for 3000 lines, so every round has at
    // least 600 repetitions.
    const std::vector<std::string> stems = {"Clip", "käse", "ÄRGER", "straße", "Film 1", "#1 Intro", "x", "Ünter"};
    // The fixed seed repeats the same lines in each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        std::string text = "[Videos]\r\n";
        std::vector<std::pair<std::string, std::string>> lines;
        for (int i = 0; i < 3000; ++i) {
            std::string key = stems[random() % stems.size()] + std::to_string(random() % 300);
            // Turns about half of the ASCII small letters into capitals. The bytes of "ä" or "ß"
            // lie above that range and are left whole; only the folding below changes the case of
            // such letters.
            for (char& c : key)
                if (c >= 'a' && c <= 'z' && random() % 2)
                    c = char(c - 32);
            if (random() % 3 == 0)
                key = core::text::folded(key);   // the same name folded, non-ASCII letters too
            const std::string value = "v" + std::to_string(i);
            lines.emplace_back(key, value);
            text += key + "=" + value + "\r\n";
        }
        const IniFile ini = IniFile::fromBytes(core::cp1252::encode(text));
        // The reference is slow but simple: each line is compared with every name kept so far, and
        // only a new one is added, in the order and spelling of its first line.
        Names expected;
        std::vector<std::string> values;
        for (const auto& [key, value] : lines) {
            bool seen = false;
            for (const std::string& e : expected)
                seen = seen || core::text::equalFolded(e, key);
            if (!seen) {
                expected.push_back(key);
                values.push_back(value);
            }
        }
        ASSERT_EQ(ini.keys("Videos"), expected) << round;
        // Looked up folded, so a hit depends on the name and not on the spelling in the file.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(ini.read("videos", core::text::folded(expected[i])), values[i]) << expected[i];
        // A write of a name in another spelling changes its first line and adds none.
        IniFile written = ini;
        written.writeString("Videos", core::text::folded(expected[0]), "neu");
        // Equal to the old list, so the first line also kept its spelling.
        EXPECT_EQ(written.keys("Videos"), expected);
        EXPECT_EQ(written.read("Videos", expected[0]), "neu");
    }
}
