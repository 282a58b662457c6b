/*
 * Tests the mixer directly, without a world: voices are made by hand, added and rendered in blocks
 * whose size the test picks. Samples are read back through a capture, which must be attached
 * before the render it is to measure and whose time zero is the moment it was attached. Constant
 * clips turn each expected sample into a product of gains. Gain changes glide over up to 10 ms, or
 * 480 frames, so steady levels are read after that and the glide has tests of its own.
 */
#include "platform/audio/Mixer.h"
#include "platform/audio/Voice.h"

#include "platform/audio/MixCapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using engine::Mixer;
using engine::MixerGroup;

struct DecibelCase {
    float decibels;
    float gain;
};

std::ostream& operator<<(std::ostream& out, const DecibelCase& c) {
    return out << c.decibels << " dB";
}

class MixerDecibels : public testing::TestWithParam<DecibelCase> {};

TEST_P(MixerDecibels, MapToGain) {
    EXPECT_NEAR(Mixer::decibelsToGain(GetParam().decibels), GetParam().gain, 1e-5);
}

// The gain is 10^(dB/20), so -20 gives 0.1, but at -80 and below it is exactly zero rather than
// the 0.0001 of the formula. The -79.9 case pins the last stretch before that edge, and the
// tolerance of 1e-5 is fine enough to tell the two apart.
INSTANTIATE_TEST_SUITE_P(Levels, MixerDecibels,
                         testing::Values(DecibelCase{0, 1}, DecibelCase{-6.0206f, 0.5f},
                                         DecibelCase{-20, 0.1f}, DecibelCase{-40, 0.01f},
                                         DecibelCase{-79.9f, 1.0116e-4f}, DecibelCase{-80, 0},
                                         DecibelCase{-120, 0}, DecibelCase{6.0206f, 2}));

// Each parameter starts at 0 dB. Out-of-range levels are accepted and clamped, while an unknown
// name is refused; names are case-sensitive.
TEST(Mixer, ParametersByName) {
    Mixer mixer;
    for (const char* name : {"MasterVolume", "SFXVolume", "MusicVolume", "VOVolume", "UIAudio"}) {
        ASSERT_TRUE(mixer.level(name).has_value()) << name;
        EXPECT_EQ(*mixer.level(name), 0) << name;
        EXPECT_TRUE(mixer.setLevel(name, -12.5f)) << name;
        EXPECT_EQ(*mixer.level(name), -12.5f) << name;
    }
    EXPECT_TRUE(mixer.setLevel("MusicVolume", -200));
    EXPECT_EQ(*mixer.level("MusicVolume"), Mixer::kSilentDecibels);
    EXPECT_TRUE(mixer.setLevel("MusicVolume", 50));
    EXPECT_EQ(*mixer.level("MusicVolume"), Mixer::kLoudestDecibels);

    EXPECT_FALSE(mixer.setLevel("musicvolume", -3));
    EXPECT_FALSE(mixer.level("Volume").has_value());
}

struct RouteCase {
    const char* name;
    MixerGroup group;
    // Levels set before the mix, in decibels.
    float master, sfx, music, vo, ui;
    // The expected gain of the whole route, before the clip's own level of 0.5 is applied.
    float gain;
};

std::ostream& operator<<(std::ostream& out, const RouteCase& c) {
    return out << c.name;
}

class MixerRouting : public testing::TestWithParam<RouteCase> {};

// A steady clip on each group comes out at its group's gain times the master's
// and is untouched by the other groups' levels.
TEST_P(MixerRouting, GroupGainTimesMaster) {
    const RouteCase c = GetParam();
    Mixer mixer;
    mixer.setLevel("MasterVolume", c.master);
    mixer.setLevel("SFXVolume", c.sfx);
    mixer.setLevel("MusicVolume", c.music);
    mixer.setLevel("VOVolume", c.vo);
    mixer.setLevel("UIAudio", c.ui);
    auto voice = std::make_shared<engine::Voice>();
    voice->setClip(audiotest::steadyClip("steady", 1));
    voice->setGroup(c.group);
    voice->play();
    mixer.add(voice);

    audiotest::MixCapture capture(mixer);
    std::vector<float> out(2 * 4800);
    mixer.render(out);
    // Frames 4320 and 4000 of the 4800 rendered, both well past the opening glide; one reads the
    // left channel and the other the right.
    EXPECT_NEAR(capture.at(0.09), 0.5f * c.gain, 1e-5);
    EXPECT_NEAR(capture.right(4000), 0.5f * c.gain, 1e-5);
}

