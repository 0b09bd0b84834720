// The player in its own process on a real X server, driven by the events a user makes: faults that
// live between an event and its handler (focus moving while a key travels, key repetition, window
// manager framing, minimizing and restoring through the task bar) only show here. And the Linux player
// of a built disc, started through autorun.sh where the system has no Qt.
#include "TestSupport.h"

#include "platform/Picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QColor>
#include <QImage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRect>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

const int kScreenW = 1024, kScreenH = 768;

bool haveTools(bool windowManager) {
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "xprop"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return !windowManager || !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty();
}

// One X server with an optional window manager and the player on a disc root of the test's.
class XSession {
public:
    explicit XSession(bool windowManager) {
        // A display number of its own, drawn at random far from the low numbers other servers take: a
        // server of another test that is still ending removes the socket of its number as it goes, so
        // a new server on a number just freed can be cut off after it answered. The server is ours
        // only while the number's lock names its process. -noreset: by default the server resets when its
        // last client leaves, and a client connecting during the reset (the player, just after one of
        // our probes ended) is refused.
        for (int attempt = 0; attempt < 20 && !ready_; ++attempt) {
            const int n = 300 + int(QRandomGenerator::global()->bounded(3000));
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            display_ = QLatin1Char(':') + QString::number(n);
            server_.start(QStringLiteral("Xvfb"),
                          {display_, QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(kScreenW).arg(kScreenH), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-noreset")});
            server_.waitForStarted(5000);
            ready_ = waitFor([&] { return server_.state() == QProcess::NotRunning || (ownsDisplay(n) && hasScreen()); },
                             20000) &&
                     server_.state() == QProcess::Running && ownsDisplay(n);
            if (!ready_) {
                server_.kill();
                server_.waitForFinished(3000);
            }
        }
        if (!ready_)
            why_ = "Xvfb did not come up: " + server_.readAllStandardError().toStdString();
        // openbox now and then ends at once without a word on a server that has just come up: started
        // again until it holds the screen.
        for (int attempt = 0; ready_ && windowManager && attempt < 5; ++attempt) {
            wm_.setProcessEnvironment(environment());
            wm_.start(QStringLiteral("openbox"), {});
            wm_.waitForStarted(5000);
            if (waitFor([&] { return hasWmCheck() || wm_.waitForFinished(0); }, 20000) && hasWmCheck())
                return;
            wm_.kill();
            wm_.waitForFinished(3000);
        }
        if (ready_ && windowManager) {
            ready_ = false;
            why_ = "openbox did not start on " + display_.toStdString();
        }
    }
    ~XSession() {
        for (QProcess* p : {&player_, &wm_, &server_}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished(3000);
                }
            }
        }
    }
    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    struct Result {
        int exitCode = -1;
        QString out;
    };
    Result run(const QString& program, const QStringList& args) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        if (!p.waitForFinished(15000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed()};
    }
    Result xdo(const QStringList& args) const { return run(QStringLiteral("xdotool"), args); }

