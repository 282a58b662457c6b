/*
 * Finds the puzzle driver and plays one of its clips through the sound manager. Both handles are
 * passed by reference, so what one call finds is kept for the caller's next.
 */
#include "app/DriverSound.h"

#include "app/PuzzleDriver.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "base/WellKnown.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

#include <string>

namespace gemsort {

// The result tells whether the holder object exists, not whether `driver` was filled: a holder
// without the component gives true and an empty handle, which playDriverSound tests separately.
bool takePuzzleDriver(engine::World& world, engine::Handle<PuzzleDriver>& driver) {
    engine::Object* holder = world.findByName(Names::kSortingGameScript);
    if (holder && !driver) {
        driver = holder->getComponent<PuzzleDriver>();
    }
    return holder != nullptr;
}

void playDriverSound(engine::World& world, engine::Handle<PuzzleDriver>& driver,
                     engine::Handle<SoundManager>& sound, PuzzleSound entry, std::string_view who) {
    if (!takePuzzleDriver(world, driver)) {
        return;
    }
    PuzzleDriver* game = driver.get();
    if (!game) {
        world.services().log.line(std::string(who) + ": " + Names::kSortingGameScript +
                                  " has no puzzle driver");
        return;
    }
    SoundManager* player = musicManager(world, sound);
    if (!player) {
        return;
    }
    const auto index = static_cast<std::size_t>(entry);
    // With 4 clips, entries 0 to 3 play and entry 4 is logged; the check must precede the indexing
    // below.
    if (index >= game->AudioClips.size()) {
        world.services().log.line(std::string(who) + ": the puzzle driver has no sound " +
                                  std::to_string(entry));
        return;
    }
    player->PrioritySfxPlay(game->AudioClips[index].shared());
}

} // namespace gemsort
