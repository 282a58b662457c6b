/*
 * Steps a particle system through play, stop and timed frames, checking isPlaying() after each.
 */
#include "UiFixture.h"

#include "platform/ui/ParticleSystem.h"

namespace uitest {
namespace {

TEST_F(UiTest, ParticlesPlayOnAwakeAndStop) {
    auto* particles = box("sparkle", {0, 0}, {1, 1}).addComponent<engine::ParticleSystem>();
    EXPECT_TRUE(particles->isPlaying());
    particles->stop();
    EXPECT_FALSE(particles->isPlaying());
    particles->play();
    frames(600);
    EXPECT_TRUE(particles->isPlaying());
}

// A run that does not loop ends after its duration of game time.
TEST_F(UiTest, ParticlesWithoutLoopEndAfterTheirDuration) {
    auto& o = *world.createObject("burst");
    // Keeps the object inactive while the fields are set, so playOnAwake is already false when
    // activation comes.
    o.setActive(false);
    auto* particles = o.addComponent<engine::ParticleSystem>();
    particles->loop = false;
    particles->duration = 0.5f;
    particles->playOnAwake = false;
    o.setActive(true);
    EXPECT_FALSE(particles->isPlaying());
    particles->play();
    // After 29 frames the 0.5 s run is still going and the 30th ends it, which fits a step of 1/60
    // s.
    frames(29);
    EXPECT_TRUE(particles->isPlaying());
    frames(1);
    EXPECT_FALSE(particles->isPlaying());
}

} // namespace
} // namespace uitest
