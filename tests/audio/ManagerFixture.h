#pragma once

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

#include <string>

namespace audiotest {

// The persistent manager object as the menu scene brings it: tagged "music",
// the music player on itself, four effect players below it.
inline engine::Object* makeManagerObject(engine::World& world, gemsort::SoundManager** manager = nullptr) {
    engine::Object* object = world.createObject("Music Manager");
    object->setTag("music");
    auto* music = object->addComponent<engine::AudioSource>();
    music->setLoop(true);
    music->setOutput(engine::MixerGroup::Music);
    auto* made = object->addComponent<gemsort::SoundManager>();
    for (int i = 0; i < 4; ++i) {
        auto* player =
            world.createObject("SFX " + std::to_string(i), object)->addComponent<engine::AudioSource>();
        player->setOutput(engine::MixerGroup::Effects);
        made->SFXObjects.emplace_back(player);
    }
    if (manager) {
        *manager = made;
    }
    return object;
}

} // namespace audiotest