    // Starts the Linux player copied into `root` under the disc's player name, from which it finds the
    // menu file; waits for the panel.
    bool startPlayer(const QString& root) {
        const QString exe = root + QStringLiteral("Kavilo.EXE");
        QFile::remove(exe);
        if (!QFile::copy(QStringLiteral(KAVI_LINUX_PLAYER), exe))
            return false;
        QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner);
        player_.setProcessEnvironment(environment());
        player_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player_.start(exe, {});
        player_.waitForStarted(5000);
        const bool up = waitFor([&] { return !window(QStringLiteral("^Control$")).isEmpty(); }, 15000) &&
                        waitFor([&] { return !window(QStringLiteral("^Kavilo$")).isEmpty(); }, 5000);
        settle(1000);   // the first picture fitted and placed
        return up;
    }

    // Starts any program with the session's display, as a desktop starts what a disc offers.
    void startProgram(const QString& program, const QStringList& args) {
        player_.setProcessEnvironment(environment());
        player_.setProcessChannelMode(QProcess::ForwardedChannels);
        player_.start(program, args);
        player_.waitForStarted(5000);
    }
    // The colour of a screen pixel, "#RRGGBB".
    QString pixel(int x, int y) const {
        const QString file = QDir::tempPath() + QStringLiteral("/kavi-screen-%1.png").arg(QCoreApplication::applicationPid());
        run(QStringLiteral("import"), {"-window", "root", file});
        const QString hex =
            run(QStringLiteral("convert"), {file, "-format", QStringLiteral("%[hex:p{%1,%2}]").arg(x).arg(y), "info:"}).out;
        QFile::remove(file);
        return QLatin1Char('#') + hex.left(6);
    }

    // The viewable window whose name matches, or empty.
    QString window(const QString& nameRegex) const {
        const Result r = xdo({"search", "--onlyvisible", "--name", nameRegex});
        return r.exitCode == 0 ? r.out.section(QLatin1Char('\n'), 0, 0) : QString();
    }
    // Any window of that name, viewable or not.
    QString anyWindow(const QString& nameRegex) const {
        const Result r = xdo({"search", "--name", nameRegex});
        return r.exitCode == 0 ? r.out.section(QLatin1Char('\n'), -1) : QString();
    }
    // The window with the input focus.
    QString focus() const { return xdo({"getwindowfocus"}).out; }
    bool viewable(const QString& id) const {
        return run(QStringLiteral("xwininfo"), {"-id", id}).out.contains(QLatin1String("Map State: IsViewable"));
    }
    // The client area on the screen.
    QRect geometry(const QString& id) const {
        const QString info = run(QStringLiteral("xwininfo"), {"-id", id}).out;
        auto value = [&](const char* label) {
            const qsizetype i = info.indexOf(QLatin1String(label));
            return i < 0 ? -1 : info.mid(i + qsizetype(strlen(label))).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
        };
        return QRect(value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:"));
    }
    // left, right, top, bottom of the window manager's frame; zeros without one.
    QList<int> frameExtents(const QString& id) const {
        const QString out = run(QStringLiteral("xprop"), {"-id", id, "_NET_FRAME_EXTENTS"}).out;
        QList<int> e;
        for (const QString& part : out.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            e.append(part.trimmed().toInt());
        while (e.size() < 4)
            e.append(0);
        return e;
    }
    void click(int x, int y) const {
        xdo({"mousemove", "--sync", QString::number(x), QString::number(y)});
        xdo({"click", "1"});
        settle();
    }
    void key(const QString& name) const {
        xdo({"key", name});
        settle();
    }
    static void settle(int ms = 700) { QThread::msleep(ms); }

    // The "List" and "Exit" buttons of the panel, from the panel's place.
    QPoint listButton() const {
        const QRect panel = geometry(window(QStringLiteral("^Control$")));
        return panel.topLeft() + QPoint(302 + 93 + 19, 30 + 16 + 17);
    }
    QPoint exitButton() const {
        const QRect panel = geometry(window(QStringLiteral("^Control$")));
        return panel.topLeft() + QPoint(302 + 186 + 19, 30 + 16 + 17);
    }
    bool playerRunning() { return player_.state() != QProcess::NotRunning && !player_.waitForFinished(0); }

    static bool waitFor(const std::function<bool()>& done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QThread::msleep(100);
        }
        return true;
    }

private:
    bool hasScreen() const { return run(QStringLiteral("xprop"), {"-root", "-len", "1"}).exitCode == 0; }
    // The display's lock names our server and its socket is there.
    bool ownsDisplay(int n) const {
        QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
        return lock.open(QIODevice::ReadOnly) && lock.readAll().trimmed().toLongLong() == server_.processId() &&
               QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n));
    }
    bool hasWmCheck() const {
        return run(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}).out.contains(QLatin1String("window id"));
    }
    QString display_;
    QProcess server_, wm_, player_;
    bool ready_ = false;
    std::string why_;
};

// A disc root with `entries` entries, each with a picture.
void makeRoot(const testsupport::TempDir& dir, int entries) {
    QByteArray menu("[Videos]\r\n");
    for (int i = 0; i < entries; ++i) {
        menu += "Film " + QByteArray::number(i) + "=Filme\\Film" + QByteArray::number(i) + ".avi\r\n";
        testsupport::writeFile(dir / QStringLiteral("Filme/Film%1.avi").arg(i), "v");
        testsupport::writeFile(dir / QStringLiteral("Filme/Film%1.jpg").arg(i), testsupport::jpegBytes(640, 480));
    }
    menu += "[PictureOptions]\r\nOriginalSize=0\r\nWidth=640\r\n";
    testsupport::writeFile(dir / "Kavilo.INI", menu);
}

// A condition the program reaches after an event: given time, as a loaded machine needs.
#define EXPECT_SOON(condition) EXPECT_TRUE(XSession::waitFor([&] { return bool(condition); }, 8000)) << #condition

#define START_SESSION(session, wm, dir, entries)                                                                    \
    if (!haveTools(wm))                                                                                               \
        GTEST_SKIP() << "Xvfb, xdotool, xwininfo, xprop or openbox missing (run setup.sh)";                         \
    XSession session(wm);                                                                                            \
    ASSERT_TRUE(session.ready()) << session.why();                                                                  \
    testsupport::TempDir dir;                                                                                         \
    makeRoot(dir, entries);                                                                                           \
    ASSERT_TRUE(session.startPlayer(dir.path()))

} // namespace

TEST(X11Player, WindowsMinimizeAndRestoreTogether) {
    START_SESSION(x, true, dir, 3);
    const QString main = x.window("^Kavilo$"), panel = x.window("^Control$");
    // Minimized from the task bar by either window, restored by the other: both follow.
    for (const auto& [minimized, restored] : {std::pair{main, main}, std::pair{main, panel}, std::pair{panel, main}}) {
        x.xdo({"windowminimize", minimized});
        XSession::settle();
        EXPECT_SOON(!x.viewable(main));
        EXPECT_SOON(!x.viewable(panel));
        x.xdo({"windowactivate", restored});
        XSession::settle();
        EXPECT_SOON(x.viewable(main));
        EXPECT_SOON(x.viewable(panel));
    }
    // "Minimize" on the panel, then the picture from the task bar.
    const QRect p = x.geometry(panel);
    x.click(p.left() + 302 + 180 + 25, p.top() + 30 + 1 + 6);
    EXPECT_SOON(!x.viewable(main));
    EXPECT_SOON(!x.viewable(panel));
    x.xdo({"windowactivate", main});
    XSession::settle();
    EXPECT_SOON(x.viewable(panel));
}

