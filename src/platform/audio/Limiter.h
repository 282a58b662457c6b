#pragma once

#include <span>

namespace engine {

// Keeps a stereo mix under a ceiling without clipping it. Where the sounds
// together would go over, the gain comes down at once to what keeps that
// frame under, and rises back to 1 at a steady kReleaseDecibelsPerSecond, so
// a rare over is turned down as a whole instead of being flattened. Below the ceiling the
// mix passes untouched. It works frame by frame, so the result is the same
// in whatever blocks the mix is asked for.
class Limiter {
public:
    // -1 dBFS.
    static constexpr float kCeiling = 0.891f;
    // How fast the gain comes back: a 3 dB cut is gone in 0.15 s.
    static constexpr float kReleaseDecibelsPerSecond = 20;

    // Limits interleaved stereo frames in place.
    void process(std::span<float> stereo);
    float gain() const { return gain_; }

private:
    float gain_ = 1;
};

} // namespace engine
