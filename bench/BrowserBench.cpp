// The thumbnail browser's build for 1,000 entries with 1920 × 1080 pictures (generated once,
// photo-like, quality 90), cells of 160 × 120 (decoded at one eighth), against the floor of one core
// decoding every picture at one eighth with bare libjpeg-turbo: the first opening (the user's
// thumbnail cache empty) and the second (the cache filled by the first).
#include "platform/Picture.h"
#include "platform/ThumbnailCache.h"
#include "player/UnitListView.h"

#include "BareJpeg.h"
#include "Photo.h"
#include "Ratios.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <jpeglib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPictures = 1000;
constexpr int kCellWidth = 160, kCellHeight = 120;

std::vector<QString> gFiles;
QString gFolder;

void generate() {
    QDir().mkpath(gFolder);
    for (int i = 0; i < kPictures; ++i)
        gFiles.push_back(gFolder + QStringLiteral("/Film %1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    const QString stamp = gFolder + QStringLiteral("/.complete");
    if (QFile::exists(stamp))
        return;
    // Forty different photos, each saved 25 times: the decoder sees the same work as with 1,000.
    for (int i = 0; i < kPictures; ++i) {
        if (i < 40) {
            QFile f(gFiles[size_t(i)]);
            if (!f.open(QIODevice::WriteOnly) || f.write(platform::encodeJpeg(bench::photo(1920, 1080, i), 90)) <= 0)
                std::fprintf(stderr, "cannot write %s\n", qPrintable(gFiles[size_t(i)]));
        } else {
            QFile::copy(gFiles[size_t(i % 40)], gFiles[size_t(i)]);
        }
    }
    QFile(stamp).open(QIODevice::WriteOnly);
}

// One core, bare libjpeg-turbo at one eighth with the fast DCT, into one reused row buffer.
void BM_Floor_BareLibjpegOneEighth(benchmark::State& state) {
    std::vector<unsigned char> row;
    for (auto _ : state) {
        for (const QString& f : gFiles)
            bench::bareDecode(QFile::encodeName(f).constData(), row, [](int, int) { return 8; });
    }
}

// The thumbnails as the browser shows them; the cache entries it writes afterwards are waited for
// outside the measured time.
void build(benchmark::State& state, const platform::ThumbnailCache& cache) {
    {
        kavilo::thumbs::CellBuilder builder(gFiles, kCellWidth, kCellHeight, Qt::white, &cache);
        builder.join();
        benchmark::DoNotOptimize(builder.cells().data());
        state.PauseTiming();
    }
    QThreadPool::globalInstance()->waitForDone();
    state.ResumeTiming();
}

void BM_Browser_FirstOpening(benchmark::State& state) {
    const QString root = gFolder + QStringLiteral("-cache-first");
    for (auto _ : state) {
        state.PauseTiming();
        QDir(root).removeRecursively();
        state.ResumeTiming();
        build(state, platform::ThumbnailCache(root));
    }
}

void BM_Browser_SecondOpening(benchmark::State& state) {
    const QString root = gFolder + QStringLiteral("-cache-second");
    QDir(root).removeRecursively();
    {
        const platform::ThumbnailCache cache(root);
        kavilo::thumbs::CellBuilder filling(gFiles, kCellWidth, kCellHeight, Qt::white, &cache);
        filling.join();
    }
    QThreadPool::globalInstance()->waitForDone();
    for (auto _ : state)
        build(state, platform::ThumbnailCache(root));
}

} // namespace

BENCHMARK(BM_Floor_BareLibjpegOneEighth)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Browser_FirstOpening)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Browser_SecondOpening)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    gFolder = qEnvironmentVariable("KAVI_BENCH_HD_PICTURES", QStringLiteral("/tmp/kavi-bench-hd"));
    generate();
    return bench::runWithRatios(argc, argv,
                                {{"BM_Browser_FirstOpening", "BM_Floor_BareLibjpegOneEighth", "<= 0.55"},
                                 {"BM_Browser_SecondOpening", "BM_Floor_BareLibjpegOneEighth", "<= 0.05"}});
}
