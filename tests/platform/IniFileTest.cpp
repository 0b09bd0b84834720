#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/IniFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TempDir;

namespace {
IniFile parse(const char* text) {
    return IniFile::fromBytes(QByteArray(text));
}
} // namespace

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
