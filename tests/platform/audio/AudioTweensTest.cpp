/*
 * Fades a playing source's volume with tweens and checks both the volume property and the sound
 * that comes out. The fixture starts a steady clip at level 0.5 and captures the mix from the
 * beginning, so capture time and stepped time agree. Each world step moves the tween and renders
 * one frame.
 */
#include "platform/audio/AudioTweens.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

#include "platform/audio/MixCapture.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60;

class AudioFade : public testing::Test {
protected:
    engine::Services services;
    engine::World world{services};
    engine::AudioSource* source = world.createObject("player")->addComponent<engine::AudioSource>();
    // Declared after the world so that it is destroyed first: its destructor still has to reach
    // the mixer to remove its tap.
    audiotest::MixCapture capture{world.subsystem<engine::AudioSystem>().mixer()};

    void SetUp() override {
        source->setClip(audiotest::steadyClip("steady", 5));
        source->play();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(kFrame);
        }
    }
};

// The rendered level follows the tween frame by frame: every frame's sound
// carries the volume that frame ended with.
TEST_F(AudioFade, RenderedLevelFollowsTheVolume) {
    engine::fadeVolume(*source, 0.2f, 1).setEase(engine::Ease::Linear);
    for (int f = 1; f <= 60; ++f) {
        frames(1);
        const float expected = 1.0f - 0.8f * static_cast<float>(f) / 60;
        ASSERT_NEAR(source->volume(), expected, 1e-4) << "frame " << f;
        // Looks 1 ms before the end of the frame, by when the mixer's glide has settled. At frame
        // 30 the volume is 0.6 and the sample 0.3.
        ASSERT_NEAR(capture.at(capture.seconds() - 0.001), 0.5f * expected, 1e-4) << "frame " << f;
    }
    frames(30);
    EXPECT_NEAR(capture.rms(1.0, 1.5), 0.5 * 0.2, 1e-5);
    EXPECT_FALSE(engine::isTweening(*source));
}

TEST_F(AudioFade, EasedFadeAndItsCompletion) {
    bool done = false;
    engine::fadeVolume(*source, 0, 0.5f).onComplete([&] { done = true; });
    frames(15);
    // Out-quad by default: three quarters of the way at half time.
    EXPECT_NEAR(source->volume(), 0.25f, 1e-4);
    EXPECT_FALSE(done);
    frames(15);
    EXPECT_TRUE(done);
    EXPECT_EQ(source->volume(), 0);
    EXPECT_EQ(capture.peak(capture.seconds() - 0.005, capture.seconds()), 0);
}

TEST_F(AudioFade, StopsWithItsSource) {
    bool completed = false;
    engine::fadeVolume(*source, 0, 1).onComplete([&] { completed = true; });
    frames(10);
    world.destroy(&source->object());
    // Enough frames for the one-second fade to have finished had it survived, so a callback still
    // waiting would have fired.
    frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine::TweenManager::of(world).activeCount(), 0u);
}

} // namespace
