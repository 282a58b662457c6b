#pragma once

#include "platform/audio/Limiter.h"
#include "platform/audio/Voice.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Sums the voices into one stereo stream. Each group has a level in decibels
// under a parameter name; a voice's sound passes its own volume, its group's
// level and the master level, and the sum passes a limiter that keeps it
// under -1 dBFS. The mix is a pure function of the voices and the number of
// frames asked for, so the same calls always give the same samples, whoever
// asks: the audio device, the frame loop or a test.
class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    // The level that means silence; lower levels are taken as this one.
    static constexpr float kSilentDecibels = -80;
    // The loudest level a parameter takes.
    static constexpr float kLoudestDecibels = 20;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // 0 dB is a gain of 1; kSilentDecibels and below are 0.
    static float decibelsToGain(float decibels);

    // The parameters "MasterVolume", "SFXVolume", "MusicVolume", "VOVolume"
    // and "UIAudio" of the groups master, effects, music, voice-over and
    // interface, in decibels, clamped to [kSilentDecibels, kLoudestDecibels].
    // False (and no change) for another name.
    bool setLevel(std::string_view parameter, float decibels);
    // Empty for an unknown name.
    std::optional<float> level(std::string_view parameter) const;

    // Holds every voice where it is until lifted; voices started meanwhile wait
    // too. A voice's own pause is kept apart from this one.
    void setPaused(bool paused);
    bool paused() const;
    // The same hold for the voices of one group only (those that name it as
    // their output); the other groups play on. It is kept apart from the
    // global pause and from each voice's own.
    void setPaused(MixerGroup group, bool paused);
    bool paused(MixerGroup group) const;

    // The mixer plays the voice for as long as someone else holds it.
    void add(const std::shared_ptr<Voice>& voice);

    // Writes `out.size() / kChannels` frames of the mix over `out`.
    void render(std::span<float> out);
    // Frames rendered so far.
    long long renderedFrames() const;

    // Sees everything rendered from now on, on the rendering thread (an empty
    // function: nothing does). Recording to a file and measuring the mix in
    // tests both listen here.
    using Tap = std::function<void(std::span<const float>)>;
    void setTap(Tap tap);

private:
    float busGain(MixerGroup group) const;

    mutable std::mutex mutex_;
    std::array<float, 5> decibels_{};
    bool paused_ = false;
    std::array<bool, 5> groupPaused_{};
    long long rendered_ = 0;
    std::vector<std::weak_ptr<Voice>> voices_;
    Limiter limiter_;
    Tap tap_;
};

} // namespace engine
