/*
 * Feeds RasterSizes a picture's drawn size frame by frame and checks the size it answers with. A
 * settled picture gets its own size, rounded and marked exact; one whose size is changing gets
 * sizes in steps of 32 pixels, marked not exact. A frame starts with beginFrame, and the sizeFor
 * calls after it belong to that frame, so the order of the two is what the tests play with.
 */
#include "platform/sdl/RasterSizes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::RasterSize;
using engine::RasterSizes;

// The sizes one picture is drawn at, one a frame, and what it is rasterised
// at in the last of those frames.
struct SizeCase {
    const char* name;
    std::vector<float> widths;
    RasterSize last;
};

class RasterSizeCases : public testing::TestWithParam<SizeCase> {};

TEST_P(RasterSizeCases, LastFrameRasterisesAt) {
    RasterSizes sizes;
    // Its address is what identifies the picture to `sizes`; the value is not used.
    const int picture = 0;
    RasterSize got;
    for (const float width : GetParam().widths) {
        sizes.beginFrame();
        // Overwritten in each frame, so the checks below see the last answer alone. The height
        // stays at 40.4, which is 40 when exact and 64 in steps.
        got = sizes.sizeFor(&picture, width, 40.4f);
    }
    EXPECT_EQ(got.width, GetParam().last.width) << GetParam().name;
    EXPECT_EQ(got.height, GetParam().last.height) << GetParam().name;
    EXPECT_EQ(got.exact, GetParam().last.exact) << GetParam().name;
}

// With growing = 5 the widths are 50, 53, 56, 59 and 62, and then 62 again `holding` times.
// `growing` must be at least 1, or there is no last width to hold.
std::vector<float> growingThenHolding(int growing, int holding) {
    std::vector<float> widths;
    for (int i = 0; i < growing; ++i) {
        widths.push_back(50.0f + static_cast<float>(i) * 3);
    }
    widths.insert(widths.end(), static_cast<std::size_t>(holding), widths.back());
    return widths;
}

// The held frames are counted after the one in which 62 first appears: one repeat short of
// kSettleFrames still gives 64 x 64, the full number gives 62 x 40. The tiny width of 0.2 would
// round to 0 and is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Frames, RasterSizeCases,
    testing::Values(SizeCase{"seen once: its own size, rounded", {57.6f}, {58, 40, true}},
                    SizeCase{"held for frames", {57.6f, 57.6f, 57.6f}, {58, 40, true}},
                    SizeCase{"a change under half a pixel is no change", {57.6f, 57.9f}, {58, 40, true}},
                    SizeCase{"while it grows: 32 px steps", growingThenHolding(5, 0), {64, 64, false}},
                    SizeCase{"held for less than the settling time",
                             growingThenHolding(5, static_cast<int>(RasterSizes::kSettleFrames) - 1),
                             {64, 64, false}},
                    SizeCase{"held for the settling time: its own again",
                             growingThenHolding(5, static_cast<int>(RasterSizes::kSettleFrames)),
                             {62, 40, true}},
                    SizeCase{"a tiny picture is one pixel at least", {0.2f}, {1, 40, true}}));

// A picture left out of a frame is forgotten: drawn again, whatever its
// size, it is new and settled.
TEST(RasterSizes, APictureNotDrawnForAFrameStartsAgain) {
    RasterSizes sizes;
    const int picture = 0;
    sizes.beginFrame();
    sizes.sizeFor(&picture, 50, 50);
    sizes.beginFrame();
    EXPECT_FALSE(sizes.sizeFor(&picture, 70, 50).exact);
    // This frame passes without a sizeFor call, which is what makes the picture forgotten. Without
    // the gap, going from 70 to 90 would be one more change.
    sizes.beginFrame();
    sizes.beginFrame();
    const RasterSize again = sizes.sizeFor(&picture, 90, 50);
    EXPECT_TRUE(again.exact);
    EXPECT_EQ(again.width, 90);
}

// Two pictures are followed apart: one tweening does not unsettle the other.
TEST(RasterSizes, PicturesAreFollowedApart) {
    RasterSizes sizes;
    const int still = 0;
    // Equal in value to `still` but a separate object, so the two addresses differ.
    const int moving = 0;
    RasterSize stillSize;
    RasterSize movingSize;
    for (int frame = 0; frame < 5; ++frame) {
        sizes.beginFrame();
        stillSize = sizes.sizeFor(&still, 45, 45);
        // Widths 45, 47, 49, 51 and 53; the last is rounded up to 64.
        movingSize = sizes.sizeFor(&moving, 45.0f + static_cast<float>(frame) * 2, 45);
    }
    EXPECT_TRUE(stillSize.exact);
    EXPECT_EQ(stillSize.width, 45);
    EXPECT_FALSE(movingSize.exact);
    EXPECT_EQ(movingSize.width, 64);
}

} // namespace
