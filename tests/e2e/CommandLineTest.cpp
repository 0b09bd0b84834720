// The configurator's command line as a shell user meets it: help, version, mistakes, no display.
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A text as the German and as the English desktop shows it.
struct Words {
    const char* de;
    const char* en;
};

// One run of the program and what it must answer. The fragments are matched anywhere in the
// stream, so a message may grow around them, but the exit code is matched exactly.
struct Case {
    const char* name;
    QStringList arguments;
    int exitCode;
    Words out;   // a part of standard output
    Words err;   // a part of standard error
};

// Without a display and without a window-system override: a run that wanted a window would fail at
// once instead of waiting for one.
QProcessEnvironment noDisplay(const QString& locale = QStringLiteral("de_DE.UTF-8")) {
    // The three variables are taken out after the base environment is built, so whatever desktopIn
    // puts there for them is gone as well.
    QProcessEnvironment env = testsupport::desktopIn(locale);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

} // namespace

// On a German desktop in German, elsewhere in English: help, usage line and every refusal.
TEST(CommandLine, AnswersAndRefusesWithoutADisplayInTheAuthorsLanguage) {
    // All runs below share this folder. It is a usable disc with one film, so a refusal comes from
    // the command line and not from an unusable folder.
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "disc/Film.avi", "film");
    const QString disc = dir / "disc";
    // Used twice: as the expected error of an unknown option, and further down as an extra demand
    // on every case that exits with 2. It ends in mid-line, so the rest of the usage line is free
    // to change.
    const Words usage = {"Aufruf: Kavimaker [ORDNER | --build ORDNER", "Usage: Kavimaker [FOLDER | --build FOLDER"};
    // The exit code tells the kinds of failure apart: 2 for a command line that is wrong in
    // itself, 1 for a well-formed one that cannot be carried out (no display, a missing folder), 0
    // for help and version. A new case should keep to this, because 2 also demands the usage line.
    const Case cases[] = {
        {"help", {"--help"}, 0, {"Macht aus einem Ordner", "Turns a folder"}, {"", ""}},
        {"short help", {"-h"}, 0, {"--check <ORDNER>", "--check <FOLDER>"}, {"", ""}},
        {"version", {"--version"}, 0, {"Kavimaker 1.", "Kavimaker 1."}, {"", ""}},
        {"unknown option", {"--bogus"}, 2, {"", ""}, usage},
        {"option without its value", {"--build"}, 2, {"", ""}, {"Nach '--build' fehlt der Wert", "Missing value after '--build'"}},
        {"a folder wants the window", {disc}, 1, {"", ""}, {"keine Anzeige", "no display"}},
        {"two folders", {disc, disc}, 2, {"", ""}, {"Unerwartetes Argument", "Unexpected argument"}},
        {"a stray argument beside a build", {"--build", disc, disc}, 2, {"", ""}, {"Unerwartetes Argument", "Unexpected argument"}},
        {"build and check", {"--build", disc, "--check", disc}, 2, {"", ""}, {"schließen einander aus", "exclude each other"}},
        {"build option alone", {"--fresh"}, 2, {"", ""}, {"--fresh gilt nur mit --build", "--fresh applies only with --build"}},
        {"no web page without a build", {"--no-web"}, 2, {"", ""}, {"--no-web gilt nur mit --build", "--no-web applies only with --build"}},
        {"no Linux player without a build", {"--no-linux"}, 2, {"", ""}, {"--no-linux gilt nur mit --build", "--no-linux applies only with --build"}},
        {"burning without a build", {"--burn", "/dev/sr0"}, 2, {"", ""}, {"--burn gilt nur mit --build", "--burn applies only with --build"}},
        {"erasing without burning", {"--build", disc, "--erase"}, 2, {"", ""}, {"--erase gilt nur mit --burn", "--erase applies only with --burn"}},
        {"a simulation without burning", {"--build", disc, "--simulate"}, 2, {"", ""}, {"--simulate gilt nur mit --burn", "--simulate applies only with --burn"}},
        {"burning without a drive", {"--build", disc, "--burn", ""}, 2, {"", ""}, {"--burn braucht ein Laufwerk", "--burn needs a drive"}},
        {"audio time without audio", {"--build", disc, "--audio-time", "3"}, 2, {"", ""}, {"--audio-time gilt nur mit --audio", "--audio-time applies only with --audio"}},
        {"audio time no number", {"--build", disc, "--audio", disc + "/a.wav", "--audio-time", "drei"}, 2, {"", ""}, {"nicht \"drei\"", "not \"drei\""}},
        {"a window wanted", {}, 1, {"", ""}, {"keine Anzeige", "no display"}},
        {"check of a missing folder", {"--check", dir / "fehlt"}, 1, {"", ""}, {"Fehler: Der Ordner", "Error: The folder"}},
    };
    // Twenty cases in three locales make sixty runs. C.UTF-8 names no language and has to answer
    // in English like en_US.
    for (const char* locale : {"de_DE.UTF-8", "en_US.UTF-8", "C.UTF-8"}) {
        const bool german = QLatin1String(locale).startsWith(QLatin1String("de"));
        for (const Case& c : cases) {
            // All runs share the same assertions, so the name tells which one failed, for example
            // "C.UTF-8, two folders".
            const std::string name = std::string(locale) + ", " + c.name;
            QProcess p;
            p.setProcessEnvironment(noDisplay(QLatin1String(locale)));
            p.start(QStringLiteral(KAVI_DIST_DIR "/Kavimaker"), c.arguments);
            // This is also false when the program cannot be started. The test stops here, since
            // the output and exit code of a run that never finished say nothing.
            ASSERT_TRUE(p.waitForFinished(30000)) << name;
            const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
            const QString err = QString::fromLocal8Bit(p.readAllStandardError());
            // Checked apart from the exit code, because QProcess gives no valid exit code after a
            // crash.
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << name << ": " << err.toStdString();
            EXPECT_EQ(p.exitCode(), c.exitCode) << name << ": " << err.toStdString();
            EXPECT_TRUE(out.contains(QString::fromUtf8(german ? c.out.de : c.out.en))) << name << ": " << out.toStdString();
            EXPECT_TRUE(err.contains(QString::fromUtf8(german ? c.err.de : c.err.en))) << name << ": " << err.toStdString();
            // A refused command line owes two things at once: its own message, checked above, and
            // the usage line. "two folders" in German must show both "Unerwartetes Argument" and
            // "Aufruf: Kavimaker".
            if (c.exitCode == 2) {
                EXPECT_TRUE(err.contains(QString::fromUtf8(german ? usage.de : usage.en))) << name << ": the usage line";
            }
            // Neither language leaks into the other.
            if (!german) {
                // The comparison is case-sensitive, so it looks for the German placeholder in
                // capitals, as in "--check <ORDNER>", and not for the word in running text.
                EXPECT_FALSE(out.contains(QStringLiteral("ORDNER")) || err.contains(QStringLiteral("ORDNER"))) << name;
            }
        }
    }
    // Several refused cases name this good folder after --build, such as --build with --erase. A
    // run that began the build before it had judged all its arguments would have left the file
    // here.
    EXPECT_FALSE(QFile::exists(disc + "/Kavilo.INI")) << "no refused command line touched the disc";
}

