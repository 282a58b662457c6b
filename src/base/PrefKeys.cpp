/*
 * Reads and writes typed preference values in the store the caller passes, and builds the key
 * names that depend on a number or a button name. A key object holds only a name and, for integers
 * and strings, a fallback, so one built afresh with the same argument reaches the same stored
 * entry.
 */
#include "base/PrefKeys.h"

#include "platform/data/PreferenceStore.h"

namespace gemsort {

int IntPref::get(const engine::PreferenceStore& prefs) const {
    return prefs.getInt(name, fallback);
}
// The key's own fallback plays no part here; readerDefault takes its place.
int IntPref::get(const engine::PreferenceStore& prefs, int readerDefault) const {
    return prefs.getInt(name, readerDefault);
}
void IntPref::set(engine::PreferenceStore& prefs, int value) const {
    prefs.setInt(name, value);
}
bool IntPref::isPresent(const engine::PreferenceStore& prefs) const {
    return prefs.hasKey(name);
}

float FloatPref::get(const engine::PreferenceStore& prefs, float readerDefault) const {
    return prefs.getFloat(name, readerDefault);
}
void FloatPref::set(engine::PreferenceStore& prefs, float value) const {
    prefs.setFloat(name, value);
}
bool FloatPref::isPresent(const engine::PreferenceStore& prefs) const {
    return prefs.hasKey(name);
}

std::string StringPref::get(const engine::PreferenceStore& prefs) const {
    return prefs.getString(name, fallback);
}
void StringPref::set(engine::PreferenceStore& prefs, const std::string& value) const {
    prefs.setString(name, value);
}
bool StringPref::isPresent(const engine::PreferenceStore& prefs) const {
    return prefs.hasKey(name);
}

namespace PrefKeys {

// The number goes into the name unshifted, unlike in puzzleRestarts.
IntPref levelSolved(int level) {
    return {std::to_string(level) + "_solved"};
}
IntPref levelUnlocked(int level) {
    return {std::to_string(level) + "_unlocked"};
}

// Both indices count from 0 and are raised by one. The dot keeps the two apart: (0, 11) gives
// "1.12restart" and (10, 1) gives "11.2restart".
IntPref puzzleRestarts(int villageIndex, int levelIndex) {
    return {std::to_string(villageIndex + 1) + "." + std::to_string(levelIndex + 1) + "restart"};
}

IntPref ratingPromptShown(int milestone) {
    return {std::to_string(milestone) + "popedup"};
}
IntPref galleryItem(std::string_view buttonName) {
    return {std::string(buttonName)};
}
IntPref galleryItemShown(std::string_view buttonName) {
    return {std::string(buttonName) + "_shown"};
}

} // namespace PrefKeys
} // namespace gemsort
