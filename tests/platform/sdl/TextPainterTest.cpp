/*
 * Paints texts on a surface in memory and watches textureBytes to see which textures the painter
 * keeps. The rectangle returned by paint gives the size of the text's texture, so width * height *
 * 4 is what it should add. Together the tests cover reuse of an unchanged text, the 16 MiB bound
 * as texts change, and one text that is over the bound by itself.
 */
#include "text/TextTesting.h"

#include "platform/core/Log.h"
#include "platform/sdl/TextPainter.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <string>

namespace {

// A painter drawing on a picture in memory, as headless runs draw.
class TextPainting : public ::testing::Test {
protected:
    TextPainting() {
        SDL_Init(0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~TextPainting() override {
        // The painter goes first, while the renderer it draws with still exists. Left to the
        // member's own destruction, it would go after SDL_Quit.
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        SDL_Quit();
    }

    engine::TextPainter& painter() {
        // Made at the first call and kept, so the texture counts carry over from one paint to the
        // next within a test.
        if (!painter_) {
            painter_ = std::make_unique<engine::TextPainter>(renderer_, gameFonts(), log_);
        }
        return *painter_;
    }

    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

private:
    engine::Log log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::TextPainter> painter_;
};

engine::Text textOf(std::string words, float size) {
    engine::Text text;
    text.text = std::move(words);
    text.fontSize = size;
    return text;
}

TEST_F(TextPainting, ATextDrawnAgainKeepsItsTexture) {
    const SDL_FRect box{0, 0, kWidth, 200};
    const auto text = textOf("Every gem in its place", 60);
    const SDL_FRect first = painter().paint(text, box, 1, 1);
    const std::size_t bytes = painter().textureBytes();
    EXPECT_GT(first.w, 0);
    // Four bytes for each pixel of the returned rectangle, and nothing else is held yet.
    EXPECT_EQ(bytes, static_cast<std::size_t>(first.w) * static_cast<std::size_t>(first.h) * 4);
    const SDL_FRect again = painter().paint(text, box, 1, 1);
    // A second texture for the same text would have raised the count.
    EXPECT_EQ(painter().textureBytes(), bytes);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.w, first.w);
}

// Large texts that change (a story page turning) must not pile up textures
// without end: the least recently drawn go, the one just drawn stays.
TEST_F(TextPainting, TheTexturesKeptStayBoundedAsLargeTextsChange) {
    const SDL_FRect box{0, 0, kWidth, kHeight};
    std::size_t largest = 0;
    for (int page = 0; page < 24; ++page) {
        // The page number makes every text different, so no page can reuse the texture of an
        // earlier one.
        const auto text = textOf("Page " + std::to_string(page) + " of the long story", 200);
        const SDL_FRect drawn = painter().paint(text, box, 1, 1);
        ASSERT_GT(drawn.w, 0) << page;
        const auto bytes = static_cast<std::size_t>(drawn.w) * static_cast<std::size_t>(drawn.h) * 4;
        // The page just painted must be among the textures still held.
        EXPECT_GE(painter().textureBytes(), bytes) << page;
        // The peak over all pages is kept, since the count may fall again when old textures go.
        largest = std::max(largest, painter().textureBytes());
    }
    // 16 << 20 is 16,777,216 bytes. The second check asks for a peak above half of that, so a
    // painter that held next to nothing would not pass.
    EXPECT_LE(largest, std::size_t{16} << 20);
    // Twenty-four such pages would hold well over the bound.
    EXPECT_GT(largest, std::size_t{8} << 20);
}

TEST_F(TextPainting, ATextLargerThanTheBoundIsStillDrawn) {
    // Far larger than the surface: 8000 x 1000 x 4 is 32,000,000 bytes, which leaves room for a
    // text beyond the bound.
    const SDL_FRect box{0, 0, 8000, 1000};
    const SDL_FRect drawn = painter().paint(textOf("A very large banner of text", 520), box, 1, 1);
    EXPECT_GT(static_cast<std::size_t>(drawn.w) * static_cast<std::size_t>(drawn.h) * 4,
              std::size_t{16} << 20);
    // The whole texture is kept although it exceeds the bound, and it is the only one counted.
    EXPECT_EQ(painter().textureBytes(),
              static_cast<std::size_t>(drawn.w) * static_cast<std::size_t>(drawn.h) * 4);
}

} // namespace