// Both builds go to the same root, and the one with --no-web has to come first: index.html is then
// missing because it was never made, not because a later build removed it.
TEST(CommandLine, TheWebPageComesWithTheBuildUnlessLeftOut) {
    testsupport::TempDir dir;
    // The trailing slash is needed, because file names are simply appended to root.
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Film.mp4", "film");
    testsupport::BatchRun run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, {"--no-web"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(root + "index.html"));
    // The readme has to agree with the disc: it may not send the reader to a page that was left
    // out, and the second build must bring the sentence back together with the page.
    EXPECT_FALSE(testsupport::readFile(root + "LIESMICH.txt").contains("index.html"));
    run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(testsupport::readFile(root + "index.html").contains("href=\"Film.mp4\" data-m=\"v\""));
    EXPECT_TRUE(testsupport::readFile(root + "LIESMICH.txt").contains("\"index.html\" im Browser"));
}

// Three builds of one root, with the player, without it and with it again. The middle one
// therefore has to remove what the first one laid down, not merely refrain from adding it.
TEST(CommandLine, TheLinuxPlayerComesWithTheBuildUnlessLeftOut) {
    testsupport::TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Film.mp4", "film");
    testsupport::BatchRun run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(QFile::exists(root + "Linux/kavilo"));
    // QFileInfo gives size 0 for a missing file, so the demand for more than 0 below asks for a
    // player with content.
    const qint64 withPlayer = QFileInfo(root + "Linux/kavilo").size();
    ASSERT_GT(withPlayer, 0);
    // The image is asked for here because its size is checked below: 8 << 20 is 8388608 bytes, or
    // 8 MiB, and the film adds just four bytes to it.
    run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, {"--no-linux", "--iso", dir / "disc.iso"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole folder has to go, not just the player in it, and with it the start script and its
    // mention in the readme.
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
    // The prefix makes libburn treat a plain file as a drive. The test reads the same file back by
    // its path without the prefix.
    const QString drive = QStringLiteral("stdio:") + dir / "drive";
    testsupport::writeFile(root + "Film.mp4", "film");
    // The drive file does not exist yet, so this burn needs no --erase. Asking for --iso in the
    // same run keeps a copy of the image to compare the drive with.
    testsupport::BatchRun run =
        testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, {"--iso", dir / "disc.iso", "--burn", drive});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Schreiben: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Hinweis: Der Datenträger ist fehlerfrei geschrieben.")) << run.err.toStdString();
    // An empty image would make the comparison below pass for any drive content, since left(0) is
    // empty too.
    const QByteArray image = testsupport::readFile(dir / "disc.iso");
    ASSERT_FALSE(image.isEmpty());
    // Just the beginning is compared, as the drive may hold more bytes than the image.
    EXPECT_EQ(testsupport::readFile(dir / "drive").left(image.size()), image);

    struct Case {
        const char* what;
        QStringList arguments;
        int exitCode;
        const char* err;
        bool driveChanges;
    };
    // The cases run in this order on one drive, which already holds the image of the first burn.
    // Each case gets its own marker at the start of the drive, so none depends on what the one
    // before it wrote.
    const Case cases[] = {
        {"a medium with data is refused", {"--burn", drive}, 1, "Mit --erase wird er gelöscht", false},
        {"a simulation writes nothing", {"--burn", drive, "--erase", "--simulate"}, 0, "Simulation ist ohne Fehler", false},
        {"erasing agreed", {"--burn", drive, "--erase"}, 0, "fehlerfrei geschrieben", true},
        {"no such drive", {"--burn", "stdio:" + dir / "fehlt/drive"}, 1, "Fehler: ", false},
    };
    for (const Case& c : cases) {
        // What a write puts there differs from this, even within the second of the last image.
        QByteArray before = testsupport::readFile(dir / "drive");
        // As many bytes go in as come out, so the length stays. The marker covers the volume
        // descriptors, which start at byte 32768 in an ISO 9660 image, and being non-zero it still
        // counts as data that needs --erase.
        before.replace(0, 65536, QByteArray(65536, 'x'));
        testsupport::writeFile(dir / "drive", before);
        run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << c.what << ": " << run.err.toStdString();
        // The whole file is compared, so even a partial write by a refused or simulated burn
        // shows. For the missing drive this proves that the existing one was left alone.
        EXPECT_EQ(testsupport::readFile(dir / "drive") != before, c.driveChanges) << c.what;
    }
}

