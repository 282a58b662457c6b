#include "audio/SoundWorld.h"

#include "audio/AudioPlayer.h"
#include "platform/audio/ClipAssets.h"

#include <string>

namespace {

using audiotest::kFrame;
using audiotest::steadyClip;
using gemsort::AudioPlayer;

// A tune playing at the music level; a sound trigger is added to a scene
// object when a case needs one.
class AudioPlayerTest : public audiotest::SoundWorld {
protected:
    void SetUp() override {
        manager->PlayMusic(steadyClip("old tune", 30));
        stepSeconds(1.6);
    }

    AudioPlayer* addPlayer(const std::string& clip, bool sfxOnly) {
        auto* trigger = world.createObject("Trigger")->addComponent<AudioPlayer>();
        trigger->SfxOnly = sfxOnly;
        trigger->Source = engine::ClipAsset(steadyClip(clip, 5), clip);
        return trigger;
    }
    // Frames until the first physics step has run (a frame of 1/60 s is
    // shorter than one step).
    void firstPhysicsStep() { stepSeconds(2 * kFrame); }

    static std::string clipOf(const engine::AudioSource& source) {
        return source.clip() ? source.clip()->name() : "";
    }
    void busyEffects() {
        for (std::size_t i = 0; i < 4; ++i) {
            player(i).setClip(steadyClip("busy " + std::to_string(i), 5));
            player(i).play();
        }
    }
};

TEST_F(AudioPlayerTest, MusicCrossesOverOnceAtTheFirstPhysicsStep) {
    AudioPlayer* trigger = addPlayer("new tune", false);
    world.step(kFrame);
    EXPECT_TRUE(trigger->Autoplay) << "no physics step yet";
    world.step(kFrame);
    EXPECT_FALSE(trigger->Autoplay);
    stepSeconds(0.55);
    EXPECT_EQ(clipOf(*music), "new tune");
    stepSeconds(1);
    EXPECT_FLOAT_EQ(music->volume(), gemsort::SoundManager::kMusicLevel);
    EXPECT_FALSE(trigger->Autoplay);
}

// With Reset set every effect player is cleared first, so the clip takes
// the first player; both flags end cleared.
TEST_F(AudioPlayerTest, EffectWithResetClearsEveryPlayerThenPlays) {
    busyEffects();
    AudioPlayer* trigger = addPlayer("chime", true);
    trigger->Reset = true;
    firstPhysicsStep();
    EXPECT_FALSE(trigger->Autoplay);
    EXPECT_FALSE(trigger->Reset);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(clipOf(player(i)), "") << "player " << i;
        EXPECT_FALSE(player(i).isPlaying()) << "player " << i;
    }
    stepSeconds(0.25);
    EXPECT_EQ(clipOf(player(0)), "chime");
    EXPECT_TRUE(player(0).isPlaying());
    EXPECT_EQ(clipOf(*music), "old tune") << "the music goes on";
}

TEST_F(AudioPlayerTest, EffectWithoutResetTakesAFreePlayer) {
    player(0).setClip(steadyClip("busy", 5));
    player(0).play();
    addPlayer("chime", true);
    firstPhysicsStep();
    stepSeconds(0.25);
    EXPECT_EQ(clipOf(player(0)), "busy");
    EXPECT_EQ(clipOf(player(1)), "chime");
}

// Setting Autoplay again plays again, once.
TEST_F(AudioPlayerTest, PlaysAgainEachTimeAutoplayIsSet) {
    AudioPlayer* trigger = addPlayer("chime", true);
    firstPhysicsStep();
    stepSeconds(0.5);
    EXPECT_EQ(clipOf(player(1)), "");
    trigger->Autoplay = true;
    stepSeconds(0.5);
    EXPECT_EQ(clipOf(player(1)), "chime");
    EXPECT_EQ(clipOf(player(2)), "");
}

TEST_F(AudioPlayerTest, StopClearsTheEffects) {
    AudioPlayer* trigger = addPlayer("chime", true);
    trigger->Autoplay = false;
    busyEffects();
    trigger->Stop = true;
    firstPhysicsStep();
    EXPECT_FALSE(trigger->Stop);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(clipOf(player(i)), "") << "player " << i;
    }
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioPlayerTest, StopFadesTheMusicOut) {
    AudioPlayer* trigger = addPlayer("new tune", false);
    trigger->Autoplay = false;
    trigger->Stop = true;
    busyEffects();
    firstPhysicsStep();
    EXPECT_FALSE(trigger->Stop);
    stepSeconds(0.55);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(clipOf(player(0)), "busy 0") << "the effects are left alone";
}

// The flags are read in the physics step, and a paused game has none.
TEST_F(AudioPlayerTest, WaitsWhileTheGameIsPaused) {
    world.time().timeScale = 0;
    AudioPlayer* trigger = addPlayer("chime", true);
    stepSeconds(1);
    EXPECT_TRUE(trigger->Autoplay);
    EXPECT_EQ(clipOf(player(0)), "");
    world.time().timeScale = 1;
    firstPhysicsStep();
    EXPECT_FALSE(trigger->Autoplay);
}

// In a scene opened without the persistent manager the flags wait for it.
TEST_F(AudioPlayerTest, WaitsForASoundManager) {
    world.destroy(managerObject);
    world.step(kFrame);
    AudioPlayer* trigger = addPlayer("chime", true);
    stepSeconds(0.5);
    EXPECT_TRUE(trigger->Autoplay);
    gemsort::SoundManager* arrived = nullptr;
    audiotest::makeManagerObject(world, &arrived);
    stepSeconds(0.5);
    EXPECT_FALSE(trigger->Autoplay);
    EXPECT_EQ(trigger->SoundManage.get(), arrived);
    EXPECT_EQ(clipOf(*arrived->SFXObjects[0]), "chime");
}

} // namespace