TEST(X11Player, BrowserCaptionStaysOnTheScreen) {
    START_SESSION(x, true, dir, 40);
    const QPoint list = x.listButton();
    x.click(list.x(), list.y());
    ASSERT_TRUE(XSession::waitFor([&] { return !x.window("^Double").isEmpty(); }, 20000));
    XSession::settle(1000);
    const QString first = x.window("^Double");
    const auto check = [&](const char* when) {
        const QString browser = x.window("^Double");
        ASSERT_FALSE(browser.isEmpty()) << when;
        // A loaded machine may take its time to frame and place it.
        XSession::waitFor([&] { return x.geometry(browser).top() - x.frameExtents(browser)[2] >= 0; }, 8000);
        const QRect client = x.geometry(browser);
        const QList<int> frame = x.frameExtents(browser);
        EXPECT_GT(frame[2], 0) << when << ": openbox gives the window a caption";
        EXPECT_GE(client.top() - frame[2], 0) << when << ": the caption is on the screen";
        EXPECT_EQ(client.left() - frame[0], (kScreenW - client.width() - frame[0] - frame[1]) / 2) << when;
    };
    check("first showing");
    x.xdo({"windowminimize", first});
    XSession::settle();
    x.xdo({"windowactivate", first});
    XSession::settle();
    EXPECT_SOON(x.viewable(first));
    check("after a restore");
    // Closed with its own key and shown again.
    const QRect b = x.geometry(first);
    x.click(b.left() + 60, b.top() + 60);
    x.key("Escape");
    EXPECT_SOON(x.window("^Double").isEmpty());
    x.click(list.x(), list.y());
    ASSERT_TRUE(XSession::waitFor([&] { return !x.window("^Double").isEmpty(); }, 5000));
    XSession::settle(1000);
    check("shown again");
}

TEST(X11Player, FullSizeFromTheBrowserAndBack) {
    for (const bool wm : {false, true}) {
        SCOPED_TRACE(wm ? "openbox" : "no window manager");
        START_SESSION(x, wm, dir, 12);
        const QString main = x.window("^Kavilo$");
        const QSize normal(640, 480);   // Width=640 and 4:3 pictures
        const QPoint list = x.listButton();
        x.click(list.x(), list.y());
        ASSERT_TRUE(XSession::waitFor([&] { return !x.window("^Double").isEmpty(); }, 20000));
        XSession::settle(1000);
        const QRect browser = x.geometry(x.window("^Double"));
        x.click(browser.left() + 60, browser.top() + 60);   // the first thumbnail
        x.key("Return");
        EXPECT_SOON(x.geometry(main) == QRect(0, 0, kScreenW, kScreenH));
        x.key("Escape");
        EXPECT_SOON(!x.viewable(main)) << "normal size goes back to the browser";
        EXPECT_FALSE(x.window("^Double").isEmpty());
        x.click(list.x(), list.y());
        EXPECT_SOON(x.window("^Double").isEmpty());
        ASSERT_TRUE(XSession::waitFor([&] { return x.viewable(main); }, 8000));
        EXPECT_SOON(x.geometry(main).size() == normal);
        // The window manager may first restore the place it kept from full size.
        EXPECT_SOON(x.geometry(main).left() + x.geometry(main).width() / 2 == kScreenW / 2) << "centred above the panel";
        EXPECT_GT(x.geometry(main).top(), 0);
    }
}

// The picture window is where its picture puts it from its first showing on: a window manager keeps the
// size and place a window was mapped with, and a move that comes while it takes the window on is lost.
TEST(X11Player, PictureWindowTakesItsPicturesSizeAndPlaceWhenShown) {
    for (const bool wm : {false, true}) {
        SCOPED_TRACE(wm ? "openbox" : "no window manager");
        if (!haveTools(wm))
            GTEST_SKIP() << "Xvfb, xdotool, xwininfo, xprop or openbox missing (run setup.sh)";
        XSession x(wm);
        ASSERT_TRUE(x.ready()) << x.why();
        testsupport::TempDir dir;
        makeRoot(dir, 2);
        testsupport::writeFile(dir / "Filme/Film1.jpg", testsupport::jpegBytes(640, 360));
        ASSERT_TRUE(x.startPlayer(dir.path()));
        const QString main = x.window("^Kavilo$");
        // Centred across the screen above the panel (116 high, 10 above the bottom).
        const auto placed = [](int height) { return QRect(192, (kScreenH - height - 116 - 10) / 2, 640, height); };
        EXPECT_SOON(x.geometry(main) == placed(480));

        const QRect panel = x.geometry(x.window("^Control$"));
        x.click(panel.left() + 60, panel.top() + 26);   // the list's first row
        x.key("Down");
        EXPECT_SOON(x.geometry(main) == placed(360));

        const QPoint list = x.listButton();
        x.click(list.x(), list.y());
        ASSERT_TRUE(XSession::waitFor([&] { return !x.window("^Double").isEmpty(); }, 20000));
        XSession::settle(1000);
        const QRect browser = x.geometry(x.window("^Double"));
        x.click(browser.left() + 60, browser.top() + 60);   // the first thumbnail: the 480 high picture
        x.click(list.x(), list.y());
        EXPECT_SOON(x.window("^Double").isEmpty());
        EXPECT_SOON(x.viewable(main) && x.geometry(main) == placed(480))
            << "shown again where its new picture puts it, not where the last one had it";
    }
}

