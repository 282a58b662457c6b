#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace audiotest {

// Keeps every sample the mixer renders while it lives, and measures stretches
// of it by time, so a test can say how loud the mix was from one moment to
// another.
class MixCapture {
public:
    explicit MixCapture(engine::Mixer& mixer) : mixer_(mixer) {
        mixer_.setTap(
            [this](std::span<const float> s) { samples_.insert(samples_.end(), s.begin(), s.end()); });
    }
    ~MixCapture() { mixer_.setTap({}); }
    MixCapture(const MixCapture&) = delete;
    MixCapture& operator=(const MixCapture&) = delete;

    long long frames() const { return static_cast<long long>(samples_.size()) / engine::Mixer::kChannels; }
    double seconds() const { return static_cast<double>(frames()) / engine::Mixer::kSampleRate; }
    float left(long long frame) const { return samples_[static_cast<std::size_t>(2 * frame)]; }
    float right(long long frame) const { return samples_[static_cast<std::size_t>(2 * frame + 1)]; }

    // Root mean square of both channels over [from, to) seconds of the capture.
    double rms(double from, double to) const {
        double sum = 0;
        const auto [a, b] = range(from, to);
        for (long long i = a; i < b; ++i) {
            sum += left(i) * left(i) + right(i) * right(i);
        }
        return b > a ? std::sqrt(sum / (2.0 * static_cast<double>(b - a))) : 0;
    }
    double peak(double from, double to) const {
        double best = 0;
        const auto [a, b] = range(from, to);
        for (long long i = a; i < b; ++i) {
            best = std::max(
                {best, std::abs(static_cast<double>(left(i))), std::abs(static_cast<double>(right(i)))});
        }
        return best;
    }
    // The level of a steady clip at one instant: the left sample there.
    float at(double seconds) const { return left(std::min(frames() - 1, frameAt(seconds))); }

private:
    static long long frameAt(double seconds) { return std::llround(seconds * engine::Mixer::kSampleRate); }
    std::pair<long long, long long> range(double from, double to) const {
        return {std::clamp(frameAt(from), 0LL, frames()), std::clamp(frameAt(to), 0LL, frames())};
    }

    engine::Mixer& mixer_;
    std::vector<float> samples_;
};

// A mono clip of constant level `value` at the mixer's rate: what comes out of
// the mix is then its gain times `value`, sample for sample.
inline std::shared_ptr<const engine::AudioClip> steadyClip(std::string name, double seconds,
                                                           float value = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(std::llround(seconds * engine::Mixer::kSampleRate)),
                               value);
    return engine::AudioClip::fromSamples(std::move(name), engine::Mixer::kSampleRate, 1, samples).value();
}

} // namespace audiotest
