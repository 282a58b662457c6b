#include "menu/LevelButtonInfo.h"

#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "menu/FogOfWar.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace gemsort {

void LevelButtonInfo::reflect(engine::Reflector& r) {
    r.field("villageNumber", villageNumber);
    r.field("levelNumber", levelNumber);
    r.field("isStartOfVillage", isStartOfVillage);
    r.field("isEndOfVillage", isEndOfVillage);
    r.field("RiverUnlockValue", RiverUnlockValue);
    r.field("BackgroundObjects", BackgroundObjects);
    r.field("BackgroundUnlockValue", BackgroundUnlockValue);
    r.field("unlockConditions", unlockConditions);
    r.field("nextLevelsToUnlock", nextLevelsToUnlock);
    r.field("AffectsFogOfWar", AffectsFogOfWar);
    r.field("MultiplierOfEffect", MultiplierOfEffect);
    r.field("TestAnimate", TestAnimate);
    r.field("Timer", Timer);
}

void LevelButtonInfo::SetupLevel() {
    isSolved = GetSolvedStatusInPrefs(levelNumber) == 1;
    isUnlocked = GetUnlockedStatusInPrefs(levelNumber) == 1;
    if (GetState() == State::Solved) {
        ApplySolvedFog();
    }
}

LevelButtonInfo::State LevelButtonInfo::GetState() const {
    if (!isUnlocked) {
        return State::Locked;
    }
    return isSolved ? State::Solved : State::Unlocked;
}

int LevelButtonInfo::GetSolvedStatusInPrefs(int level) const {
    return PrefKeys::levelSolved(level).get(services().prefs);
}
int LevelButtonInfo::GetUnlockedStatusInPrefs(int level) const {
    return PrefKeys::levelUnlocked(level).get(services().prefs);
}

// The stored width wins; without one, each solved level adds its share. The
// cap holds here too, so repeated set-ups never widen the area past it.
void LevelButtonInfo::ApplySolvedFog() {
    if (!AffectsFogOfWar) {
        return;
    }
    const engine::World* world = object().world();
    if (!ContentToControl && world) {
        if (auto* menu = world->findWithTag(Tags::kMenuManager)) {
            if (auto* manager = menu->getComponent<MainMenuManager>()) {
                ContentToControl = manager->ContentToControl;
            }
        }
    }
    auto* area = ContentToControl.get();
    if (!area) {
        return;
    }
    setFogWidth(*area, PrefKeys::FogOfWar.isPresent(services().prefs)
                           ? PrefKeys::FogOfWar.get(services().prefs)
                           : grownFogWidth(fogWidth(*area), MultiplierOfEffect));
}

} // namespace gemsort
