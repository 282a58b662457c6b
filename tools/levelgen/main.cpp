// levelgen: makes the level database the game ships, proves every level in it and writes
// the play scripts that win every level on the puzzle scene.
//
//   levelgen build [FILE]   write the levels (default: the source tree's assets/sort.sdb)
//   levelgen verify FILE    prove every level of FILE; non-zero exit on any fault
//   levelgen compare FILE   rebuild in memory; non-zero exit when FILE's rows differ
//   levelgen boards [DIR]   write the board layouts and goal pictures of the shipped
//                           levels (default: the source tree's Level_Prefabs folder)
//   levelgen winscripts DIR write DIR/village<v>.script, a play script per village that
//                           wins each shipped level on the puzzle scene with the solver's moves

#include "Boards.h"
#include "Generator.h"
#include "LevelFile.h"
#include "Verifier.h"
#include "WinScripts.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

// The level file the game ships, in the source tree.
std::filesystem::path shippedLevels() {
    return std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "sort.sdb";
}

int usage() {
    std::fprintf(stderr, "usage: levelgen build [FILE] | levelgen verify FILE | levelgen compare FILE"
                         " | levelgen boards [DIR] | levelgen winscripts DIR\n");
    return 2;
}

// Generation is deterministic; a failure here is a fault in the generator itself.
bool generate(levelgen::Generation& generation) {
    generation = levelgen::generateLevels();
    if (!generation.error.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", generation.error.c_str());
        return false;
    }
    return true;
}

int build(const std::filesystem::path& file) {
    levelgen::Generation generation;
    if (!generate(generation)) {
        return 1;
    }
    if (const auto error = levelgen::buildFile(file, generation.levels); !error.empty()) {
        std::fprintf(stderr, "levelgen: cannot write %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    std::printf("wrote %zu levels to %s (content version %d)\n", generation.levels.size(), file.c_str(),
                levelgen::kContentVersion);
    return 0;
}

int compare(const std::filesystem::path& file) {
    levelgen::Generation generation;
    if (!generate(generation)) {
        return 1;
    }
    const auto found = levelgen::differences(file, generation.levels);
    for (const auto& line : found) {
        std::printf("%s\n", line.c_str());
    }
    std::printf("%s\n", found.empty() ? "a rebuild gives the same rows" : "a rebuild differs");
    return found.empty() ? 0 : 1;
}

// Writes generated files from the shipped levels into `folder`: the board
// layouts, or the play scripts the tests play.
int writeFromShipped(std::string (*write)(const std::filesystem::path&, const std::filesystem::path&, int&),
                     const std::filesystem::path& folder, const char* what) {
    int written = 0;
    if (const auto error = write(shippedLevels(), folder, written); !error.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %d %s to %s\n", written, what, folder.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string_view command = argv[1];
    if (command == "build" && argc <= 3) {
        return build(argc == 3 ? std::filesystem::path(argv[2]) : shippedLevels());
    }
    if (command == "verify" && argc == 3) {
        return levelgen::verifyFile(argv[2], stdout) == 0 ? 0 : 1;
    }
    if (command == "compare" && argc == 3) {
        return compare(argv[2]);
    }
    if (command == "boards" && argc <= 3) {
        return writeFromShipped(levelgen::writeBoards,
                                argc == 3 ? std::filesystem::path(argv[2])
                                          : std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "Resources" / "Level_Prefabs",
                                "board files");
    }
    if (command == "winscripts" && argc == 3) {
        return writeFromShipped(levelgen::writeWinScripts, argv[2], "play scripts");
    }
    return usage();
}
