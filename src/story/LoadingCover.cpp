/*
 * Finds the loading screen on demand and stores it in the caller's handle, so later calls with
 * that handle skip the name search.
 */
#include "story/LoadingCover.h"

#include "app/LoadingScreen.h"
#include "base/WellKnown.h"
#include "platform/core/World.h"

namespace gemsort {

LoadingScreen* loadingScreenOf(engine::World& world, engine::Handle<LoadingScreen>& bound) {
    if (!bound) {
        if (engine::Object* holder = world.findByName(Names::kLoadingScreen)) {
            bound = holder->getComponent<LoadingScreen>();
        }
    }
    return bound.get();
}

} // namespace gemsort
