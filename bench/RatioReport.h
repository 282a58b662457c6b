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

// Keeps each benchmark's median CPU time per iteration, for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.aggregate_name == "median") {
                times[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// The program's main: runs everything, then prints "<label>: <ratio>" of
// `measured` over `baseline`. A flag given on the command line comes after
// the interleaving flag and wins.
inline int runWithRatio(int argc, char** argv, const char* measured, const char* baseline, const char* label) {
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
    const auto m = reporter.times.find(measured);
    const auto b = reporter.times.find(baseline);
    if (m != reporter.times.end() && b != reporter.times.end() && b->second > 0) {
        std::printf("%s: %.3f\n", label, m->second / b->second);
    }
    return 0;
}

} // namespace bench
