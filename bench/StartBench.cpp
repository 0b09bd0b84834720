// The player's start on a menu of 100,000 entries (in 100 folders, each video with its link picture
// "Name (1).jpg" beside it for every tenth) up to the first picture painted, against the floor of
// decoding that picture at the same size and painting it in a bare window; the same for 100 entries.
// Twice: in this process on the offscreen platform, where each start makes the player's windows anew
// and forgets the folder listings of the one before, which leaves out starting the process and the
// toolkit and shows the player's own start work at its harshest; and as a start of a process, this
// program again with "--once", as the user meets it, where both sides start the process and the toolkit.
#include "player/Startup.h"

#include "platform/FileSystem.h"
#include "platform/Picture.h"
#include "platform/QtServices.h"

#include "Photo.h"
#include "Ratios.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

QString gBase;

QString rootFor(int entries) {
    return gBase + QStringLiteral("/%1").arg(entries);
}

void touch(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
        ::close(fd);
}

void generate(int entries) {
    const QString root = rootFor(entries);
    if (QFile::exists(root + QStringLiteral("/.complete")))
        return;
    QByteArray menu("[Videos]\r\n");
    for (int i = 0; i < entries; ++i) {
        const QString folder = QStringLiteral("Filme/Ordner %1").arg(i % 100);
        const QString name = QStringLiteral("Film Nummer %1").arg(i);
        QDir().mkpath(root + QLatin1Char('/') + folder);
        touch(root + QLatin1Char('/') + folder + QLatin1Char('/') + name + QStringLiteral(".avi"));
        if (i % 10 == 0)
            touch(root + QLatin1Char('/') + folder + QLatin1Char('/') + name + QStringLiteral(" (1).jpg"));
        menu += (name + QLatin1Char('=') + QString(folder).replace(QLatin1Char('/'), QLatin1Char('\\')) +
                 QLatin1Char('\\') + name + QStringLiteral(".avi\r\n"))
                    .toLatin1();
    }
    menu += "[PictureOptions]\r\nOriginalSize=0\r\nWidth=704\r\n";
    QFile f(root + QStringLiteral("/Kavilo.INI"));
    if (f.open(QIODevice::WriteOnly))
        f.write(menu);
    QFile picture(root + QStringLiteral("/Filme/Ordner 0/Film Nummer 0.jpg"));
    if (picture.open(QIODevice::WriteOnly))
        picture.write(platform::encodeJpeg(bench::photo(1920, 1080, 1), 90));
    touch(root + QStringLiteral("/.complete"));
}

// Notes the first paint of a window that `isWatched` picks, from before the window exists; `wait`
// then runs events until it has come.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<bool(QWidget*)> isWatched) : isWatched_(std::move(isWatched)) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    // One pass of the event loop at a time: given a time, processEvents goes on with whatever else is
    // pending (the other window's paint, a list's layout) for up to that time after the paint.
    void wait() {
        while (!painted_)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            isWatched_(static_cast<QWidget*>(watched)->window()))
            painted_ = true;
        return false;
    }

private:
    std::function<bool(QWidget*)> isWatched_;
    bool painted_ = false;
};

// The player started on the root of `entries` and shown up to its first picture painted; `withPanel`:
// and the control panel too.
bool showPlayer(kavilo::PlayerWindows& player, const platform::Services& services, int entries,
                bool withPanel = false) {
    const QString exe = rootFor(entries) + QStringLiteral("/Kavilo.EXE");
    bool main = false, panel = false;
    PaintWatch watch([&](QWidget* window) {
        main = main || qobject_cast<kavilo::TMainForm*>(window) != nullptr;
        panel = panel || qobject_cast<kavilo::TFormControl*>(window) != nullptr;
        return main && (panel || !withPanel);
    });
    if (!player.start(services, exe, {exe}))
        return false;
    watch.wait();
    return true;
}

// The floor: the picture decoded for the same shown size as the player's, painted in a bare window.
class FloorWindow : public QWidget {
public:
    explicit FloorWindow(int entries) {
        const QString picture = rootFor(entries) + QStringLiteral("/Filme/Ordner 0/Film Nummer 0.jpg");
        QSize full;
        image_ = platform::loadPictureForDisplay(picture, QSize(704, 396), &full);
        resize(704, 396);
        PaintWatch watch([this](QWidget* w) { return w == this; });
        show();
        watch.wait();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(rect(), image_); }

private:
    QImage image_;
};

