#include "base/PrefKeys.h"

#include "platform/data/PreferenceStore.h"

namespace gemsort {

int IntPref::get() const {
    return engine::Prefs::getInt(name, fallback);
}
int IntPref::get(int readerDefault) const {
    return engine::Prefs::getInt(name, readerDefault);
}
void IntPref::set(int value) const {
    engine::Prefs::setInt(name, value);
}
bool IntPref::isPresent() const {
    return engine::Prefs::hasKey(name);
}

float FloatPref::get(float readerDefault) const {
    return engine::Prefs::getFloat(name, readerDefault);
}
void FloatPref::set(float value) const {
    engine::Prefs::setFloat(name, value);
}
bool FloatPref::isPresent() const {
    return engine::Prefs::hasKey(name);
}

std::string StringPref::get() const {
    return engine::Prefs::getString(name, fallback);
}
void StringPref::set(const std::string& value) const {
    engine::Prefs::setString(name, value);
}
bool StringPref::isPresent() const {
    return engine::Prefs::hasKey(name);
}

namespace PrefKeys {

IntPref levelSolved(int level) {
    return {std::to_string(level) + "_solved"};
}
IntPref levelUnlocked(int level) {
    return {std::to_string(level) + "_unlocked"};
}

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
