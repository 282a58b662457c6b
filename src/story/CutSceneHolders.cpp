/*
 * Builds the names of the village holders and tells which scene follows a given holder. Names are
 * compared whole, so a holder with anything added to its name finds no scene.
 */
#include "story/CutSceneHolders.h"

#include "base/WellKnown.h"

namespace gemsort {
namespace {

constexpr std::string_view kVillagePrefix = "Village_";
constexpr std::string_view kClickSuffix = "_click";
constexpr int kVillageCount = 8;

bool isVillageClick(std::string_view holder) {
    // Compares against each name villageClick builds, so the two cannot drift apart.
    // "Village_3_click" matches, while "Village_9_click" and the ending's "Village_8_ENDGAME" do
    // not and yield no scene.
    for (int village = 1; village <= kVillageCount; ++village) {
        if (holder == CutSceneHolders::villageClick(village)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string CutSceneHolders::villageClick(int village) {
    return std::string(kVillagePrefix) + std::to_string(village) + std::string(kClickSuffix);
}

std::optional<std::string> sceneAfterHolder(std::string_view holder) {
    // The opening leads into the tutorial, and the tutorial's ending to the map.
    if (holder == CutSceneHolders::kIntro) {
        return std::string(Scenes::kTutorial);
    }
    if (holder == CutSceneHolders::kPostTutorial) {
        return std::string(Scenes::kMainMenu);
    }
    if (isVillageClick(holder)) {
        return std::string(Scenes::kGameLevel);
    }
    return std::nullopt;
}

} // namespace gemsort