// Silencing the unrelated groups would bring the result to zero if one of their levels were
// applied by mistake. A voice on the master group gets the master level once, 0.5 and not 0.25;
// the music case multiplies 0.5 by 0.1. The interface case turns this round, with only its own
// group silent.
INSTANTIATE_TEST_SUITE_P(
    Groups, MixerRouting,
    testing::Values(RouteCase{"master", MixerGroup::Master, -6.0206f, -80, -80, -80, -80, 0.5f},
                    RouteCase{"effects", MixerGroup::Effects, 0, -20, -80, -80, -80, 0.1f},
                    RouteCase{"music", MixerGroup::Music, -6.0206f, -80, -20, -80, -80, 0.05f},
                    RouteCase{"voiceover", MixerGroup::VoiceOver, 0, -80, -80, -6.0206f, -80, 0.5f},
                    RouteCase{"interface", MixerGroup::Interface, 0, 0, 0, 0, -80, 0},
                    RouteCase{"silent_master", MixerGroup::Music, -80, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A change of level glides instead of jumping: from silence to full scale takes
// 10 ms (to half scale 5 ms), the same whatever block sizes the mix is asked
// for in.
TEST(Mixer, LevelChangesGlideAlike) {
    // Each run has a fresh mixer, so both glides start from silence. 4800 is a multiple of 64, so
    // both block sizes render exactly 4800 frames.
    const auto run = [](long long block) {
        Mixer mixer;
        auto voice = std::make_shared<engine::Voice>();
        voice->setClip(audiotest::steadyClip("steady", 1, 0.5f));
        voice->play();
        mixer.add(voice);
        audiotest::MixCapture capture(mixer);
        std::vector<float> out(static_cast<std::size_t>(2 * block));
        for (long long done = 0; done < 4800; done += block) {
            mixer.render(out);
        }
        std::vector<float> left;
        for (long long i = 0; i < 4800; ++i) {
            left.push_back(capture.left(i));
        }
        return left;
    };
    const auto whole = run(4800);
    const auto small = run(64);
    // Frame 239 is the 240th step of 480, so the gain is a half and the sample 0.25. The last
    // check compares every sample exactly, so glide progress has to carry over from block to
    // block.
    EXPECT_NEAR(whole[239], 0.25f, 1e-3);
    EXPECT_EQ(whole[480], 0.5f);
    EXPECT_EQ(whole, small);
}

// A clip that starts from silence is played at its level from its first
// sample when started from its beginning; started anywhere else, or a clip
// that starts loud, glides in over 10 ms.
TEST(Mixer, AClipStartingFromSilenceKeepsItsAttack) {
    // Silent for one sample and then at once at 0.5, so a glide over the attack would show in the
    // second sample.
    std::vector<float> knock(4800, 0.5f);
    knock[0] = 0;
    struct Start {
        const char* what;
        std::shared_ptr<const engine::AudioClip> clip;
        long long position;
        float secondSample;
    };
    const std::vector<Start> starts{
        {"from silence", engine::AudioClip::fromSamples("knock", 48000, 1, knock).value(), 0, 0.5f},
        // Gliding: two steps of the 10 ms glide by the second sample.
        {"mid-clip", engine::AudioClip::fromSamples("knock", 48000, 1, knock).value(), 100, 0.5f * 2 / 480},
        {"loud start", audiotest::steadyClip("steady", 0.1, 0.5f), 0, 0.5f * 2 / 480},
    };
    for (const Start& start : starts) {
        Mixer mixer;
        auto voice = std::make_shared<engine::Voice>();
        voice->setClip(start.clip);
        voice->setPosition(start.position);
        voice->play();
        mixer.add(voice);
        audiotest::MixCapture capture(mixer);
        std::vector<float> out(2 * 480);
        mixer.render(out);
        EXPECT_NEAR(capture.left(1), start.secondSample, 1e-6) << start.what;
        // By the 480th sample a glide has reached full gain, so all three starts agree here.
        EXPECT_NEAR(capture.left(479), 0.5f, 1e-6) << start.what;
    }
}

TEST(Mixer, GlobalPauseHoldsEveryVoiceWhereItIs) {
    Mixer mixer;
    auto a = std::make_shared<engine::Voice>();
    auto b = std::make_shared<engine::Voice>();
    a->setClip(audiotest::steadyClip("a", 1));
    b->setClip(audiotest::steadyClip("b", 1));
    a->play();
    mixer.add(a);
    mixer.add(b);
    std::vector<float> block(2 * 4800);
    mixer.render(block);

    mixer.setPaused(true);
    b->play(); // started while paused: waits with the rest
    audiotest::MixCapture capture(mixer);
    mixer.render(block);
    EXPECT_EQ(capture.peak(0.0101, 0.1), 0) << "silent once the 10 ms fade-out is over";
    // The fade-out still sounds for 10 ms, yet the position stays where the pause caught it, so
    // resuming skips nothing.
    EXPECT_EQ(a->position(), 4800);
    EXPECT_EQ(b->position(), 0);
    // A globally held voice still reports that it is playing; the hold belongs to the mixer, not
    // to the voice.
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());

    // A voice paused on its own stays paused when the global pause lifts.
    a->pause();
    mixer.setPaused(false);
    mixer.render(block);
    EXPECT_EQ(a->position(), 4800);
    EXPECT_EQ(b->position(), 4800);
    // This falls in the second captured block, where only b plays: with a sounding too, the level
    // would be higher.
    EXPECT_NEAR(capture.at(0.19), 0.5f, 1e-5);
    a->unpause();
    mixer.render(block);
    EXPECT_EQ(a->position(), 9600);
}

// Holding one group: its voices stand still, voices started in it meanwhile
// wait, and every other group plays on.
TEST(Mixer, GroupPauseHoldsOnlyThatGroupsVoices) {
    Mixer mixer;
    auto music = std::make_shared<engine::Voice>();
    auto effect = std::make_shared<engine::Voice>();
    auto later = std::make_shared<engine::Voice>();
    music->setGroup(MixerGroup::Music);
    later->setGroup(MixerGroup::Music);
    effect->setGroup(MixerGroup::Effects);
    // The three levels differ so that their sum tells which voices are sounding.
    music->setClip(audiotest::steadyClip("music", 1, 0.5f));
    effect->setClip(audiotest::steadyClip("effect", 1, 0.25f));
    later->setClip(audiotest::steadyClip("later", 1, 0.125f));
    music->play();
    mixer.add(music);
    mixer.add(effect);
    mixer.add(later);
    std::vector<float> block(2 * 4800);
    mixer.render(block);

    mixer.setPaused(MixerGroup::Music, true);
    EXPECT_TRUE(mixer.paused(MixerGroup::Music));
    EXPECT_FALSE(mixer.paused(MixerGroup::Effects));
    // The hold on one group does not show up as the global pause.
    EXPECT_FALSE(mixer.paused());
    effect->play();
    later->play();
    audiotest::MixCapture capture(mixer);
    mixer.render(block);
    EXPECT_NEAR(capture.at(0.05), 0.25f, 1e-6) << "only the effect sounds";
    EXPECT_EQ(music->position(), 4800);
    EXPECT_EQ(later->position(), 0);
    EXPECT_TRUE(music->isPlaying());

    mixer.setPaused(MixerGroup::Music, false);
    mixer.render(block);
    // All three together reach 0.875, still low enough for the limiter to leave the mix alone.
    EXPECT_NEAR(capture.at(0.15), 0.5f + 0.25f + 0.125f, 1e-6);
    EXPECT_EQ(music->position(), 9600);
    EXPECT_EQ(later->position(), 4800);

    // The global pause holds every group whatever the group's own hold.
    mixer.setPaused(true);
    mixer.render(block);
    // The third captured block starts at 0.2 s, so the window opens just after its 10 ms fade-out.
    EXPECT_EQ(capture.peak(0.211, 0.3), 0);
}

// `cut` is a plain function pointer, so the lambdas given for it may not capture anything.
struct CutCase {
    const char* name;
    void (*cut)(Mixer&, engine::Voice&);
};

std::ostream& operator<<(std::ostream& out, const CutCase& c) {
    return out << c.name;
}

class MixerCuts : public testing::TestWithParam<CutCase> {};

// However a sound is cut off, its level moves by at most the glide's step from
// one frame to the next, in whatever blocks the mix is asked for.
TEST_P(MixerCuts, NeverClick) {
    Mixer mixer;
    auto voice = std::make_shared<engine::Voice>();
    voice->setClip(audiotest::steadyClip("steady", 1));
    mixer.add(voice);
    audiotest::MixCapture capture(mixer);
    std::vector<float> block(2 * 64);
    voice->play();
    // 20 blocks of 64 are 1280 frames, enough for the opening glide to finish before the cut. The
    // same again afterwards leaves room for the fade-out, and the one-second clip cannot end by
    // itself meanwhile.
    for (int i = 0; i < 20; ++i) {
        mixer.render(block);
    }
    GetParam().cut(mixer, *voice);
    for (int i = 0; i < 20; ++i) {
        mixer.render(block);
    }
    float worst = 0;
    for (long long i = 1; i < capture.frames(); ++i) {
        worst = std::max(worst, std::abs(capture.left(i) - capture.left(i - 1)));
    }
    // A full-scale glide over 480 frames moves the gain by 100/48000 per frame; at clip level 0.5
    // that is about 0.00104. The opening glide is held to the same limit, as the capture covers it
    // too.
    EXPECT_LE(worst, 0.5f * 100 / Mixer::kSampleRate + 1e-6f);
    EXPECT_NEAR(capture.left(20 * 64 - 1), 0.5f, 1e-6) << "full level before the cut";
    EXPECT_EQ(capture.left(40 * 64 - 1), 0) << "silent 10 ms after it";
}

// The cuts reach the sound by different ways: the voice's own state, the removal of its clip, the
// mixer's pause and a level. Taking the clip away must still leave something to fade out.
INSTANTIATE_TEST_SUITE_P(
    Ways, MixerCuts,
    testing::Values(CutCase{"stop", [](Mixer&, engine::Voice& v) { v.stop(); }},
                    CutCase{"pause", [](Mixer&, engine::Voice& v) { v.pause(); }},
                    CutCase{"new_clip", [](Mixer&, engine::Voice& v) { v.setClip(nullptr); }},
                    CutCase{"global_pause", [](Mixer& m, engine::Voice&) { m.setPaused(true); }},
                    CutCase{"silent_group",
                            [](Mixer& m, engine::Voice&) { m.setLevel("MasterVolume", -80); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mixer, DropsVoicesNobodyHolds) {
    Mixer mixer;
    auto voice = std::make_shared<engine::Voice>();
    voice->setClip(audiotest::steadyClip("steady", 1));
    voice->play();
    mixer.add(voice);
    // The mixer does not keep a voice alive, so whoever plays one must hold on to it. Released
    // before the first render, this one is never heard, but the empty block still counts as 480
    // rendered frames.
    voice.reset();
    audiotest::MixCapture capture(mixer);
    std::vector<float> out(2 * 480);
    mixer.render(out);
    EXPECT_EQ(capture.peak(0, 0.01), 0);
    EXPECT_EQ(mixer.renderedFrames(), 480);
}

} // namespace
