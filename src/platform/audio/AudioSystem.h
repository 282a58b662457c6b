#pragma once

#include "platform/core/World.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class Mixer;

// The world's mixer and what pulls sound out of it. Without an audio device
// (headless runs and tests) the frame loop pulls it: at the end of every frame
// exactly the frame's real time worth of samples is rendered, so sound keeps
// game time to the sample. An open audio device takes over the pulling.
class AudioSystem : public Subsystem {
public:
    AudioSystem();

    Mixer& mixer() { return *mixer_; }
    // For a device thread, which must keep the mixer alive on its own.
    std::shared_ptr<Mixer> sharedMixer() const { return mixer_; }

    // True while an audio device pulls the mix; the frame loop then leaves it.
    void setPulledByDevice(bool pulled);

    void endOfFrame(World& world) override;

private:
    std::shared_ptr<Mixer> mixer_;
    bool pulledByDevice_ = false;
    // Real time at which the frame loop began to pull, once it has.
    bool clockStarted_ = false;
    double clockOrigin_ = 0;
    long long clockFrames_ = 0;
    std::vector<float> buffer_;
};

// Records everything the world's mixer renders from now on to a 16-bit stereo
// WAV file at the mixer's rate (the --audio-out option). False, after a log
// line, when the file cannot be made.
bool recordAudio(World& world, const std::filesystem::path& file);

} // namespace engine
