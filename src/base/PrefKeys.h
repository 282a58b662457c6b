#pragma once

#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
} // namespace engine

namespace gemsort {

// Every key is read and written in the store its caller names (a
// component's services().prefs), never in one of its own.

// A stored 32-bit integer and the value its readers take while it is absent.
// Flag keys whose value is never read are still integers; their readers ask
// isPresent().
struct IntPref {
    std::string name;
    int fallback = 0;

    int get(const engine::PreferenceStore& prefs) const;
    // For the one reader that names a default of its own.
    int get(const engine::PreferenceStore& prefs, int readerDefault) const;
    void set(engine::PreferenceStore& prefs, int value) const;
    bool isPresent(const engine::PreferenceStore& prefs) const;
};

// A stored 32-bit float. No float key has a default shared by its readers:
// each reads only when present or passes its own.
struct FloatPref {
    std::string name;

    float get(const engine::PreferenceStore& prefs, float readerDefault = 0.0f) const;
    void set(engine::PreferenceStore& prefs, float value) const;
    bool isPresent(const engine::PreferenceStore& prefs) const;
};

// A stored string and the value its readers take while it is absent.
struct StringPref {
    std::string name;
    std::string fallback;

    std::string get(const engine::PreferenceStore& prefs) const;
    void set(engine::PreferenceStore& prefs, const std::string& value) const;
    bool isPresent(const engine::PreferenceStore& prefs) const;
};

// Every key the game keeps between runs, with its kind and its readers'
// default. Nothing else in the game spells a key name.
namespace PrefKeys {

// 1 (or absent) until first-run initialisation has run.
inline const IntPref isFirstTime{"isFirstTime", 1};
// Written at first run; nothing reads it.
inline const IntPref unlockedLevel{"unlockedLevel"};
// Level index after the last solved puzzle.
inline const IntPref curLevel{"curLevel"};
// Level index of the last solved puzzle; -1 before the first solve.
inline const IntPref prevLevel{"prevLevel"};
// 1 while the map owes a progress animation.
inline const IntPref playProgressAnim{"playProgressAnim"};
// 1 until the story intro was launched from the play button.
inline const IntPref showTutorial{"showTutorial"};
// 1 until the in-puzzle hint overlay was shown once.
inline const IntPref showInGameTutorial{"showInGameTutorial"};
// Written by the menu's puzzle reset; nothing reads it.
inline const IntPref progress{"progress"};
// Present once the first-run language popup was confirmed.
inline const IntPref LanguagePopup{"LanguagePopup"};
// 1: a cutscene is requested for the menu scene.
inline const IntPref LoadCutScene{"LoadCutScene"};
// Name of the requested cutscene, or empty.
inline const StringPref CutSceneName{"CutSceneName", ""};
// Present once the tutorial was completed.
inline const IntPref showSkip{"showSkip"};
// Present once the player accepted to rate the game.
inline const IntPref RatedR{"RatedR"};
// Width of the fog-of-war area.
inline const FloatPref FogOfWar{"FogOfWar"};
// Horizontal map scroll position, 0 left end to 1 right end.
inline const FloatPref MapScrollPos{"MapScrollPos"};
// Mixer slider levels.
inline const FloatPref MasterVolume{"MasterVolume"};
inline const FloatPref SFXVolume{"SFXVolume"};
inline const FloatPref MusicVolume{"MusicVolume"};
inline const FloatPref VOVolume{"VOVolume"};
inline const FloatPref UIAudio{"UIAudio"};
// Menu screen to show when the menu scene next starts.
inline const StringPref curMenuScreen{"curMenuScreen", "MainMenu"};
// Text language, as the language list shows its name.
inline const StringPref language{"language", ""};
// Voice-over language, "Kannada" or "English".
inline const StringPref VOSelected{"VOSelected", "Kannada"};

// 1 once the level is solved, e.g. "15_solved".
IntPref levelSolved(int level);
// 1 once the level is playable, e.g. "15_unlocked".
IntPref levelUnlocked(int level);
// Restart count of one puzzle, from its village and level indices: the second
// puzzle of the first village counts under "1.2restart".
IntPref puzzleRestarts(int villageIndex, int levelIndex);
// Present once the rating prompt of a milestone level number was shown, e.g.
// "15popedup".
IntPref ratingPromptShown(int milestone);
// 1 once the gallery item of that button is unlocked; the button's object
// name is the key.
IntPref galleryItem(std::string_view buttonName);
// Present once the player was told that gallery item is unlocked.
IntPref galleryItemShown(std::string_view buttonName);

} // namespace PrefKeys
} // namespace gemsort
