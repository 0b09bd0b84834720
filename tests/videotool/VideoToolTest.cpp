// Video tools in a private desktop: our own MIME types (compiled with update-mime-database), desktop
// entries whose programs are scripts of the test, a PATH of our own. The environment is set in main(),
// before GIO reads it.
#include "../player/PlayerFixture.h"

#include "platform/Launch.h"
#include "platform/QtServices.h"
#include "player/shellvid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kavilo;

QString desktopRoot();
QStringList recordOf(const QString& name);

namespace {

QString gRoot;   // the private desktop, ending with "/"

void writeExecutable(const QString& path, const QByteArray& text) {
    testsupport::writeFile(path, text);
    ::chmod(QFile::encodeName(path).constData(), 0755);
}

QString recorder(const QString& record) {
    // Writes its arguments one a line, then moves the record in place so a reader never sees half of it.
    return "#!/bin/sh\n: > \"" + record + ".tmp\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + record +
           ".tmp\"; done\nmv \"" + record + ".tmp\" \"" + record + "\"\n";
}

void desktopEntry(const QString& name, const QString& exec, const QString& types) {
    testsupport::writeFile(gRoot + "data/applications/" + name + ".desktop",
                           ("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec +
                            "\nMimeType=" + types + "\nNoDisplay=true\n")
                               .toUtf8());
}

bool setUpDesktop() {
    testsupport::writeFile(gRoot + "data/mime/packages/kavi-video.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="video/x-kavi-avi"><comment>Test AVI</comment><glob pattern="*.avi"/></mime-type>
  <mime-type type="video/x-kavi-hostile"><comment>Test clip</comment><glob pattern="*.kvid"/></mime-type>
  <mime-type type="video/x-kavi-mpeg"><comment>Test MPEG</comment>
    <glob pattern="*.mpg"/><glob pattern="*.mpeg"/><glob pattern="*.vob"/></mime-type>
  <mime-type type="video/x-kavi-matroska"><comment>Test MKV</comment><glob pattern="*.mkv"/></mime-type>
  <mime-type type="text/x-kavi-translation"><comment>Test translation source</comment><glob pattern="*.ts"/></mime-type>
</mime-info>
)");
    if (QProcess::execute("update-mime-database", {gRoot + "data/mime"}) != 0)
        return false;
    const QString bin = gRoot + "bin/";
    writeExecutable(bin + "Mein Player", recorder(gRoot + "out/mein-player").toUtf8());
    writeExecutable(bin + "kaviplay", recorder(gRoot + "out/kaviplay").toUtf8());
    writeExecutable(bin + "KaviPlay", recorder(gRoot + "out/KaviPlay").toUtf8());
    writeExecutable(bin + "kavimodern", recorder(gRoot + "out/kavimodern").toUtf8());
    writeExecutable(bin + "kavitext", recorder(gRoot + "out/kavitext").toUtf8());
    QDir().mkpath(gRoot + "out");
    desktopEntry("quoted", "\"" + bin + "Mein Player\" --play %f", "video/x-kavi-avi;video/x-kavi-mpeg;");
    desktopEntry("bare", "kaviplay --fullscreen %U", "video/x-kavi-avi;");
    desktopEntry("bare-other-case", "kaviplay --FULLSCREEN %U", "video/x-kavi-mpeg;");
    desktopEntry("upper", "KaviPlay %f", "video/x-kavi-mpeg;");
    desktopEntry("missing", "kavi-not-installed %f", "video/x-kavi-mpeg;");
    desktopEntry("modern", "kavimodern %f", "video/x-kavi-matroska;");
    desktopEntry("translation-editor", "kavitext %f", "text/x-kavi-translation;");
    // The handler that opens the clips of the hostile-names test: it records the one path it gets.
    writeExecutable(bin + "openrec", recorder(gRoot + "out/open").toUtf8());
    desktopEntry("kavitest-open", bin + "openrec %f", "video/x-kavi-hostile;");
    testsupport::writeFile(gRoot + "config/mimeapps.list", "[Default Applications]\nvideo/x-kavi-hostile=kavitest-open.desktop\n");
    // The type-to-application index GIO reads, as package installation writes it.
    if (QProcess::execute("update-desktop-database", {gRoot + "data/applications"}) != 0)
        return false;
    qputenv("XDG_DATA_HOME", QFile::encodeName(gRoot + "data"));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(gRoot + "system"));   // nothing of the machine's own
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(gRoot + "config"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(gRoot + "config"));
    qputenv("HOME", QFile::encodeName(gRoot));
    qputenv("PATH", QFile::encodeName(gRoot + "bin") + ":" + qgetenv("PATH"));
    return true;
}

