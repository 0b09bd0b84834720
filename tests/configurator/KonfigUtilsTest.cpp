#include "configurator/KonfigUtils.h"
#include "platform/StandIns.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/mount.h>
#include <gtest/gtest.h>

using namespace kavimaker;

using testsupport::TempDir;

TEST(KonfigUtils, PathRoutines) {
    struct Case {
        QString in, include, exclude;
    };
    const Case cases[] = {
        {"/data/Videos", "/data/Videos/", "/data/Videos"},
        {"/data/Videos/", "/data/Videos/", "/data/Videos"},
        {"", "", ""},
        {"/", "/", "/"},   // the platform root stays, as a drive root does
        {"Mein Ordner mit Ü=1/", "Mein Ordner mit Ü=1/", "Mein Ordner mit Ü=1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IncludeBackslash(c.in), c.include) << c.in.toStdString();
        EXPECT_EQ(ExcludeBackslash(c.in), c.exclude) << c.in.toStdString();
    }
    struct Rel {
        QString root, folder, relative;
    };
    // The root may come with or without its closing separator. The result uses backslashes and
    // ends in one, except that the root itself gives an empty text: below /media/Disc,
    // /media/Disc/Clips/Sommer/ becomes Clips\Sommer\.
    const Rel rels[] = {
        {"/media/Disc", "/media/Disc/Clips/Sommer/", "Clips\\Sommer\\"},
        {"/media/Disc/", "/media/Disc/", ""},
        {"/media/Disc/", "/media/Disc/Clips", "Clips\\"},
        {"/media/Mein Disc/", "/media/Mein Disc/Übung = 1/Teil 2/", "Übung = 1\\Teil 2\\"},
    };
    for (const Rel& r : rels)
        EXPECT_EQ(RelativeFolder(r.root, r.folder), r.relative) << r.folder.toStdString();
    struct Target {
        QString line, target;
    };
    // A line without "=" is a target as a whole; a line that ends in "=" has an empty one.
    const Target targets[] = {
        {"Clip=Filme\\Clip.avi", "Filme\\Clip.avi"},
        {"A=B=Filme\\x.avi", "Filme\\x.avi"},   // the last "="
        {"Filme\\ohne.avi", "Filme\\ohne.avi"},
        {"Leer=", ""},
    };
    for (const Target& t : targets)
        EXPECT_EQ(EntryTarget(t.line), t.target) << t.line.toStdString();
}

TEST(KonfigUtils, ValidFileName) {
    struct Case {
        QString text, name;
    };
    // A refused character becomes one underscore per character, not per UTF-8 byte, so Ü gives
    // one. The underscore put before a leading dot counts towards the limit of 255: a dot and 300
    // y end as "_." and 253 y.
    const Case cases[] = {
        {QStringLiteral("Übung 1"), "_bung_1"},
        {".hidden", "_.hidden"},
        {"", "-"},
        {"Meine Dateien\\", "Meine_Dateien_"},
        {"ok-Name.~_@=1", "ok-Name.~_@=1"},
        {"a/b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {QString(300, QLatin1Char('x')), QString(255, QLatin1Char('x'))},
        {"." + QString(300, QLatin1Char('y')), "_." + QString(253, QLatin1Char('y'))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidFileName(c.text), c.name) << c.text.left(40).toStdString();
}

TEST(KonfigUtils, BrowseForFolderThroughTheDialogs) {
    platform::standins::ScriptedDialogs dialogs;
    // Each call uses up one answer. The fourth call finds none left, which counts as cancelling.
    dialogs.folderAnswers = {"/disc/Filme", "/anderswo", "/disc/"};
    EXPECT_EQ(BrowseForFolder(dialogs, "Ordner übernehmen", "/disc/"), "/disc/Filme/");
    EXPECT_EQ(BrowseForFolder(dialogs, "Ordner übernehmen", "/disc/"), "");   // above the root: refused
    EXPECT_EQ(BrowseForFolder(dialogs, "t", ""), "/disc/");                   // the whole file system
    EXPECT_EQ(BrowseForFolder(dialogs, "t", "/disc/"), "");                   // cancelled
    EXPECT_EQ(dialogs.folderRoots, QStringList({"/disc/", "/disc/", "", "/disc/"}));
}

TEST(KonfigUtils, ExplorerSelectAndFolders) {
    platform::standins::RecordingShell shell;
    // As with ShellExecute on Windows, a result above 31 means success.
    EXPECT_GT(ExplorerSelect(shell, "/disc/Filme/Clip.avi", 5), 31);
    EXPECT_EQ(shell.shown, QStringList({"/disc/Filme/Clip.avi"}));
    InitConfiguratorFolder("/opt/Kavimaker/Kavimaker");
    EXPECT_EQ(ConfiguratorFolder(), "/opt/Kavimaker/");
    EXPECT_EQ(PlugInFolder(), "/opt/Kavimaker/PlugIns/");
}

TEST(KonfigUtils, AutorunStartsThePlayerOfItsOwnFolderWhateverItsName) {
    // A player that says where it is, in the root and in the decoys a careless script would reach.
    const auto player = [](const QString& root, const QByteArray& says) {
        testsupport::writeFile(root + "/Linux/kavilo", "#!/bin/sh\necho " + says + "\n");
        // sh must be able to read a script as well as execute it. The owner gets no write
        // permission, so each player needs a path of its own; the roots below all differ.
        QFile::setPermissions(root + "/Linux/kavilo", QFile::ReadOwner | QFile::ExeOwner);
    };
    struct Case {
        const char* name;
        QString root;        // below the test's folder
        QString zero;        // how the script is named to sh, relative to the test's folder or absolute
        QString cdpath;
    };
    testsupport::TempDir dir;
    const QString base = dir.path();
    // Bait for the root named "disc" plus a newline: command substitution in sh strips trailing
    // newlines, so a script that finds its folder that way would end up in "disc" and print
    // "falsch".
    player(base + "disc", "falsch");
    const Case cases[] = {
        {"a plain root", "Meine Disc", base + "Meine Disc/autorun.sh", QString()},
        {"a root named like an option", "-disc", "-disc/autorun.sh", QString()},
        {"a root whose name ends in a newline", "disc\n", base + "disc\n/autorun.sh", QString()},
        {"CDPATH set", "neu/disc", "neu/disc/autorun.sh", base + "decoy"},
        {"run from its own folder", "eigen", "autorun.sh", QString()},
    };
    for (const Case& c : cases) {
        const QString root = base + c.root;
        testsupport::writeFile(root + "/autorun.sh", LinuxAutorunScript);
        player(root, "echt");
        // With CDPATH set, cd looks up a relative name such as neu/disc there first. The same path
        // below decoy therefore holds a wrong player.
        if (!c.cdpath.isEmpty())
            player(c.cdpath + "/" + c.root, "falsch");
        QProcess sh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!c.cdpath.isEmpty())
            env.insert("CDPATH", c.cdpath);
        sh.setProcessEnvironment(env);
        sh.setWorkingDirectory(c.zero == "autorun.sh" ? root : base);
        // "--" ends the options of sh itself; without it, -disc/autorun.sh would be read as
        // options and not as the script's name.
        sh.start("/bin/sh", {"--", c.zero});
        ASSERT_TRUE(sh.waitForFinished(10000)) << c.name;
        EXPECT_EQ(QString::fromUtf8(sh.readAllStandardOutput()), "echt\n")
            << c.name << ": " << sh.readAllStandardError().toStdString();
    }
}

TEST(KonfigUtils, AutorunOnAMediumThatRunsNoProgramsStartsACopyOrSaysWhatToDo) {
    testsupport::TempDir dir;
    testsupport::TmpfsMount medium(dir / "medium", "size=4m", MS_NOEXEC);
    if (!medium.ok())
        GTEST_SKIP() << medium.error().toStdString();
    // The second mount stands for a home or runtime folder that takes files but runs none. Once
    // the first mount has worked, this one must work too.
    testsupport::TmpfsMount closed(dir / "closed", "size=4m", MS_NOEXEC);
    ASSERT_TRUE(closed.ok()) << closed.error().toStdString();
    const QString root = dir / "medium/Meine Disc";
    testsupport::writeFile(root + "/autorun.sh", LinuxAutorunScript);
    // A player that says where it runs and what it was told.
    testsupport::writeFile(root + "/Linux/kavilo", "#!/bin/sh\necho \"$0|$1|$2\"\n");
    testsupport::writeFile(root + "/Linux/lib/libQt6Core.so.6", "lib");
    QFile::setPermissions(root + "/Linux/kavilo", QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        const char* name;
        QString runtime, home;
        int exitCode;
        QString out;
        const char* err;
    };
    // The script passes the root ahead of its own arguments, so the player prints its path, the
    // root and -x. The runtime folder comes first, then .cache below HOME; the test creates
    // neither run nor home itself. With both on the closed mount, the script has to give up with
    // exit code 1 and a hint.
    const Case cases[] = {
        {"runtime folder", dir / "run", dir / "closed", 0, dir / "run/kavilo-player/kavilo|" + root + "|-x\n", ""},
        {"cache folder", QString(), dir / "home", 0, dir / "home/.cache/kavilo-player/kavilo|" + root + "|-x\n", ""},
        {"nowhere to run", dir / "closed/run", dir / "closed", 1, QString(),
         "Den Ordner Linux vom Datenträger auf die Festplatte kopieren"},
    };
    for (const Case& c : cases) {
        QProcess sh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Values from the session that runs the tests would otherwise send the copy into the
        // user's real folders.
        env.remove("XDG_RUNTIME_DIR");
        env.remove("XDG_CACHE_HOME");
        if (!c.runtime.isEmpty())
            env.insert("XDG_RUNTIME_DIR", c.runtime);
        env.insert("HOME", c.home);
        sh.setProcessEnvironment(env);
        sh.start("/bin/sh", {root + "/autorun.sh", "-x"});
        ASSERT_TRUE(sh.waitForFinished(20000)) << c.name;
        const QString err = QString::fromUtf8(sh.readAllStandardError());
        EXPECT_EQ(sh.exitCode(), c.exitCode) << c.name << ": " << err.toStdString();
        EXPECT_EQ(QString::fromUtf8(sh.readAllStandardOutput()), c.out) << c.name << ": " << err.toStdString();
        // An empty err is contained in any text, so only the last case checks the message.
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.err))) << c.name << ": " << err.toStdString();
    }
    EXPECT_EQ(testsupport::readFile(dir / "run/kavilo-player/lib/libQt6Core.so.6"), "lib");
    EXPECT_FALSE(QFileInfo::exists(dir / "run/kavilo-player.new"));
}
