#pragma once

// Runs the benchmarks of a program with their repetitions interleaved (so a
// change in the machine's load falls on both sides alike) and prints the
// median CPU time of one benchmark as a ratio of another's, measured in the
// same run; or, where the two sides can live side by side, a ratio measured
// in close pairs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps each benchmark's median CPU time per iteration, for the ratio, by
// its name with its arguments ("BM_Shape/2").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the library applies --benchmark_color only to its own
    // reporter, and the report is read from logs and collected by a script.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.aggregate_name == "median") {
                const auto& name = run.run_name;
                times[name.args.empty() ? name.function_name : name.function_name + "/" + name.args] =
                    run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// One line of the report: `measured` over `baseline`, printed after `label`
// (which carries the goal, so that the figure reads on its own).
struct Ratio {
    std::string measured;
    std::string baseline;
    std::string label;
};

// A ratio measured in pairs: each round runs `iterations` of one side and then
// of the other (every other round the other way about), and the figure is the
// median of the rounds' ratios. A shared machine's load changes from one
// tenth of a second to the next, which moves two separately timed medians
// apart; within a round of a few milliseconds it falls on both sides alike.
struct PairedRatio {
    std::string label;
    std::function<void()> measured;
    std::function<void()> baseline;
    int iterations = 1;
    int rounds = 301;
};

// The thread's CPU time, so a round the scheduler interrupts is not charged
// with the wait.
inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The rounds' ratios of `paired`, sorted.
inline std::vector<double> pairedRounds(const PairedRatio& paired) {
    const auto timed = [&](const std::function<void()>& side) {
        const double start = threadSeconds();
        for (int i = 0; i < paired.iterations; ++i) {
            side();
        }
        return threadSeconds() - start;
    };
    std::vector<double> ratios;
    for (int round = 0; round < paired.rounds; ++round) {
        double measured = 0;
        double baseline = 0;
        if (round % 2 == 0) {
            measured = timed(paired.measured);
            baseline = timed(paired.baseline);
        } else {
            baseline = timed(paired.baseline);
            measured = timed(paired.measured);
        }
        if (baseline > 0) {
            ratios.push_back(measured / baseline);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios;
}

// Prints the quartiles of `paired`'s rounds, then "<label>: <median>".
inline void printPaired(const PairedRatio& paired) {
    const auto ratios = pairedRounds(paired);
    if (ratios.empty()) {
        return;
    }
    const auto at = [&](double q) {
        return ratios[static_cast<std::size_t>(q * static_cast<double>(ratios.size() - 1))];
    };
    std::printf("%d paired rounds of %d iterations a side: quartiles %.3f, %.3f, %.3f\n", paired.rounds,
                paired.iterations, at(0.25), at(0.5), at(0.75));
    std::printf("%s: %.3f\n", paired.label.c_str(), at(0.5));
}

// The program's main: runs everything, then prints "<label>: <ratio>" for
// each ratio and each paired ratio. A flag given on the command line comes
// after the interleaving flag and wins.
inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios,
                         const std::vector<PairedRatio>& paired = {}) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& ratio : ratios) {
        const auto m = reporter.times.find(ratio.measured);
        const auto b = reporter.times.find(ratio.baseline);
        if (m != reporter.times.end() && b != reporter.times.end() && b->second > 0) {
            std::printf("%s: %.3f\n", ratio.label.c_str(), m->second / b->second);
        }
    }
    for (const auto& p : paired) {
        printPaired(p);
    }
    return 0;
}

inline int runWithRatio(int argc, char** argv, const char* measured, const char* baseline,
                        const char* label) {
    return runWithRatios(argc, argv, {{measured, baseline, label}});
}

} // namespace bench