// A burn looks at its target before it makes the image: a wrong or occupied target costs no image and
// loses no data, and whatever happens the image leaves the temporary folder again.
TEST(CommandLine, ABurnTargetIsJudgedBeforeTheImageAndNothingIsLost) {
    testsupport::TempDir dir;
    const QString root = dir / "disc/";
    // A temporary folder of its own, handed over as TMPDIR, so that images left by other programs
    // or tests cannot be mistaken for those of this one.
    const QString temp = dir / "tmp";
    QDir().mkpath(temp);
    testsupport::writeFile(root + "Film.mp4", "film");
    // Zeros where a look at the start sees nothing, then the data of a file system further on.
    QByteArray laterData(1 << 20, '\0');
    // The file is 1048576 zeros followed by 4096 bytes of data, 1052672 in all. A check that read
    // just the first blocks would take it for blank and let the burn destroy it.
    laterData += QByteArray(4096, 'd');
    testsupport::writeFile(dir / "stick.img", laterData);
    testsupport::writeFile(dir / "plain.img", "");
    QDir().mkpath(dir / "folder");
    // Opening a pipe for writing normally blocks until somebody reads it. The program has to
    // recognise the pipe beforehand, or the run would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir / "pipe").constData(), 0644), 0);
    struct Case {
        const char* what;
        QStringList arguments;
        const char* err;       // a part of standard error
        // Relative to the temporary folder, not to the root, hence "disc/disc.img" for a target
        // inside the root.
        const char* created;   // a file the run must not leave behind, or nullptr
    };
    const Case cases[] = {
        {"data after a zeroed start", {"--burn", "stdio:" + dir / "stick.img"}, "Mit --erase wird er gelöscht", nullptr},
        {"a file named without stdio:", {"--burn", dir / "plain.img"}, "stdio:", nullptr},
        {"a missing device", {"--burn", "/dev/kavi-kein-brenner"}, "gibt es nicht", nullptr},
        {"a folder", {"--burn", "stdio:" + dir / "folder"}, "ist ein Ordner", nullptr},
        {"a missing folder", {"--burn", "stdio:" + dir / "fehlt/disc.iso"}, "existiert nicht", nullptr},
        {"a pipe nobody reads", {"--burn", "stdio:" + dir / "pipe"}, "Pipe", nullptr},
        {"a device that gives nothing back", {"--burn", "stdio:/dev/null"}, "zurücklesen", nullptr},
        {"a target inside the root", {"--burn", "stdio:" + root + "disc.img"}, "im Root-Verzeichnis", "disc/disc.img"},
        {"a relative target", {"--burn", "stdio:disc.img"}, "vollständigen Pfad", nullptr},
    };
    for (const Case& c : cases) {
        const QByteArray stickBefore = testsupport::readFile(dir / "stick.img");
        const testsupport::BatchRun run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root,
                                                                     c.arguments, {"TMPDIR=" + temp});
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << c.what << ": " << run.err.toStdString();
        // This is the message a build gives when it starts on the image, so its absence shows that
        // the refusal came first.
        EXPECT_FALSE(run.err.contains("Abbild wird erstellt")) << c.what << ": " << run.err.toStdString();
        // libburn's own words stay out.
        EXPECT_FALSE(run.err.contains("Cannot access")) << c.what << ": " << run.err.toStdString();
        // Compared after every case, although just the first names this file: no wrong target may
        // make a burn fall back on another one.
        EXPECT_EQ(testsupport::readFile(dir / "stick.img"), stickBefore) << c.what;
        // Files and folders count alike, but just those with the program's prefix, so other
        // temporary entries do not fail the test.
        EXPECT_EQ(QDir(temp).entryList({"kavimaker-*"}, QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()) << c.what;
        if (c.created) {
            EXPECT_FALSE(QFileInfo::exists(dir / c.created)) << c.what;
        }
    }
    // A simulation writes and creates nothing; a real burn leaves its image nowhere but on the medium.
    testsupport::BatchRun run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root,
                                                           {"--burn", "stdio:" + dir / "new.img", "--simulate"},
                                                           {"TMPDIR=" + temp});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir / "new.img"));
    EXPECT_EQ(QDir(temp).entryList({"kavimaker-*"}, QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // The same file that was refused at the top of the table is now accepted, so --erase is what
    // makes the difference.
    run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root,
                                     {"--burn", "stdio:" + dir / "stick.img", "--erase"}, {"TMPDIR=" + temp});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("fehlerfrei geschrieben")) << run.err.toStdString();
    EXPECT_EQ(QDir(temp).entryList({"kavimaker-*"}, QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Ended by SIGTERM or SIGINT while it makes its image, a burn takes the image along.
TEST(CommandLine, ABurnEndedByASignalLeavesNoImage) {
    // Each signal gets fresh folders, so an image left after SIGTERM cannot be blamed on SIGINT.
    for (const int signal : {SIGTERM, SIGINT}) {
        testsupport::TempDir dir;
        const QString root = dir / "disc/";
        const QString temp = dir / "tmp";
        QDir().mkpath(temp);
        testsupport::writeFile(root + "Film.mp4", "film");
        // Large enough that the image takes a while; sparse, so it costs no disk.
        testsupport::writeFile(root + "Gross.mp4", {});
        // truncate does not create a file, which is why an empty one is written first. 600ll << 20
        // is 629145600 bytes, all of them a hole.
        ASSERT_EQ(::truncate(QFile::encodeName(root + "Gross.mp4").constData(), 600ll << 20), 0);
        // The first run lays out the program folder.
        testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, {"--no-linux"});
        // Started directly and not through runBatchBuild, which hands back its result when the run
        // is over. The signal needs the process id while the program is still at work.
        QProcess p;
        QProcessEnvironment env = testsupport::desktopIn("de_DE.UTF-8");
        env.insert("TMPDIR", temp);
        env.insert("XDG_CONFIG_HOME", dir / "prog/config");
        p.setProcessEnvironment(env);
        p.start(dir / "prog/Kavimaker", {"--build", root, "--no-linux", "--burn", "stdio:" + dir / "drive"});
        QByteArray err;
        // Until the image is being made and lies in the temporary folder.
        while (!err.contains("Abbild wird erstellt") && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(1000);
            // Collected over all reads, because the awaited message may arrive in two pieces.
            err += p.readAllStandardError();
        }
        // The message can come before the image has its entry in the folder, so this waits up to
        // 600 times 50 ms, 30 seconds, for the entry. Without it the signal could strike while
        // there is nothing to clean up, and the test would prove nothing.
        for (int i = 0; i < 600 && p.state() != QProcess::NotRunning &&
                        QDir(temp).entryList({"kavimaker-*"}, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty(); ++i)
            p.waitForFinished(50);
        ::kill(pid_t(p.processId()), signal);
        // The program gets time to tidy up after the signal. Its exit code is left open; what
        // counts is that it ends and that the folder is empty afterwards.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(QDir(temp).entryList({"kavimaker-*"}, QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()) << signal;
    }
}

// As an ordinary user, a file the image could not read is an error of the check, and the image is
// never begun.
TEST(CommandLine, AFileTheUserCannotReadIsAnErrorOfTheCheck) {
    testsupport::TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Filme/Clip.avi", "video");
    testsupport::writeFile(root + "Filme/Geheim.avi", "secret");
    // A first build with the test's own rights lays out the program folder and shows that this
    // root is in order as long as both films can be read.
    ASSERT_EQ(testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root, {"--no-linux"}).exitCode, 0);
    QDir().mkpath(dir / "home");
    // The user "nobody" reaches everything but the one file.
    QProcess::execute("chmod", {"-R", "a+rwX", dir.path()});
    // This has to follow the recursive chmod, which would otherwise open the file again. Mode 0
    // does not stop root from reading, hence the change of user below.
    ASSERT_EQ(::chmod(QFile::encodeName(root + "Filme/Geheim.avi").constData(), 0), 0);
    // Runs the program laid out above as user 65534 and gives back its exit code and standard
    // error.
    const auto asNobody = [&](const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = noDisplay();
        // The user needs places it may write to. They all point to one folder that the recursive
        // chmod has opened to everybody.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
            env.insert(name, dir / "home");
        p.setProcessEnvironment(env);
        // Changing the user id takes privileges, so this works when the tests run as root.
        // Clearing the groups keeps the user from reaching the file through a group of the caller.
        p.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", dir / "prog/Kavimaker"} + arguments);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which a lambda
        // with a result does not allow.
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
    };
    auto [code, err] = asNobody({"--check", root});
    EXPECT_EQ(code, 1) << err.toStdString();
    // The message names the file relative to the root and with a backslash, although the program
    // runs on Linux.
    EXPECT_TRUE(err.contains("Fehler: Filme\\Geheim.avi: kommt nicht in das Abbild: die Datei lässt sich nicht lesen"))
        << err.toStdString();
    // The image would go to a folder this user can write to, so if it is missing, the check has
    // stopped the build and not a lack of rights at the target.
    std::tie(code, err) = asNobody({"--build", root, "--no-linux", "--iso", dir / "home/disc.iso"});
    EXPECT_EQ(code, 1) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir / "home/disc.iso"));
}
