#pragma once

#include "audio/ManagerFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipAssets.h"

#include <string>
#include <vector>

namespace gemsort::testing_scene {

// Stand-ins for the puzzle's thirteen sounds, each one second of silence
// named after its entry ("sound 8"), so a test can see which entry a player
// was given.
inline std::vector<engine::ClipAsset> namedClips() {
    std::vector<engine::ClipAsset> clips;
    const std::vector<float> second(48000, 0.0f);
    for (int entry = 0; entry < 13; ++entry) {
        const std::string name = "sound " + std::to_string(entry);
        clips.emplace_back(engine::AudioClip::fromSamples(name, 48000, 1, second).value(), name);
    }
    return clips;
}

// The name of the clip on effect player `index`, "" for none.
inline std::string clipOn(const SoundManager& manager, std::size_t index) {
    const engine::AudioSource* player = manager.SFXObjects.at(index).get();
    const auto clip = player ? player->clip() : nullptr;
    return clip ? clip->name() : "";
}

} // namespace gemsort::testing_scene
