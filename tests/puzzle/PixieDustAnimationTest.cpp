/*
 * Runs PixieDustAnimation in a headless world on a holder with three motes, one of them switched
 * off, and follows the motes' positions and alphas from frame to frame. The holder is complete and
 * the speed set before SetUp steps a frame of no time, so each test begins with the motes gathered
 * but not yet moved on.
 */
#include "puzzle/PixieDustAnimation.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace gemsort {
namespace {

class PixieDust : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* holder = world.createObject("Dust");
        for (int m = 0; m < 3; ++m) {
            engine::Object* mote = world.createObject("Mote " + std::to_string(m), holder);
            mote->addComponent<engine::Image>();
            mote->rect().anchoredPosition = {10.0f * static_cast<float>(m), 0};
        }
        // Switched off before the component is added, so the list of motes should hold only the
        // other two.
        holder->find("Mote 2")->setActive(false);
        dust = holder->addComponent<PixieDustAnimation>();
        dust->speed = 0.6f;
        world.step(0);
    }

    engine::Services services;
    engine::World world{services};
    PixieDustAnimation* dust = nullptr;
};

TEST_F(PixieDust, TakesTheActiveMotesAndLetsThemRise) {
    ASSERT_EQ(dust->dust.size(), 2u);
    const float before = dust->dust[1]->object().rect().anchoredPosition.y;
    world.step(0.05);
    // A step of 0.05 s × 0.6 takes 3 % of a rise of 100 to 199 units.
    const engine::Vec2 after = dust->dust[1]->object().rect().anchoredPosition;
    EXPECT_GE(after.y - before, 3.0f - 1e-4f);
    EXPECT_LE(after.y - before, 5.97f + 1e-4f);
    EXPECT_FLOAT_EQ(after.x, 10);
}

TEST_F(PixieDust, EachFadedMoteReappearsSomewhereNewAndFadesAgain) {
    // A mote waits at most 3 s and fades over 5 s; by 8.5 s each has faded
    // once, been placed anew and is fading again.
    for (int frame = 0; frame < 170; ++frame) {
        world.step(0.05);
    }
    for (size_t m = 0; m < dust->dust.size(); ++m) {
        const auto& mote = dust->dust[m];
        const engine::Vec2 at = mote->object().rect().anchoredPosition;
        EXPECT_GE(at.x, -1700);
        EXPECT_LE(at.x, 1700);
        // The motes began at x = 0 and x = 10, so an unchanged x would mean the mote was never
        // placed anew.
        EXPECT_NE(at.x, 10.0f * static_cast<float>(m)) << "never moved from where the scene put it";
        EXPECT_GT(mote->alpha(), 0);
        EXPECT_LT(mote->alpha(), 1);
    }
}

// Unlimited, 0.05 s at speed 1000 would be 50 whole rises in one frame; the height gained must
// stay within a single rise of 100 to 199 units.
TEST_F(PixieDust, AFastSpeedRisesAWholeStepAtMost) {
    dust->speed = 1000;
    const float before = dust->dust[0]->object().rect().anchoredPosition.y;
    world.step(0.05);
    const float risen = dust->dust[0]->object().rect().anchoredPosition.y - before;
    EXPECT_GE(risen, 100);
    EXPECT_LE(risen, 199);
}

} // namespace
} // namespace gemsort
