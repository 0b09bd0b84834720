// The player's memory once the thumbnail browser over 300 entries with 1920 × 1080 pictures has made
// its thumbnails and written them to the user's thumbnail cache (empty before, so every picture is
// decoded), against the floor of
// what it held before the browser opened plus the thumbnails' own pixels: what stays beyond that is the
// decoders' and the heap's leftovers.
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/Picture.h"
#include "platform/QtServices.h"
#include "player/Control.h"
#include "player/Startup.h"
#include "player/UnitListView.h"

#include "Photo.h"
#include "Ratios.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kEntries = 300;
QString gRoot;

void generate() {
    if (QFile::exists(gRoot + QStringLiteral("/.complete")))
        return;
    QDir().mkpath(gRoot + QStringLiteral("/Filme"));
    QByteArray menu("[Videos]\r\n");
    // Forty different photos, each saved several times: the decoders see the same work as with 300.
    for (int i = 0; i < kEntries; ++i) {
        const QString name = QStringLiteral("Film %1").arg(i, 3, 10, QLatin1Char('0'));
        QFile(gRoot + QStringLiteral("/Filme/") + name + QStringLiteral(".avi")).open(QIODevice::WriteOnly);
        const QString picture = gRoot + QStringLiteral("/Filme/") + name + QStringLiteral(".jpg");
        if (i < 40) {
            QFile f(picture);
            if (f.open(QIODevice::WriteOnly))
                f.write(platform::encodeJpeg(bench::photo(1920, 1080, i), 90));
        } else {
            QFile::copy(gRoot + QStringLiteral("/Filme/Film %1.jpg").arg(i % 40, 3, 10, QLatin1Char('0')), picture);
        }
        menu += (name + QStringLiteral("=Filme\\") + name + QStringLiteral(".avi\r\n")).toLatin1();
    }
    QFile f(gRoot + QStringLiteral("/Kavilo.INI"));
    if (f.open(QIODevice::WriteOnly))
        f.write(menu);
    QFile(gRoot + QStringLiteral("/.complete")).open(QIODevice::WriteOnly);
}

void BM_BrowserResident_300(benchmark::State& state) {
    for (auto _ : state) {
        // An empty thumbnail cache: every picture is decoded.
        QTemporaryDir cache;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        platform::DesktopServices desktop(QStringLiteral("Kavilo"));
        kavilo::PlayerWindows player;
        const QString exe = gRoot + QStringLiteral("/Kavilo.EXE");
        if (!player.start(desktop.services(), exe, {exe})) {
            state.SkipWithError("the player did not start");
            break;
        }
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        const double before = double(platform::residentBytes());
        player.control->ButtonListClick();
        auto* browser = static_cast<kavilo::TFormListView*>(player.control->FormListView());
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        const double shown = double(platform::residentBytes());
        // The burst ends when the thumbnail cache is written too, by a task of the thread pool.
        QThreadPool::globalInstance()->waitForDone();
        const double after = double(platform::residentBytes());
        double pixels = 0;
        if (browser)
            for (const QImage& thumbnail : browser->ImageList1)
                pixels += double(thumbnail.sizeInBytes());
        if (!browser || browser->ImageList1.size() != std::size_t(kEntries)) {
            state.SkipWithError("the browser did not make its thumbnails");
            break;
        }
        const double mb = 1 << 20;
        state.counters["before_MB"] = before / mb;
        state.counters["shown_MB"] = shown / mb;
        state.counters["after_MB"] = after / mb;
        state.counters["thumbs_MB"] = pixels / mb;
        std::printf("resident after the browser / (before + thumbnails) = %.3f (goal <= 1.3): %.1f MB / (%.1f + %.1f) MB\n",
                    after / (before + pixels), after / mb, before / mb, pixels / mb);
    }
}

} // namespace

BENCHMARK(BM_BrowserResident_300)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    platform::applyClassicStyle();
    QApplication::setQuitOnLastWindowClosed(false);
    gRoot = qEnvironmentVariable("KAVI_BENCH_MEMORY", QStringLiteral("/tmp/kavi-bench-memory"));
    generate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
