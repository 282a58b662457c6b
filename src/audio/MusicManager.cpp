#include "audio/MusicManager.h"

#include "audio/SoundManager.h"
#include "base/WellKnown.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace gemsort {

SoundManager* musicManager(engine::Handle<SoundManager>& bound) {
    if (!bound) {
        engine::World* world = engine::World::current();
        engine::Object* holder = world ? world->findWithTag(Tags::kMusic) : nullptr;
        bound = holder ? holder->getComponent<SoundManager>() : nullptr;
    }
    if (!bound) {
        engine::Log::line("no sound manager on an object tagged \"music\"");
    }
    return bound.get();
}

} // namespace gemsort
