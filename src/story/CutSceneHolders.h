#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gemsort {

// The cutscene holders the menu asks for by name, from the resource folder
// "CutSceneHolder/". Holder names carry no voice-over suffix.
namespace CutSceneHolders {
// The resource folder of the holders, with its separator.
inline constexpr const char* kFolder = "CutSceneHolder/";
// The opening, asked for by the first play.
inline constexpr const char* kIntro = "01CutScene_Intro";
// After the tutorial's last step.
inline constexpr const char* kPostTutorial = "PostTutorial_Scene";
// The ending, after the last puzzle's progress on the map.
inline constexpr const char* kEndGame = "Village_8_ENDGAME";
// The arrival in village `village` (1 to 8): "Village_3_click".
std::string villageClick(int village);
} // namespace CutSceneHolders

// Where the story goes on when the holder `holder` cannot be played: the
// scene its last page would lead to, or nothing when the player stays on the
// menu. The intro leads to the level select screen, which the request
// already stored as the menu's next screen; a village's arrival to the
// tapped puzzle; the ending and any other name keep the map on show.
std::optional<std::string> sceneAfterHolder(std::string_view holder);

} // namespace gemsort
