/*
 * Plays one of the puzzle driver's clips on request. playDriverSound ends silently where the
 * driver's object is absent, then needs the driver, the sound player and the clip in turn.
 */
#include "puzzle/DriverSound.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "puzzle/SortingGame.h"

#include <string>

namespace gemsort {

bool takePuzzleDriver(engine::World& world, engine::Handle<SortingGame>& driver) {
    engine::Object* holder = world.findByName(kDriverObjectName);
    // A handle that is already set is kept; the name search still runs each time, since its result
    // tells whether this is the puzzle scene.
    if (holder && !driver) {
        driver = holder->getComponent<SortingGame>();
    }
    return holder != nullptr;
}

void playDriverSound(engine::World& world, engine::Handle<SortingGame>& driver,
                     engine::Handle<SoundManager>& sound, std::size_t entry, std::string_view who) {
    if (!takePuzzleDriver(world, driver)) {
        return;
    }
    SortingGame* game = driver.get();
    if (!game) {
        engine::Log::line(std::string(who) + ": " + kDriverObjectName + " has no puzzle driver");
        return;
    }
    SoundManager* player = musicManager(sound);
    if (!player) {
        return;
    }
    // With three clips, entries 0 to 2 pass.
    if (entry >= game->AudioClips.size()) {
        engine::Log::line(std::string(who) + ": the puzzle driver has no sound " + std::to_string(entry));
        return;
    }
    player->PrioritySfxPlay(game->AudioClips[entry].shared());
}

} // namespace gemsort
