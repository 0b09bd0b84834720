// "Auf USB-Stick..." against UDisks2 as the desktop offers it: a private system bus holding a mock of
// UDisks2 (python3-dbusmock) with one removable drive, its block device and its mounted file system,
// and a disk of the machine that is never offered.
#include "ConfiguratorFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kavimaker;
using Answer = platform::Messages::Answer;
using Kind = platform::standins::RecordingMessages::Kind;
using testsupport::TempDir;

namespace {

// One bus for the program: Qt connects to the system bus once.
class PrivateBus {
public:
    static PrivateBus& get() {
        static PrivateBus bus;
        return bus;
    }
    bool ready() const { return !address_.isEmpty(); }

private:
    PrivateBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted(10000))
            return;
        for (int i = 0; i < 200 && !daemon_.canReadLine(); ++i)
            daemon_.waitForReadyRead(100);
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    QProcess daemon_;
    QString address_;
};

// UDisks2 on that bus, its stick mounted at `mount`, with a file system of `type`; the calls it gets
// are logged.
class UDisks2 {
public:
    UDisks2(const QString& mount, const QString& type, const QString& log) : log_(log) {
        mock_.setProcessChannelMode(QProcess::ForwardedChannels);
        mock_.start("/usr/bin/python3",
                    {"-m", "dbusmock", "--template", QStringLiteral(KAVI_SOURCE_DIR "/tests/stick/udisks2_stick.py"),
                     "--parameters", QStringLiteral("{\"mount\": \"%1\", \"type\": \"%2\"}").arg(mount, type),
                     "--logfile", log});
        mock_.waitForStarted(10000);
        // Until it answers on the bus, however busy the machine.
        for (int i = 0; i < 300; ++i) {
            QProcess ask;
            ask.start("dbus-send", {"--system", "--print-reply", "--dest=org.freedesktop.UDisks2", "/org/freedesktop/UDisks2",
                                    "org.freedesktop.DBus.ObjectManager.GetManagedObjects"});
            if (ask.waitForFinished(10000) && ask.exitCode() == 0 && ask.readAll().contains("KAVISTICK"))
                return;
            QThread::msleep(100);
        }
    }
    ~UDisks2() {
        mock_.terminate();
        mock_.waitForFinished(10000);
    }
    QByteArray calls() const { return testsupport::readFile(log_); }

private:
    QProcess mock_;
    QString log_;
};

struct Stick : Configurator {
    explicit Stick(const QString& type) {
        EXPECT_TRUE(PrivateBus::get().ready());
        QDir().mkpath(stick);
        udisks = std::make_unique<UDisks2>(stick, type, dir / "udisks.log");
        installProgramFiles({"Kavilo.EXE", "Kavilo.ico"});
        testsupport::writeFile(root + "Filme/Clip.avi", "video");
        testsupport::writeFile(root + "Filme/Clip.jpg", testsupport::jpegBytes(32, 24));
    }
    void build() {
        chooseRoot(root);
        ASSERT_TRUE(main.Button9Click()) << errors().join(' ').toStdString();
    }
    void copy() {
        main.ButtonStick->click();
        ASSERT_TRUE(main.FormStick && main.FormStick->isVisible());
        ASSERT_EQ(main.ListStick->count(), 1) << main.LabelStickNote->text().toStdString();
        main.ButtonStickCopy->click();
    }
    TempDir dir;
    QString root = dir / "disc/";
    QString stick = dir / "media/KAVISTICK";
    std::unique_ptr<UDisks2> udisks;
};

} // namespace

TEST(StickOnTheBus, TheStickIsListedCopiedReadBackAndPoweredOff) {
    Stick s("exfat");
    s.build();
    s.copy();
    const QString item = s.main.ListStick->item(0)->text();
    EXPECT_TRUE(item.contains("KAVISTICK") && item.contains("/dev/sdz1") && item.contains("Kavi Teststick"))
        << item.toStdString();
    EXPECT_EQ(testsupport::readFile(s.stick + "/Filme/Clip.avi"), "video");
    EXPECT_EQ(testsupport::readFile(s.stick + "/Kavilo.EXE"), "Kavilo.EXE of the configurator");
    EXPECT_TRUE(s.main.LabelStickStatus->text().contains("ausgehängt")) << s.main.LabelStickStatus->text().toStdString();
    EXPECT_EQ(s.main.ProgressStick->value(), 1000);
    const QByteArray calls = s.udisks->calls();
    // Mounted already, it is taken where it is; afterwards it is unmounted and powered off.
    for (const char* call : {"Unmount", "PowerOff"})
        EXPECT_TRUE(calls.contains(call)) << call << "\n" << calls.constData();

    // Again, answered "Nein": nothing is copied, and the bar of the last copy is gone with it.
    s.s.messages.answers = {Answer::No};
    s.main.ButtonStickCopy->click();
    EXPECT_EQ(s.main.LabelStickStatus->text(), "Nicht kopiert.");
    EXPECT_EQ(s.main.ProgressStick->value(), 0);
}

TEST(StickOnTheBus, AFatStickRefusesAFileOfFourGigabytesBeforeCopying) {
    Stick s("vfat");
    // Sparse: it costs no disk, and nothing of it may be copied.
    testsupport::writeFile(s.root + "Filme/Gross.avi", {});
    ASSERT_EQ(::truncate(QFile::encodeName(s.root + "Filme/Gross.avi").constData(), 4ll << 30), 0);
    s.build();
    s.copy();
    ASSERT_FALSE(s.errors().isEmpty());
    EXPECT_TRUE(s.errors().last().contains("Filme/Gross.avi") && s.errors().last().contains("FAT"))
        << s.errors().last().toStdString();
    EXPECT_EQ(s.main.LabelStickStatus->text(), "Nicht kopiert.");
    EXPECT_EQ(s.main.ProgressStick->value(), 0);
    EXPECT_TRUE(QDir(s.stick).isEmpty());
}

// A stick that gives back other bytes than were written is named, file by file; nothing is called done.
TEST(StickOnTheBus, AFileThatReadsBackDifferentIsNamed) {
    Stick s("exfat");
    s.build();
    bool spoiled = false;
    const bool copied = s.main.CopyToStick(s.stick, false, [&](qint64 done, qint64 total) {
        // Once everything is written, before it is read back, the stick changes a byte.
        if (!spoiled && done * 2 >= total) {
            QByteArray bytes = testsupport::readFile(s.stick + "/Filme/Clip.avi");
            bytes[0] = 'V';
            testsupport::writeFile(s.stick + "/Filme/Clip.avi", bytes);
            spoiled = true;
        }
        return true;
    });
    EXPECT_TRUE(spoiled);
    EXPECT_FALSE(copied);
    ASSERT_FALSE(s.errors().isEmpty());
    EXPECT_TRUE(s.errors().last().contains("Filme/Clip.avi") && s.errors().last().contains("weicht vom Original ab"))
        << s.errors().last().toStdString();
}
