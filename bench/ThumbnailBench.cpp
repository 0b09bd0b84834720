// The thumbnails of the browser against a bare libjpeg-turbo loop and vipsthumbnail, on 200 pictures of
// 4000 × 3000 and 200 of 1920 × 1080 (generated once, photo-like, quality 90), thumbnails 200 wide.
#include "platform/Picture.h"
#include "player/UnitListView.h"

#include "BareJpeg.h"
#include "Photo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <jpeglib.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kavilo;

extern char** environ;

namespace {

constexpr int kThumbWidth = 200;
// 200 / 4 * 3 = 150, the same box that vipsthumbnail gets as "200x150".
constexpr int kThumbHeight = kThumbWidth / 4 * 3;

// Filled once by generate() and read by all three benchmarks, so each works through the same 400
// pictures in the same order.
std::vector<std::string> gFiles;
std::string gFolder;

// Lists the file names on every run, but writes the pictures only when the stamp is absent.
void generate() {
    QDir().mkpath(QString::fromStdString(gFolder));
    const std::string stamp = gFolder + "/.complete";
    for (int i = 0; i < 400; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/%s_%03d.jpg", i < 200 ? "gross" : "hd", i);
        gFiles.push_back(gFolder + name);
    }
    // Checked after the names are listed: the benchmarks need gFiles even when the pictures are
    // already there.
    if (::access(stamp.c_str(), F_OK) == 0)
        return;
    for (int i = 0; i < 400; ++i) {
        const QImage img = i < 200 ? bench::photo(4000, 3000, i) : bench::photo(1920, 1080, i);
        QFile f(QString::fromStdString(gFiles[size_t(i)]));
        if (!f.open(QIODevice::WriteOnly) || f.write(platform::encodeJpeg(img, 90)) <= 0)
            std::fprintf(stderr, "cannot write %s\n", gFiles[size_t(i)].c_str());
    }
    // The stamp is made after the loop, so a run broken off midway generates the pictures again
    // next time.
    const int fd = ::open(stamp.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
        ::close(fd);
}

// One iteration makes all 400 thumbnails, one after the other, through the browser's own
// makeThumbnail.
void BM_BrowserThumbnails(benchmark::State& state) {
    const QColor background(95, 79, 100);
    for (auto _ : state) {
        for (const std::string& f : gFiles) {
            const QImage t = thumbs::makeThumbnail(QString::fromStdString(f), QString(), kThumbWidth, kThumbHeight,
                                                   background);
            benchmark::DoNotOptimize(t.constBits());
        }
    }
    state.counters["pictures"] = double(gFiles.size());
}

// Decoding only: the same scale rule and the fast DCT, into one reused row buffer.
void BM_BareLibjpegTurbo(benchmark::State& state) {
    // Declared outside the loops so that its memory carries over from picture to picture.
    std::vector<unsigned char> row;
    for (auto _ : state) {
        for (const std::string& f : gFiles)
            bench::bareDecode(f.c_str(), row, [](int w, int h) {
                // Asks the browser's own decodeScale, so both sides decode a picture of a given
                // size at the same scale.
                return thumbs::decodeScale(QSize(w, h), kThumbWidth, kThumbHeight);
            });
    }
}

// One process gets all 400 files per iteration, so its time includes starting the program and
// writing the thumbnails.
void BM_Vipsthumbnail(benchmark::State& state) {
    const std::string out = gFolder + "/vips-out";
    QDir().mkpath(QString::fromStdString(out));
    // vipsthumbnail itself replaces %s with the input's base name.
    std::vector<std::string> args = {"vipsthumbnail", "--size", "200x150", "-o", out + "/%s.jpg"};
    args.insert(args.end(), gFiles.begin(), gFiles.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged and alive until the
    // last spawn.
    for (std::string& a : args)
        argv.push_back(a.data());
    // posix_spawnp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "vipsthumbnail", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("vipsthumbnail cannot be started (libvips-tools)");
            break;
        }
        // Waiting for the child keeps its whole run inside the timed iteration and leaves no
        // zombie behind.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

} // namespace

BENCHMARK(BM_BrowserThumbnails)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareLibjpegTurbo)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Vipsthumbnail)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    // Must be set before the QApplication is made, which picks its platform then; a value from the
    // user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* dir = std::getenv("KAVI_BENCH_PICTURES");
    gFolder = dir ? dir : "/tmp/kavi-bench-pictures";
    // Has to come before the benchmarks run, as it fills gFiles; its work stays outside their
    // timing.
    generate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
