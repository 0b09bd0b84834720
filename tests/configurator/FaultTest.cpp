// The configurator's writing when the file system fails it: a full disc root, a read-only one, a
// menu file that is a folder, a read-only autorun file, style files that cannot be written. Every time:
// one error naming the file, the old files unchanged byte for byte, no temporary left, the window
// still usable.
#include "ConfiguratorFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace kavimaker;

using testsupport::TempDir;

namespace {

const QByteArray kOldMenu = "[Videos]\r\nAlt=alt.avi\r\n";
const QByteArray kOldAutorun = "[AutoRun]\r\nopen=alt.exe\r\n";

struct Faults : Configurator {
    Faults() { installProgramFiles({"Kavilo.EXE", "Kavilo.ico"}); }
    void fillRoot() {
        testsupport::writeFile(root + "Clip.avi", "video");
        testsupport::writeFile(root + "Kavilo.INI", kOldMenu);
        testsupport::writeFile(root + "AUTORUN.INF", kOldAutorun);
    }
    // After a failure the window builds another root all the same.
    void stillUsable() {
        testsupport::writeFile(dir / "andere/Clip.avi", "video");
        chooseRoot(dir / "andere/");
        s.messages.boxes.clear();
        EXPECT_TRUE(main.Button9Click());
        EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
        EXPECT_TRUE(QFile::exists(dir / "andere/Kavilo.INI"));
    }
    TempDir dir;
    QString root = dir / "disc/";
};

} // namespace

TEST(Faults, FullDiscRoot) {
    Faults f;
    testsupport::TmpfsMount mount(f.root, "size=256k");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    f.fillRoot();
    {
        QFile filler(f.root + "fuellung.bin");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    f.chooseRoot(f.root);
    EXPECT_FALSE(f.main.Button9Click());
    ASSERT_EQ(f.errors().size(), 1);
    EXPECT_TRUE(f.errors()[0].contains(f.root)) << f.errors()[0].toStdString();
    EXPECT_EQ(testsupport::readFile(f.root + "Kavilo.INI"), kOldMenu);
    EXPECT_EQ(testsupport::leftoverTemporaries(f.root), QStringList());
    f.stillUsable();
}

TEST(Faults, ReadOnlyDiscRoot) {
    Faults f;
    testsupport::TmpfsMount mount(f.root, "size=1m");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    f.fillRoot();
    ASSERT_TRUE(mount.remountReadOnly());
    f.chooseRoot(f.root);
    EXPECT_FALSE(f.main.Button9Click());
    ASSERT_EQ(f.errors().size(), 1);
    // The player is the first file the build writes, so it is the one named.
    EXPECT_TRUE(f.errors()[0].contains(f.root + "Kavilo.EXE")) << f.errors()[0].toStdString();
    EXPECT_EQ(testsupport::readFile(f.root + "Kavilo.INI"), kOldMenu);
    EXPECT_EQ(testsupport::readFile(f.root + "AUTORUN.INF"), kOldAutorun);
    f.stillUsable();
}

TEST(Faults, MenuFileThatIsAFolder) {
    Faults f;
    testsupport::writeFile(f.root + "Clip.avi", "video");
    testsupport::writeFile(f.root + "Kavilo.INI/drin.txt", "bleibt");
    f.chooseRoot(f.root);   // the menu cannot be read: said, and the list is the scan's
    EXPECT_EQ(f.main.ListBox3->count(), 1);
    EXPECT_FALSE(f.main.Button9Click());
    ASSERT_EQ(f.errors().size(), 2);
    for (const QString& error : f.errors())
        EXPECT_TRUE(error.contains(f.root + "Kavilo.INI")) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(f.root + "Kavilo.INI/drin.txt"), "bleibt");
    EXPECT_EQ(testsupport::leftoverTemporaries(f.root), QStringList());
    f.stillUsable();
}

TEST(Faults, ReadOnlyAutorunFile) {
    Faults f;
    f.fillRoot();
    testsupport::ReadOnlyBind readOnly(f.root + "AUTORUN.INF");
    if (!readOnly.ok())
        GTEST_SKIP() << readOnly.error().toStdString();
    f.chooseRoot(f.root);
    EXPECT_FALSE(f.main.Button9Click());
    ASSERT_EQ(f.errors().size(), 1);
    EXPECT_TRUE(f.errors()[0].contains(f.root + "AUTORUN.INF")) << f.errors()[0].toStdString();
    EXPECT_EQ(testsupport::readFile(f.root + "AUTORUN.INF"), kOldAutorun);
    EXPECT_EQ(testsupport::readFile(f.root + "Kavilo.INI"), kOldMenu);
    EXPECT_EQ(testsupport::leftoverTemporaries(f.root), QStringList());
    f.stillUsable();
}

