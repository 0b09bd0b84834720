// The configurator's command line as a shell user meets it: help, version, mistakes, no display.
#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* out;   // a part of standard output
    const char* err;   // a part of standard error
};

// Without a display and without a window-system override: a run that wanted a window would fail at
// once instead of waiting for one.
QProcessEnvironment noDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

} // namespace

TEST(CommandLine, AnswersAndRefusesWithoutADisplay) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "disc/Film.avi", "film");
    const QString disc = dir / "disc";
    const char* usage = "Aufruf: Kavimaker [ORDNER | --build ORDNER";
    const Case cases[] = {
        {"help", {"--help"}, 0, "--fill-pictures", ""},
        {"short help", {"-h"}, 0, "--check <ORDNER>", ""},
        {"version", {"--version"}, 0, "Kavimaker 1.", ""},
        {"unknown option", {"--bogus"}, 2, "", usage},
        {"option without its value", {"--build"}, 2, "", "Nach '--build' fehlt der Wert"},
        {"a folder wants the window", {disc}, 1, "", "keine Anzeige"},
        {"two folders", {disc, disc}, 2, "", "Unerwartetes Argument"},
        {"a stray argument beside a build", {"--build", disc, disc}, 2, "", "Unerwartetes Argument"},
        {"build and check", {"--build", disc, "--check", disc}, 2, "", "schließen einander aus"},
        {"build option alone", {"--fresh"}, 2, "", "--fresh gilt nur mit --build"},
        {"no web page without a build", {"--no-web"}, 2, "", "--no-web gilt nur mit --build"},
        {"no Linux player without a build", {"--no-linux"}, 2, "", "--no-linux gilt nur mit --build"},
        {"burning without a build", {"--burn", "/dev/sr0"}, 2, "", "--burn gilt nur mit --build"},
        {"erasing without burning", {"--build", disc, "--erase"}, 2, "", "--erase gilt nur mit --burn"},
        {"a simulation without burning", {"--build", disc, "--simulate"}, 2, "", "--simulate gilt nur mit --burn"},
        {"burning without a drive", {"--build", disc, "--burn", ""}, 2, "", "--burn braucht ein Laufwerk"},
        {"audio time without audio", {"--build", disc, "--audio-time", "3"}, 2, "", "--audio-time gilt nur mit --audio"},
        {"audio time no number", {"--build", disc, "--audio", disc + "/a.wav", "--audio-time", "drei"}, 2, "", "nicht \"drei\""},
        {"a window wanted", {}, 1, "", "keine Anzeige"},
        {"check of a missing folder", {"--check", dir / "fehlt"}, 1, "", "existiert nicht"},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.setProcessEnvironment(noDisplay());
        p.start(QStringLiteral(KAVI_DIST_DIR "/Kavimaker"), c.arguments);
        ASSERT_TRUE(p.waitForFinished(30000)) << c.name;
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.name << ": " << err.toStdString();
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.name << ": " << err.toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.out))) << c.name << ": " << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.err))) << c.name << ": " << err.toStdString();
        if (c.exitCode == 2) {
            EXPECT_TRUE(err.contains(QString::fromUtf8(usage))) << c.name << ": the usage line";
        }
    }
    EXPECT_FALSE(QFile::exists(disc + "/Kavilo.INI")) << "no refused command line touched the disc";
}

TEST(CommandLine, TheWebPageComesWithTheBuildUnlessLeftOut) {
    testsupport::TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Film.mp4", "film");
    testsupport::BatchRun run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, {"--no-web"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(root + "index.html"));
    EXPECT_FALSE(testsupport::readFile(root + "LIESMICH.txt").contains("index.html"));
    run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(testsupport::readFile(root + "index.html").contains("href=\"Film.mp4\" data-m=\"v\""));
    EXPECT_TRUE(testsupport::readFile(root + "LIESMICH.txt").contains("\"index.html\" im Browser"));
}

TEST(CommandLine, TheLinuxPlayerComesWithTheBuildUnlessLeftOut) {
    testsupport::TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Film.mp4", "film");
    testsupport::BatchRun run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(QFile::exists(root + "Linux/kavilo"));
    const qint64 withPlayer = QFileInfo(root + "Linux/kavilo").size();
    ASSERT_GT(withPlayer, 0);
    run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, {"--no-linux", "--iso", dir / "disc.iso"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + "Linux"));
    EXPECT_FALSE(QFileInfo::exists(root + "autorun.sh"));
    EXPECT_FALSE(testsupport::readFile(root + "LIESMICH.txt").contains("autorun.sh"));
    // The disc without it is the smaller by the player's folder.
    EXPECT_LT(QFileInfo(dir / "disc.iso").size(), 8 << 20);
    // The next build without the option brings it back.
    run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(root + "Linux/kavilo"));
    EXPECT_TRUE(QFile::exists(root + "autorun.sh"));
}

TEST(CommandLine, ABuildGoesToAPseudoDriveAndADriveWithDataNeedsErase) {
    testsupport::TempDir dir;
    const QString root = dir / "disc/";
    const QString drive = QStringLiteral("stdio:") + dir / "drive";
    testsupport::writeFile(root + "Film.mp4", "film");
    testsupport::BatchRun run =
        testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, {"--iso", dir / "disc.iso", "--burn", drive});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Schreiben: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Hinweis: Der Datenträger ist fehlerfrei geschrieben.")) << run.err.toStdString();
    const QByteArray image = testsupport::readFile(dir / "disc.iso");
    ASSERT_FALSE(image.isEmpty());
    EXPECT_EQ(testsupport::readFile(dir / "drive").left(image.size()), image);

    struct Case {
        const char* what;
        QStringList arguments;
        int exitCode;
        const char* err;
        bool driveChanges;
    };
    const Case cases[] = {
        {"a medium with data is refused", {"--burn", drive}, 1, "Mit --erase wird er gelöscht", false},
        {"a simulation writes nothing", {"--burn", drive, "--erase", "--simulate"}, 0, "Simulation ist ohne Fehler", false},
        {"erasing agreed", {"--burn", drive, "--erase"}, 0, "fehlerfrei geschrieben", true},
        {"no such drive", {"--burn", "stdio:" + dir / "fehlt/drive"}, 1, "Fehler: ", false},
    };
    for (const Case& c : cases) {
        // What a write puts there differs from this, even within the second of the last image.
        QByteArray before = testsupport::readFile(dir / "drive");
        before.replace(0, 65536, QByteArray(65536, 'x'));
        testsupport::writeFile(dir / "drive", before);
        run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << c.what << ": " << run.err.toStdString();
        EXPECT_EQ(testsupport::readFile(dir / "drive") != before, c.driveChanges) << c.what;
    }
}
