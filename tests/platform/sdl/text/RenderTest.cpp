/*
 * Checks the pixels the text renderer produces and how it keeps its results. Blocks pass through
 * the fixture's renderer, and the tests count the layouts and images made, measure the ink in the
 * images and compare their position with the layout's lines. The sample lines are then laid over
 * one white picture, which is saved and compared with a stored reference. The comparison and the
 * PNG helpers used for that are tested on their own at the end.
 */
#include "ImageCompare.h"
#include "SampleLines.h"
#include "TextTesting.h"

#include "platform/core/Log.h"
#include "platform/sdl/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace {

using engine::TextImage;
using engine::TextRenderer;

class Render : public ::testing::Test {
protected:
    engine::Log log;
    TextRenderer renderer{gameFonts(), log};
};

// Sums the alpha bytes, the fourth of each pixel, so soft edges count by how much they cover.
std::uint64_t inkOf(const TextImage& image) {
    std::uint64_t sum = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        sum += image.pixels[i];
    }
    return sum;
}

// The mean column of the ink of pixels that match `wanted`.
struct Ink {
    // Holds the sum of the columns while pixels are gathered and their mean afterwards; 0 if none
    // matched.
    double column = 0;
    std::size_t pixels = 0;
};

// Counts fully opaque pixels only, which leaves out the soft edges where coverage is partial.
// `wanted` gets a pointer to the four bytes of a pixel. Matches in columns 2, 3 and 7 give a mean
// of 12 / 3 = 4.
template <class Wanted> Ink inkWhere(const TextImage& image, Wanted wanted) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (p[3] == 255 && wanted(p)) {
                ink.column += x;
                ++ink.pixels;
            }
        }
    }
    if (ink.pixels != 0) {
        ink.column /= static_cast<double>(ink.pixels);
    }
    return ink;
}

TEST_F(Render, ABlockIsShapedAndDrawnOnceUntilItChanges) {
    auto block = oneRun("NotoSansTelugu", "ప్రతి రత్నానికీ దాని చోటు ఉంది.");
    const auto first = renderer.render(block);
    const auto layout = renderer.layout(block);
    const auto again = renderer.render(block);
    ASSERT_TRUE(first);
    // Compares pointers: the second call must hand back the same image, not an equal one.
    EXPECT_EQ(first, again);
    // Drawing had already made the layout, so the separate call for it adds none.
    EXPECT_EQ(renderer.layoutsMade(), 1u);
    EXPECT_EQ(renderer.imagesMade(), 1u);

    // A change of colour alone must lead to a new image, or the block would go on showing its old
    // colour.
    block.runs[0].style.color = {1, 0, 0, 1};
    const auto red = renderer.render(block);
    EXPECT_NE(red, first);
    EXPECT_EQ(renderer.imagesMade(), 2u);
    EXPECT_EQ(renderer.render(block), red);

    renderer.clear();
    renderer.render(block);
    // Clearing drops the kept images but not the counter, so drawing the same block again takes it
    // from 2 to 3.
    EXPECT_EQ(renderer.imagesMade(), 3u);
    // What a caller still holds stays intact.
    EXPECT_EQ(first->pixels.size(), static_cast<std::size_t>(first->width * first->height * 4));
    EXPECT_FALSE(layout->glyphs.empty());
}

// A kept layout owns everything it draws with, so a block asked for again
// by a new copy draws the same after the first copy is gone.
TEST_F(Render, AKeptLayoutOutlivesTheBlockItWasMadeFor) {
    // Every call builds a separate block with equal contents, so a kept layout can only be found
    // by value.
    const auto make = [] {
        auto block = oneRun("NotoSans", "gem");
        block.runs[0].style.color = {1, 0, 0, 1};
        return block;
    };
    {
        const auto first = make();
        ASSERT_TRUE(renderer.layout(first));
    }
    const auto image = renderer.render(make());
    ASSERT_TRUE(image);
    // Still one layout: drawing the second copy used the one kept from the scope above.
    EXPECT_EQ(renderer.layoutsMade(), 1u);
    const auto red =
        inkWhere(*image, [](const std::uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 0; });
    EXPECT_GT(red.pixels, 20u);
}

TEST_F(Render, RunsKeepTheirColours) {
    auto block = oneRun("NotoSans", "RED ");
    block.runs[0].style.color = {1, 0, 0, 1};
    block.runs.push_back({"BLUE", {false, false, {0, 0, 1, 1}, 28}});
    const auto image = renderer.render(block);
    ASSERT_TRUE(image);
    const auto red =
        inkWhere(*image, [](const std::uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 0; });
    const auto blue =
        inkWhere(*image, [](const std::uint8_t* p) { return p[2] == 255 && p[0] == 0 && p[1] == 0; });
    // Both colours need some ink first, since the mean column of no pixels is 0 and would make the
    // comparison of columns meaningless.
    ASSERT_GT(red.pixels, 20u);
    ASSERT_GT(blue.pixels, 20u);
    EXPECT_LT(red.column, blue.column);
}

