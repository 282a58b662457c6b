/*
 * Runs the sound manager frame by frame and checks it in two ways: by the state of its players
 * (clip, volume, position) and by the captured mix, where a steady clip's level times its player's
 * volume is the expected sample. Music has one player that dips, changes clip and rises again;
 * effects share four, and one without a clip counts as free. A clip given to PlayMusic or PlaySFX
 * reaches its player only when the dip ends, so the tests step through the dip before they look
 * for it. The priority calls change the clip at once.
 */
#include "audio/SoundManager.h"
#include "audio/SoundWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Argument.h"
#include "platform/core/World.h"

#include "platform/audio/MixCapture.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

namespace {

using engine::AudioSource;
using gemsort::SoundManager;

using audiotest::kFrame;

class SoundManagerTest : public audiotest::SoundWorld {};

TEST_F(SoundManagerTest, TakesTheMusicPlayerFromItsObjectAndStays) {
    EXPECT_EQ(manager->AudioSourceObject.get(), music);
    EXPECT_TRUE(world.isPersistent(*managerObject));
    world.registerScene("Other", [](engine::World&) {});
    // The new scene builds nothing, so the tagged object found after the load can only be the one
    // that was kept.
    world.loadScene("Other");
    world.step(kFrame);
    EXPECT_EQ(world.findWithTag("music"), managerObject);
}

TEST_F(SoundManagerTest, ASecondCopyDestroysItself) {
    SoundManager* second = nullptr;
    engine::Object* copy = audiotest::makeManagerObject(world, &second);
    EXPECT_FALSE(world.isPersistent(*copy));
    // The copy is removed by the time a frame has run, so the count of tagged objects is taken
    // after this step.
    world.step(kFrame);
    const auto all = world.findAllWithTag("music");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front(), managerObject);
}

// The old clip (level 0.8) dips to 0.3 over 0.5 s; then the new one (level
// 0.4) starts from its beginning at 0.3 and rises to 0.7 over 1 s. Each frame's
// sound carries the volume the frame ends with.
TEST_F(SoundManagerTest, MusicCrossOverDipsThenRises) {
    // Two different levels, so that the captured sound tells which clip is playing as well as how
    // loud its player is.
    const auto oldClip = audiotest::steadyClip("old", 10, 0.8f);
    const auto newClip = audiotest::steadyClip("new", 10, 0.4f);
    manager->PlayMusic(oldClip);
    // The dip of 0.5 s and the rise of 1 s take 1.5 s together, so the old tune has settled at the
    // music level.
    stepSeconds(2);
    ASSERT_EQ(music->clip(), oldClip);
    ASSERT_FLOAT_EQ(music->volume(), SoundManager::kMusicLevel);

    const double t0 = capture.seconds();
    manager->PlayMusic(newClip);
    struct Point {
        double after;
        const char* clip;
        float volume;
    };
    // The dip goes from 0.7 to 0.3, so half-way, at 0.25 s, the volume is 0.5. The rise from 0.3
    // to 0.7 passes 0.5 at 1.0 s, and the last point shows that the volume then holds.
    for (const Point p : {Point{0.25, "old", 0.5f}, Point{0.5, "new", 0.3f}, Point{1.0, "new", 0.5f},
                          Point{1.5, "new", 0.7f}, Point{2.5, "new", 0.7f}}) {
        // The points count from the change of music, so only the time still missing is stepped:
        // from 0.25 to 0.5 that is 0.25 s.
        stepSeconds(p.after - (capture.seconds() - t0));
        EXPECT_EQ(music->clip()->name(), p.clip) << p.after;
        EXPECT_NEAR(music->volume(), p.volume, 1e-4) << p.after;
        const float level = p.clip == std::string("old") ? 0.8f : 0.4f;
        // One millisecond back lies inside the last frame already mixed. At 0.25 s the expected
        // sample is 0.8 * 0.5 = 0.4, at 0.5 s it is 0.4 * 0.3 = 0.12.
        EXPECT_NEAR(capture.at(t0 + p.after - 0.001), level * p.volume, 2e-4) << p.after;
    }
    // The dip never goes below 0.3 and the new clip is never louder than 0.7.
    for (double t = t0; t < t0 + 2.5; t += 0.01) {
        // The bounds are the quieter clip at the dip level, 0.12, and the louder one at the music
        // level, 0.56; a gap between the clips would fall below the first.
        EXPECT_GE(capture.at(t), 0.4f * 0.3f - 1e-4) << t - t0;
        EXPECT_LE(capture.at(t), 0.8f * 0.7f + 1e-4) << t - t0;
    }
    // The new clip started from its beginning when the dip ended.
    EXPECT_NEAR(music->time(), 2.5 - 0.5 + kFrame, 1e-6);
}

