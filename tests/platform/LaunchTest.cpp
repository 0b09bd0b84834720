// Launching in a private desktop: own XDG folders, a handler for videos and one for folders that
// record the arguments they receive. The environment is set before GIO reads it, in main().
#include "common/KaviloUtils.h"
#include "platform/Launch.h"
#include "configurator/KonfigUtils.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kavimaker;

namespace {

// Empty until main() sets it, which happens before the first test runs. All tests share the
// folder, so files, records and trash entries left by one are still there for the next.
QString gRoot;   // the private desktop

QString recordFile(const QString& name) {
    return gRoot + QStringLiteral("/out/") + name;
}

QStringList waitForRecord(const QString& name) {
    return testsupport::waitForRecord(recordFile(name));
}

// The mode is set after the content is in place; encodeName turns the path into the bytes the file
// system uses, so names with umlauts work too.
void writeExecutable(const QString& path, const QByteArray& text) {
    testsupport::writeFile(path, text);
    ::chmod(QFile::encodeName(path).constData(), 0755);
}

void setUpDesktop(const QString& root) {
    // The recorder's redirections do not create folders, so this one has to exist before the first
    // launch.
    QDir().mkpath(root + "/out");
    // The recorder writes its arguments after the first (the record's name), one a line, then moves
    // the record in place so a reader never sees half of it.
    writeExecutable(root + "/bin/recorder",
                    "#!/bin/sh\nout=\"$1\"; shift\n: > \"$out.tmp\"\n"
                    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\nmv \"$out.tmp\" \"$out\"\n");
    // In both Exec lines the first argument names the record, which the recorder shifts away; %f
    // then becomes the launched path as one argument. Exec is split at spaces and the root stands
    // there unquoted, so the root must contain none.
    const QString apps = root + "/data/applications/";
    testsupport::writeFile(apps + "kavitest-video.desktop",
                           ("[Desktop Entry]\nType=Application\nName=Kavi Test Video\nExec=" + root + "/bin/recorder " +
                            root + "/out/video %f\nMimeType=video/x-msvideo;\nNoDisplay=true\n")
                               .toUtf8());
    testsupport::writeFile(apps + "kavitest-folder.desktop",
                           ("[Desktop Entry]\nType=Application\nName=Kavi Test Files\nExec=" + root + "/bin/recorder " +
                            root + "/out/folder %f\nMimeType=inode/directory;\nNoDisplay=true\n")
                               .toUtf8());
    // The desktop files merely offer the types; this list makes them the defaults, ahead of
    // handlers installed on the machine.
    testsupport::writeFile(root + "/config/mimeapps.list",
                           "[Default Applications]\nvideo/x-msvideo=kavitest-video.desktop\n"
                           "inode/directory=kavitest-folder.desktop\n");
    // The home trash lies below this folder too, which is why the Trash tests look in data/Trash.
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    // Points at the private folder again, so that the machine's own default lists in the system
    // configuration folders are not consulted.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + "/config"));
    qputenv("XDG_DATA_DIRS", "/usr/share");   // the MIME database; system handlers lose to ours
    qputenv("HOME", QFile::encodeName(root));
}

} // namespace

TEST(LaunchFile, MissingFileGivesTwo) {
    EXPECT_EQ(LaunchFile(gRoot + "/nothing/here.avi", "", "", 5), 2u);
    EXPECT_EQ(LaunchFile("", "", "", 5), 2u);
}

TEST(LaunchFile, NoAssociationGives31) {
    // The bytes run 11, 84, 157, 230, 47 and so on. As 73 is odd, each of the 256 values comes
    // exactly twice, zero bytes included, so the content does not pass for text, and it is the
    // same on every run.
    QByteArray noise(512, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 73 + 11) % 256);
    testsupport::writeFile(gRoot + "/files/data.kavinope", noise);
    EXPECT_EQ(LaunchFile(gRoot + "/files/data.kavinope", "", "", 5), 31u);
}

TEST(LaunchFile, AssociatedApplicationReceivesThePathUnchanged) {
    // Spaces, both kinds of quotes, shell operators and non-ASCII letters: a name that was split
    // or expanded on its way would give a record other than the one line with the path.
    const QString names[] = {
        "Clip.avi",
        "Mein Urlaub (2024).avi",
        "quote \"double\" and 'single'.avi",
        "semi; $(touch PWNED1) `touch PWNED2` & | > x.avi",
        "Übung ä.AVI",
    };
    for (const QString& name : names) {
        const QString path = gRoot + "/files/" + name;
        testsupport::writeFile(path, "RIFF");
        EXPECT_GT(LaunchFile(path, "", "", 5), 32u) << name.toStdString();
        EXPECT_EQ(waitForRecord("video"), QStringList({path})) << name.toStdString();
    }
    // The touch commands name relative paths, so a shell that ran them would leave the files in
    // its working folder; the likely ones are looked at.
    EXPECT_FALSE(QFile::exists(gRoot + "/PWNED1"));
    EXPECT_FALSE(QFile::exists(gRoot + "/PWNED2"));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/PWNED1"));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/PWNED2"));
}

