// The ISO image of a 2 GB disc root (200 videos of 10 MB in 20 folders, pictures and info texts beside
// them, generated once under /tmp), written by the configurator's image writer, against the floor of
// `xorriso -as mkisofs -J -R` writing the same root to the same file system. Both read the root from
// the page cache after the first round; each round removes the image before the next.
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

bool xorriso() {
    QFile::remove(target("xorriso"));
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("xorriso"), {"-as", "mkisofs", "-J", "-R", "-quiet", "-V", "BENCH", "-o", target("xorriso"), gRoot});
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

void BM_Floor_XorrisoMkisofs(benchmark::State& state) {
    for (auto _ : state)
        if (!xorriso())
            state.SkipWithError("xorriso failed");
    state.counters["MB"] = double(QFile(target("xorriso")).size()) / (1 << 20);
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
        const std::vector<double> m = bench::interleavedMedians({xorriso, ours}, 5);
        if (m[0] <= 0) {
            state.SkipWithError("a side failed");
            break;
        }
        state.counters["xorriso_ms"] = m[0];
        state.counters["iso_ms"] = m[1];
        std::printf("interleaved medians: iso / xorriso = %.3f (goal <= 1.1)\n", m[1] / m[0]);
    }
}

} // namespace

BENCHMARK(BM_Floor_XorrisoMkisofs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Iso)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    gRoot = qEnvironmentVariable("KAVI_BENCH_ISO_TREE", QStringLiteral("/tmp/kavi-bench-iso"));
    gOut = gRoot + QStringLiteral("-out");
    QDir().mkpath(gOut);
    generate();
    const int status = bench::runWithRatios(argc, argv, {{"BM_Iso", "BM_Floor_XorrisoMkisofs", "<= 1.1"}});
    QFile::remove(target("kavimaker"));
    QFile::remove(target("xorriso"));
    return status;
}
