/*
 * Works out the largest gain each frame's louder side allows and moves one gain, shared by both
 * sides, towards it. The gain carries over between calls.
 */
#include "platform/audio/Limiter.h"

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The gain's rise in one frame, as a factor.
const float kReleaseStep =
    std::pow(10.0f, Limiter::kReleaseDecibelsPerSecond / 20 / static_cast<float>(Mixer::kSampleRate));

} // namespace

void Limiter::process(std::span<float> stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        // A peak of 1.782 allows a gain of 0.5.
        const float allowed = peak > kCeiling ? kCeiling / peak : 1;
        if (allowed < gain_) {
            gain_ = allowed;
        } else if (gain_ < 1) {
            // The rise stops at what this frame allows, so recovery cannot push it over the
            // ceiling.
            gain_ = std::min({allowed, gain_ * kReleaseStep, 1.0f});
        }
        if (gain_ < 1) {
            stereo[i] *= gain_;
            stereo[i + 1] *= gain_;
        }
    }
}

} // namespace engine
