/*
 * Checks the easing curves against a table of known values and against rules they share: fixed
 * ends, clamping outside 0 to 1, and symmetry within each family. The shared rules are tested by
 * walking the enum by number, so they depend on Linear coming first and each family following as
 * In, Out, InOut. A last test runs a real tween to find which curve is used when none is named.
 */
#include "TweenFixture.h"

#include "platform/tween/Ease.h"
#include "platform/tween/ObjectTweens.h"

#include <gtest/gtest.h>

namespace tweentest {
namespace {

using engine::Ease;
using engine::evaluateEase;

// One point on a curve: at progress t, from 0 to 1, the eased value should be expected. That value
// may leave the range 0 to 1, as the Back and Elastic rows show.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values of the standard easing equations, worked out apart from the game.
class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesTheEquation) {
    // The tolerance allows for float rounding and for the seven decimals kept in the table.
    const auto& c = GetParam();
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f)
        << engine::easeNames()[static_cast<int>(c.ease)];
}

// Each curve is sampled at 0.25 and 0.6, one on either side of the middle, so both halves of the
// in-out curves are tested. For InOutQuad the first half gives 2 * 0.25 * 0.25 = 0.125, and the
// second 1 - 2 * 0.4 * 0.4 = 0.68. OutBack at 0.6 is above 1 because that curve overshoots before
// it settles.
INSTANTIATE_TEST_SUITE_P(
    AllEasings, EaseTable,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.2500000f}, EaseCase{Ease::Linear, 0.6f, 0.6000000f},
        EaseCase{Ease::InSine, 0.25f, 0.0761205f}, EaseCase{Ease::InSine, 0.6f, 0.4122147f},
        EaseCase{Ease::OutSine, 0.25f, 0.3826834f}, EaseCase{Ease::OutSine, 0.6f, 0.8090170f},
        EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::InOutSine, 0.6f, 0.6545085f},
        EaseCase{Ease::InQuad, 0.25f, 0.0625000f}, EaseCase{Ease::InQuad, 0.6f, 0.3600000f},
        EaseCase{Ease::OutQuad, 0.25f, 0.4375000f}, EaseCase{Ease::OutQuad, 0.6f, 0.8400000f},
        EaseCase{Ease::InOutQuad, 0.25f, 0.1250000f}, EaseCase{Ease::InOutQuad, 0.6f, 0.6800000f},
        EaseCase{Ease::InCubic, 0.25f, 0.0156250f}, EaseCase{Ease::InCubic, 0.6f, 0.2160000f},
        EaseCase{Ease::OutCubic, 0.25f, 0.5781250f}, EaseCase{Ease::OutCubic, 0.6f, 0.9360000f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625000f}, EaseCase{Ease::InOutCubic, 0.6f, 0.7440000f},
        EaseCase{Ease::InQuart, 0.25f, 0.0039062f}, EaseCase{Ease::InQuart, 0.6f, 0.1296000f},
        EaseCase{Ease::OutQuart, 0.25f, 0.6835938f}, EaseCase{Ease::OutQuart, 0.6f, 0.9744000f},
        EaseCase{Ease::InOutQuart, 0.25f, 0.0312500f}, EaseCase{Ease::InOutQuart, 0.6f, 0.7952000f},
        EaseCase{Ease::InQuint, 0.25f, 0.0009766f}, EaseCase{Ease::InQuint, 0.6f, 0.0777600f},
        EaseCase{Ease::OutQuint, 0.25f, 0.7626953f}, EaseCase{Ease::OutQuint, 0.6f, 0.9897600f},
        EaseCase{Ease::InOutQuint, 0.25f, 0.0156250f}, EaseCase{Ease::InOutQuint, 0.6f, 0.8361600f},
        EaseCase{Ease::InExpo, 0.25f, 0.0055243f}, EaseCase{Ease::InExpo, 0.6f, 0.0625000f},
        EaseCase{Ease::OutExpo, 0.25f, 0.8232233f}, EaseCase{Ease::OutExpo, 0.6f, 0.9843750f},
        EaseCase{Ease::InOutExpo, 0.25f, 0.0156250f}, EaseCase{Ease::InOutExpo, 0.6f, 0.8750000f},
        EaseCase{Ease::InCirc, 0.25f, 0.0317542f}, EaseCase{Ease::InCirc, 0.6f, 0.2000000f},
        EaseCase{Ease::OutCirc, 0.25f, 0.6614378f}, EaseCase{Ease::OutCirc, 0.6f, 0.9165151f},
        EaseCase{Ease::InOutCirc, 0.25f, 0.0669873f}, EaseCase{Ease::InOutCirc, 0.6f, 0.8000000f},
        EaseCase{Ease::InBack, 0.25f, -0.0641366f}, EaseCase{Ease::InBack, 0.6f, -0.0290275f},
        EaseCase{Ease::OutBack, 0.25f, 0.8174097f}, EaseCase{Ease::OutBack, 0.6f, 1.0993517f},
        EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::InOutBack, 0.6f, 0.9100742f},
        EaseCase{Ease::InElastic, 0.25f, -0.0055243f}, EaseCase{Ease::InElastic, 0.6f, -0.0312500f},
        EaseCase{Ease::OutElastic, 0.25f, 0.9116117f}, EaseCase{Ease::OutElastic, 0.6f, 0.9843750f},
        EaseCase{Ease::InOutElastic, 0.25f, 0.0119694f}, EaseCase{Ease::InOutElastic, 0.6f, 1.1174616f},
        EaseCase{Ease::InBounce, 0.25f, 0.0273438f}, EaseCase{Ease::InBounce, 0.6f, 0.0900000f},
        EaseCase{Ease::OutBounce, 0.25f, 0.4726562f}, EaseCase{Ease::OutBounce, 0.6f, 0.7725000f},
        EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}, EaseCase{Ease::InOutBounce, 0.6f, 0.6512500f}));