// The start position asked of PlayMusicRand, and the one the clip must really begin at.
struct StartCase {
    float randomtime;
    double expectedStart;
};

// Lets GoogleTest name the failing case in words instead of printing the struct's bytes.
std::ostream& operator<<(std::ostream& out, const StartCase& c) {
    return out << "start at " << c.randomtime << " s of 20 s";
}

class SoundManagerMusicStart : public SoundManagerTest, public testing::WithParamInterface<StartCase> {};

TEST_P(SoundManagerMusicStart, PastTheEndStartsAtZero) {
    manager->PlayMusicRand(audiotest::steadyClip("twenty", 20), GetParam().randomtime);
    stepSeconds(SoundManager::kMusicDipSeconds);
    ASSERT_TRUE(music->isPlaying());
    // The dip's last frame has already played one frame of the clip.
    EXPECT_NEAR(music->time(), GetParam().expectedStart + kFrame, 1e-6);
}

// Only 30 s lies past the end of the 20 s clip and falls back to 0. The others are kept as asked,
// 19.5 s too, which leaves half a second to play.
INSTANTIATE_TEST_SUITE_P(Positions, SoundManagerMusicStart,
                         testing::Values(StartCase{30, 0}, StartCase{10, 10}, StartCase{0, 0},
                                         StartCase{19.5f, 19.5}));

TEST_F(SoundManagerTest, StopThenStartAgain) {
    manager->PlayMusic(audiotest::steadyClip("tune", 10));
    stepSeconds(2);
    manager->BGMStop();
    stepSeconds(0.25);
    EXPECT_TRUE(music->isPlaying());
    // Half-way through the 0.5 s fade from 0.7 to silence.
    EXPECT_NEAR(music->volume(), 0.35f, 1e-4);
    stepSeconds(0.25);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->volume(), 0);
    stepSeconds(0.5);
    // The window starts 10 ms after the stop, which keeps it clear of the fade's last frame.
    EXPECT_EQ(capture.peak(capture.seconds() - 0.49, capture.seconds()), 0);

    manager->BGMSart();
    stepSeconds(kFrame);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), kFrame, 1e-6) << "starts again from the beginning";
    // One frame of the rise has already been stepped, so this completes exactly 0.5 s, by which
    // the volume is back at the music level.
    stepSeconds(0.5 - kFrame);
    EXPECT_FLOAT_EQ(music->volume(), SoundManager::kMusicLevel);
    EXPECT_NEAR(capture.at(capture.seconds() - 0.001), 0.5 * 0.7, 2e-4);
}

// Each clip lasts 5 s, far longer than the four dips together, so no player finishes and becomes
// free before the fifth effect asks for one.
TEST_F(SoundManagerTest, PooledEffectsTakeThePlayersInTurnAndTheFifthCutsPlayerZero) {
    std::vector<SoundManager::Clip> clips;
    for (int i = 0; i < 5; ++i) {
        clips.push_back(audiotest::steadyClip("effect " + std::to_string(i), 5));
    }
    for (std::size_t i = 0; i < 4; ++i) {
        manager->CheckPlayableSFX(clips[i]);
        EXPECT_EQ(player(i).clip(), nullptr) << "still free while it dips";
        stepSeconds(SoundManager::kEffectDipSeconds);
        EXPECT_EQ(player(i).clip(), clips[i]);
        EXPECT_TRUE(player(i).isPlaying());
    }
    EXPECT_FLOAT_EQ(player(3).volume(), SoundManager::kEffectLevel);

    manager->CheckPlayableSFX(clips[4]);
    // With no player left, player 0 changes clip inside the call itself, without a dip; its
    // position is 0 because no frame has run since.
    EXPECT_EQ(player(0).clip(), clips[4]);
    EXPECT_TRUE(player(0).isPlaying());
    EXPECT_EQ(player(0).time(), 0);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(player(i).clip(), clips[i]);
    }
}

