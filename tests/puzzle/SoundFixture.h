#pragma once

#include "audio/ManagerFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipAssets.h"
#include "platform/audio/ToneEar.h"

#include <string>
#include <vector>

namespace gemsort::testing_scene {

// The pitch of each of the puzzle's thirteen sounds in the tests, and of the
// village music: every one its own, so the mix tells which of them sound.
inline double entryTone(int entry) {
    return 300 + 100 * entry;
}
inline constexpr double kMusicTone = 200;
inline constexpr float kEntryAmplitude = 0.1f;
inline constexpr float kMusicAmplitude = 0.2f;

// Stand-ins for the puzzle's thirteen sounds, each one second of its own
// tone, named after its entry ("sound 8"), so a test can see which entry a
// player was given and hear which entries sound in the mix.
inline std::vector<engine::ClipAsset> namedClips() {
    std::vector<engine::ClipAsset> clips;
    for (int entry = 0; entry < 13; ++entry) {
        const std::string name = "sound " + std::to_string(entry);
        clips.emplace_back(audiotest::toneClip(name, entryTone(entry), 1, kEntryAmplitude), name);
    }
    return clips;
}

// The village music stand-in: its tone for as long as a puzzle lasts.
inline std::shared_ptr<const engine::AudioClip> musicClip() {
    return audiotest::toneClip("village music", kMusicTone, 60, kMusicAmplitude);
}

// The name of the clip on effect player `index`, "" for none.
inline std::string clipOn(const SoundManager& manager, std::size_t index) {
    const engine::AudioSource* player = manager.SFXObjects.at(index).get();
    const auto clip = player ? player->clip() : nullptr;
    return clip ? clip->name() : "";
}

// What the mix of a world carries, heard by pitch.
class PuzzleEar {
public:
    explicit PuzzleEar(engine::World& world) : capture_(world.subsystem<engine::AudioSystem>().mixer()) {}

    // Seconds of sound rendered so far: the time a stretch is measured from.
    double now() const { return capture_.seconds(); }
    // Whether entry `entry` sounds at some moment between `from` and `to`.
    bool heard(int entry, double from, double to) const {
        return audiotest::toneHeard(capture_, entryTone(entry), kEntryAmplitude, from, to);
    }
    bool musicHeard(double from, double to) const {
        return audiotest::toneHeard(capture_, kMusicTone, kMusicAmplitude, from, to);
    }
    // The entries that sound at some moment between `from` and `to`.
    std::vector<int> entriesHeard(double from, double to) const {
        std::vector<int> entries;
        for (int entry = 0; entry < 13; ++entry) {
            if (heard(entry, from, to)) {
                entries.push_back(entry);
            }
        }
        return entries;
    }
    const audiotest::MixCapture& capture() const { return capture_; }

private:
    audiotest::MixCapture capture_;
};

} // namespace gemsort::testing_scene
