/*
 * Checks engine::resample by its output alone. A parameterised fixture runs pairs of rates, up,
 * down and equal, through a length check and a tone check, with sine() making both the input and
 * the ideal result at the target rate. Two plain tests add what a single clean tone cannot show:
 * rejection of frequencies too high for the new rate, and separation of interleaved channels.
 */
#include "platform/audio/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

std::vector<float> sine(double frequency, int rate, long long frames, float amplitude) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (long long i = 0; i < frames; ++i) {
        out[static_cast<std::size_t>(i)] =
            amplitude *
            static_cast<float>(std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
    }
    return out;
}

struct RateCase {
    int from;
    int to;
};

// GoogleTest prints the parameter through this when a case fails.
std::ostream& operator<<(std::ostream& out, const RateCase& c) {
    return out << c.from << " to " << c.to;
}

class AudioResamplerRates : public testing::TestWithParam<RateCase> {};

TEST_P(AudioResamplerRates, KeepsLengthInSeconds) {
    const auto [from, to] = GetParam();
    // Empty input, a single frame, a short block and one and a half seconds; at 22050 Hz the last
    // is 33075 frames.
    for (const long long frames : {0LL, 1LL, 441LL, static_cast<long long>(from) * 3 / 2}) {
        const std::vector<float> stereo(static_cast<std::size_t>(frames * 2), 0.25f);
        const auto out = engine::resample(stereo, 2, from, to);
        const long long expected = engine::resampledLength(frames, from, to);
        EXPECT_EQ(static_cast<long long>(out.size()), expected * 2) << frames << " frames";
        // The length may be off by at most one output frame: 441 frames at 44100 Hz last 10 ms,
        // which is 480 frames at 48000 Hz.
        EXPECT_NEAR(static_cast<double>(expected) / to, static_cast<double>(frames) / from, 1.0 / to);
    }
}

// A tone well inside the pass band keeps its pitch and level: compared with the
// same tone made directly at the new rate, away from the clip's edges.
TEST_P(AudioResamplerRates, KeepsToneAndLevel) {
    const auto [from, to] = GetParam();
    constexpr double kFrequency = 1000;
    const auto in = sine(kFrequency, from, from / 2, 0.5f);
    const auto out = engine::resample(in, 1, from, to);
    // The reference starts at phase zero, so a delay fails as well as a wrong pitch: one frame
    // late at 48000 Hz is already an error of about 0.065.
    const auto reference = sine(kFrequency, to, static_cast<long long>(out.size()), 0.5f);
    double worst = 0;
    // Written as i + 200 < size because size - 200 would wrap round for a short unsigned size.
    for (std::size_t i = 200; i + 200 < out.size(); ++i) {
        worst = std::max(worst, static_cast<double>(std::abs(out[i] - reference[i])));
    }
    EXPECT_LT(worst, 0.5 * 0.005) << "more than -46 dB of error";
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioResamplerRates,
                         testing::Values(RateCase{22050, 48000}, RateCase{44100, 48000},
                                         RateCase{48000, 48000}, RateCase{48000, 22050},
                                         RateCase{96000, 48000}),
                         [](const auto& info) {
                             return std::to_string(info.param.from) + "_to_" + std::to_string(info.param.to);
                         });

// Going down, a tone above the new Nyquist frequency must not fold back into
// the band.
TEST(AudioResampler, RemovesWhatTheNewRateCannotHold) {
    for (const auto [from, to] : {RateCase{48000, 22050}, RateCase{96000, 48000}}) {
        // Just under the old Nyquist limit and far over the new one: from 48000 Hz the tone is
        // 23520 Hz, while 22050 Hz holds up to 11025 Hz.
        const auto in = sine(0.49 * from, from, from / 2, 0.5f);
        const auto out = engine::resample(in, 1, from, to);
        double peak = 0;
        for (std::size_t i = 200; i + 200 < out.size(); ++i) {
            peak = std::max(peak, static_cast<double>(std::abs(out[i])));
        }
        EXPECT_LT(peak, 0.5 * 0.01) << from << " to " << to;
    }
}

TEST(AudioResampler, KeepsChannelsApart) {
    std::vector<float> stereo;
    for (int i = 0; i < 22050; ++i) {
        stereo.push_back(0.5f);
        stereo.push_back(-0.25f);
    }
    const auto out = engine::resample(stereo, 2, 22050, 48000);
    // Fatal on a wrong length, since the lines below index into the middle of the output.
    ASSERT_EQ(out.size(), 2u * 48000);
    EXPECT_NEAR(out[2 * 24000], 0.5f, 1e-4);
    EXPECT_NEAR(out[2 * 24000 + 1], -0.25f, 1e-4);
}

} // namespace
