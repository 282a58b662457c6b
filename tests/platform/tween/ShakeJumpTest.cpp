/*
 * Covers two motions that are more than a straight line between two values: a shake around a
 * resting point and a hop along an arc. Shakes are checked by bounds on their distance from rest,
 * collected frame by frame by a shared helper, as their single offsets are not known beforehand.
 * Jumps have an exact path, so their points are compared with the parabola worked out by hand. As
 * elsewhere in these tests, 60 frames make one second.
 */
#include "TweenFixture.h"

#include "platform/tween/Jump.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Shake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tweentest {
namespace {

using engine::Ease;
using engine::ShakeSettings;
using engine::Tween;
using engine::Vec3;

// The distance from the rest position after each frame of a shake, and
// where the object ends.
struct ShakeRun {
    // One entry per frame, so index 0 holds the distance after the first frame.
    std::vector<float> distances;
    Vec3 end;
};

class Shake : public TweenTest {
protected:
    // Steps one frame at a time until the tween ends, so the number of distances is also the
    // length of the shake in frames. The return to rest is checked here and thus holds for every
    // caller. The offsets are appended only when a vector is passed.
    ShakeRun run(float duration, const ShakeSettings& s, std::vector<Vec3>* offsets = nullptr) {
        auto& o = object();
        // With a rest away from the origin, a shake that wrote bare offsets or ended at zero would
        // fail the checks below.
        const Vec3 rest{30, -40, 0};
        o.setLocalPosition(rest);
        Tween t = engine::shakePosition(o, duration, s);
        ShakeRun out;
        while (t.isActive()) {
            frames(1);
            const Vec3 d = o.localPosition() - rest;
            out.distances.push_back(d.length());
            if (offsets) {
                offsets->push_back(d);
            }
        }
        out.end = o.localPosition();
        EXPECT_NEAR(out.end.x, rest.x, 1e-3f);
        EXPECT_NEAR(out.end.y, rest.y, 1e-3f);
        EXPECT_EQ(out.end.z, rest.z);
        return out;
    }
    // Looks at the half-open range from one index up to, but not including, the other. The range
    // must not be empty and must lie within the vector, because the found iterator is dereferenced
    // directly.
    static float largest(const std::vector<float>& d, std::size_t from, std::size_t to) {
        return *std::max_element(d.begin() + static_cast<long>(from), d.begin() + static_cast<long>(to));
    }
};

TEST_F(Shake, StaysWithinItsStrengthAndReturnsToRest) {
    const ShakeRun r =
        run(2, {.strength = 3, .vibrato = 30, .randomness = 90, .snapping = false, .fadeOut = false});
    // Two seconds are 120 frames. This is an ASSERT because the ranges below would run past the
    // end of a shorter vector.
    ASSERT_EQ(r.distances.size(), 120u);
    EXPECT_LE(largest(r.distances, 0, 120), 3.0f + 1e-4f);
    // It does shake, to the end: the last quarter still swings far.
    EXPECT_GT(largest(r.distances, 0, 30), 2.0f);
    // Index 119 is left out: it belongs to the last frame, where the object is already back at
    // rest.
    EXPECT_GT(largest(r.distances, 90, 119), 2.0f);
}

TEST_F(Shake, FadeOutShrinksTheSwingSteadily) {
    const ShakeRun r =
        run(2, {.strength = 3, .vibrato = 30, .randomness = 90, .snapping = false, .fadeOut = true});
    ASSERT_EQ(r.distances.size(), 120u);
    for (std::size_t i = 0; i < r.distances.size(); ++i) {
        // Progress after this frame, from 1/120 up to 1. At frame 60 the bound is 3 * (0.5 + 1/60)
        // = 1.55, and at the last frame only 3 / 60 = 0.05 remains, so the shake has to die down
        // and not stop abruptly.
        const float t = static_cast<float>(i + 1) / 120;
        // Within the strength left at this time, give or take one step.
        EXPECT_LE(r.distances[i], 3 * (1 - t + 1.0f / 60) + 1e-4f) << "frame " << i + 1;
    }
    EXPECT_GT(largest(r.distances, 0, 30), 1.5f);
}

TEST_F(Shake, SnappingKeepsOffsetsWhole) {
    std::vector<Vec3> offsets;
    run(1, {.strength = 5, .vibrato = 10, .randomness = 90, .snapping = true, .fadeOut = true}, &offsets);
    bool moved = false;
    for (const Vec3& d : offsets) {
        EXPECT_EQ(d.x, std::round(d.x));
        EXPECT_EQ(d.y, std::round(d.y));
        // Without this a shake whose offsets all rounded to zero would pass, since zero is whole
        // too.
        moved = moved || d.length() >= 1;
    }
    EXPECT_TRUE(moved);
}

// With no randomness a shake swings to and fro along one line.
TEST_F(Shake, NoRandomnessSwingsAlongOneLine) {
    std::vector<Vec3> offsets;
    run(1, {.strength = 4, .vibrato = 10, .randomness = 0, .snapping = false, .fadeOut = false}, &offsets);
    // A swing longer than 1 gives a clear direction to compare with. One must exist, because the
    // iterator is dereferenced at once.
    const Vec3 first = *std::find_if(offsets.begin(), offsets.end(), [](Vec3 d) { return d.length() > 1; });
    for (const Vec3& d : offsets) {
        // The cross product of two vectors is zero when they point the same or opposite ways, so
        // this accepts swings to both sides and offsets of zero.
        EXPECT_NEAR(first.x * d.y - first.y * d.x, 0.0f, 1e-3f);
    }
}

// The sinking pillar: a shake over a move of the same object shakes about
// the moving position and leaves the move's end untouched.
TEST_F(Shake, RidesOnAMoveOfTheSameObject) {
    auto& pillar = object();
    // Falls 1500 in 300 frames, or 5 per frame, so at frame 60 the pillar should be at -300 apart
    // from the shake.
    engine::moveLocalY(pillar, -1500, 5).setEase(Ease::Linear);
    engine::shakePosition(
        pillar, 2, {.strength = 3, .vibrato = 30, .randomness = 90, .snapping = false, .fadeOut = true});
    float largest = 0;
    for (int i = 1; i <= 120; ++i) {
        frames(1);
        const float sinking = -1500.0f * static_cast<float>(i) / 300;
        const float dx = pillar.localPosition().x;
        const float dy = pillar.localPosition().y - sinking;
        largest = std::max(largest, std::sqrt(dx * dx + dy * dy));
        ASSERT_LE(std::sqrt(dx * dx + dy * dy), 3.0f + 1e-2f) << "frame " << i;
    }
    EXPECT_GT(largest, 1.5f);
    // The shake ended at frame 120 and the move goes on alone to frame 300. The exact comparison
    // of y shows that no shake offset was left behind in the move.
    frames(180);
    EXPECT_NEAR(pillar.localPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(pillar.localPosition().y, -1500.0f);
}

using Jump = TweenTest;

TEST_F(Jump, OneHopRisesByItsHeightHalfWay) {
    auto& gem = object();
    gem.setWorldPosition({100, 200, 0});
    // The numbers after the end point are the height, the count of hops and the duration in
    // seconds.
    engine::jumpTo(gem, {300, 100, 0}, 40, 1, 1).setEase(Ease::Linear);
    frames(15);
    EXPECT_NEAR(gem.worldPosition().x, 150.0f, 1e-3f);
    // A quarter of the way, the straight line is at 200 - 100 * 0.25 = 175. The hop adds 4 * 40 *
    // 0.25 * 0.75 = 30, which is three quarters of its height. Half way it adds the full 40 to a
    // line at 150.
    EXPECT_NEAR(gem.worldPosition().y, 175.0f + 40 * 0.75f, 1e-3f);
    frames(15);
    EXPECT_NEAR(gem.worldPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(gem.worldPosition().y, 150.0f + 40, 1e-3f);
    frames(30);
    EXPECT_EQ(gem.worldPosition(), (Vec3{300, 100, 0}));
}

TEST_F(Jump, NegativeHeightBowsDownAndHopsTouchTheLine) {
    auto& gem = object();
    gem.setWorldPosition({0, 0, 0});
    // Three hops in 90 frames take 30 frames each, so the object is back on the line at frames 30,
    // 60 and 90. The middle of a hop falls exactly on a frame, such as frame 15, which is why the
    // lowest point can be compared closely with -8.
    engine::jumpTo(gem, {90, 0, 0}, -8, 3, 1.5f).setEase(Ease::Linear);
    float lowest = 0;
    for (int i = 1; i <= 90; ++i) {
        frames(1);
        EXPECT_LE(gem.worldPosition().y, 1e-4f);
        lowest = std::min(lowest, gem.worldPosition().y);
        if (i % 30 == 0) {
            EXPECT_NEAR(gem.worldPosition().y, 0.0f, 1e-3f) << "frame " << i;
        }
    }
    EXPECT_NEAR(lowest, -8.0f, 1e-3f);
    EXPECT_EQ(gem.worldPosition(), (Vec3{90, 0, 0}));
}

// Easing shapes the time along the path, not the path: an eased hop passes
// through the same points.
TEST_F(Jump, EasingKeepsThePath) {
    auto& gem = object();
    gem.setWorldPosition({0, 0, 0});
    engine::jumpTo(gem, {100, 0, 0}, 10, 1, 1).setEase(Ease::InOutSine);
    for (int i = 1; i < 60; ++i) {
        frames(1);
        // The progress is taken back from x, which runs straight from 0 to 100, and not from the
        // frame number. The height must then fit the parabola whatever the ease does to time: at s
        // = 0.5 it is 10.
        const float s = gem.worldPosition().x / 100;
        EXPECT_NEAR(gem.worldPosition().y, 10 * 4 * s * (1 - s), 1e-3f);
    }
}

TEST_F(Jump, RelativeEndIsAddedToTheStart) {
    auto& gem = object();
    gem.setWorldPosition({10, 20, 0});
    // The given point is an offset here: 10 + 5 and 20 - 5 both give 15. Half a second covers both
    // hops in 30 frames.
    engine::jumpTo(gem, {5, -5, 0}, 3, 2, 0.5f).setRelative();
    frames(30);
    EXPECT_EQ(gem.worldPosition(), (Vec3{15, 15, 0}));
}

} // namespace
} // namespace tweentest
