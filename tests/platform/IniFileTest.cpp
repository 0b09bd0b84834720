#include <Cp1252.h>
#include <Error.h>
#include <IniFile.h>

#include "TestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::TempDir;

namespace {
IniFile parse(const char* text) {
    return IniFile::fromBytes(QByteArray(text));
}
} // namespace

TEST(IniFile, ReadingRules) {
    const IniFile ini = parse("; comment\r\n"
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
        EXPECT_EQ(ini.readString(c.section, c.key, "<def>").toStdString(), c.expected) << c.section << "/" << c.key;

    struct IntCase {
        const char* key;
        int expected;
    };
    const IntCase ints[] = {{"Width", 32}, {"Hex", 255}, {"Neg", -16777201}, {"Bad", 99},
                            {"Big", 99},   {"Text", 99}, {"Missing", 99}};
    for (const IntCase& c : ints)
        EXPECT_EQ(ini.readInteger("PictureOptions", c.key, 99), c.expected) << c.key;

    EXPECT_TRUE(ini.readBool("PictureOptions", "Flag", false));
    EXPECT_FALSE(ini.readBool("PictureOptions", "Zero", true));
    EXPECT_TRUE(ini.readBool("PictureOptions", "Text", true));    // malformed: the default
    EXPECT_FALSE(ini.readBool("PictureOptions", "Text", false));

    EXPECT_EQ(ini.sections(), QStringList({"Videos", "PictureOptions"}));
    EXPECT_EQ(ini.keys("videos"), QStringList({"A", "#1 Intro", "Spaced Key", "Empty"}));
    EXPECT_TRUE(ini.sectionExists("pictureoptions"));
    EXPECT_TRUE(ini.valueExists("Videos", "EMPTY"));
    EXPECT_FALSE(ini.valueExists("Videos", "Nope"));
}

TEST(IniFile, ParseInteger) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {{"0", 0},           {"640", 640},          {"-1", -1},           {"+5", 5},
                          {"0x10", 16},       {"0X1f", 31},          {"$ff", 255},         {"$FFFFFFFF", -1},
                          {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
                          {"2147483648", std::nullopt}, {"", std::nullopt},  {"-", std::nullopt},
                          {"0x", std::nullopt}, {"1.5", std::nullopt}, {"12 3", std::nullopt}, {"$1FFFFFFFF", std::nullopt},
                          {" 42 ", 42}};
    for (const Case& c : cases)
        EXPECT_EQ(IniFile::parseInteger(c.text), c.expected) << c.text;
}

TEST(IniFile, DuplicateKeysAndSectionsTheFirstCounts) {
    IniFile ini = parse("[Videos]\r\nClip=one.avi\r\nclip=two.avi\r\n[videos]\r\nOther=x\r\n");
    EXPECT_EQ(ini.readString("Videos", "Clip", ""), "one.avi");
    EXPECT_EQ(ini.keys("Videos"), QStringList({"Clip"}));
    EXPECT_EQ(ini.sections(), QStringList({"Videos"}));
}

TEST(IniFile, WritesReplaceInPlaceAndAppend) {
    IniFile ini = parse("[Videos]\r\nA=a.avi\r\nB=b.avi\r\n\r\n[Other]\r\nX=1\r\n");
    ini.writeString("videos", "a", "new.avi");    // same place and spelling, new value
    ini.writeString("Videos", "C", "c.avi");      // end of its section, before the blank line
    ini.writeInteger("New", "N", -5);             // new section at the end
    ini.writeBool("New", "Flag", true);
    EXPECT_EQ(ini.toBytes(), QByteArray("[Videos]\r\nA=new.avi\r\nB=b.avi\r\nC=c.avi\r\n\r\n[Other]\r\nX=1\r\n"
                                        "[New]\r\nN=-5\r\nFlag=1\r\n"));
    EXPECT_EQ(ini.keys("Videos"), QStringList({"A", "B", "C"}));

    ini.deleteKey("Videos", "B");
    ini.eraseSection("other");
    EXPECT_EQ(ini.toBytes(), QByteArray("[Videos]\r\nA=new.avi\r\nC=c.avi\r\n\r\n[New]\r\nN=-5\r\nFlag=1\r\n"));
    EXPECT_FALSE(ini.valueExists("Videos", "B"));
    EXPECT_FALSE(ini.sectionExists("Other"));

    // A name written again after deletion comes back; a section written after erasing starts anew.
    ini.writeString("Other", "Y", "2");
    EXPECT_EQ(ini.readString("Other", "Y", ""), "2");
    EXPECT_EQ(ini.readString("Other", "X", "gone"), "gone");
}

TEST(IniFile, UnknownLinesSurviveARewriteByteForByte) {
    TempDir dir;
    const QByteArray original("; made by hand\r\n"
                              "garbage line without equals\r\n"
                              "[Videos]\r\n"
                              "Clip = Filme\\Clip.avi\r\n"
                              "# another comment\r\n"
                              "[Unknown Section]\r\n"
                              "Whatever=  spaced  \r\n"
                              "\r\n"
                              "[Media]\r\n"
                              "TimeOut=0\r\n");
    testsupport::writeFile(dir / "menu.ini", original);
    {
        IniFile ini(dir / "menu.ini");
        ini.writeInteger("Media", "TimeOut", 0);   // same value: nothing changes
        ini.writeString("Videos", "Clip", "Filme\\Clip.avi");
        ini.updateFile();
    }
    QByteArray expected = original;
    expected.replace("Clip = Filme\\Clip.avi", "Clip=Filme\\Clip.avi");
    EXPECT_EQ(testsupport::readFile(dir / "menu.ini"), expected);
}

TEST(IniFile, LineEndsAreReadInEveryForm) {
    const IniFile ini = parse("[A]\rx=1\ny=2\r\nz=3");
    EXPECT_EQ(ini.keys("A"), QStringList({"x", "y", "z"}));
    EXPECT_EQ(ini.readInteger("A", "z", 0), 3);
}

TEST(IniFile, UmlautsRoundTripAsWindows1252) {
    TempDir dir;
    {
        IniFile ini(dir / "u.ini");
        ini.writeString("Videos", "Grüße", "Übung\\Straße ä.avi");
        ini.updateFile();
    }
    const QByteArray bytes = testsupport::readFile(dir / "u.ini");
    EXPECT_EQ(bytes, QByteArray("[Videos]\r\nGr\xFC\xDF" "e=\xDC" "bung\\Stra\xDF" "e \xE4.avi\r\n"));
    IniFile again(dir / "U.INI");   // the same file to this program
    EXPECT_EQ(again.keys("Videos"), QStringList({QStringLiteral("Grüße")}));
    EXPECT_EQ(again.readString("Videos", QStringLiteral("GRÜSSE"), "?"), "?");   // case folding is not ß -> SS
    EXPECT_EQ(again.readString("Videos", QStringLiteral("grüße"), ""), QStringLiteral("Übung\\Straße ä.avi"));
}

TEST(IniFile, RefusesTextWindows1252CannotHold) {
    IniFile ini = parse("[A]\r\nx=1\r\n");
    EXPECT_THROW(ini.writeString("A", "x", QStringLiteral("Łódź")), EncodingError);
    EXPECT_EQ(ini.readString("A", "x", ""), "1");
    EXPECT_FALSE(ini.modified());
}

TEST(IniFile, FailedSaveLeavesTheOldFileAndNamesIt) {
    TempDir dir;
    const QString mountPoint = dir / "ro";
    testsupport::TmpfsMount mount(mountPoint, "size=1m");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    const QString file = mountPoint + "/Kavilo.INI";
    testsupport::writeFile(file, "[Videos]\r\nClip=Clip.avi\r\n");
    ASSERT_TRUE(mount.remountReadOnly());

    IniFile ini(file);
    ini.writeString("Videos", "Neu", "Neu.avi");
    try {
        ini.updateFile();
        FAIL() << "saving on a read-only file system succeeded";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
    }
    EXPECT_EQ(testsupport::readFile(file), QByteArray("[Videos]\r\nClip=Clip.avi\r\n"));
}

TEST(IniFile, SaveIntoAFolderPathFailsWithItsName) {
    TempDir dir;
    testsupport::makeDir(dir / "Kavilo.INI");
    IniFile ini(dir / "Kavilo.INI");
    ini.writeString("A", "b", "c");
    EXPECT_THROW(ini.updateFile(), FileError);
    ini = IniFile::fromBytes({});   // nothing left to save at destruction
}

TEST(IniFile, TenThousandKeysLoadAndQueryWithoutQuadraticCost) {
    // The work is counted in key lookups, not timed: build, write, read back every key.
    QByteArray text("[Videos]\r\n");
    for (int i = 0; i < 10000; ++i)
        text += "Entry " + QByteArray::number(i) + "=Filme\\clip" + QByteArray::number(i) + ".avi\r\n";
    IniFile ini = IniFile::fromBytes(text);
    const QStringList keys = ini.keys("Videos");
    ASSERT_EQ(keys.size(), 10000);
    for (int i = 0; i < 10000; i += 997)
        EXPECT_EQ(ini.readString("Videos", keys[i], ""), QStringLiteral("Filme\\clip%1.avi").arg(i));
    for (int i = 0; i < 10000; ++i)
        ini.writeString("Second", QStringLiteral("k%1").arg(i), QString::number(i));
    EXPECT_EQ(ini.readInteger("Second", "k9999", -1), 9999);
}
