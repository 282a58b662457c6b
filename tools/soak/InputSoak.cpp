/*
 * Plays the game at random for a span of real time and checks the puzzle model after each step.
 * inputSoak() keeps one in-memory GameRun for the whole soak, so progress and settings carry over
 * from visit to visit. Each visit opens the menu or a puzzle, then alternates step() and
 * checkBoard() up to 40 times. Both look the board up afresh, because an input may have changed
 * the scene.
 */
#include "InputSoak.h"

#include "GameRun.h"

#include "game/GameDescription.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Keys.h"
#include "puzzle/SortingGame.h"

#include <chrono>
#include <numeric>

namespace soak {
namespace {

using Clock = std::chrono::steady_clock;

// The active, interactable buttons of the scene.
std::vector<engine::Button*> buttons(engine::World& world) {
    std::vector<engine::Button*> found;
    for (const auto& root : world.roots()) {
        for (auto* button : root->getComponentsInChildren<engine::Button>()) {
            if (button->object().activeInHierarchy() && button->isInteractable()) {
                found.push_back(button);
            }
        }
    }
    return found;
}

void checkBoard(GameRun& run, const std::string& where, Figures& figures) {
    // Without a built board, as on the menu, there is nothing to check and no violation.
    const gemsort::SortingGame* game = run.board();
    if (!game) {
        return;
    }
    const auto& now = game->curState();
    const auto& start = game->startState();
    // Stops here on a mismatch, since the checks below assume one count per pillar.
    if (now.size() != start.size() || static_cast<int>(now.size()) != game->slots()) {
        figures.violation(where + ": the board has " + std::to_string(now.size()) + " counts for " +
                          std::to_string(game->slots()) + " pillars");
        return;
    }
    if (std::accumulate(now.begin(), now.end(), 0LL) != std::accumulate(start.begin(), start.end(), 0LL)) {
        figures.violation(where + ": gems were made or lost");
    }
    for (const auto count : now) {
        if (count < 0 || count > 16) {
            figures.violation(where + ": a pillar holds " + std::to_string(count) + " gems");
        }
    }
    if (game->numMoves() < 0 || game->numMoves() > game->maxMoves()) {
        figures.violation(where + ": " + std::to_string(game->numMoves()) + " moves left of " +
                          std::to_string(game->maxMoves()));
    }
    if (game->numMovesText && game->numMovesText->text != std::to_string(game->numMoves())) {
        figures.violation(where + ": the moves text shows \"" + game->numMovesText->text + "\" for " +
                          std::to_string(game->numMoves()) + " moves left");
    }
}

// One random step of play.
void step(GameRun& run, std::mt19937& random, Figures& figures) {
    // The count must not be zero: count - 1 would wrap round to the largest size. Callers test for
    // an empty list first.
    auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    // Out of 100 rolls about 45 tap a pillar, 25 a button, 10 any point, 10 press a key, 6 hide
    // the application and 4 reload the scene. With no board the pillar rolls fall through to the
    // buttons, so there about 70 tap a button.
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    auto* game = run.board();
    if (roll < 45 && game && !game->uiSlots().empty()) {
        const auto& slot = game->uiSlots()[pick(game->uiSlots().size())];
        if (slot) {
            run.tap(GameRun::centre(slot->object()));
            ++figures.taps;
        }
    } else if (roll < 70) {
        const auto all = buttons(run.world());
        if (!all.empty()) {
            run.tap(GameRun::centre(all[pick(all.size())]->object()));
            ++figures.taps;
        }
    } else if (roll < 80) {
        // The ranges match the screen size that GameRun sets, 2340 by 1080.
        run.tap({std::uniform_real_distribution<float>(0, 2340)(random),
                 std::uniform_real_distribution<float>(0, 1080)(random)});
        ++figures.taps;
    } else if (roll < 90) {
        constexpr engine::Key kKeys[] = {engine::Key::Enter, engine::Key::Space, engine::Key::Escape,
                                         engine::Key::Tab,   engine::Key::Up,    engine::Key::Down,
                                         engine::Key::Left,  engine::Key::Right};
        auto& input = engine::InputRouter::of(run.world());
        const auto key = kKeys[pick(std::size(kKeys))];
        input.keyDown(key);
        run.frames(1);
        input.keyUp(key);
        ++figures.keys;
    } else if (roll < 96) {
        auto& input = engine::InputRouter::of(run.world());
        // Frames go on while the application is hidden, so the game is stepped in that state
        // before it is shown again.
        input.applicationHidden(true);
        run.frames(std::uniform_int_distribution<int>(1, 30)(random));
        input.applicationHidden(false);
        ++figures.pauses;
    } else {
        run.openScene(run.world().activeSceneName());
        ++figures.restarts;
    }
    // The random gap lets the next input arrive while something still moves as well as after it
    // has settled.
    run.frames(std::uniform_int_distribution<int>(1, 20)(random));
    ++figures.steps;
}

} // namespace

void inputSoak(double seconds, std::mt19937& random, Figures& figures) {
    // The limit is wall-clock time, so the same seed can get through a different number of steps
    // on another run.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    GameRun run;
    const std::string menu = gemsort::gameDescription().firstScene;
    for (int visit = 0; Clock::now() < end; ++visit) {
        // The menu, then each puzzle in turn, the menu again every tenth visit.
        const int level = visit % 11 == 0 ? 0 : visit - visit / 11;
        // Visit 0 is the menu and visits 1 to 10 are puzzles 1 to 10. Visit 11 is the menu again,
        // and visit 12 gives 12 - 1 = 11, puzzle 11. Past 100 the puzzles wrap: visit 111 gives
        // 111 - 10 = 101, which is puzzle 1.
        const int puzzle = (level - 1) % 100 + 1;
        const std::string where = level == 0 ? menu : "puzzle " + std::to_string(puzzle);
        if (level == 0) {
            run.openScene(menu);
            ++figures.scenes;
        } else if (!run.openLevel(puzzle)) {
            figures.violation(where + " does not open");
            continue;
        } else {
            ++figures.levels;
        }
        for (int i = 0; i < 40 && Clock::now() < end; ++i) {
            step(run, random, figures);
            checkBoard(run, where, figures);
        }
    }
}

} // namespace soak