TEST(X11Player, EnterOnThePanelTogglesOncePerKey) {
    START_SESSION(x, true, dir, 3);
    const QString main = x.window("^Kavilo$"), panel = x.window("^Control$");
    const QSize normal(640, 480);   // Width=640 and 4:3 pictures
    const QRect p = x.geometry(panel);
    x.click(p.left() + 60, p.top() + 30);   // the list: focus on the panel
    x.key("Return");
    EXPECT_SOON(x.geometry(main) == QRect(0, 0, kScreenW, kScreenH)) << "the first Enter goes to full size";
    EXPECT_SOON(!x.viewable(panel));
    x.key("Return");
    EXPECT_SOON(x.geometry(main).size() == normal);
    EXPECT_SOON(x.viewable(panel));
    // The window manager gives the focus back to the shown panel in its own time; a key pressed before
    // would reach no window of the player.
    ASSERT_TRUE(XSession::waitFor([&] { return x.focus() == panel || x.focus() == main; }, 8000))
        << "the focus is on " << x.focus().toStdString();
    // Return held for two seconds: the server repeats it, the player toggles once.
    x.xdo({"keydown", "Return"});
    XSession::settle(2000);
    x.xdo({"keyup", "Return"});
    // A loaded machine may still be working through the repeats: wait for the toggle, then make sure
    // no second one follows.
    EXPECT_SOON(x.geometry(main) == QRect(0, 0, kScreenW, kScreenH));
    XSession::settle(1000);
    EXPECT_EQ(x.geometry(main), QRect(0, 0, kScreenW, kScreenH));
}

// The browser closed with Escape gives the keys back to the panel: the arrows step through the entries
// at once, without a click first (before, the picture window was left with them and nothing moved).
TEST(X11Player, TheArrowsStepAtOnceAfterEscapeClosedTheBrowser) {
    for (const bool wm : {false, true}) {
        SCOPED_TRACE(wm ? "openbox" : "no window manager");
        if (!haveTools(wm))
            GTEST_SKIP() << "Xvfb, xdotool, xwininfo, xprop or openbox missing (run setup.sh)";
        XSession x(wm);
        ASSERT_TRUE(x.ready()) << x.why();
        testsupport::TempDir dir;
        makeRoot(dir, 3);
        // Entries told apart by their picture's colour.
        for (const auto& [i, colour] : {std::pair{0, Qt::red}, std::pair{1, Qt::blue}, std::pair{2, Qt::green}}) {
            QImage picture(640, 480, QImage::Format_RGB32);
            picture.fill(colour);
            testsupport::writeFile(dir / QStringLiteral("Filme/Film%1.jpg").arg(i), platform::encodeJpeg(picture, 90));
        }
        ASSERT_TRUE(x.startPlayer(dir.path()));
        const QString main = x.window("^Kavilo$"), panel = x.window("^Control$");
        const QPoint list = x.listButton();
        x.click(list.x(), list.y());
        ASSERT_TRUE(XSession::waitFor([&] { return !x.window("^Double").isEmpty(); }, 20000));
        const QString browser = x.window("^Double");
        XSession::settle(1000);
        // An entry chosen in the browser with the arrow keys, as a viewer does.
        const QRect b = x.geometry(browser);
        x.click(b.left() + 40, b.top() + 40);
        x.key("Right");
        x.key("Escape");
        EXPECT_SOON(!x.viewable(browser));
        ASSERT_TRUE(XSession::waitFor([&] { return x.viewable(main); }, 8000));
        EXPECT_SOON(x.focus().trimmed() == panel) << "the focus is on " << x.focus().toStdString() << " main " << main.toStdString() << " panel " << panel.toStdString();
        const QPoint middle = x.geometry(main).center();
        // Mostly red, or mostly blue, as JPEG leaves the colours.
        const auto shows = [&](QColor wanted) {
            const QColor c(x.pixel(middle.x(), middle.y()));
            return std::abs(c.red() - wanted.red()) < 40 && std::abs(c.green() - wanted.green()) < 40 &&
                   std::abs(c.blue() - wanted.blue()) < 40;
        };
        ASSERT_TRUE(XSession::waitFor([&] { return shows(Qt::blue); }, 8000))
            << "the entry chosen in the browser: " << x.pixel(middle.x(), middle.y()).toStdString();
        x.key("Down");
        EXPECT_TRUE(XSession::waitFor([&] { return shows(Qt::green); }, 8000))
            << "the next entry after one arrow: " << x.pixel(middle.x(), middle.y()).toStdString();
    }
}

