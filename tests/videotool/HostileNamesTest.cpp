// A disc root whose files and folders carry names a shell would misread, built by the configurator
// and played by the player: each entry opens exactly its file in the desktop's handler, nothing else
// runs. Names a disc cannot carry are refused by the build, naming them.
#include "../player/PlayerFixture.h"

#include "platform/QtServices.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

using namespace kavilo;

QString desktopRoot();
QStringList recordOf(const QString& name);

namespace {

using testsupport::BatchRun;

BatchRun batchBuild(const QString& programFolder, const QString& root) {
    return testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), programFolder, root);
}

} // namespace

TEST(HostileNames, BuildAndPlayOpensEachFileAndRunsNothingElse) {
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    // The clips of this test have their own extension: the root scan looks for it.
    testsupport::writeFile(prog + "LastStyle.ini", "[Kavimaker.exe]\r\nVideoExt=*.kvid\r\n");
    const QString root = dir / "Disc; & $(touch PWNED0)/";
    const QStringList playable = {
        "Blanks   im Namen.kvid",
        "quote 'single' it's.kvid",
        "semi;colon & and.kvid",
        "$(touch PWNED1).kvid",
        "`touch PWNED2`.kvid",
        "-rf --help.kvid",
        "Übung ä ö ß.kvid",
        QString(196, QLatin1Char('L')) + ".kvid",
        "Ordner ; & $(touch PWNED3)/clip (1).kvid",
        "-ordner/`id`.kvid",
    };
    for (const QString& name : playable)
        testsupport::writeFile(root + name, name.toUtf8());
    // Names no disc carries: each left out with a warning on one line that names it; the rest is built.
    const struct {
        QString name, shown;
    } unfit[] = {{"neue\nZeile.kvid", "\"neue^JZeile=neue^JZeile.kvid\""},
                 {"pipe | x.kvid", "\"pipe | x=pipe | x.kvid\""},
                 {"dq \"x\".kvid", "\"dq \"x\"=dq \"x\".kvid\""}};
    for (const auto& [name, shown] : unfit) {
        testsupport::writeFile(root + name, "x");
        const BatchRun leftOut = batchBuild(prog, root);
        EXPECT_EQ(leftOut.exitCode, 0) << name.toStdString();
        EXPECT_TRUE(leftOut.err.startsWith("Warnung: Diese Einträge kommen nicht ins Menü")) << leftOut.err.toStdString();
        EXPECT_TRUE(leftOut.err.contains(shown)) << leftOut.err.toStdString();
        EXPECT_EQ(leftOut.err.count('\n'), 1) << leftOut.err.toStdString();
        EXPECT_FALSE(testsupport::readFile(root + "Kavilo.INI").contains(name.left(4).toUtf8())) << name.toStdString();
        QFile::remove(root + name);
        QFile::remove(root + "Kavilo.INI");
    }

    const BatchRun run = batchBuild(prog, root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    platform::standins::StandInServices s;
    s.screen.set(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728));
    platform::DesktopShell shell;
    platform::Services services = s.services();
    services.shell = &shell;
    const QString exe = root + "Kavilo.EXE";
    TMainForm player(services, exe, {exe});
    ASSERT_TRUE(player.started());
    player.waitForLinks();   // as a user sees the list a moment later
    TFormControl control(&player, services);
    player.FormControl = &control;
    ASSERT_EQ(player.EntryPaths.size(), playable.size());
    QStringList opened;
    for (int i = 0; i < control.ListBox1->count(); ++i) {
        control.ListBox1->setItemIndex(i);
        control.ListBox1Click();
        control.ButtonPlayClick();
        const QStringList record = recordOf("open");
        ASSERT_EQ(record.size(), 1) << i;
        opened.append(record[0]);
    }
    QStringList expected;
    for (const QString& name : playable)
        expected.append(root + name);
    std::sort(opened.begin(), opened.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
    for (const auto& box : s.messages.boxes)
        ADD_FAILURE() << box.text.toStdString();
    for (const QString& folder : {QDir::currentPath(), root, dir.path(), desktopRoot()})
        EXPECT_TRUE(QDir(folder).entryList({"PWNED*"}).isEmpty()) << folder.toStdString();
    player.FormControl = nullptr;
}