TEST(LaunchFile, NameInOtherCaseIsFound) {
    testsupport::writeFile(gRoot + "/files/Case/Film.AVI", "RIFF");
    EXPECT_GT(LaunchFile(gRoot + "/files/case/film.avi", "", "", 5), 32u);
    // The application gets the spelling on disk, for the folder as well as the file, not the one
    // that was asked for.
    EXPECT_EQ(waitForRecord("video"), QStringList({gRoot + "/files/Case/Film.AVI"}));
}

TEST(LaunchFile, FolderOpensInTheFileManager) {
    QDir().mkpath(gRoot + "/files/Ein Ordner");
    EXPECT_GT(LaunchFile(gRoot + "/files/Ein Ordner", "", "", 5), 32u);
    const QStringList got = waitForRecord("folder");
    // Stops the test here if the record is empty, since got[0] is read next.
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0] == gRoot + "/files/Ein Ordner" || got[0] == gRoot + "/files/Ein Ordner/") << got[0].toStdString();
}

TEST(LaunchFile, ProgramStartsWithSplitParametersInItsFolder) {
    const QString prog = gRoot + "/files/tool.sh";
    // The script records its working folder first, then one argument a line, and renames the
    // finished file so that a half-written one is not read.
    writeExecutable(prog, ("#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"" + gRoot +
                           "/out/prog.tmp\"\nmv \"" + gRoot + "/out/prog.tmp\" \"" + gRoot + "/out/prog\"\n")
                              .toUtf8());
    QDir().mkpath(gRoot + "/files/work dir");
    // The program comes in quotes. Of the parameters, "zwei Worte" loses its quotes and stays one
    // argument, $(id) stays literal because no shell expands it, and a\"b becomes a"b.
    EXPECT_GT(LaunchFile('"' + prog + '"', R"(-k "zwei Worte" $(id) a\"b)", gRoot + "/files/work dir", 1), 32u);
    EXPECT_EQ(waitForRecord("prog"),
              QStringList({gRoot + "/files/work dir", "-k", "zwei Worte", "$(id)", "a\"b"}));
}

TEST(LaunchFile, ExecutableBitAloneDoesNotMakeAProgram) {
    // Sticks and discs often mark every file executable; a video stays a video.
    const QString path = gRoot + "/files/marked.avi";
    // Running this file would leave no record, so the record checked below shows that the video
    // handler was started instead.
    writeExecutable(path, "RIFF....AVI ");
    EXPECT_GT(LaunchFile(path, "", "", 5), 32u);
    EXPECT_EQ(waitForRecord("video"), QStringList({path}));
}

TEST(Trash, FilesAndFoldersGoToTheHomeTrashWithTheirOrigin) {
    testsupport::writeFile(gRoot + "/disc/Docs/Handbuch.pdf", "pdf");
    testsupport::writeFile(gRoot + "/disc/Alt/a.txt", "a");
    ASSERT_TRUE(platform::moveToTrash(gRoot + "/disc/Docs/Handbuch.pdf"));
    ASSERT_TRUE(platform::moveToTrash(gRoot + "/disc/Alt"));
    EXPECT_FALSE(QFile::exists(gRoot + "/disc/Docs/Handbuch.pdf"));
    EXPECT_FALSE(QFile::exists(gRoot + "/disc/Alt"));
    // In the home trash, files/ holds the content and info/ a .trashinfo of the same name. A
    // folder moves as a whole, so a.txt is found below files/Alt.
    const QString trash = gRoot + "/data/Trash/";
    EXPECT_EQ(testsupport::readFile(trash + "files/Handbuch.pdf"), "pdf");
    EXPECT_EQ(testsupport::readFile(trash + "files/Alt/a.txt"), "a");
    // The info file lets the desktop restore it to where it was.
    EXPECT_TRUE(testsupport::readFile(trash + "info/Handbuch.pdf.trashinfo").contains("Path=" + QFile::encodeName(gRoot) + "/disc/Docs/Handbuch.pdf"));
    EXPECT_FALSE(platform::moveToTrash(gRoot + "/disc/fehlt.pdf"));
    EXPECT_FALSE(platform::moveToTrash(""));
}

// The trash is shared with the test above, so the file has a name not used there; a clash would
// store it under a changed name.
TEST(Trash, ShellDeleteTakesNamesInAnyCase) {
    testsupport::writeFile(gRoot + "/disc2/Docs/Liesmich.txt", "txt");
    EXPECT_TRUE(ShellDelete({gRoot + "/disc2/docs/LIESMICH.TXT"}));
    EXPECT_FALSE(QFile::exists(gRoot + "/disc2/Docs/Liesmich.txt"));
    EXPECT_EQ(testsupport::readFile(gRoot + "/data/Trash/files/Liesmich.txt"), "txt");
    // Both an empty list and a name that matches nothing in any case count as failure.
    EXPECT_FALSE(ShellDelete({}));
    EXPECT_FALSE(ShellDelete({gRoot + "/disc2/fehlt.pdf"}));
}

int main(int argc, char** argv) {
    // Declared first, so it is destroyed last: the folder is removed after the application object
    // is gone.
    QTemporaryDir desktop;
    gRoot = desktop.path();
    setUpDesktop(gRoot);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
