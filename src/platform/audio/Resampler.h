#pragma once

#include <span>
#include <vector>

namespace engine {

// Frames a clip of `frames` frames has once converted from `fromRate` to
// `toRate`, so that its length in seconds stays the same.
long long resampledLength(long long frames, int fromRate, int toRate);

// Converts interleaved samples from one rate to another with a windowed-sinc
// filter (Kaiser window), low-passed below the lower of the two Nyquist
// frequencies so that neither imaging nor aliasing reaches the ear. Clips are
// converted once, when they are loaded, so quality wins over speed here.
std::vector<float> resample(std::span<const float> interleaved, int channels, int fromRate, int toRate);

} // namespace engine
