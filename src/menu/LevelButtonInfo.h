#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Image;
class Text;
} // namespace engine

namespace gemsort {

class LoadingScreen;
class MaskAnimater;
class MenuToCutScene;

// One puzzle's button on the village map: its place in the unlock graph, the
// look of its three states, the tap that starts its puzzle (or first its
// village's story), and what solving it does to the map: the rivers leading
// on from it fill and the scenery round it grows.
class LevelButtonInfo : public engine::Behaviour<LevelButtonInfo> {
public:
    static constexpr const char* kTypeName = "LevelButtonInfo";

    // What the button shows, derived from its two progress keys.
    enum class State { Locked, Unlocked, Solved };

    // Seconds the loading cover shows before the press plays, each half of
    // the press, and the scale it dips to.
    static constexpr double kCoverSeconds = 2.0;
    static constexpr float kPressSeconds = 0.2f;
    static constexpr float kPressScale = 0.9f;
    // How long the arrow of a playable level takes to fade in.
    static constexpr float kArrowFadeSeconds = 0.5f;
    // The older water flow: the wait before the rivers fill, and their fill.
    static constexpr float kFogWaitSeconds = 2.0f;
    static constexpr float kRiverFillSeconds = 1.5f;
    // The animator's parameters.
    static constexpr const char* kIsUnlocked = "isUnlocked";
    static constexpr const char* kIsSolved = "isSolved";
    static constexpr const char* kPillarToGem = "playPillarToGemAnim";

    // The village (1 to 8) whose arrival cutscene a village's first level
    // asks for, by a word its group's name contains, tried in order.
    struct VillageCutscene {
        std::string_view village;
        int number;
    };
    static const std::vector<VillageCutscene>& villageCutscenes();

    // Village index of the puzzle.
    int32_t villageNumber = 0;
    // Level index of the puzzle; also the number in its progress keys.
    int32_t levelNumber = 0;
    // The pillar shown until the level is solved; its scene tween is the
    // water flow of a new solve.
    engine::Handle<engine::Image> buttonPillar;
    // The gem shown once it is solved.
    engine::Handle<engine::Image> buttonGem;
    // The marker over a level that can be played and is not yet solved.
    engine::Handle<engine::Image> arrow;
    // The number shown until solved (its scene tween plays with the water
    // flow), and the one shown once solved.
    engine::Handle<engine::Text> levelNumText;
    engine::Handle<engine::Text> levelCompleteNumText;
    // The picture the older water flow waits on.
    engine::Handle<engine::Image> fog;
    // First puzzle of a village: a tap plays the village cutscene first.
    bool isStartOfVillage = false;
    // Last puzzle of a village: the map scrolls to it when it is solved.
    bool isEndOfVillage = false;
    // The rivers leading on from this level, each with a river reveal.
    std::vector<engine::Handle<engine::Image>> riverFlowObjects;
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
    // The cutscene launcher; the one on the menu manager's object when unset.
    engine::Handle<MenuToCutScene> cutSceneHandler;
    // Found as the object "LoadingScreen" when unset.
    engine::Handle<LoadingScreen> Loading;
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

    // Refreshes the in-memory flags from the store and shows the state they
    // give; a solved level also takes its share of the fog-of-war width.
    void SetupLevel();
    State GetState() const;
    // The playable look, without touching the store.
    void UnlockLevel();

    // The map animation of a newly solved level: the pillar's water flow,
    // then the rivers and, a little later, the scenery.
    void WaterFlowAnim();
    void AnimateTheMap();
    // Rivers and scenery at their end at once, as a solved level shows them.
    void AnimateTheMapComplete();
    // An older water flow that fills the rivers' pictures instead.
    void WaterFlowAnim1();
    // True until the last river has filled and the last scenery has grown.
    bool IsWaterAnimPlaying() const;

    // The level's stored keys, 0 while absent.
    int GetSolvedStatusInPrefs(int level) const;
    int GetUnlockedStatusInPrefs(int level) const;

    bool GetIsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool value) { isUnlocked = value; }
    bool GetIsSolved() const { return isSolved; }
    void SetIsSolved(bool value) { isSolved = value; }

    // The tap: ignored while another level's tap is under way.
    void OnButtonClick();

protected:
    void start() override;
    void update() override;

private:
    void LockLevel();
    void SetupSolvedLevel();
    // Puts the fog-of-war width where a solved level leaves it, then brings
    // the map back where the player left it.
    void ApplySolvedFog();
    engine::Routine ShowScenery();
    engine::Routine LaunchLevel();
    // Starts the tapped puzzle, or first the village's cutscene.
    void Launch();
    engine::Animator* animator() const;
    MenuToCutScene* cutSceneLauncher();
    void setInteractable(bool on);
    // Shows the solved look's pictures over the playable ones.
    void showGem();
    // The reveal of river (or scenery) i with the end its solve leaves it
    // at set, or null when the picture has no reveal.
    MaskAnimater* riverReveal(std::size_t i);
    MaskAnimater* sceneryReveal(std::size_t i);
    // The animator leaves the playable look for the pillar-to-gem change.
    void playPillarToGem() const;

    bool isSolved = false;
    bool isUnlocked = false;
};

} // namespace gemsort