// A pooled effect dips its player, then starts at the effect level: its first
// swing, where a struck sound is loudest, is heard in full.
TEST_F(SoundManagerTest, APooledEffectStartsAtTheEffectLevel) {
    // Silent at its first sample, as every shipped effect is, then steady.
    std::vector<float> samples(48000, 0.5f);
    samples[0] = 0;
    const auto clip = engine::AudioClip::fromSamples("knock", 48000, 1, samples).value();
    const double t = capture.seconds();
    manager->CheckPlayableSFX(clip);
    stepSeconds(SoundManager::kEffectDipSeconds);
    ASSERT_EQ(player(0).clip(), clip);
    stepSeconds(0.1);
    // The clip is started in the last frame of the dip and already sounds in that frame, hence one
    // frame less than the full dip.
    const double start = t + SoundManager::kEffectDipSeconds - kFrame;
    // Two milliseconds in is past the silent first sample. A rise in volume after the start would
    // make this sample lower than 0.5.
    EXPECT_NEAR(capture.at(start + 0.002), 0.5f, 1e-6) << "full from its first swing";
    EXPECT_NEAR(capture.rms(start + 0.002, start + 0.1), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(player(0).volume(), SoundManager::kEffectLevel);
}

TEST_F(SoundManagerTest, AFinishedPlayerIsReusedThoughItKeptItsClip) {
    const auto longClip = audiotest::steadyClip("long", 10);
    const auto shortClip = audiotest::steadyClip("short", 0.1);
    const auto next = audiotest::steadyClip("next", 1);
    // Player 1 alone gets the short clip, so after half a second it is the single player that has
    // finished, and the search has to pass over player 0 to reach it.
    for (std::size_t i = 0; i < 4; ++i) {
        player(i).setClip(i == 1 ? shortClip : longClip);
        player(i).play();
    }
    stepSeconds(0.5);
    ASSERT_FALSE(player(1).isPlaying());
    ASSERT_EQ(player(1).clip(), shortClip);

    manager->CheckPlayableSFX(next);
    // CheckPlayableSFX takes the old clip off the finished player at once, which makes it free;
    // the new clip follows after the dip.
    EXPECT_EQ(player(1).clip(), nullptr);
    stepSeconds(SoundManager::kEffectDipSeconds);
    EXPECT_EQ(player(1).clip(), next);
    EXPECT_TRUE(player(1).isPlaying());
    EXPECT_EQ(player(0).clip(), longClip);
}

// PlaySFX alone does not clear finished players, so it can run out of them.
TEST_F(SoundManagerTest, PlaySfxWithoutAFreePlayerDoesNothing) {
    const auto clip = audiotest::steadyClip("done", 0.05);
    for (std::size_t i = 0; i < 4; ++i) {
        // The clips are set but not played: holding a clip is enough to make a player taken for
        // PlaySFX, whether it sounds or not.
        player(i).setClip(clip);
    }
    manager->PlaySFX(audiotest::steadyClip("dropped", 1));
    stepSeconds(0.5);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(player(i).clip(), clip);
        EXPECT_FALSE(player(i).isPlaying());
        EXPECT_EQ(player(i).volume(), 1) << "no fade started";
    }
}

// The dip takes 0.2 s. The first effect asks at 0 s and the second at 0.1 s, when player 0 still
// has no clip and is chosen again. The first clip starts at 0.2 s and is replaced at 0.3 s, when
// the second call's dip ends.
TEST_F(SoundManagerTest, TwoQuickEffectsShareAPlayerAndTheLaterWins) {
    const auto first = audiotest::steadyClip("first", 2);
    const auto second = audiotest::steadyClip("second", 2);
    manager->PlaySFX(first);
    stepSeconds(0.1);
    manager->PlaySFX(second);
    stepSeconds(0.1);
    EXPECT_EQ(player(0).clip(), first);
    EXPECT_TRUE(player(0).isPlaying());
    stepSeconds(0.1);
    EXPECT_EQ(player(0).clip(), second);
    EXPECT_TRUE(player(0).isPlaying());
    EXPECT_NEAR(player(0).time(), kFrame, 1e-6);
    EXPECT_EQ(player(1).clip(), nullptr);
    EXPECT_FLOAT_EQ(player(0).volume(), SoundManager::kEffectLevel);
}