TEST_F(Render, ClearPixelsCarryTheTextColour) {
    auto block = oneRun("NotoSans", "gem");
    block.runs[0].style.color = {0, 1, 0, 1};
    const auto image = renderer.render(block);
    ASSERT_TRUE(image);
    // This goes for pixels of zero alpha as well. If an image is filtered while it is scaled,
    // clear pixels of another colour would bleed into the edges of the glyphs.
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
        ASSERT_EQ(image->pixels[i + 1], 255);
        ASSERT_EQ(image->pixels[i], 0);
    }
}

TEST_F(Render, SlantLeansTheGlyphsWithoutMovingTheBaseline) {
    auto upright = oneRun("NotoSansKannada", "ಮಗು");
    auto slanted = upright;
    slanted.runs[0].style.italic = true;
    const auto a = renderer.render(upright);
    const auto b = renderer.render(slanted);
    ASSERT_TRUE(a && b);
    // Ink above the baseline moves right, so the top rows' ink sits further
    // right than in the upright text.
    const auto topInk = [](const TextImage& image) {
        // Rows are stored from the top, so cutting the pixel data short leaves the top third of
        // the image.
        TextImage top = image;
        top.height = image.height / 3;
        top.pixels.resize(static_cast<std::size_t>(top.width * top.height * 4));
        return inkWhere(top, [](const std::uint8_t*) { return true; });
    };
    // Columns count from each image's own left side. Adding x brings both to the box's
    // coordinates, where the slanted ink must lie more than one pixel further right.
    EXPECT_GT(topInk(*b).column + b->x, topInk(*a).column + a->x + 1);
    EXPECT_EQ(renderer.layout(upright)->lines[0].baseline, renderer.layout(slanted)->lines[0].baseline);
}

TEST_F(Render, BoldDrawsHeavierThanRegular) {
    const std::pair<const char*, const char*> cases[] = {{"NotoSansDevanagari", "रत्न"},
                                                         {"NotoSansCJKSC", "宝石"},
                                                         {"NotoSansHebrew", "אבן"},
                                                         {"NotoSans", "gem"}};
    for (const auto& [font, text] : cases) {
        const auto regular = oneRun(font, text);
        auto bold = regular;
        bold.runs[0].style.bold = true;
        const auto a = renderer.render(regular);
        const auto b = renderer.render(bold);
        ASSERT_TRUE(a && b);
        // Bold must have over a tenth more ink: if the regular text sums to 5000, more than 5500
        // is asked for. The scripts vary so that each font's bold is tried.
        EXPECT_GT(inkOf(*b), inkOf(*a) * 11 / 10) << font;
    }
}

TEST_F(Render, TheImageCoversTheLinesWhereTheyAreInTheBox) {
    auto block = oneRun("NotoSans", "Every gem");
    block.width = 500;
    block.height = 120;
    block.horizontal = engine::HorizontalAlign::Right;
    block.vertical = engine::VerticalAlign::Bottom;
    const auto layout = renderer.layout(block);
    const auto image = renderer.render(block);
    ASSERT_TRUE(layout && image);
    const auto& line = layout->lines[0];
    // The image may be larger than the line, as glyphs can reach past its measured box, but it
    // must not be smaller.
    EXPECT_LE(image->x, line.x);
    EXPECT_GE(image->x + image->width, line.x + line.width);
    EXPECT_LE(image->y, line.top);
    EXPECT_GE(image->y + image->height, line.top + line.height);
    // Set to the right and bottom, the image must end at the corner of the 500 by 120 box, give or
    // take 2 pixels.
    EXPECT_NEAR(image->x + image->width, 500, 2);
    EXPECT_NEAR(image->y + image->height, 120, 2);
    EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width * image->height * 4));
}

TEST_F(Render, AnUnknownFontDrawsNothingAndSaysSoOnce) {
    log.startCapture();
    EXPECT_FALSE(renderer.render(oneRun("NotoSansKlingon", "gem")));
    // Another text makes this a different block, so the single message must be held back by font
    // name and not by block.
    EXPECT_FALSE(renderer.layout(oneRun("NotoSansKlingon", "gems")));
    const auto lines = log.stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NotoSansKlingon"), std::string::npos);
}

TEST_F(Render, EmptyTextIsAnEmptyImage) {
    const auto image = renderer.render(oneRun("NotoSans", ""));
    // Empty text gives an image without pixels, while an unknown font gives none at all, so
    // callers can tell the two apart.
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->empty());
    EXPECT_TRUE(image->pixels.empty());
}

// Lays `image` over the opaque picture at (left, top).
void drawOver(Picture& picture, const TextImage& image, int left, int top) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int px = left + x;
            const int py = top + y;
            // The image may start left of or above the picture or run past its far sides; those
            // pixels are skipped.
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) {
                continue;
            }
            const auto* source = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            auto* target = &picture.pixels[(static_cast<std::size_t>(py) * picture.width + px) * 4];
            const int alpha = source[3];
            for (int c = 0; c < 3; ++c) {
                // Blends by straight alpha, and the 127 rounds to the nearest value. Source 31 at
                // alpha 128 over 255 gives (3968 + 32385 + 127) / 255 = 143, where plain division
                // would give 142. The target's alpha is left alone, as the picture is opaque.
                target[c] =
                    static_cast<std::uint8_t>((source[c] * alpha + target[c] * (255 - alpha) + 127) / 255);
            }
        }
    }
}

