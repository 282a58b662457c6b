/*
 * Checks how a cache of font faces shares one opened face between its sizes. The tests ask for
 * faces at several sizes, compare the underlying face pointers and follow the count of openings,
 * then hold or drop the returned handles to see when a face has to be opened anew. One test goes
 * through the text renderer instead and compares its layouts and pixels with those of a fresh
 * renderer.
 */
#include "TextTesting.h"

#include "platform/core/Log.h"
#include "platform/sdl/text/FaceCache.h"
#include "platform/sdl/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FaceCache;
using engine::FontFace;
using engine::TextRenderer;

const FontFace& latin() {
    return gameFonts()->find("NotoSans")->regular;
}

const FontFace& japanese() {
    return gameFonts()->find("NotoSansCJKJP")->regular;
}

// The same file, another face of the collection.
const FontFace& korean() {
    return gameFonts()->find("NotoSansCJKKR")->regular;
}

TEST(FaceCache, TheSizesOfOneFaceShareOneOpening) {
    engine::Log log;
    FaceCache faces(log);
    // Both fonts name one collection file and differ in the index alone, so the second opening
    // counted below is owed to the index.
    ASSERT_EQ(japanese().file, korean().file);
    ASSERT_NE(japanese().index, korean().index);
    const auto small = faces.get(japanese(), 14);
    const auto large = faces.get(japanese(), 60);
    ASSERT_TRUE(small && large);
    EXPECT_NE(small, large);
    EXPECT_EQ(small->get(), large->get());
    EXPECT_EQ(faces.facesOpened(), 1u);
    const auto other = faces.get(korean(), 14);
    ASSERT_TRUE(other);
    EXPECT_NE(other->get(), small->get());
    EXPECT_EQ(faces.facesOpened(), 2u);
}

TEST(FaceCache, EachSizeKeepsItsMetricsWhileAnotherSizeOfTheFaceIsUsed) {
    engine::Log log;
    FaceCache faces(log);
    const auto small = faces.get(latin(), 12);
    const float smallAscent = small->ascent();
    const auto large = faces.get(latin(), 96);
    ASSERT_TRUE(small && large);
    large->applySize();
    // 96 is eight times 12, so a bound of 6 leaves room for rounding in the metrics.
    EXPECT_GT(large->ascent(), 6 * smallAscent);
    EXPECT_EQ(small->ascent(), smallAscent);
}

// Sizes used in turn by one renderer must shape and draw as each would on
// its own: the face's active size is shared, so a use that forgot to make
// its own active would take another's.
TEST(FaceCache, LinesOfInterleavedSizesMatchLinesDrawnAlone) {
    engine::Log log;
    TextRenderer mixed(gameFonts(), log);
    const struct {
        const char* font;
        const char* text;
    } cases[] = {{"NotoSans", "Every gem in its place"}, {"NotoSansCJKJP", "すべての宝石をその場所に"}};
    for (const auto& c : cases) {
        for (const float size : {14.0f, 72.0f, 30.0f}) {
            for (const float other : {72.0f, 14.0f}) {
                // The added "!" keeps these blocks different from the one measured below, so
                // `mixed` can't already hold a result for that one.
                mixed.render(oneRun(c.font, std::string(c.text) + "!", other));
            }
            const auto block = oneRun(c.font, c.text, size);
            TextRenderer alone(gameFonts(), log);
            const auto expected = alone.render(block);
            const auto got = mixed.render(block);
            ASSERT_TRUE(expected && got) << c.font;
            EXPECT_EQ(mixed.layout(block)->lines.front().width, alone.layout(block)->lines.front().width)
                << c.font << " at " << size;
            EXPECT_EQ(got->width, expected->width) << c.font << " at " << size;
            EXPECT_EQ(got->height, expected->height) << c.font << " at " << size;
            EXPECT_EQ(got->pixels, expected->pixels) << c.font << " at " << size;
        }
    }
}

TEST(FaceCache, AFaceIsOpenedAgainOnlyOnceEverySizeOfItIsLetGo) {
    engine::Log log;
    FaceCache faces(log);
    auto held = faces.get(japanese(), 20);
    // More sizes of another face than the cache keeps push the first out.
    for (int size = 1; size <= 64; ++size) {
        ASSERT_TRUE(faces.get(latin(), size));
    }
    // One opening for Japanese and one for all 64 Latin sizes.
    EXPECT_EQ(faces.facesOpened(), 2u);
    EXPECT_EQ(faces.get(japanese(), 20)->get(), held->get());
    EXPECT_EQ(faces.get(japanese(), 24)->get(), held->get());
    EXPECT_EQ(faces.facesOpened(), 2u);
    // With this handle gone, the next 64 Latin sizes can push out the last users of the Japanese
    // face, sizes 20 and 24. The request after them must then open it again, and a total of 3 also
    // shows that Latin was not reopened.
    held.reset();
    for (int size = 1; size <= 64; ++size) {
        ASSERT_TRUE(faces.get(latin(), size));
    }
    const auto again = faces.get(japanese(), 20);
    ASSERT_TRUE(again);
    EXPECT_EQ(faces.facesOpened(), 3u);
    EXPECT_GT(again->ascent(), 0);
}

} // namespace
