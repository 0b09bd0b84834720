// The thumbnails of the browser against a bare libjpeg-turbo loop and vipsthumbnail, on 200 pictures of
// 4000 × 3000 and 200 of 1920 × 1080 (generated once, photo-like, quality 90), thumbnails 200 wide.
#include "platform/Picture.h"
#include "player/UnitListView.h"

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
constexpr int kThumbHeight = kThumbWidth / 4 * 3;

std::vector<std::string> gFiles;
std::string gFolder;

// A landscape: sky gradient, hills, a sun, fine noise like film grain.
QImage photo(int width, int height, int seed) {
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    QRandomGenerator rng{quint32(seed)};
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor::fromHsv(int(rng.bounded(360)), 120, 230));
    sky.setColorAt(1, QColor::fromHsv(int(rng.bounded(360)), 60, 250));
    p.fillRect(img.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    for (int hill = 0; hill < 4; ++hill) {
        QPainterPath path(QPointF(0, height));
        const double base = height * (0.45 + 0.12 * hill);
        for (int x = 0; x <= width; x += width / 40)
            path.lineTo(x, base + height * 0.06 * std::sin(x * 0.004 * (hill + 1) + seed));
        path.lineTo(width, height);
        p.fillPath(path, QColor::fromHsv(int(80 + rng.bounded(80)), 150, 90 + 30 * hill));
    }
    p.setBrush(QColor(255, 240, 180));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(width * 0.75, height * 0.2), height * 0.07, height * 0.07);
    p.end();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(rng.bounded(13)) - 6;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return img;
}

void generate() {
    QDir().mkpath(QString::fromStdString(gFolder));
    const std::string stamp = gFolder + "/.complete";
    for (int i = 0; i < 400; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/%s_%03d.jpg", i < 200 ? "gross" : "hd", i);
        gFiles.push_back(gFolder + name);
    }
    if (::access(stamp.c_str(), F_OK) == 0)
        return;
    for (int i = 0; i < 400; ++i) {
        const QImage img = i < 200 ? photo(4000, 3000, i) : photo(1920, 1080, i);
        QFile f(QString::fromStdString(gFiles[size_t(i)]));
        if (!f.open(QIODevice::WriteOnly) || f.write(platform::encodeJpeg(img, 90)) <= 0)
            std::fprintf(stderr, "cannot write %s\n", gFiles[size_t(i)].c_str());
    }
    const int fd = ::open(stamp.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
        ::close(fd);
}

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
    std::vector<unsigned char> row;
    for (auto _ : state) {
        for (const std::string& f : gFiles) {
            FILE* in = std::fopen(f.c_str(), "rb");
            if (!in)
                continue;
            jpeg_decompress_struct cinfo;
            jpeg_error_mgr jerr;
            cinfo.err = jpeg_std_error(&jerr);
            jpeg_create_decompress(&cinfo);
            jpeg_stdio_src(&cinfo, in);
            jpeg_read_header(&cinfo, TRUE);
            cinfo.scale_num = 1;
            cinfo.scale_denom = unsigned(thumbs::decodeScale(QSize(int(cinfo.image_width), int(cinfo.image_height)),
                                                             kThumbWidth, kThumbHeight));
            cinfo.dct_method = JDCT_IFAST;
            cinfo.do_fancy_upsampling = FALSE;
            jpeg_start_decompress(&cinfo);
            row.resize(size_t(cinfo.output_width) * size_t(cinfo.output_components));
            JSAMPROW rows[1] = {row.data()};
            while (cinfo.output_scanline < cinfo.output_height)
                jpeg_read_scanlines(&cinfo, rows, 1);
            jpeg_finish_decompress(&cinfo);
            jpeg_destroy_decompress(&cinfo);
            std::fclose(in);
        }
    }
}

void BM_Vipsthumbnail(benchmark::State& state) {
    const std::string out = gFolder + "/vips-out";
    QDir().mkpath(QString::fromStdString(out));
    std::vector<std::string> args = {"vipsthumbnail", "--size", "200x150", "-o", out + "/%s.jpg"};
    args.insert(args.end(), gFiles.begin(), gFiles.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "vipsthumbnail", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("vipsthumbnail cannot be started (libvips-tools)");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

} // namespace

BENCHMARK(BM_BrowserThumbnails)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareLibjpegTurbo)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Vipsthumbnail)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* dir = std::getenv("KAVI_BENCH_PICTURES");
    gFolder = dir ? dir : "/tmp/kavi-bench-pictures";
    generate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
