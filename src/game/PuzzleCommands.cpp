/*
 * Offers a launch flag and a play-script command that both choose a puzzle through choosePuzzle.
 * The flag checks its number while options are read and queues a start step that makes the choice
 * and names the first scene. The script command chooses as soon as its line runs and leaves
 * loading the scene to the script.
 */
#include "game/PuzzleCommands.h"

#include "base/WellKnown.h"
#include "game/PuzzleChoice.h"
#include "platform/core/World.h"

#include <charconv>

namespace gemsort {
namespace {

// Puzzle numbers above this are refused as malformed before the game is
// asked whether it has them.
constexpr long long kLargestNumber = 100000;

} // namespace

engine::Flag levelFlag() {
    return {
        "--level", "", "N", "open puzzle number N (1 to 100) at once",
        [](engine::LaunchOptions& options, const std::vector<std::string>& words) -> engine::Result<void> {
            auto number = engine::positiveNumber("--level", words[0], kLargestNumber);
            if (!number) {
                return engine::fail(number.error());
            }
            const int chosen = static_cast<int>(*number);
            // The number is captured by value because the step outlives this handler.
            options.startSteps.push_back(
                [chosen](engine::Services& services, std::string& firstScene) -> engine::Result<void> {
                    if (!choosePuzzle(services, chosen)) {
                        return engine::fail("there is no puzzle number " + std::to_string(chosen));
                    }
                    firstScene = Scenes::kGameLevel;
                    return {};
                });
            return {};
        }};
}

engine::ScriptCommand levelScriptCommand() {
    return {"level", "N", "choose puzzle number N for the puzzle scene loaded next",
            [](engine::ScriptRunner& runner, const engine::ScriptLine& line) -> engine::Result<void> {
                const std::string& word = line.words[0];
                int number = 0;
                auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
                // from_chars stops at the first character that does not fit, so "12a" yields 12
                // but leaves end short of the word's end and is refused before choosePuzzle runs.
                if (ec != std::errc() || end != word.data() + word.size() ||
                    !choosePuzzle(runner.world().services(), number)) {
                    return engine::fail("a puzzle number the game has, found \"" + word + "\"");
                }
                return {};
            }};
}

} // namespace gemsort
