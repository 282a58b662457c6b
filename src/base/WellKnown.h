#pragma once

namespace gemsort {

// Tags the game finds objects by. Nothing else spells them.
namespace Tags {
// The persistent manager object: language reader, sound manager, selection guard.
inline constexpr const char* kMusic = "music";
// The menu manager's object, which also carries the cutscene launcher.
inline constexpr const char* kMenuManager = "MenuManager";
// The map scroller.
inline constexpr const char* kMapscroll = "Mapscroll";
// A loaded cutscene, destroyed when a menu or puzzle scene starts.
inline constexpr const char* kCutScene = "CutScene";
} // namespace Tags

// Names of objects the game finds by name.
namespace Names {
// The puzzle driver's object.
inline constexpr const char* kSortingGameScript = "Sorting Game Script";
inline constexpr const char* kLoadingScreen = "LoadingScreen";
// The shell component's object.
inline constexpr const char* kCommonUtils = "CommonUtils";
} // namespace Names

// The scenes the game loads by name.
namespace Scenes {
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGameLevel = "GameLevel";
// The tutorial, after the intro on a first play and from the settings screen.
inline constexpr const char* kTutorial = "Tutorial";
} // namespace Scenes

// The menu screens "curMenuScreen" may name.
namespace MenuScreens {
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLevelSelect = "LevelSelect";
inline constexpr const char* kSettings = "Settings";
} // namespace MenuScreens

} // namespace gemsort
