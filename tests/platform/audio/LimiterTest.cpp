#include "platform/audio/Limiter.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Voice.h"

#include "platform/audio/MixCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Limiter;
using engine::Mixer;

// Two steady voices in one mixer: `loud` for its first 0.5 s, `quiet` for a
// whole second, rendered in blocks of `block` frames.
std::vector<float> mixOf(float loud, float quiet, long long block) {
    Mixer mixer;
    auto a = std::make_shared<engine::Voice>();
    auto b = std::make_shared<engine::Voice>();
    a->setClip(audiotest::steadyClip("loud", 0.5, loud));
    b->setClip(audiotest::steadyClip("quiet", 1, quiet));
    a->play();
    b->play();
    mixer.add(a);
    mixer.add(b);
    audiotest::MixCapture capture(mixer);
    std::vector<float> out(static_cast<std::size_t>(2 * block));
    for (long long done = 0; done < Mixer::kSampleRate; done += block) {
        mixer.render(out);
    }
    std::vector<float> left;
    for (long long i = 0; i < capture.frames(); ++i) {
        left.push_back(capture.left(i));
    }
    return left;
}

TEST(Limiter, LeavesAMixUnderTheCeilingUntouched) {
    const auto mix = mixOf(0.5f, 0.3f, 4800);
    EXPECT_FLOAT_EQ(mix[2400], 0.8f);
    EXPECT_FLOAT_EQ(mix[36000], 0.3f);
}

// Sounds that together would go over are held at the ceiling, then the
// quieter one comes back to its own level once the loud one has gone.
TEST(Limiter, HoldsAnOverAtTheCeilingAndLetsGoAfter) {
    const auto mix = mixOf(0.6f, 0.6f, 4800);
    float loudest = 0;
    for (const float v : mix) {
        loudest = std::max(loudest, std::abs(v));
    }
    EXPECT_LE(loudest, Limiter::kCeiling * (1 + 1e-6f));
    EXPECT_NEAR(mix[12000], Limiter::kCeiling, 1e-5) << "turned down as a whole, not squashed";
    // The cut, 20 log(1.2 / 0.891) = 2.6 dB, comes back at 20 dB a second.
    EXPECT_LT(mix[24000 + 4800], 0.6f) << "coming back";
    EXPECT_FLOAT_EQ(mix[24000 + 7200], 0.6f) << "back to its level 0.15 s after";
}

TEST(Limiter, GivesTheSameInAnyBlocks) {
    EXPECT_EQ(mixOf(0.7f, 0.5f, 4800), mixOf(0.7f, 0.5f, 64));
}

} // namespace
