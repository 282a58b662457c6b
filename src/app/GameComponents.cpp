/*
 * Adds component types to the engine's registry, three directly and the localisation ones through
 * their own function, so that scene data can name them.
 */
#include "app/GameComponents.h"

#include "audio/SoundManager.h"
#include "localisation/LocalisationComponents.h"
#include "menu/LevelButtonInfo.h"
#include "menu/MainMenuManager.h"
#include "platform/data/ComponentRegistry.h"

namespace gemsort {

void registerGameComponents() {
    engine::ComponentRegistry::add<MainMenuManager>();
    engine::ComponentRegistry::add<LevelButtonInfo>();
    engine::ComponentRegistry::add<SoundManager>();
    registerLocalisationComponents();
}

} // namespace gemsort