// A Play from the browser that fails: the box comes, Enter closes it without reaching the player, the
// browser keeps the keys and Escape closes it; the picture comes back as it was, also when the browser
// had been minimized and restored from the task bar before.
TEST(X11Player, ABoxAfterAFailedPlayGivesTheKeysBackToTheBrowser) {
    START_SESSION(x, true, dir, 6);
    QFile::remove(dir / "Filme/Film1.avi");
    const QString main = x.window("^Kavilo$"), panel = x.window("^Control$");
    const QSize normal(640, 480);
    const QPoint list = x.listButton();
    x.click(list.x(), list.y());
    ASSERT_TRUE(XSession::waitFor([&] { return !x.window("^Double").isEmpty(); }, 20000));
    XSession::settle(1000);
    const QString browser = x.window("^Double");
    x.xdo({"windowminimize", browser});
    EXPECT_SOON(!x.viewable(browser));
    EXPECT_SOON(!x.viewable(panel));
    x.xdo({"windowactivate", browser});
    EXPECT_SOON(x.viewable(browser));
    EXPECT_SOON(x.viewable(panel));
    XSession::settle();
    // The first thumbnail, then the arrow to the entry whose video is gone, then Play on the panel.
    const QRect b = x.geometry(browser);
    x.click(b.left() + 40, b.top() + 40);
    x.key("Right");
    const QRect p = x.geometry(panel);
    x.click(p.left() + 302 + 48, p.top() + 30 + 33);
    const auto box = [&] {
        const QString w = x.window("^Kavilo$");
        return w == main ? QString() : w;
    };
    ASSERT_TRUE(XSession::waitFor([&] { return !box().isEmpty(); }, 8000)) << "no box after Play";
    x.key("Return");
    EXPECT_SOON(box().isEmpty());
    XSession::settle(1000);
    EXPECT_TRUE(x.viewable(browser)) << "the key that closed the box reached the browser";
    EXPECT_FALSE(x.viewable(main));
    EXPECT_SOON(x.focus().trimmed() == browser);
    x.key("Escape");
    EXPECT_SOON(!x.viewable(browser));
    EXPECT_SOON(x.viewable(main));
    EXPECT_SOON(x.viewable(panel));
    EXPECT_EQ(x.geometry(main).size(), normal);
}

namespace {

// Hides the system's Qt 6, ICU and libjpeg from what it starts: bind mounts of /dev/null over the
// libraries' files, in the private mount namespace that `unshare -m` gives it.
const QByteArray kHideLibraries = R"sh(#!/bin/sh
for f in /usr/lib/x86_64-linux-gnu/libQt6*.so.6.* /usr/lib/x86_64-linux-gnu/libicu*.so.[0-9]*.* \
         /usr/lib/x86_64-linux-gnu/libjpeg.so.62.*; do
  if [ -f "$f" ] && [ ! -L "$f" ]; then
    mount --bind /dev/null "$f" || exit 3
  fi
done
exec "$@"
)sh";

bool canHide() {
    return QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) == 0;
}

// A disc root built by the configurator of the build, with one entry whose picture is plain red.
QString buildRedDisc(const testsupport::TempDir& dir) {
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Filme/Rot.avi", "video");
    QImage red(320, 240, QImage::Format_RGB32);
    red.fill(Qt::red);
    testsupport::writeFile(root + "Filme/Rot.jpg", platform::encodeJpeg(red, 95));
    const testsupport::BatchRun run =
        testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root);
    return run.exitCode == 0 ? root : QString();
}

} // namespace

TEST(PortablePlayer, PlaysThroughAutorunWhereQtIsNotInstalled) {
    if (!haveTools(false) || QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick missing (run setup.sh)";
    if (!canHide())
        GTEST_SKIP() << "no private mount namespace here (unshare -m needs root)";
    testsupport::TempDir dir;
    const QString root = buildRedDisc(dir);
    ASSERT_FALSE(root.isEmpty());
    const QString hide = dir / "hide.sh";
    testsupport::writeFile(hide, kHideLibraries);

    // With the modes the build gave, then as a medium without any exec bit carries it.
    for (const bool execBits : {true, false}) {
        if (!execBits) {
            QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString f = files.next();
                QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            }
            ASSERT_FALSE(QFileInfo(root + "Linux/kavilo").isExecutable());
        }
        XSession session(false);
        ASSERT_TRUE(session.ready()) << session.why();
        session.startProgram(QStringLiteral("unshare"), {"-m", "sh", hide, "sh", root + "autorun.sh"});
        ASSERT_TRUE(XSession::waitFor([&] { return !session.window(QStringLiteral("^Control$")).isEmpty(); }, 20000))
            << "no panel, exec bits " << execBits;
        ASSERT_TRUE(XSession::waitFor([&] { return !session.window(QStringLiteral("^Kavilo$")).isEmpty(); }, 5000));
        // Red as the JPEG gives it back; a busy machine may paint it late.
        QColor seen;
        const auto red = [&] {
            const QRect main = session.geometry(session.window(QStringLiteral("^Kavilo$")));
            seen = QColor(session.pixel(main.center().x(), main.center().y()));
            return seen.red() > 0xF0 && seen.green() < 0x10 && seen.blue() < 0x10;
        };
        EXPECT_TRUE(XSession::waitFor(red, 15000))
            << seen.name().toStdString() << ": not the entry's picture, exec bits " << execBits;
    }
}

