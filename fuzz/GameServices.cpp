#include "GameServices.h"

#include "game/GameDescription.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"

namespace fuzz {

engine::Services& gameServices() {
    static engine::Services& services = []() -> engine::Services& {
        auto* made = new engine::Services();
        made->log.setQuiet(true);
        engine::registerEngineComponents(*made);
        gemsort::gameDescription().registerTypes(*made);
        return *made;
    }();
    return services;
}

} // namespace fuzz
