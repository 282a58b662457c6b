/*
 * Finds the sound manager by its object's tag, with a silent lookup and a caching one built on it
 * that logs a failure.
 */
#include "audio/MusicManager.h"

#include "audio/SoundManager.h"
#include "base/WellKnown.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace gemsort {

SoundManager* taggedMusicManager(const engine::World& world) {
    engine::Object* holder = world.findWithTag(Tags::kMusic);
    return holder ? holder->getComponent<SoundManager>() : nullptr;
}

SoundManager* musicManager(engine::World& world, engine::Handle<SoundManager>& bound) {
    if (!bound) {
        bound = taggedMusicManager(world);
    }
    // Tested again after the search; a failed search leaves the handle unset, so each later call
    // searches and logs anew.
    if (!bound) {
        world.services().log.line("no sound manager on an object tagged \"music\"");
    }
    return bound.get();
}

} // namespace gemsort
