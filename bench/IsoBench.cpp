// The ISO image of a 2 GB disc root (200 videos of 10 MB in 20 folders, pictures and info texts beside
// them, generated once under /tmp), written by the configurator's image writer, against the floor of
// `xorriso -as mkisofs -J -R` writing the same root to the same file system, alone and followed by a
// sync of its image (the writer syncs its own). Both read the root from the page cache after the first
// round; each round removes the image before the next.
#include "Ratios.h"

#include "platform/IsoImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

QString gRoot;
QString gOut;

void generate() {
    if (QFile::exists(gRoot + QStringLiteral("/.complete")))
        return;
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(11);
    for (int f = 0; f < 20; ++f) {
        const QString folder = gRoot + QStringLiteral("/Ordner %1").arg(f, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        for (int v = 0; v < 10; ++v) {
            const QString base = folder + QStringLiteral("/Szene %1").arg(f * 10 + v);
            QFile video(base + QStringLiteral(".avi"));
            if (!video.open(QIODevice::WriteOnly))
                return;
            for (int mb = 0; mb < 10; ++mb) {
                random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
                video.write(block);
            }
            QFile picture(base + QStringLiteral(".jpg"));
            if (picture.open(QIODevice::WriteOnly))
                picture.write(block.left(60000));
            QFile text(base + QStringLiteral(".txt"));
            if (text.open(QIODevice::WriteOnly))
                text.write("Eine Szene.\r\n");
        }
    }
    QFile stamp(gRoot + QStringLiteral("/.complete"));
    stamp.open(QIODevice::WriteOnly);
}

QString target(const char* side) {
    return gOut + QLatin1Char('/') + QLatin1String(side) + QStringLiteral(".iso");
}

bool ours() {
    QFile::remove(target("kavimaker"));
    const platform::IsoRequest request{gRoot, QStringLiteral("BENCH"), {}};
    QString error;
    return platform::writeIsoImage(request, target("kavimaker"), [](qint64, qint64) { return true; }, &error);
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, arguments);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool xorriso() {
    QFile::remove(target("xorriso"));
    return run(QStringLiteral("xorriso"),
               {"-as", "mkisofs", "-J", "-R", "-quiet", "-V", "BENCH", "-o", target("xorriso"), gRoot});
}

// The image writer syncs its image to the medium before it takes its name; the same durable work on the
// floor's side is xorriso's image followed by a sync of that file.
bool xorrisoSynced() {
    return xorriso() && run(QStringLiteral("sync"), {target("xorriso")});
}

void BM_Floor_XorrisoMkisofs(benchmark::State& state) {
    for (auto _ : state)
        if (!xorriso())
            state.SkipWithError("xorriso failed");
    state.counters["MB"] = double(QFile(target("xorriso")).size()) / (1 << 20);
}

void BM_Floor_XorrisoMkisofsSynced(benchmark::State& state) {
    for (auto _ : state)
        if (!xorrisoSynced())
            state.SkipWithError("xorriso failed");
}

void BM_Iso(benchmark::State& state) {
    for (auto _ : state)
        if (!ours())
            state.SkipWithError("the image failed");
    state.counters["MB"] = double(QFile(target("kavimaker")).size()) / (1 << 20);
}

// Both, one after the other, five times: the medians and their ratio.
void BM_Interleaved(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<double> m = bench::interleavedMedians({xorriso, xorrisoSynced, ours}, 5);
        if (m[0] <= 0) {
            state.SkipWithError("a side failed");
            break;
        }
        state.counters["xorriso_ms"] = m[0];
        state.counters["xorriso_synced_ms"] = m[1];
        state.counters["iso_ms"] = m[2];
        std::printf("interleaved medians: iso / xorriso = %.3f, iso / (xorriso + sync) = %.3f (goal <= 1.1)\n",
                    m[2] / m[0], m[2] / m[1]);
    }
}

} // namespace

BENCHMARK(BM_Floor_XorrisoMkisofs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Floor_XorrisoMkisofsSynced)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Iso)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    gRoot = qEnvironmentVariable("KAVI_BENCH_ISO_TREE", QStringLiteral("/tmp/kavi-bench-iso"));
    gOut = gRoot + QStringLiteral("-out");
    QDir().mkpath(gOut);
    generate();
    const int status = bench::runWithRatios(argc, argv, {{"BM_Iso", "BM_Floor_XorrisoMkisofs", "<= 1.1"},
                                                          {"BM_Iso", "BM_Floor_XorrisoMkisofsSynced", "<= 1.1"}});
    QFile::remove(target("kavimaker"));
    QFile::remove(target("xorriso"));
    return status;
}
