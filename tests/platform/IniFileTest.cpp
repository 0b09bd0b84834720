#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/Memory.h"

#include "core/MenuRules.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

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

// A menu of 1 MB or more is read into an arena of its own: it must read, write back and list its
// entries exactly as the same bytes read the ordinary way, whatever its line ends and code page.
TEST(IniFile, ALargeMenuReadsAndWritesAsTheSameBytesReadOrdinarily) {
    struct Case {
        const char* name;
        QByteArray eol;
        QByteArray umlaut;
    };
    const Case cases[] = {
        {"CR LF, ASCII", "\r\n", "ue"},
        {"LF alone", "\n", "ue"},
        {"CR alone", "\r", "ue"},
        {"Windows-1252", "\r\n", "\xfc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = "; Kopf" + c.eol + "[MainForm]" + c.eol + "ShowName=1" + c.eol + "[Videos]" + c.eol;
        for (int i = 0; i < 30000; ++i)
            bytes += "Film Nummer " + QByteArray::number(i) + " Gr" + c.umlaut + "n=Filme\\Ordner " +
                     QByteArray::number(i % 50) + "\\Film " + QByteArray::number(i) + ".avi" + c.eol;
        bytes += "film nummer 7 gr" + c.umlaut + "n=doppelt" + c.eol + "[PictureOptions]" + c.eol + "Width=704" + c.eol;
        ASSERT_GE(bytes.size(), 1 << 20);
        TempDir dir;
        testsupport::writeFile(dir / "Kavilo.INI", bytes);
        const IniFile ordinary = IniFile::fromBytes(bytes);
        {
            IniFile large(dir / "Kavilo.INI");
            // The last key repeats the eighth in other case: only the first of a name counts.
            EXPECT_EQ(large.rules().keyCount("Videos"), 30000u);
            EXPECT_EQ(large.rules().keys("Videos"), ordinary.rules().keys("Videos"));
            EXPECT_EQ(large.rules().values("Videos"), ordinary.rules().values("Videos"));
            EXPECT_EQ(large.readInteger("PictureOptions", "Width", 0), 704);
            EXPECT_EQ(large.readString("Videos", QString::fromUtf8("FILM NUMMER 7 GR") + QString::fromLatin1(c.umlaut).toUpper() + "N", {}),
                      "Filme\\Ordner 7\\Film 7.avi");
            EXPECT_EQ(large.rules().toBytes(), ordinary.rules().toBytes());
            if (c.eol == "\r\n") {
                EXPECT_EQ(large.rules().toBytes(), bytes.toStdString());
            }
            large.writeString("PictureOptions", "Width", "640");
            large.writeString("Videos", "Neu", "Filme\\Neu.avi");
            large.updateFile();
        }
        IniFile changed = IniFile::fromBytes(bytes);
        changed.writeString("PictureOptions", "Width", "640");
        changed.writeString("Videos", "Neu", "Filme\\Neu.avi");
        EXPECT_EQ(testsupport::readFile(dir / "Kavilo.INI").toStdString(), changed.rules().toBytes());
    }
}

// The player keeps lists of views into the menu beside the file; they stay readable when the file
// object goes first, and a copy of a large file outlives its original.
TEST(IniFile, ViewsAndCopiesOfALargeMenuOutliveIt) {
    QByteArray bytes = "[Videos]\r\n";
    for (int i = 0; i < 40000; ++i)
        bytes += "Film " + QByteArray::number(i) + "=Filme\\Film " + QByteArray::number(i) + ".avi\r\n";
    TempDir dir;
    testsupport::writeFile(dir / "Kavilo.INI", bytes);
    core::menu::EntryViews views;
    std::optional<core::IniFile> copy;
    {
        IniFile large(dir / "Kavilo.INI");
        views = core::menu::readVideoViews(large.rules());
        copy = large.rules();
    }
    ASSERT_EQ(views.names.size(), 40000u);
    EXPECT_EQ(views.names[39999], "Film 39999");
    EXPECT_EQ(views.paths[12345], "Filme\\Film 12345.avi");
    EXPECT_EQ(copy->toBytes(), bytes.toStdString());
    EXPECT_EQ(copy->readString("Videos", "film 2", ""), "Filme\\Film 2.avi");
}

TEST(PageArena, HandsOutAlignedMemoryInBlocksOfLargePagesAndCountsIt) {
    PageArena arena;
    std::pmr::vector<std::string_view> small(&arena);
    std::vector<void*> taken;
    for (const std::size_t bytes : {std::size_t(1), std::size_t(24), std::size_t(3) << 20, std::size_t(100), std::size_t(9) << 20})
        for (const std::size_t alignment : {std::size_t(1), std::size_t(8), std::size_t(64)}) {
            void* p = arena.allocate(bytes, alignment);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignment, 0u);
            std::memset(p, 0x5a, bytes);   // every byte is there to write
            taken.push_back(p);
        }
    EXPECT_EQ(arena.reserved() % (std::size_t(2) << 20), 0u);
    EXPECT_GE(arena.reserved(), arena.used());
    EXPECT_GE(arena.used(), 3 * ((std::size_t(12) << 20) + 125));
    // Blocks grow with what was taken, so a large menu needs few of them.
    EXPECT_LE(arena.reserved(), 4 * arena.used());
    for (int i = 0; i < 100000; ++i)
        small.push_back("x");
    EXPECT_EQ(small[99999], "x");
}

// After a burst of small allocations on two threads is freed, the memory goes back to the system.
TEST(Memory, ABurstFreedOnTwoThreadsGoesBackToTheSystem) {
    const std::size_t before = residentBytes();
    ASSERT_GT(before, 0u);
    const auto burst = [] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 1000; ++i) {
            blocks.emplace_back(new char[60000]);
            std::memset(blocks.back().get(), 1, 60000);
        }
        // One block of each thread stays, high in its heap, as a cell among freed buffers does.
        static std::mutex keptMutex;
        static std::vector<std::unique_ptr<char[]>> kept;
        std::lock_guard lock(keptMutex);
        kept.push_back(std::move(blocks.back()));
    };
    std::thread a(burst), b(burst);
    a.join();
    b.join();
    releaseFreeMemory();
    const std::size_t after = residentBytes();
    // 120 MB were taken; far less than that stays.
    EXPECT_LT(after, before + (std::size_t(20) << 20)) << before << " -> " << after;
}
