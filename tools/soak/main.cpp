// soak: the kill test and the random-input soak, bounded in time.
//   soak [--seconds S] [--work DIR] [--seed N]
// runs each part for S seconds (default 10), keeps the kill test's data
// folders under DIR (default soak-work, removed afterwards), prints its
// figures and exits 1 on any violation.

#include "InputSoak.h"
#include "KillTest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

int main(int argc, char** argv) {
    double seconds = 10;
    std::filesystem::path work = "soak-work";
    unsigned seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seconds") {
            seconds = std::atof(argv[i + 1]);
        } else if (flag == "--work") {
            work = argv[i + 1];
        } else if (flag == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: soak [--seconds S] [--work DIR] [--seed N]\n");
            return 2;
        }
    }
    std::filesystem::create_directories(work);
    std::mt19937 random(seed);
    soak::Figures figures;
    soak::killTest(seconds, work, random, figures);
    soak::inputSoak(seconds, random, figures);
    std::filesystem::remove_all(work);

    std::printf("soak (seed %u, %g s each part):\n", seed, seconds);
    std::printf("  kill test: %lld runs, %lld kills, %lld writes checked\n",
                static_cast<long long>(figures.runs), static_cast<long long>(figures.kills),
                static_cast<long long>(figures.writesChecked));
    std::printf("  random input: %lld puzzles and %lld menu visits, %lld steps: %lld taps, %lld keys, "
                "%lld pauses, %lld restarts\n",
                static_cast<long long>(figures.levels), static_cast<long long>(figures.scenes),
                static_cast<long long>(figures.steps), static_cast<long long>(figures.taps),
                static_cast<long long>(figures.keys), static_cast<long long>(figures.pauses),
                static_cast<long long>(figures.restarts));
    std::printf("  violations: %lld\n", static_cast<long long>(figures.violations));
    for (const auto& line : figures.firstViolations) {
        std::printf("    %s\n", line.c_str());
    }
    return figures.violations == 0 ? 0 : 1;
}
