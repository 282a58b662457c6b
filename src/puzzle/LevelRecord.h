#pragma once

#include "base/LevelDatabase.h"
#include "platform/core/Result.h"
#include "puzzle/BoardModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gemsort {

// Column positions of table "GameSubLevel". The game reads its record by
// position; the others are the database's own, written by the level tool for
// the map and for checking the levels.
namespace LevelColumn {
inline constexpr int kId = 0;
inline constexpr int kVillage = 1;
inline constexpr int kVillageLevel = 2;
inline constexpr int kPattern = 3;
inline constexpr int kGridLayout = 4;
inline constexpr int kStartState = 5;
inline constexpr int kEndState = 6;
inline constexpr int kMaxMoves = 7;
inline constexpr int kOptimalMoves = 8;
inline constexpr int kDifficulty = 9;
inline constexpr int kLesson = 10;
inline constexpr int kSlots = 11;
inline constexpr int kPathMatrix = 12;
inline constexpr int kBranching = 13;
inline constexpr int kDeadEndShare = 14;
inline constexpr int kCount = 15;
} // namespace LevelColumn

// The name of a column position, for messages.
std::string levelColumnName(int ordinal);

// The puzzle part of one row: the board layout to show and the board itself.
struct LevelRecord {
    std::string pattern;
    Puzzle puzzle;
};

// Why a level cannot be played, naming the level and, when one is at fault,
// the column: "level 37, column 5 (startState): ..." or "level 37: ...".
std::string levelFault(int64_t levelId, std::optional<int> column, std::string_view reason);

// Advances `reader` (from selectLevel) to its row and reads the record in the
// game's order: pattern, slots, start counts, goal counts, move limit, path
// matrix; on a fault the reason is a levelFault. Leaves the reader on the row,
// so callers may read more columns.
engine::Result<LevelRecord> readLevelRecord(LevelStatement& reader, int64_t levelId);

} // namespace gemsort
