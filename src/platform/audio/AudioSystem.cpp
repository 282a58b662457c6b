#include "platform/audio/AudioSystem.h"

#include "platform/audio/Mixer.h"
#include "platform/audio/WavRecorder.h"
#include "platform/services/Services.h"

#include <cmath>

namespace engine {

AudioSystem::AudioSystem() : mixer_(std::make_shared<Mixer>()) {
}

void AudioSystem::setPulledByDevice(bool pulled) {
    pulledByDevice_ = pulled;
    // When the device lets go, the frame loop starts its count afresh.
    clockStarted_ = false;
}

void AudioSystem::endOfFrame(World& world) {
    if (pulledByDevice_) {
        return;
    }
    const Time& time = world.time();
    if (!clockStarted_) {
        clockStarted_ = true;
        clockOrigin_ = time.unscaledTime - time.unscaledDeltaTime;
        clockFrames_ = 0;
    }
    // Counted from the clock rather than summed per frame, so rounding never
    // adds up over a long run.
    const auto due = std::llround((time.unscaledTime - clockOrigin_) * Mixer::kSampleRate);
    const long long frames = due - clockFrames_;
    if (frames <= 0) {
        return;
    }
    buffer_.resize(static_cast<std::size_t>(frames * Mixer::kChannels));
    mixer_->render(buffer_);
    clockFrames_ = due;
}

bool recordAudio(World& world, const std::filesystem::path& file) {
    auto made = WavRecorder::create(file);
    if (!made) {
        world.services().log.line(made.error());
        return false;
    }
    std::shared_ptr<WavRecorder> recorder = std::move(made).value();
    world.subsystem<AudioSystem>().mixer().setTap(
        [recorder](std::span<const float> samples) { recorder->write(samples); });
    return true;
}

} // namespace engine
