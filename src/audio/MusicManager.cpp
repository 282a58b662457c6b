#include "audio/MusicManager.h"

#include "audio/SoundManager.h"
#include "base/WellKnown.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace gemsort {

SoundManager* musicManager(engine::World& world, engine::Handle<SoundManager>& bound) {
    if (!bound) {
        engine::Object* holder = world.findWithTag(Tags::kMusic);
        bound = holder ? holder->getComponent<SoundManager>() : nullptr;
    }
    if (!bound) {
        world.services().log.line("no sound manager on an object tagged \"music\"");
    }
    return bound.get();
}

} // namespace gemsort
