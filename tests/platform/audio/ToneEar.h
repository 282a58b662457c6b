#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include "platform/audio/MixCapture.h"

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace audiotest {

// Sounds told apart by pitch: each test sound is a steady sine of its own
// frequency, and the ear measures how loud each frequency is in a stretch of
// the mix, so a test hears which sounds play together, whatever else plays.
// Frequencies that are whole multiples of kToneStep complete whole cycles in
// every kEarSeconds window, so they do not leak into one another.
inline constexpr double kToneStep = 20;
inline constexpr double kEarSeconds = 0.05;

// A mono sine of `frequency` Hz and peak `amplitude`, at the mixer's rate.
inline std::shared_ptr<const engine::AudioClip> toneClip(std::string name, double frequency, double seconds,
                                                         float amplitude) {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * engine::Mixer::kSampleRate));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency *
                                                    static_cast<double>(i) / engine::Mixer::kSampleRate));
    }
    return engine::AudioClip::fromSamples(std::move(name), engine::Mixer::kSampleRate, 1, samples).value();
}

// The peak amplitude of the `frequency` Hz sine in the left channel over the
// kEarSeconds from `from` seconds of the capture.
inline double toneLevel(const MixCapture& capture, double frequency, double from) {
    const long long first = std::llround(from * engine::Mixer::kSampleRate);
    const long long count = std::llround(kEarSeconds * engine::Mixer::kSampleRate);
    std::complex<double> sum;
    for (long long i = 0; i < count && first + i < capture.frames(); ++i) {
        const double phase =
            2 * std::numbers::pi * frequency * static_cast<double>(i) / engine::Mixer::kSampleRate;
        sum += static_cast<double>(capture.left(first + i)) * std::polar(1.0, -phase);
    }
    return 2 * std::abs(sum) / static_cast<double>(count);
}

// Whether the tone sounds at a tenth of `amplitude` or more at some window
// between `from` and `to` seconds of the capture.
inline bool toneHeard(const MixCapture& capture, double frequency, float amplitude, double from, double to) {
    for (double at = from; at + kEarSeconds <= to + 1e-9; at += kEarSeconds) {
        if (toneLevel(capture, frequency, at) >= 0.1 * amplitude) {
            return true;
        }
    }
    return false;
}

} // namespace audiotest
