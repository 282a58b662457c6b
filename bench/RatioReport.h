#pragma once

// Runs the benchmarks of a program with their repetitions interleaved (so a
// change in the machine's load falls on both sides alike) and prints the
// median CPU time of one benchmark as a ratio of another's, measured in the
// same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps each benchmark's median CPU time per iteration, for the ratio, by
// its name with its arguments ("BM_Shape/2").
class RatioReporter : public benchmark::ConsoleReporter {
public:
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

// The program's main: runs everything, then prints "<label>: <ratio>" for
// each ratio. A flag given on the command line comes after the interleaving
// flag and wins.
inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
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
    return 0;
}

inline int runWithRatio(int argc, char** argv, const char* measured, const char* baseline,
                        const char* label) {
    return runWithRatios(argc, argv, {{measured, baseline, label}});
}

} // namespace bench
