// The player's start work on a menu of 100,000 entries, each with a "Name (1).jpg" link picture:
// reading the menu file and its entries (the floor) against that plus matching the link entries.
// Prints the ratio of the two.
#include "platform/IniFile.h"
#include "common/MenuRules.h"

#include <QCoreApplication>

#include "Ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kEntries = 100000;

QByteArray menuBytes() {
    QByteArray out("[Videos]\r\n");
    for (int i = 0; i < kEntries; ++i)
        out += "Film Nummer " + QByteArray::number(i) + "=Filme\\Ordner " + QByteArray::number(i % 100) +
               "\\Film Nummer " + QByteArray::number(i) + ".avi\r\n";
    return out;
}

// Every folder holds a link picture for each of its videos; the listings are made once, as a folder
// cache would hold them, so only the matching is measured.
QStringList pictures(const QString& folder) {
    static const std::vector<QStringList> listings = [] {
        std::vector<QStringList> l(100);
        for (int i = 0; i < kEntries; ++i)
            l[size_t(i % 100)].append(QStringLiteral("Film Nummer %1 (1).jpg").arg(i));
        return l;
    }();
    return listings[size_t(folder.section(QLatin1Char(' '), -1).chopped(1).toInt())];
}

void BM_ReadMenu(benchmark::State& state) {
    const QByteArray bytes = menuBytes();
    for (auto _ : state) {
        const platform::IniFile ini = platform::IniFile::fromBytes(bytes);
        benchmark::DoNotOptimize(menu::readVideos(ini));
    }
}

void BM_ReadMenuAndLinks(benchmark::State& state) {
    const QByteArray bytes = menuBytes();
    std::size_t links = 0;
    for (auto _ : state) {
        const platform::IniFile ini = platform::IniFile::fromBytes(bytes);
        const menu::Entries videos = menu::readVideos(ini);
        links = std::size_t(menu::linkEntries(QStringLiteral("/disc/"), QString(), videos, pictures).paths.size());
    }
    state.counters["links"] = double(links);
}

} // namespace

BENCHMARK(BM_ReadMenu)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadMenuAndLinks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runWithRatios(argc, argv, {{"BM_ReadMenuAndLinks", "BM_ReadMenu", "as small as it gets"}});
}
