// "Kavimaker --build ROOT --fill-pictures" over a root of 50 clips without pictures (Motion-JPEG AVI,
// 640 × 360, 20 s each, generated once under /tmp), as a process of its own, against the floor of a
// bare GStreamer program taking the frame at a third of each clip (bench/BareFrames.c), also a process
// of its own. The clips are not dark, so the configurator's first candidate is the frame it keeps.
#include "Ratios.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString gRoot;
QString gProgram;
QStringList gClips;

void generate() {
    QDir().mkpath(gRoot + QStringLiteral("/Filme"));
    for (int i = 0; i < 50; ++i)
        gClips.append(gRoot + QStringLiteral("/Filme/Clip %1.avi").arg(i, 2, 10, QLatin1Char('0')));
    if (QFile::exists(gRoot + QStringLiteral("/.complete")))
        return;
    for (int i = 0; i < 50; ++i) {
        QFile clip(gClips[i]);
        if (!clip.open(QIODevice::WriteOnly))
            return;
        clip.write(testsupport::aviClip(QSize(640, 360), 200, [i](int n) { return testsupport::sceneFrame(QSize(640, 360), n + i); }));
    }
    QFile stamp(gRoot + QStringLiteral("/.complete"));
    stamp.open(QIODevice::WriteOnly);
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), gRoot + QStringLiteral("-config"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, arguments);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool fill() {
    for (const QString& clip : gClips)
        QFile::remove(clip.chopped(4) + QStringLiteral(".jpg"));
    QFile::remove(gRoot + QStringLiteral("/Kavilo.INI"));
    if (!run(gProgram, {QStringLiteral("--build"), gRoot, QStringLiteral("--fill-pictures"), QStringLiteral("--no-linux")}))
        return false;
    return QFile::exists(gClips.last().chopped(4) + QStringLiteral(".jpg"));
}

bool bare() {
    return run(QStringLiteral(KAVI_BARE_FRAMES), gClips);
}

void BM_Floor_BareGStreamer(benchmark::State& state) {
    for (auto _ : state)
        if (!bare())
            state.SkipWithError("the bare program failed");
}

void BM_FillPictures(benchmark::State& state) {
    for (auto _ : state)
        if (!fill())
            state.SkipWithError("the build failed");
}

void BM_Interleaved(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<double> m = bench::interleavedMedians({bare, fill}, 5);
        if (m[0] <= 0) {
            state.SkipWithError("a side failed");
            break;
        }
        state.counters["bare_ms"] = m[0];
        state.counters["fill_ms"] = m[1];
        std::printf("interleaved medians: fill-pictures / bare GStreamer = %.3f (goal <= 1.3)\n", m[1] / m[0]);
    }
}

} // namespace

BENCHMARK(BM_Floor_BareGStreamer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillPictures)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    gRoot = qEnvironmentVariable("KAVI_BENCH_FRAMES_TREE", QStringLiteral("/tmp/kavi-bench-frames"));
    gProgram = qEnvironmentVariable("KAVI_BENCH_KAVIMAKER", QStringLiteral(KAVI_DIST_DIR "/Kavimaker"));
    generate();
    if (!bare()) {   // the plugins loaded once, for both sides
        std::fprintf(stderr, "the bare program cannot take the frames\n");
        return 1;
    }
    return bench::runWithRatios(argc, argv, {{"BM_FillPictures", "BM_Floor_BareGStreamer", "<= 1.3"}});
}
