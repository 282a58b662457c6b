/*
 * Drives audio sources through the world's frame loop and checks their position, state and
 * loudness. Each step renders that frame's worth of sound, so stepping the world is what moves a
 * playing source forward. Tests about position read it from the source; tests about sound put a
 * capture on the world's mixer or read back a recorded file. Clips of constant level make the
 * expected loudness a plain product of gains.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"

#include "platform/audio/MixCapture.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>

namespace {

using engine::AudioSource;
using engine::AudioSystem;

// At the mixer's 48 kHz one such frame is 800 samples per channel.
constexpr double kFrame = 1.0 / 60;

class AudioSourceTest : public testing::Test {
protected:
    // The world is built on the services, so they are declared first and outlive it. The source
    // belongs to an object in the world and is only borrowed here.
    engine::Services services;
    engine::World world{services};
    AudioSource* source = world.createObject("player")->addComponent<AudioSource>();

    void stepSeconds(double seconds) {
        // Rounded because the division may land just under a whole number, and truncating would
        // then lose a frame; 0.4 s has to give 24 steps.
        for (long long i = std::llround(seconds / kFrame); i > 0; --i) {
            world.step(kFrame);
        }
    }
};

// The frame loop renders exactly the real time of each frame, so a source's
// position follows the clock to the sample.
TEST_F(AudioSourceTest, FrameLoopKeepsTimeExactly) {
    source->setClip(audiotest::steadyClip("steady", 5));
    source->play();
    audiotest::MixCapture capture(world.subsystem<AudioSystem>().mixer());
    stepSeconds(1);
    EXPECT_EQ(capture.frames(), engine::Mixer::kSampleRate);
    EXPECT_DOUBLE_EQ(source->time(), 1.0);
    // Uneven steps count too: 0.25 s adds 12000 frames, and 0.0001 s is 4.8 frames, rendered as 5.
    // The total is 48000 + 12000 + 5 = 60005.
    world.step(0.25);
    world.step(0.0001);
    EXPECT_EQ(capture.frames(), engine::Mixer::kSampleRate * 5 / 4 + 5);
}

TEST_F(AudioSourceTest, PlaysToTheEndAndKeepsItsClip) {
    const auto clip = audiotest::steadyClip("short", 0.5);
    source->setClip(clip);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    stepSeconds(0.4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4, 1e-9);
    // Goes to 0.6 s, past the end of the 0.5 s clip. Ending by itself rewinds the source but does
    // not take its clip away.
    stepSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), clip);
    EXPECT_EQ(source->time(), 0);
    // Played again from the start.
    source->play();
    stepSeconds(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1, 1e-9);
}

TEST_F(AudioSourceTest, LoopsRoundTheClip) {
    source->setClip(audiotest::steadyClip("loop", 0.5));
    source->setLoop(true);
    source->play();
    // 1.25 s is two full rounds of 0.5 s and then 0.25 s into the third.
    stepSeconds(1.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-9);
}

TEST_F(AudioSourceTest, TimeIsSettableWithinTheClip) {
    source->setClip(audiotest::steadyClip("clip", 2));
    source->setTime(1.5);
    EXPECT_DOUBLE_EQ(source->time(), 1.5);
    source->play();
    stepSeconds(0.25);
    EXPECT_DOUBLE_EQ(source->time(), 1.75);
    source->setTime(-3);
    EXPECT_EQ(source->time(), 0);
    source->setTime(9);
    EXPECT_DOUBLE_EQ(source->time(), 2);
}

// Pausing holds the position, so the half second stepped meanwhile does not count and the source
// resumes at 0.5 s. Stopping goes back to zero but keeps the clip.
TEST_F(AudioSourceTest, StopPauseAndUnpause) {
    const auto clip = audiotest::steadyClip("clip", 2);
    source->setClip(clip);
    source->play();
    stepSeconds(0.5);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    stepSeconds(0.5);
    EXPECT_DOUBLE_EQ(source->time(), 0.5);
    source->unpause();
    EXPECT_TRUE(source->isPlaying());
    stepSeconds(0.5);
    EXPECT_DOUBLE_EQ(source->time(), 1.0);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(source->clip(), clip);
    // Giving a clip, even the same one, stops and rewinds.
    source->play();
    stepSeconds(0.5);
    source->setClip(clip);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, VolumeAndGroupReachTheMix) {
    auto& mixer = world.subsystem<AudioSystem>().mixer();
    mixer.setLevel("MusicVolume", -6.0206f);
    source->setClip(audiotest::steadyClip("clip", 2));
    source->setOutput(engine::MixerGroup::Music);
    source->setVolume(0.6f);
    source->play();
    audiotest::MixCapture capture(mixer);
    stepSeconds(0.5);
    // Clip level 0.5, source volume 0.6 and the group's -6.0206 dB, which is a half, multiply to
    // 0.15. Measuring from 0.1 s skips the glide at the start of the sound.
    EXPECT_NEAR(capture.rms(0.1, 0.5), 0.5 * 0.6 * 0.5, 1e-5);
    source->setVolume(3);
    EXPECT_EQ(source->volume(), 1);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffSilencesIt) {
    source->setClip(audiotest::steadyClip("clip", 2));
    source->play();
    stepSeconds(0.1);
    source->object().setActive(false);
    EXPECT_FALSE(source->isPlaying());
}

// A copy takes over the clip, volume and loop flag but not the playing state. Stopping the
// original must then leave the copy playing at its own position.
TEST_F(AudioSourceTest, CopyHasItsOwnVoice) {
    source->setClip(audiotest::steadyClip("clip", 2));
    source->setVolume(0.25f);
    source->setLoop(true);
    source->play();
    auto* copy = world.instantiate(source->object())->getComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), source->clip());
    EXPECT_EQ(copy->volume(), 0.25f);
    EXPECT_TRUE(copy->loop());
    EXPECT_FALSE(copy->isPlaying());
    copy->play();
    stepSeconds(0.5);
    source->stop();
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_DOUBLE_EQ(copy->time(), 0.5);
}

TEST(AudioRecording, WritesWhatWasRendered) {
    const auto path = std::filesystem::path(GEMSORT_BINARY_DIR) / "audio-record-test.wav";
    {
        // The inner scope destroys the world before the file is opened for reading.
        engine::Services services;
        engine::World world{services};
        ASSERT_TRUE(engine::recordAudio(world, path));
        auto* source = world.createObject("player")->addComponent<AudioSource>();
        source->setClip(audiotest::steadyClip("clip", 0.5));
        source->play();
        for (int i = 0; i < 60; ++i) {
            world.step(kFrame);
        }
    }
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(info.samplerate, engine::Mixer::kSampleRate);
    EXPECT_EQ(info.channels, 2);
    ASSERT_EQ(info.frames, engine::Mixer::kSampleRate);
    std::vector<float> samples(static_cast<std::size_t>(info.frames * 2));
    sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    // Samples are interleaved, so frame n has its left sample at 2n. The clip covers the first
    // 24000 of 48000 frames: frame 12000 lies inside it and frame 36000 in the silence after it.
    EXPECT_NEAR(samples[2 * 12000], 0.5f, 1e-3);
    EXPECT_EQ(samples[2 * 36000], 0);

    engine::Services services;
    engine::World elsewhere(services);
    services.log.setQuiet(true);
    services.log.startCapture();
    // A file that cannot be created is reported by the return value and by a single log line
    // naming the path.
    EXPECT_FALSE(engine::recordAudio(elsewhere, "/nonexistent-folder/out.wav"));
    const auto lines = services.log.stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent-folder/out.wav"), std::string::npos);
}

} // namespace