TEST_F(SoundManagerTest, ResetFreesEveryPlayerAndLeavesThemAtTheDipLevel) {
    const auto clip = audiotest::steadyClip("effect", 5);
    for (std::size_t i = 0; i < 4; ++i) {
        player(i).setClip(clip);
        player(i).play();
    }
    // Clips and playback go at once, while the volumes fade from 1 to 0.3 over half a second: 0.65
    // after 0.25 s.
    manager->ResetSFX();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(player(i).clip(), nullptr);
        EXPECT_FALSE(player(i).isPlaying());
    }
    stepSeconds(0.25);
    EXPECT_NEAR(player(2).volume(), 0.65f, 1e-4);
    stepSeconds(0.25);
    EXPECT_FLOAT_EQ(player(2).volume(), SoundManager::kDipLevel);

    const double t = capture.seconds();
    // A priority call leaves the volume as it finds it, so straight after a reset the clip is
    // heard at 0.5 * 0.3 = 0.15.
    manager->PrioritySfxPlay(clip);
    EXPECT_EQ(player(0).clip(), clip);
    EXPECT_TRUE(player(0).isPlaying());
    stepSeconds(0.5);
    EXPECT_NEAR(capture.rms(t + 0.1, t + 0.5), 0.5 * SoundManager::kDipLevel, 1e-4);
}

TEST_F(SoundManagerTest, PriorityPlayersCutAtOnceWithoutAFade) {
    const auto a = audiotest::steadyClip("a", 5);
    const auto b = audiotest::steadyClip("b", 5);
    player(3).setClip(a);
    player(3).play();
    // A volume that is neither the effect level nor the dip level, so any write to it by the
    // priority call would show at the end.
    player(3).setVolume(0.6f);
    stepSeconds(1);
    manager->PrioritySfxPlayLast(b);
    EXPECT_EQ(player(3).clip(), b);
    EXPECT_TRUE(player(3).isPlaying());
    EXPECT_EQ(player(3).time(), 0);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(player(3).volume(), 0.6f);
    EXPECT_EQ(player(0).clip(), nullptr);
}

TEST_F(SoundManagerTest, PauseAndUnpauseResumeEveryPlayerWhereItStopped) {
    manager->PlayMusic(audiotest::steadyClip("tune", 10));
    player(0).setClip(audiotest::steadyClip("a", 5));
    player(2).setClip(audiotest::steadyClip("b", 5));
    player(0).play();
    player(2).play();
    stepSeconds(2);
    // Positions are noted before the pause: they must not move during the silent second, and must
    // go on from here afterwards.
    const std::array<double, 3> before{music->time(), player(0).time(), player(2).time()};

    manager->PauseSound();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(player(0).isPlaying());
    stepSeconds(1);
    EXPECT_EQ(capture.peak(capture.seconds() - 0.99, capture.seconds()), 0);
    EXPECT_EQ(music->time(), before[0]);

    manager->UnPauseSound();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(player(2).isPlaying());
    stepSeconds(0.5);
    EXPECT_NEAR(music->time(), before[0] + 0.5, 1e-6);
    EXPECT_NEAR(player(0).time(), before[1] + 0.5, 1e-6);
    EXPECT_NEAR(player(2).time(), before[2] + 0.5, 1e-6);
    EXPECT_FALSE(player(1).isPlaying()) << "a player with nothing to resume stays silent";
}

// The fades run on real time, so effects still sound while the game clock is
// stopped by a pause screen.
TEST_F(SoundManagerTest, FadesRunWhileTheGameClockIsStopped) {
    world.time().timeScale = 0;
    const auto clip = audiotest::steadyClip("click", 1);
    manager->PlaySFX(clip);
    // If the dip counted game time it would never end here, and the clip would not reach the
    // player.
    stepSeconds(SoundManager::kEffectDipSeconds);
    EXPECT_EQ(player(0).clip(), clip);
    EXPECT_TRUE(player(0).isPlaying());
}

// The operations are called by name with no arguments, and the music player is checked after each
// to show that the call took effect. PlayMusic with an empty argument list must report false.
TEST_F(SoundManagerTest, OperationsBoundInData) {
    manager->PlayMusic(audiotest::steadyClip("tune", 10));
    stepSeconds(2);
    EXPECT_TRUE(manager->invokeOperation("PauseSound", {}));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(manager->invokeOperation("UnPauseSound", {}));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(manager->invokeOperation("BGMStop", {}));
    stepSeconds(0.5);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(manager->invokeOperation("BGMSart", {}));
    stepSeconds(0.5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(manager->invokeOperation("PlayMusic", {}));
}

} // namespace