// Linear plus ten families of three curves. It must grow with the enum, or the loops below would
// miss the new curves.
constexpr int kEaseCount = 31;

Ease easeAt(int i) {
    return static_cast<Ease>(i);
}

TEST(Ease, EveryCurveStartsAtZeroAndLandsExactlyOnOne) {
    // A fatal check, because the loop indexes the names up to this count and would read past the
    // end of a shorter list.
    ASSERT_EQ(engine::easeNames().size(), static_cast<std::size_t>(kEaseCount));
    for (int i = 0; i < kEaseCount; ++i) {
        // The comparison is exact on purpose. The plain exponential 2^(10(t - 1)), for one, gives
        // about 0.001 at t = 0 rather than 0, so the ends need to be pinned.
        EXPECT_EQ(evaluateEase(easeAt(i), 0), 0.0f) << engine::easeNames()[i];
        EXPECT_EQ(evaluateEase(easeAt(i), 1), 1.0f) << engine::easeNames()[i];
        // Progress outside 0 to 1 is clamped to the nearer end, for the overshooting curves too.
        EXPECT_EQ(evaluateEase(easeAt(i), -0.5f), 0.0f) << engine::easeNames()[i];
        EXPECT_EQ(evaluateEase(easeAt(i), 1.5f), 1.0f) << engine::easeNames()[i];
    }
}

// In, Out, InOut of one family in declaration order after Linear: the out
// curve mirrors the in curve, and the in-out curve is point-symmetric.
TEST(Ease, FamiliesMirrorTheirInCurve) {
    // Visits the In curve of each family, 1, 4 and so on up to 28, so family + 2 reaches at most
    // 30, the last curve.
    for (int family = 1; family < kEaseCount; family += 3) {
        for (float t = 0.05f; t < 1; t += 0.05f) {
            const float in = evaluateEase(easeAt(family), t);
            const float out = evaluateEase(easeAt(family + 1), 1 - t);
            // For the quad family at t = 0.25, the in curve gives 0.0625 and the out curve at 0.75
            // gives 0.9375, which add up to 1.
            EXPECT_NEAR(in, 1 - out, 1e-5f) << engine::easeNames()[family] << " at " << t;
            const float inOut = evaluateEase(easeAt(family + 2), t);
            const float mirrored = evaluateEase(easeAt(family + 2), 1 - t);
            // Likewise InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
            EXPECT_NEAR(inOut, 1 - mirrored, 1e-5f) << engine::easeNames()[family + 2] << " at " << t;
        }
    }
}

// The names are looked up by enum value, so a curve inserted in only one of the two lists would
// shift every name after it.
TEST(Ease, NamesFollowTheDeclarationOrder) {
    EXPECT_EQ(engine::easeNames()[static_cast<int>(Ease::OutQuad)], "OutQuad");
    EXPECT_EQ(engine::easeNames()[static_cast<int>(Ease::InOutBounce)], "InOutBounce");
    EXPECT_EQ(engine::easeNames()[static_cast<int>(Ease::InElastic)], "InElastic");
}

using DefaultEase = TweenTest;

// Half way through a tween that names no easing sits where out-quad puts it.
TEST_F(DefaultEase, IsOutQuad) {
    auto& o = object();
    engine::moveLocalX(o, 100, 1);
    frames(30);
    // Thirty of 60 frames is t = 0.5, where out-quad gives 1 - 0.5 * 0.5 = 0.75, so x is 75 of
    // 100. A linear tween would be at 50.
    EXPECT_NEAR(o.localPosition().x, 75.0f, 1e-3f);
}

} // namespace
} // namespace tweentest
