#include "WinScripts.h"

#include "Generator.h"
#include "TextFile.h"
#include "base/LevelDatabase.h"
#include "puzzle/LevelRecord.h"
#include "puzzle/Solver.h"
#include "puzzle/SortingGame.h"
#include "puzzle/StoryCutscenes.h"

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace levelgen {
namespace {

namespace Column = gemsort::LevelColumn;

// Game seconds each script waits, from the puzzle scene's own timings, each
// with a margin of a few frames or more.
//
// The board is built on the scene's first frame, under a cover that fades out
// in 0.2 s.
constexpr double kBoardShown = 0.3;
// A first tap selects at once, sparkle and all; the pause only spaces the two
// taps of a move as a player would.
constexpr double kSelectionShown = 0.1;
// A control acts once its press feedback is over, 0.2 s after the tap.
constexpr double kControlActed = 0.3;
// Gems jump for 1 s; on landing the source pillar lets go (its sparkle goes).
constexpr double kGemsLanded = 1.1;
// After the last landing the gems settle for 1 s and the pillars sink for
// 1.5 s before the level-complete display records the success, 3.5 s after
// the last tap; it then fades in (0.2 s) while sliding away (0.5 s), and the
// menu loads. Both are counted from the last tap.
constexpr double kSuccessRecorded = 3.7;
constexpr double kMenuReached = 4.5;
// A success that owes a story cutscene plays it in the puzzle scene first,
// its page in by the time the menu would have come. A page that is built is
// skipped from its pause popup (the key opens it, the skip acts once its
// press is shown, 0.2 s); one not built yet ends the cutscene at once. Then
// the cutscene's fader and its cover close, 1 s each, and the map loads.
constexpr double kCutsceneShown = kMenuReached - kSuccessRecorded;
constexpr double kCutsceneLeft = 2.4;

// A level as its script plays it: what the puzzle scene shows and the moves
// that win it.
struct LevelWin {
    int64_t id = 0;
    std::string pattern;
    int32_t moveLimit = 0;
    std::vector<gemsort::Move> moves;
};

using Villages = std::array<std::vector<LevelWin>, kVillages>;

// Every level read as the game reads it, solved, and filed under its village
// in id order. False with `error` naming the level on any fault.
bool solveLevels(const std::filesystem::path& levelFile, Villages& villages, std::string& error) {
    auto database = gemsort::LevelDatabase::open(levelFile, gemsort::LevelDatabase::Mode::ReadOnly);
    if (!database) {
        error = database.error();
        return false;
    }
    for (int64_t id = 1; id <= kLevelCount; ++id) {
        auto reader = (*database)->selectLevel(id);
        const auto read = gemsort::readLevelRecord(reader, id);
        if (!read) {
            error = read.error();
            return false;
        }
        const int64_t village = reader.integer(Column::kVillage);
        if (reader.kind(Column::kVillage) != gemsort::ColumnKind::Integer || village < 0 ||
            village >= kVillages) {
            error =
                "level " + std::to_string(id) + " has no village of 0 to " + std::to_string(kVillages - 1);
            return false;
        }
        auto solution = gemsort::solve(read->puzzle);
        if (solution.status != gemsort::SolveStatus::Solved || solution.moves.empty()) {
            error = "level " + std::to_string(id) + " has no winning moves to play";
            return false;
        }
        villages[static_cast<size_t>(village)].push_back(
            {id, read->pattern, read->puzzle.moveLimit, std::move(solution.moves)});
    }
    return true;
}

// The script lines that see a story cutscene through to the map.
void playCutscene(std::string_view page, std::ostream& out) {
    out << "wait " << kCutsceneShown << '\n';
    out << "expect-scene GameLevel\n";
    const std::string name(page);
    if (std::filesystem::exists(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "Resources" / "CutSceneHolder" /
                                (name + ".json"))) {
        out << "key Escape\n";
        out << "tap Sorting Game Script/CutScene/" << name << "/PauseMenu/PausePopUp/PauseBg/Skip\n";
    }
    out << "wait " << kCutsceneLeft << '\n';
}

// The script lines that win one level from the menu back to the menu.
void playLevel(const LevelWin& level, std::ostream& out) {
    const std::string pillar = "Canvas/GamePlay/Board/" + level.pattern + "/Pillar";
    const std::string movesShown = "expect-text Canvas/GamePlay/MovesGauge/Count ";
    const char* moves = level.moves.size() == 1 ? " move" : " moves";
    out << "\n# Level " << level.id << ": " << level.moves.size() << moves << " within " << level.moveLimit
        << ".\n";
    out << "level " << level.id << '\n';
    out << "scene GameLevel\n";
    out << "wait " << kBoardShown << '\n';
    out << "expect-scene GameLevel\n";
    out << "expect-text Canvas/GamePlay/LevelPlate/Number " << level.id << '\n';
    out << movesShown << level.moveLimit << '\n';
    // The hint overlay would swallow the taps; it shows only on a puzzle
    // started after the menu has asked for it.
    out << "expect-active Canvas/HintOverlay false\n";
    if (level.id == gemsort::SortingGame::kUniTutorialPuzzle + 1) {
        // The one-way overlay covers this board until the player lets it go.
        out << "expect-active Canvas/OneWayOverlay true\n";
        out << "tap Canvas/OneWayOverlay/Card/GotIt\n";
        out << "wait " << kControlActed << '\n';
        out << "expect-active Canvas/OneWayOverlay false\n";
    }
    int32_t left = level.moveLimit;
    for (const auto& move : level.moves) {
        const std::string from = pillar + std::to_string(move.from);
        out << "tap " << from << '\n';
        out << "wait " << kSelectionShown << '\n';
        out << "expect-active " << from << "/Spark true\n";
        out << "tap " << pillar << move.to << '\n';
        out << movesShown << --left << '\n';
        out << "wait " << kGemsLanded << '\n';
        out << "expect-active " << from << "/Spark false\n";
    }
    out << "wait " << kSuccessRecorded - kGemsLanded << '\n';
    out << "expect-pref curLevel " << level.id << '\n';
    out << "expect-pref prevLevel " << level.id - 1 << '\n';
    if (const auto cutscene = gemsort::cutsceneAfterPuzzle(static_cast<int>(level.id))) {
        playCutscene(*cutscene, out);
    } else {
        out << "wait " << kMenuReached - kSuccessRecorded << '\n';
    }
    out << "expect-scene MainMenu\n";
    out << "log level " << level.id << " won\n";
}

} // namespace

std::string writeWinScripts(const std::filesystem::path& levelFile, const std::filesystem::path& folder,
                            int& written) {
    Villages villages;
    std::string error;
    if (!solveLevels(levelFile, villages, error)) {
        return error;
    }
    if (auto fault = makeFolder(folder); !fault.empty()) {
        return fault;
    }
    written = 0;
    for (size_t v = 0; v < villages.size(); ++v) {
        // A script with no level in it would pass without playing anything.
        if (villages[v].empty()) {
            return "village " + std::to_string(v + 1) + " has no levels";
        }
        std::ostringstream script;
        script << "# Village " << v + 1 << ", won level by level on the puzzle scene with the solver's "
               << "moves; made by `levelgen winscripts`.\n";
        for (const auto& level : villages[v]) {
            playLevel(level, script);
        }
        const auto file = folder / ("village" + std::to_string(v + 1) + ".script");
        if (auto fault = writeTextFile(file, script.str()); !fault.empty()) {
            return fault;
        }
        ++written;
    }
    return {};
}

} // namespace levelgen