TEST(PortablePlayer, EveryLibraryOfTheBundleIsFoundInItAndNoneOfTheBase) {
    if (!canHide())
        GTEST_SKIP() << "no private mount namespace here (unshare -m needs root)";
    testsupport::TempDir dir;
    const QString bundle = QStringLiteral(KAVI_DIST_DIR "/Linux/");
    const QString hide = dir / "hide.sh";
    testsupport::writeFile(hide, kHideLibraries);
    QStringList elves = {bundle + "kavilo", bundle + "plugins/platforms/libqxcb.so"};
    QStringList held;
    for (const QString& name : QDir(bundle + "lib").entryList(QDir::Files)) {
        elves.append(bundle + "lib/" + name);
        held.append(name);
    }
    for (const char* base : {"libc.so.6", "libstdc++.so.6", "libgcc_s.so.1", "libX11.so.6", "libxcb.so.1",
                                "libGL.so.1", "libfontconfig.so.1", "libfreetype.so.6", "libglib-2.0.so.0"})
        EXPECT_FALSE(held.contains(QLatin1String(base))) << base;
    for (const char* needed : {"libQt6Core.so.6", "libQt6Widgets.so.6", "libQt6XcbQpa.so.6", "libjpeg.so.62"})
        EXPECT_TRUE(held.contains(QLatin1String(needed))) << needed;
    for (const QString& elf : elves) {
        QProcess ldd;
        ldd.start(QStringLiteral("unshare"), {"-m", "sh", hide, "ldd", elf});
        ASSERT_TRUE(ldd.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        EXPECT_FALSE(out.contains("not found")) << elf.toStdString() << "\n" << out.toStdString();
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            const QString name = line.trimmed().section(' ', 0, 0);
            if (held.contains(name)) {
                EXPECT_TRUE(line.contains(bundle + "lib/") || line.contains("/../../lib/"))
                    << elf.toStdString() << ": " << line.toStdString();
            }
        }
    }
}

// The player's ICU carries only part of ICU's data; names sort and change case in every language as
// with the system's whole ICU.
TEST(PortablePlayer, ItsIcuSortsAndCasesNamesAsTheSystemsDoes) {
    const auto run = [](const QString& libraries) {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!libraries.isEmpty())
            env.insert("LD_LIBRARY_PATH", libraries);
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(KAVI_COLLATION_PROBE), {});
        EXPECT_TRUE(probe.waitForFinished(30000));
        return QString::fromUtf8(probe.readAllStandardOutput());
    };
    const QString bundle = QStringLiteral(KAVI_DIST_DIR "/Linux/lib");
    ASSERT_LT(QFileInfo(bundle + "/libicudata.so.72").size(), QFileInfo("/usr/lib/x86_64-linux-gnu/libicudata.so.72").size())
        << "the bundle's data is the filtered one";
    QProcess ldd;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_LIBRARY_PATH", bundle);
    ldd.setProcessEnvironment(env);
    ldd.start("ldd", {QStringLiteral(KAVI_COLLATION_PROBE)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    EXPECT_TRUE(QString::fromLocal8Bit(ldd.readAllStandardOutput()).contains(bundle + "/libicudata.so.72"));
    const QString system = run({});
    const QString ours = run(bundle);
    EXPECT_EQ(ours, system);
    // Swedish puts Å, Ä, Ö after Z, German among A and O: the languages' own rules are there.
    EXPECT_TRUE(ours.contains("sv_SE: apfel ")) << ours.toStdString();
    EXPECT_TRUE(ours.contains(" Zebra Ångström Äpfel Ærø Öl")) << ours.toStdString();
    EXPECT_TRUE(ours.contains("de_DE: Ærø Ångström apfel Äpfel ")) << ours.toStdString();
}

// Names in every script draw as letters: what the player's own fonts lack comes from the system's
// fonts (a Japanese one where the system has one), never as empty boxes; without such a font the probe
// does see the boxes.
TEST(PortablePlayer, GlyphsItsFontsLackComeFromTheSystemsFonts) {
    const QStringList names = {"Übung", "Łódź", "Ağustos", "Ελλάδα", "Отпуск в Сочи", "日本の夏", "Ölçü – Tag 2"};
    testsupport::TempDir dir;
    // A fontconfig that knows no font of the system.
    testsupport::writeFile(dir / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                                                   QFile::encodeName(dir / "cache") + "</cachedir></fontconfig>\n");
    const auto missing = [&](bool systemFonts) {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LD_LIBRARY_PATH", QStringLiteral(KAVI_DIST_DIR "/Linux/lib"));   // the player's own Qt
        if (!systemFonts)
            env.insert("FONTCONFIG_FILE", dir / "fonts.conf");
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(KAVI_GLYPH_PROBE), QStringList{QStringLiteral(KAVI_DIST_DIR "/Linux")} + names);
        EXPECT_TRUE(probe.waitForFinished(60000));
        return QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    };
    QStringList none;
    for (const QString& name : names)
        none.append(name + ": 0");
    EXPECT_EQ(missing(true), none);
    // The player's own fonts hold the European scripts; Japanese needs the system's.
    const QStringList alone = missing(false);
    ASSERT_EQ(alone.size(), names.size()) << alone.join(" | ").toStdString();
    EXPECT_EQ(alone.mid(0, 5), none.mid(0, 5));
    EXPECT_EQ(alone[5], "日本の夏: 4");
}

