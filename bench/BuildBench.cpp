// "Kavimaker --build" of a disc root with 100,000 videos in 4,000 folders (half of them with their
// picture), as a process of its own, against the floor of a bare readdir walk of the same tree in the
// same locale. Each measured build starts without a menu file; the players are copied once, before.
#include "Ratios.h"
#include "Walk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string gRoot;
QString gProgram;

void generate() {
    const std::string stamp = gRoot + "/.complete";
    if (::access(stamp.c_str(), F_OK) == 0)
        return;
    int n = 0;
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 8; ++b)
            for (int c = 0; c < 25; ++c) {
                char folder[256];
                std::snprintf(folder, sizeof folder, "%s/Reihe %02d/Staffel %d/Folge %02d", gRoot.c_str(), a, b, c);
                QDir().mkpath(QString::fromLocal8Bit(folder));
                for (int i = 0; i < 25; ++i, ++n) {
                    const std::string base = std::string(folder) + "/Szene " + std::to_string(n);
                    for (const std::string& name : {base + (i % 3 ? ".avi" : ".MPG"), base + ".jpg"}) {
                        if (name.ends_with(".jpg") && i % 2)
                            continue;
                        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
                        if (fd >= 0)
                            ::close(fd);
                    }
                }
            }
    const int fd = ::open(stamp.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
        ::close(fd);
}

bool build() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(gRoot) + QStringLiteral("-config"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(gProgram, {QStringLiteral("--build"), QString::fromStdString(gRoot)});
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

void BM_Build(benchmark::State& state) {
    if (!build()) {   // the players copied, once
        state.SkipWithError("the build failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QString::fromStdString(gRoot) + QStringLiteral("/Kavilo.INI"));
        state.ResumeTiming();
        if (!build())
            state.SkipWithError("the build failed");
    }
}

// The walk and the build, one after the other, five times: the medians and their ratio.
void BM_Interleaved(benchmark::State& state) {
    if (!build()) {
        state.SkipWithError("the build failed");
        return;
    }
    for (auto _ : state) {
        const std::vector<double> m = bench::interleavedMedians(
            {[] {
                 std::vector<std::string> found;
                 bench::bareWalk(gRoot, found);
                 return !found.empty();
             },
             [] {
                 QFile::remove(QString::fromStdString(gRoot) + QStringLiteral("/Kavilo.INI"));
                 return build();
             }},
            5);
        if (m[0] <= 0) {
            state.SkipWithError("a side failed");
            break;
        }
        state.counters["walk_ms"] = m[0];
        state.counters["build_ms"] = m[1];
        std::printf("interleaved medians: build / walk = %.3f (goal <= 3)\n", m[1] / m[0]);
    }
}

void BM_Floor_ReaddirWalk(benchmark::State& state) {
    std::size_t files = 0;
    for (auto _ : state) {
        std::vector<std::string> found;
        bench::bareWalk(gRoot, found);
        files = found.size();
    }
    state.counters["videos"] = double(files);
}

} // namespace

BENCHMARK(BM_Floor_ReaddirWalk)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    // The same locale as the configurator, whose toolkit runs in C.UTF-8 where the environment names none.
    QCoreApplication app(argc, argv);
    gRoot = qEnvironmentVariable("KAVI_BENCH_BUILD_TREE", QStringLiteral("/tmp/kavi-bench-build")).toStdString();
    gProgram = qEnvironmentVariable("KAVI_BENCH_KAVIMAKER", QStringLiteral(KAVI_DIST_DIR "/Kavimaker"));
    generate();
    // A benchmark build without the Windows cross build still needs a Windows player to copy.
    const QString windowsPlayer = QFileInfo(gProgram).absolutePath() + QStringLiteral("/Kavilo.EXE");
    if (!QFile::exists(windowsPlayer)) {
        QFile stand(windowsPlayer);
        if (stand.open(QIODevice::WriteOnly))
            stand.write("MZ stand-in for the benchmark");
    }
    return bench::runWithRatios(argc, argv, {{"BM_Build", "BM_Floor_ReaddirWalk", "<= 3"}});
}
