#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class World;
} // namespace engine

namespace gemsort {

class LevelButtonInfo;

// One puzzle's place on the map: its village, the levels it waits for and
// leads to, and what solving it does to the fog of war.
struct LevelNode {
    int32_t village = 0;
    std::vector<int32_t> unlockConditions;
    std::vector<int32_t> nextLevelsToUnlock;
    bool AffectsFogOfWar = true;
    float MultiplierOfEffect = 0.2f;
    bool isStartOfVillage = false;
    bool isEndOfVillage = false;
};

// The unlock graph and per-level values of every puzzle, kept as data beside
// the game so that the map takes them over instead of spelling them out.
class LevelGraph {
public:
    // Width of the fog-of-war area before any level has widened it. The
    // levels' multipliers take it past the cap with the last growth, so the
    // cap makes the final width exact whatever float sums would give.
    float fogOfWarStartWidth = 0;
    // levels[i] is level index i.
    std::vector<LevelNode> levels;

    // The graph the game ships, in the assets folder.
    static std::filesystem::path shippedFile();
    // The graph, or the reason naming the level and the field when the file
    // cannot be read or a value is missing, of the wrong kind or out of range.
    static engine::Result<LevelGraph> load(const std::filesystem::path& file);
    static engine::Result<LevelGraph> parse(std::string_view text);

    // Gives buttons[i] the values of level i and links the buttons to each
    // other. False (and logged, nothing changed) unless there is one button
    // per level.
    bool applyTo(const std::vector<engine::Handle<LevelButtonInfo>>& buttons) const;
    // One new object with a level button per level under `parent`, in
    // level-index order, with the values applied.
    std::vector<engine::Handle<LevelButtonInfo>> createButtons(engine::World& world,
                                                               engine::Object* parent) const;
};

} // namespace gemsort