// The player's own messages in the viewer's language: German on a German desktop, English elsewhere.
TEST(X11Player, ItsMessagesComeInTheViewersLanguage) {
    struct Case {
        QStringList env;
        const char* message;
    };
    const Case cases[] = {
        {{"LANG=de_DE.UTF-8"}, "Datei Kavilo.ini fehlt"},
        {{"LANG=C.UTF-8"}, "The file Kavilo.ini is missing."},
        {{"LANG=ru_RU.UTF-8"}, "The file Kavilo.ini is missing."},
        {{"LANG=en_US.UTF-8", "LANGUAGE=de_AT:en"}, "Datei Kavilo.ini fehlt"},
        {{"LANG=de_DE.UTF-8", "LC_MESSAGES=ja_JP.UTF-8"}, "The file Kavilo.ini is missing."},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const QString exe = dir / "Kavilo.EXE";
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAVI_LINUX_PLAYER), exe));
        QProcess player;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(name);
        for (const QString& setting : c.env)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KAVI_PLAYER_TRACE", dir / "trace.txt");
        player.setProcessEnvironment(env);
        player.start(exe, {});
        // The message waits for the viewer; its text is in the trace first.
        EXPECT_TRUE(XSession::waitFor([&] { return testsupport::readFile(dir / "trace.txt").contains('\n'); }, 60000))
            << c.env.join(' ').toStdString();
        player.kill();
        player.waitForFinished(30000);
        const QByteArray trace = testsupport::readFile(dir / "trace.txt");
        EXPECT_EQ(trace.left(trace.indexOf('\r')), QByteArray("message\t") + c.message) << c.env.join(' ').toStdString();
    }
}

TEST(X11Player, ExitAndEscapeAnswerWhileTheThumbnailsAreMade) {
    for (const char* key : {"Escape", "Exit"}) {
        SCOPED_TRACE(key);
        START_SESSION(x, false, dir, 500);
        // Every picture a large one full of detail (about 80 ms each at one eighth): the thumbnails
        // take twenty seconds, even on two cores.
        QImage noise(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
            for (int i = 0; i < noise.width(); ++i)
                line[i] = random.generate() | 0xff000000u;
        }
        testsupport::writeFile(dir / "gross.jpg", platform::encodeJpeg(noise, 85));
        for (int i = 0; i < 500; ++i) {
            const QString picture = dir / QStringLiteral("Filme/Film%1.jpg").arg(i);
            QFile::remove(picture);
            ASSERT_EQ(::link(QFile::encodeName(dir / "gross.jpg").constData(), QFile::encodeName(picture).constData()), 0);
        }
        const QString main = x.window("^Kavilo$");
        const QPoint list = x.listButton(), exit = x.exitButton();
        x.click(list.x(), list.y());
        XSession::settle(1500);
        QElapsedTimer answered;
        answered.start();
        if (QLatin1String(key) == QLatin1String("Exit")) {
            x.click(exit.x(), exit.y());
            EXPECT_SOON(!x.playerRunning()) << "the program ends";
        } else {
            x.key("Escape");
            EXPECT_SOON(x.viewable(main)) << "the picture is back";
            EXPECT_SOON(x.window("^Double").isEmpty()) << "the browser is gone";
        }
        EXPECT_LT(answered.elapsed(), 5000) << "not only after the last thumbnail";
    }
}