// The 21 sample lines, each in its language's font, drawn as the reference
// picture in the fixtures shows them: dark text on white, right-to-left
// lines at the right.
TEST_F(Render, TheSampleLinesMatchTheReferencePicture) {
    constexpr int kMargin = 16;
    constexpr int kWidth = 1300;
    std::vector<std::pair<std::shared_ptr<const TextImage>, int>> lines;
    int height = kMargin;
    for (const auto& sample : kSampleLines) {
        auto block = oneRun(gameFonts()->slotFont(sample.slot, engine::FontRole::Normal), sample.text, 32);
        block.runs[0].style.color = {0.15f, 0.12f, 0.1f, 1};
        block.width = kWidth;
        // Each sample stays on one line, so its width has to be checked against the box below.
        block.wrap = false;
        const bool rightToLeft = sample.slot == 4 || sample.slot == 8;
        block.horizontal = rightToLeft ? engine::HorizontalAlign::Right : engine::HorizontalAlign::Left;
        const auto layout = renderer.layout(block);
        ASSERT_TRUE(layout);
        EXPECT_LE(layout->width, kWidth) << sample.language;
        // The block's own height is known only from its layout, so it is filled in between laying
        // out and drawing.
        block.height = layout->height;
        lines.emplace_back(renderer.render(block), height);
        // Each line starts 4 pixels below the one before it, with fractions of the height cut off.
        height += static_cast<int>(layout->height) + 4;
    }
    // The loop also adds a gap of 4 after the last line. Taking it off leaves a bottom margin of
    // exactly kMargin.
    Picture picture{kWidth + 2 * kMargin, height + kMargin - 4, {}};
    // Fills all four channels with 255, which is the opaque white that drawOver needs beneath it.
    picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height * 4), 255);
    for (const auto& [image, top] : lines) {
        ASSERT_TRUE(image);
        drawOver(picture, *image, kMargin + image->x, top + image->y);
    }

    const auto written = std::filesystem::path(GEMSORT_BINARY_DIR) / "text-sample-lines.png";
    // Saved before the comparison, so the picture can be looked at when the reference is missing
    // or differs.
    ASSERT_TRUE(savePng(picture, written));
    const auto reference = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "sample-lines.png";
    const auto expected = loadPng(reference);
    ASSERT_TRUE(expected) << "no reference picture " << reference << "; this run drew " << written;
    // Lets each channel be up to 2 steps of 255 off, but not a single pixel may go beyond that.
    const auto difference = comparePictures(picture, *expected, 2);
    EXPECT_TRUE(difference.sameSize) << picture.width << "x" << picture.height << " against "
                                     << expected->width << "x" << expected->height;
    EXPECT_EQ(difference.pixelsBeyond, 0u)
        << "largest difference " << difference.largest << "; see " << written;
}

TEST(PictureComparison, CountsPixelsBeyondTheTolerance) {
    const Picture a{2, 1, {10, 20, 30, 255, 0, 0, 0, 0}};
    // Two channels of the first pixel and one of the second are 2 apart. At tolerance 1 that makes
    // two pixels, not three channels.
    const Picture nearA{2, 1, {12, 18, 30, 255, 0, 0, 0, 2}};
    const Picture farA{2, 1, {10, 20, 30, 255, 0, 0, 9, 0}};
    // The differing size ends the comparison before any pixel is read, so it needs no pixel data.
    const Picture wider{3, 1, {}};
    EXPECT_EQ(comparePictures(a, nearA, 2).pixelsBeyond, 0u);
    EXPECT_EQ(comparePictures(a, nearA, 1).pixelsBeyond, 2u);
    EXPECT_EQ(comparePictures(a, farA, 2).pixelsBeyond, 1u);
    EXPECT_EQ(comparePictures(a, farA, 2).largest, 9);
    EXPECT_FALSE(comparePictures(a, wider, 2).sameSize);
}

TEST(PictureComparison, APictureSurvivesAPngRoundTrip) {
    // Alphas of 255, 0, 128 and 4 show that colours are not multiplied by alpha on the way: 1, 2,
    // 3, 4 must come back unchanged.
    const Picture a{2, 2, {10, 20, 30, 255, 0, 0, 0, 0, 255, 255, 255, 128, 1, 2, 3, 4}};
    const auto file = std::filesystem::path(GEMSORT_BINARY_DIR) / "text-round-trip.png";
    ASSERT_TRUE(savePng(a, file));
    const auto back = loadPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, a.pixels);
    EXPECT_FALSE(loadPng(file.string() + ".missing"));
}

} // namespace