TEST(Faults, StyleFilesThatCannotBeWritten) {
    Faults f;
    const QString styles = f.dir / "styles/";
    testsupport::TmpfsMount mount(styles, "size=64k");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    const QByteArray old = "[FormControl]\r\nFontColor=5\r\n";
    testsupport::writeFile(styles + "Blau.style", old);
    ASSERT_TRUE(mount.remountReadOnly());
    f.s.dialogs.saveAnswers.push_back(styles + "Blau");
    EXPECT_FALSE(f.main.ButtonSaveStyleClick(f.main.ButtonSaveStyle));
    ASSERT_EQ(f.errors().size(), 1);
    EXPECT_TRUE(f.errors()[0].contains(styles + "Blau.style")) << f.errors()[0].toStdString();
    EXPECT_EQ(testsupport::readFile(styles + "Blau.style"), old);

    // The last-style file in the way as a folder: named once, the window closes, the rest intact.
    testsupport::makeDir(f.programDir / "LastStyle.ini");
    f.main.close();
    EXPECT_EQ(f.errors().size(), 2);
    EXPECT_TRUE(f.errors().last().contains(f.programDir / "LastStyle.ini"));
    EXPECT_FALSE(f.main.isVisible());
    EXPECT_EQ(testsupport::leftoverTemporaries(f.programDir.path()), QStringList());
}

// FAT over FUSE knows no file modes: fchmod fails with ENOSYS there. This program's fchmod can be made
// to answer so.
namespace {
bool gFchmodUnsupported = false;
}
extern "C" int fchmod(int fd, mode_t mode) {
    if (gFchmodUnsupported) {
        errno = ENOSYS;
        return -1;
    }
    return int(::syscall(SYS_fchmod, fd, mode));
}

TEST(Faults, AMediumWithoutFileModesStillBuilds) {
    Faults f;
    f.fillRoot();
    f.chooseRoot(f.root);
    gFchmodUnsupported = true;
    const int probe = ::open(QFile::encodeName(f.root + "Kavilo.INI").constData(), O_RDONLY);
    ASSERT_EQ(::fchmod(probe, 0644), -1) << "the stand-in answers for every fchmod of this program";
    ::close(probe);
    const bool built = f.main.Button9Click();
    gFchmodUnsupported = false;
    EXPECT_TRUE(built);
    EXPECT_TRUE(f.errors().isEmpty()) << f.errors().join(" | ").toStdString();
    EXPECT_NE(testsupport::readFile(f.root + "Kavilo.INI"), kOldMenu);
    EXPECT_TRUE(QFile::exists(f.root + "Kavilo.EXE"));
}

TEST(Faults, SpecialFilesNeitherHangNorFloodTheBuild) {
    Faults f;
    f.fillRoot();
    // The autorun file a FIFO, the audio file a FIFO outside the root, the chosen skin a link to a device.
    QFile::remove(f.root + "AUTORUN.INF");
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.root + "AUTORUN.INF").constData(), 0644), 0);
    f.chooseRoot(f.root);
    ASSERT_TRUE(f.main.Button9Click());
    EXPECT_TRUE(QFileInfo(f.root + "AUTORUN.INF").isFile()) << "replaced by a file of ours";
    EXPECT_EQ(testsupport::readFile(f.root + "AUTORUN.INF"), "[AUTORUN]\r\nOPEN=Kavilo.EXE\r\nICON=Kavilo.ICO\r\n");

    f.installProgramFiles({"Sonvek.dll"});
    const QString fifo = f.dir / "musik.mp3";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    f.main.chkAudioPlay->setChecked(true);
    f.main.Edit5->setText(fifo);
    EXPECT_FALSE(f.main.Button9Click());
    ASSERT_EQ(f.errors().size(), 1);
    EXPECT_TRUE(f.errors()[0].contains(f.root + "musik.mp3")) << f.errors()[0].toStdString();
    EXPECT_FALSE(QFile::exists(f.root + "musik.mp3"));
    EXPECT_EQ(testsupport::leftoverTemporaries(f.root), QStringList());

    f.main.chkAudioPlay->setChecked(false);
    ASSERT_TRUE(QFile::link("/dev/zero", f.dir / "Null.jpg"));
    f.main.PanelSkinName->setCaption(f.dir / "Null.jpg");
    EXPECT_FALSE(f.main.Button9Click());
    EXPECT_FALSE(QFile::exists(f.root + "aSkin.jpg"));
    EXPECT_EQ(testsupport::leftoverTemporaries(f.root), QStringList());
}