QStringList waitForRecord(const QString& name) {
    return testsupport::waitForRecord(gRoot + "out/" + name);
}

} // namespace

TEST(FindVideoTools, ProgramsOfTheRegisteredApplications) {
    const QString text = shellvid::FindVideoTools();
    // Today's containers are asked for too; a type that is no video (".ts" of a translation) is not.
    EXPECT_EQ(shellvid::VideoFileTypes,
              QStringList({"video/x-kavi-avi", "", "video/x-kavi-mpeg", "video/x-kavi-mpeg", "video/x-kavi-mpeg", "", "",
                           "", "", "video/x-kavi-matroska", "", "", "", "", "", "", "", ""}));
    // One program for two types once; kaviplay and KaviPlay (other case) once; a bare name made a full
    // path through PATH. (An application whose program is not installed never reaches us: GIO leaves
    // it out; programOfCommandLine gives such a command an empty path.)
    ASSERT_TRUE(text.endsWith("\r\n"));
    const QStringList lines = text.left(text.size() - 2).split("\r\n");
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_EQ(lines[0], gRoot + "bin/kavimodern");
    EXPECT_EQ(lines[1].compare(gRoot + "bin/kaviplay", Qt::CaseInsensitive), 0) << lines[1].toStdString();
    EXPECT_EQ(lines[2], gRoot + "bin/Mein Player");
}

TEST(FindVideoTools, CommandLinesToPrograms) {
    struct Case {
        QString command, program;
    };
    const Case cases[] = {
        {"\"" + gRoot + "bin/Mein Player\" --play %f", gRoot + "bin/Mein Player"},
        {"kaviplay %U", gRoot + "bin/kaviplay"},
        {"env kaviplay %f", "/usr/bin/env"},
        {"kavi-not-installed %f", ""},
        {gRoot + "bin/fehlt %f", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::programOfCommandLine(c.command), c.program) << c.command.toStdString();
}

TEST(VideoTool, ChosenToolGetsTheTargetAsItsOneArgument) {
    platform::DesktopShell shell;
    const char* names[] = {"Mein Urlaub (2024).avi", "quote \"double\" and 'single'.avi",
                           "semi; $(touch PWNED1) `touch PWNED2` & x.avi"};
    for (const char* name : names) {
        PlayerFixture p;
        p.shell = &shell;
        p.menu(("[Videos]\r\nClip=" + QString::fromUtf8(name) + "\r\n").toUtf8());
        p.file(QString::fromUtf8(name), "video");
        ASSERT_TRUE(p.start());
        p.main->M().videoTool = platform::u8(gRoot + "bin/Mein Player");
        p.select(0);
        p.control->ButtonPlayClick();
        EXPECT_TRUE(p.errors().isEmpty()) << name;
        EXPECT_EQ(waitForRecord("mein-player"), QStringList({p.root() + QString::fromUtf8(name)})) << name;
    }
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/PWNED1"));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/PWNED2"));
}

QString desktopRoot() {
    return gRoot;
}

QStringList recordOf(const QString& name) {
    return waitForRecord(name);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir desktop;
    gRoot = desktop.path() + "/";
    const bool ready = setUpDesktop();
    QTemporaryDir config;
    platform::Application app(argc, argv);
    platform::applyClassicStyle();
    ::testing::InitGoogleTest(&argc, argv);
    if (!ready) {
        std::fprintf(stderr, "update-mime-database or update-desktop-database failed\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
