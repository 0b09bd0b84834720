#pragma once
// Runs the registered benchmarks and prints, for each pair, the real time of the work divided by the
// real time of its floor, both from this same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Ratio {
    std::string work, floor, goal;   // benchmark names, and the goal as text ("≤ 0.55")
};

inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    class Reporter : public benchmark::ConsoleReporter {
    public:
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs)
                if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                    times[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        std::map<std::string, double> times;
    } reporter;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio& r : ratios) {
        const auto work = reporter.times.find(r.work), floor = reporter.times.find(r.floor);
        if (work != reporter.times.end() && floor != reporter.times.end() && floor->second > 0)
            std::printf("%s / %s = %.3f   (goal %s)\n", r.work.c_str(), r.floor.c_str(), work->second / floor->second,
                        r.goal.c_str());
    }
    return 0;
}

// Runs each side once per round, side after side, and gives each side's median time in milliseconds:
// on a machine whose speed drifts, every side meets the same drift. A side that fails gives -1.
inline std::vector<double> interleavedMedians(const std::vector<std::function<bool()>>& sides, int rounds) {
    std::vector<std::vector<double>> times(sides.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t s = 0; s < sides.size(); ++s) {
            const auto start = std::chrono::steady_clock::now();
            if (!sides[s]())
                return std::vector<double>(sides.size(), -1);
            times[s].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    std::vector<double> medians;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        medians.push_back(t.empty() ? -1 : t[t.size() / 2]);
    }
    return medians;
}

} // namespace bench