// The configurator's history and its question on closing, by the author's own clicks and keys: an
// entry removed, taken back with Ctrl+Z, another removed; Ctrl+Y has nothing to redo after a new change.
// Closing asks; "Abbrechen" keeps the window, "Erstellen" writes the list as shown and ends.
TEST(X11Configurator, UndoAndTheQuestionBeforeUnwrittenChangesAreLost) {
    if (!haveTools(true))
        GTEST_SKIP() << "Xvfb, xdotool, xwininfo, xprop or openbox missing (run setup.sh)";
    XSession x(true);
    ASSERT_TRUE(x.ready()) << x.why();
    testsupport::TempDir dir;
    for (const char* video : {"Anfang", "Bergfahrt", "Chor"})
        testsupport::writeFile(dir / QStringLiteral("Filme/%1.avi").arg(QLatin1String(video)), "v");
    // The places clicked are those of the German window, whose tabs are wider.
    x.startProgram(QStringLiteral("env"), {"-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LANGUAGE", "LANG=de_DE.UTF-8",
                                           QStringLiteral(KAVI_DIST_DIR "/Kavimaker"), dir.path()});
    const QString caption = QStringLiteral("^KaviloKonfig");
    ASSERT_TRUE(XSession::waitFor([&] { return !x.window(caption).isEmpty(); }, 15000));
    const QString main = x.window(caption);
    XSession::settle(1000);
    // Places in the window's client area: the tab "Erstellen & Testen", the rows of the menu list and
    // "Entfernen" below it.
    const auto click = [&](int cx, int cy) {
        x.xdo({"mousemove", "--window", main, QString::number(cx), QString::number(cy)});
        x.xdo({"click", "1"});
        XSession::settle();
    };
    const auto row = [&](int r) { click(133, 55 + 13 * r); };
    click(396, 11);
    row(0);
    click(430, 197);   // "Entfernen": Anfang
    x.key(QStringLiteral("ctrl+z"));
    row(1);
    click(430, 197);   // Bergfahrt
    x.key(QStringLiteral("ctrl+y"));
    x.key(QStringLiteral("alt+F4"));
    EXPECT_SOON(!x.window(QStringLiteral("^Kavimaker$")).isEmpty()) << "the question";
    x.key(QStringLiteral("Escape"));   // "Abbrechen"
    EXPECT_SOON(x.window(QStringLiteral("^Kavimaker$")).isEmpty());
    EXPECT_TRUE(x.viewable(main)) << "still open after Abbrechen";
    EXPECT_FALSE(QFileInfo::exists(dir / "Kavilo.INI")) << "nothing written yet";
    x.xdo({"windowactivate", "--sync", main});
    x.key(QStringLiteral("alt+F4"));
    EXPECT_SOON(!x.window(QStringLiteral("^Kavimaker$")).isEmpty()) << "asked again";
    x.key(QStringLiteral("Return"));   // "Erstellen", the default
    EXPECT_SOON(!x.playerRunning()) << "the program ends after writing";
    const QByteArray menu = testsupport::readFile(dir / "Kavilo.INI");
    EXPECT_TRUE(menu.contains("Anfang=Filme\\Anfang.avi")) << menu.constData();
    EXPECT_FALSE(menu.contains("Bergfahrt=")) << menu.constData();
    EXPECT_TRUE(menu.contains("Chor=Filme\\Chor.avi")) << menu.constData();
    EXPECT_TRUE(menu.contains("LeftOut1=Filme\\Bergfahrt.avi")) << menu.constData();
}

// Files dragged from another program onto the configurator: offered for copying into the root, copied
// after "Ja", and still where they were.
TEST(X11Configurator, FilesDroppedFromAnotherProgramAreCopiedIntoTheRoot) {
    if (!haveTools(true))
        GTEST_SKIP() << "Xvfb, xdotool, xwininfo, xprop or openbox missing (run setup.sh)";
    XSession x(true);
    ASSERT_TRUE(x.ready()) << x.why();
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "disc/Filme/Anfang.avi", "v");
    testsupport::writeFile(dir / "Schreibtisch/Strand.avi", "Strand");
    testsupport::writeFile(dir / "Schreibtisch/Gruss.txt", "Hallo");
    x.startProgram(QStringLiteral(KAVI_DIST_DIR "/Kavimaker"), {dir / "disc"});
    QProcess source;
    source.setProcessEnvironment(x.environment());
    source.start(QStringLiteral(KAVI_DRAG_SOURCE), {dir / "Schreibtisch/Strand.avi", dir / "Schreibtisch/Gruss.txt"});
    ASSERT_TRUE(XSession::waitFor([&] { return !x.window(QStringLiteral("^KaviloKonfig")).isEmpty(); }, 15000));
    ASSERT_TRUE(XSession::waitFor([&] { return !x.window(QStringLiteral("^Ziehquelle$")).isEmpty(); }, 15000));
    x.xdo({"windowmove", "--sync", x.window(QStringLiteral("^Ziehquelle$")), "20", "20"});
    x.xdo({"windowmove", "--sync", x.window(QStringLiteral("^KaviloKonfig")), "300", "200"});
    XSession::settle(1000);
    const QRect target = x.geometry(x.window(QStringLiteral("^KaviloKonfig")));
    // The drag travels in steps, as a hand moves, and ends over the window's free area. On a busy
    // machine a step can outrun the drag's start: a hand that sees nothing happen drags once more.
    const auto drag = [&] {
        x.xdo({"mousemove", "--sync", "100", "100"});
        x.xdo({"mousedown", "1"});
        XSession::settle(300);
        const QPoint end = target.topLeft() + QPoint(target.width() / 2, target.height() - 20);
        for (int step = 1; step <= 6; ++step) {
            const QPoint p = QPoint(100, 100) + (end - QPoint(100, 100)) * step / 6;
            x.xdo({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
            XSession::settle(200);
        }
        x.xdo({"mouseup", "1"});
        return XSession::waitFor([&] { return !x.window(QStringLiteral("^Kavimaker$")).isEmpty(); }, 10000);
    };
    bool offered = false;
    for (int attempt = 0; attempt < 3 && !offered; ++attempt)
        offered = drag();
    EXPECT_TRUE(offered) << "the offer";
    x.key(QStringLiteral("Return"));   // "Ja"
    EXPECT_SOON(QFile::exists(dir / "disc/Strand.avi") && QFile::exists(dir / "disc/Gruss.txt"));
    EXPECT_EQ(testsupport::readFile(dir / "disc/Strand.avi"), "Strand");
    EXPECT_EQ(testsupport::readFile(dir / "Schreibtisch/Strand.avi"), "Strand") << "copied, not moved";
    EXPECT_EQ(testsupport::readFile(dir / "Schreibtisch/Gruss.txt"), "Hallo");
    source.kill();
    source.waitForFinished(3000);
}