void start(benchmark::State& state, int entries) {
    platform::DesktopServices desktop(QStringLiteral("Kavilo"));
    for (auto _ : state) {
        platform::fs::clearCache();
        kavilo::PlayerWindows player;
        if (!showPlayer(player, desktop.services(), entries)) {
            state.SkipWithError("the player did not start");
            break;
        }
        state.PauseTiming();
        player.stop();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void floor(benchmark::State& state, int entries) {
    for (auto _ : state) {
        auto window = std::make_unique<FloorWindow>(entries);
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// One start in this process, whose windows are left as they are: what `--once` runs before the process
// ends at once.
int startOnce(const QString& what, int entries) {
    if (what.startsWith(QLatin1String("player"))) {
        auto* desktop = new platform::DesktopServices(QStringLiteral("Kavilo"));
        auto* player = new kavilo::PlayerWindows;
        if (!showPlayer(*player, desktop->services(), entries, what == QLatin1String("player-panel")))
            return 1;
        // "player-links": on until the link entries, made after the first paint, are in the list too;
        // "player-panel": until the control panel is drawn as well.
        if (what == QLatin1String("player-links"))
            player->main->waitForLinks();
        return 0;
    }
    new FloorWindow(entries);
    return 0;
}

bool startProcess(const char* what, int entries) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--once"), QLatin1String(what), QString::number(entries), gBase});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void process(benchmark::State& state, const char* what, int entries) {
    for (auto _ : state) {
        if (!startProcess(what, entries)) {
            state.SkipWithError("the start did not end well");
            break;
        }
    }
}

// The floor and the player's starts, one after the other, 21 times: the medians and their ratios.
void BM_ProcessInterleaved_100000(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<double> m = bench::interleavedMedians(
            {[] { return startProcess("floor", 100000); }, [] { return startProcess("player", 100000); },
             [] { return startProcess("player-links", 100000); }, [] { return startProcess("player-panel", 100000); }},
            21);
        if (m[0] <= 0) {
            state.SkipWithError("a start did not end well");
            break;
        }
        state.counters["floor_ms"] = m[0];
        state.counters["start_ms"] = m[1];
        state.counters["links_ms"] = m[2];
        state.counters["panel_ms"] = m[3];
        std::printf("interleaved medians: start / floor = %.3f (goal <= 1.6); with the panel drawn too / floor = %.3f; "
                    "with the link entries / floor = %.3f\n",
                    m[1] / m[0], m[3] / m[0], m[2] / m[0]);
    }
}

void BM_Floor_100000(benchmark::State& state) { floor(state, 100000); }
void BM_Start_100000(benchmark::State& state) { start(state, 100000); }
void BM_Floor_100(benchmark::State& state) { floor(state, 100); }
void BM_Start_100(benchmark::State& state) { start(state, 100); }
void BM_ProcessFloor_100000(benchmark::State& state) { process(state, "floor", 100000); }
void BM_ProcessStart_100000(benchmark::State& state) { process(state, "player", 100000); }
void BM_ProcessStartWithLinks_100000(benchmark::State& state) { process(state, "player-links", 100000); }
void BM_ProcessFloor_100(benchmark::State& state) { process(state, "floor", 100); }
void BM_ProcessStart_100(benchmark::State& state) { process(state, "player", 100); }

} // namespace

BENCHMARK(BM_Floor_100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Start_100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Floor_100)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Start_100)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ProcessFloor_100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ProcessStart_100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ProcessStartWithLinks_100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ProcessInterleaved_100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ProcessFloor_100)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ProcessStart_100)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    platform::applyClassicStyle();
    QApplication::setQuitOnLastWindowClosed(false);
    // --once WHAT ENTRIES BASE: one start of the player or of the floor, for the process benchmarks.
    if (argc == 5 && QByteArray(argv[1]) == "--once") {
        gBase = QString::fromLocal8Bit(argv[4]);
        // Timed up to the first paint: the windows are not taken down, on either side.
        std::fflush(nullptr);
        std::_Exit(startOnce(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt()));
    }
    gBase = qEnvironmentVariable("KAVI_BENCH_START", QStringLiteral("/tmp/kavi-bench-start"));
    generate(100000);
    generate(100);
    return bench::runWithRatios(argc, argv,
                                {{"BM_Start_100000", "BM_Floor_100000", "none: the start work alone"},
                                 {"BM_Start_100", "BM_Floor_100", "none: the start work alone"},
                                 {"BM_ProcessStart_100000", "BM_ProcessFloor_100000", "<= 1.6"},
                                 {"BM_ProcessStartWithLinks_100000", "BM_ProcessFloor_100000",
                                  "none: the link entries in the list too"},
                                 {"BM_ProcessStart_100", "BM_ProcessFloor_100", "small"}});
}
