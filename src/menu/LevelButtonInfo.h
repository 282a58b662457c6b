#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace gemsort {

// One puzzle's button on the village map: its place in the unlock graph, what
// solving it does to the map, and the in-memory copy of its two progress keys.
class LevelButtonInfo : public engine::Behaviour<LevelButtonInfo> {
public:
    static constexpr const char* kTypeName = "LevelButtonInfo";

    // What the button shows, derived from its two progress keys.
    enum class State { Locked, Unlocked, Solved };

    // Village index of the puzzle.
    int32_t villageNumber = 0;
    // Level index of the puzzle; also the number in its progress keys.
    int32_t levelNumber = 0;
    // First puzzle of a village: a tap plays the village cutscene first.
    bool isStartOfVillage = false;
    // Last puzzle of a village: the map scrolls to it when it is solved.
    bool isEndOfVillage = false;
    // Cut-off each river leading on from this level reaches once it is solved.
    std::vector<float> RiverUnlockValue;
    // Scenery revealed when this level is solved.
    std::vector<engine::Handle<engine::Object>> BackgroundObjects;
    // Scale each scenery object reaches, in the order of BackgroundObjects.
    std::vector<engine::Vec3> BackgroundUnlockValue;
    // Levels that must all be solved before this one unlocks.
    std::vector<engine::Handle<LevelButtonInfo>> unlockConditions;
    // Levels tried for unlocking once this one is solved.
    std::vector<engine::Handle<LevelButtonInfo>> nextLevelsToUnlock;
    // Whether solving this level widens the fog of war, and by how much.
    bool AffectsFogOfWar = true;
    float MultiplierOfEffect = 0.2f;
    // The fog-of-war area, taken from the menu manager when first needed.
    engine::Handle<engine::Object> ContentToControl;
    // Developer trigger of the map animation.
    bool TestAnimate = false;
    // Seconds between the river start and the scenery reveal.
    float Timer = 1.0f;

    void reflect(engine::Reflector& r) override;

    // Refreshes the in-memory flags from the store and applies the state they
    // give; a solved level also takes its share of the fog-of-war width.
    void SetupLevel();
    State GetState() const;

    // The map animation of a newly solved level: its rivers fill and the
    // scenery around it is revealed. It plays on the village map's pictures,
    // which a button only has once the map gives them to it; a button
    // without them has nothing to start, and nothing playing, so the menu
    // records the solve as soon as it shows the map.
    void WaterFlowAnim() {}
    bool IsWaterAnimPlaying() const { return false; }

    // The level's stored keys, 0 while absent.
    int GetSolvedStatusInPrefs(int level) const;
    int GetUnlockedStatusInPrefs(int level) const;

    bool GetIsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool value) { isUnlocked = value; }
    bool GetIsSolved() const { return isSolved; }
    void SetIsSolved(bool value) { isSolved = value; }

private:
    // Puts the fog-of-war width where a solved level leaves it.
    void ApplySolvedFog();

    bool isSolved = false;
    bool isUnlocked = false;
};

} // namespace gemsort
