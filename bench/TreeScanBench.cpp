// The tree scanner against a bare readdir walk and against find(1), on one generated tree of about
// 96,000 files in 5,000 folders, with the eight video masks of the configurator.
#include "configurator/TreeScan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include "Walk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fnmatch.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace kavimaker;

// POSIX leaves this declaration to the program; BM_FindIname hands it to the child as its
// environment.
extern char** environ;

namespace {

// The same eight masks as bench::kMasks, which the other two benchmarks use. Change both together,
// or the three would look for different files.
const QString kCommaText = QStringLiteral("*.avi, *.mpg, *.mpeg, *.vob,*.divx, *.xvid, *.wmv, *.pva");

// Set in main before the tree is made and the benchmarks run; all three of them read it.
std::string gRoot;

// 20 × 10 × 25 leaf folders (5,000), each with 19 or 20 files: a third of them videos in mixed case,
// the rest pictures, texts and other files a disc holds.
void generateTree(const std::string& root) {
    // The stamp is written after the last folder, so a run broken off halfway leaves none and the
    // next one generates again over the same names. It records nothing about the tree's shape:
    // after a change to the names or counts the old tree must be deleted.
    const std::string stamp = root + "/.complete";
    if (::access(stamp.c_str(), F_OK) == 0)
        return;
    // Entries 0 to 4 and 12 to 14 match the masks, so a folder holds 8 matches and the full tree
    // 40,000. "Clip %d.avi.bak" and "extra %d.mp4" must not match.
    const char* const names[] = {"Clip %d.avi", "Film_%d.MPG", "urlaub %d.mpeg", "VTS_%02d_1.VOB", "szene-%d.divx",
                                 "Clip %d.jpg", "Film_%d.JPG", "notiz %d.txt", "daten%d.dat", "Clip %d.avi.bak",
                                 "bild %d.bmp", "musik %d.mp3", "x%d.wmv", "Video %d.Xvid", "aufnahme %d.pva",
                                 "menu %d.ini", "liesmich %d.pdf", "tonspur %d.wav", "archiv %d.zip", "extra %d.mp4"};
    int counter = 0;
    for (int a = 0; a < 20; ++a) {
        for (int b = 0; b < 10; ++b) {
            for (int c = 0; c < 25; ++c) {
                char folder[512];
                std::snprintf(folder, sizeof folder, "%s/Ordner %02d/Teil%d/Szene %02d", root.c_str(), a, b, c);
                QDir().mkpath(QString::fromLocal8Bit(folder));
                // The folders 0, 5, 10, 15 and 20 of each 25 take the twentieth name too: 20 × 19
                // + 5 × 20 = 480 files, times 200 parents makes 96,000.
                const int count = 19 + (c % 5 == 0);
                for (int i = 0; i < count; ++i) {
                    char name[128];
                    // The counter runs on through the whole tree, so no number comes twice. Each
                    // pattern must take exactly one int.
                    std::snprintf(name, sizeof name, names[i], ++counter);
                    const std::string path = std::string(folder) + "/" + name;
                    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
                    if (fd >= 0) {
                        if (i < 5)
                            (void)!::write(fd, "RIFF", 4);
                        ::close(fd);
                    }
                }
            }
        }
    }
    const int fd = ::open(stamp.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
        ::close(fd);
}

void BM_TreeScanner(benchmark::State& state) {
    std::size_t files = 0;
    for (auto _ : state) {
        TTreeScanner scanner;
        scanner.setFileMaskCommaText(kCommaText);
        scanner.InitialDirectory = QString::fromLocal8Bit(gRoot.c_str()) + "/";
        // Reset on each pass, so that the counter reports the matches of one scan and not their
        // sum.
        files = 0;
        scanner.OnFileFound = [&files](TTreeScanner*) { ++files; };
        scanner.Execute();
    }
    state.counters["files"] = double(files);
}

void BM_BareReaddirWalk(benchmark::State& state) {
    std::size_t files = 0;
    for (auto _ : state) {
        // bareWalk appends, so each pass needs an empty vector.
        std::vector<std::string> found;
        bench::bareWalk(gRoot, found);
        files = found.size();
    }
    state.counters["files"] = double(files);
}

void BM_FindIname(benchmark::State& state) {
    std::vector<std::string> args = {"find", gRoot, "-type", "f", "("};
    for (const char* m : bench::kMasks) {
        // Puts "-o" between the masks but not before the first, which follows the "(" directly.
        if (args.back() != "(")
            args.push_back("-o");
        args.push_back("-iname");
        args.push_back(m);
    }
    args.push_back(")");
    std::vector<char*> argv;
    // argv points into the strings of args, which must not grow or change from here on.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawnp(&pid, "find", &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("find cannot be started");
            break;
        }
        // Waiting puts the child's whole run inside the measured pass.
        int status = 0;
        ::waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
}

} // namespace

BENCHMARK(BM_TreeScanner)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareReaddirWalk)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FindIname)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const char* dir = std::getenv("KAVI_BENCH_TREE");
    gRoot = dir ? dir : "/tmp/kavi-bench-tree";
    // Done before the benchmarks start, so that making the tree is in no measured time.
    generateTree(gRoot);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
