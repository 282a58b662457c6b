#include "ShippedStoryFixture.h"

#include "base/PrefKeys.h"
#include "localisation/TextObjectFinder.h"
#include "platform/sdl/text/TextBlockFor.h"
#include "platform/sdl/text/TextRenderer.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TextReveal.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "story/StoryText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>
#include <sstream>

namespace storytest {
namespace {

using gemsort::DialogueContent;

// The screens every text must fit on, as for the scenes: the reference phone
// and a small laptop window.
struct ScreenSize {
    float width;
    float height;
};
constexpr ScreenSize kScreens[] = {{2340, 1080}, {1280, 720}};
constexpr double kFrame = 1.0 / 60;

// A language's world: the persistent manager object with that language read.
struct LanguageWorld {
    std::unique_ptr<engine::World> world;
    gemsort::LanguageReader* reader = nullptr;
};

class ShippedPageTexts : public ShippedStory {
protected:
    void SetUp() override {
        ShippedStory::SetUp();
        fonts = engine::engineFonts(services);
        renderer = std::make_unique<engine::TextRenderer>(fonts, services.log);
    }

    LanguageWorld worldIn(const std::string& language) {
        gemsort::PrefKeys::language.set(services.prefs, language);
        LanguageWorld made{std::make_unique<engine::World>(services), nullptr};
        engine::Object* manager = made.world->instantiate(*load("Managers/SoundAndLanguageManager"));
        made.reader = manager->getComponent<gemsort::LanguageReader>();
        EXPECT_TRUE(made.reader->readFinished) << language;
        return made;
    }

    // Each way `text` fails its box on the screen the world is on, one line each.
    std::vector<std::string> misfits(const engine::World& world, const engine::Text& text, ScreenSize screen,
                                     const std::string& where) {
        const float scale = screen.width / world.canvasSize().x;
        const auto corners = text.object().worldCorners();
        const float width = std::abs(corners[2].x - corners[0].x) * scale;
        const float height = std::abs(corners[2].y - corners[0].y) * scale;
        const auto layout = renderer->layout(engine::textBlockFor(text, width, height, scale, *fonts));
        std::ostringstream at;
        at << where << " \"" << text.text << "\" at " << screen.width << "x" << screen.height << ": ";
        std::vector<std::string> found;
        if (!layout) {
            found.push_back(at.str() + "its font is not in the table");
            return found;
        }
        if (layout->width > width) {
            found.push_back(at.str() + std::to_string(layout->width - width) + " px too wide");
        }
        if (layout->height > height) {
            found.push_back(at.str() + std::to_string(layout->lines.size()) + " lines, " +
                            std::to_string(layout->height - height) + " px too high");
        }
        if (layout->missingGlyphs > 0) {
            found.push_back(at.str() + "characters no font draws");
        }
        return found;
    }

    std::shared_ptr<const engine::FontTable> fonts;
    std::unique_ptr<engine::TextRenderer> renderer;
};

// Every line in the text box, every speaker's name on the plate and every
// label of the pause popup, in every language, on both screens, with the
// canvas fitted as the player fits it for that page.
TEST_F(ShippedPageTexts, FitTheirBoxesInEveryLanguageOnBothScreens) {
    const auto pages = dialoguePages();
    ASSERT_FALSE(pages.empty());
    int checked = 0;
    for (const std::string& language : gemsort::languageNames()) {
        LanguageWorld in = worldIn(language);
        engine::World& world = *in.world;
        for (const auto& [name, pattern] : pages) {
            engine::Object* player = world.createObject("Player");
            auto* scaler = player->addComponent<engine::CanvasScaler>();
            engine::Object* page = world.instantiate(*pattern, player);
            page->setActive(true);
            world.step(kFrame);
            auto& content = *page->getComponent<DialogueContent>();
            for (const ScreenSize screen : kScreens) {
                engine::Screen::of(world).setSize({screen.width, screen.height});
                scaler->setMatchWidthOrHeight(
                    gemsort::CutSceneManager::screenFitFor(name, {screen.width, screen.height}));
                world.step(kFrame);
                const std::string where = language + ": " + name + ": ";
                for (const auto& line : content.dialogues) {
                    engine::Text& text = *content.TextBox;
                    text.text = in.reader->textOr(line.dialogue, "");
                    gemsort::styleForLanguage(text, *in.reader, gemsort::FontSelector::Normal);
                    gemsort::setItalic(text, in.reader, line.isNarrator());
                    for (const auto& misfit : misfits(world, text, screen, where + "line " + line.dialogue)) {
                        ADD_FAILURE() << misfit;
                    }
                    if (!line.isNarrator()) {
                        engine::Text& title = *content.TitleBox;
                        title.text = in.reader->textOr(line.name, "");
                        gemsort::styleForLanguage(title, *in.reader, gemsort::FontSelector::Title);
                        for (const auto& misfit :
                             misfits(world, title, screen, where + "name " + line.name)) {
                            ADD_FAILURE() << misfit;
                        }
                    }
                    ++checked;
                }
                for (auto* finder : page->getComponentsInChildren<gemsort::TextObjectFinder>(true)) {
                    const engine::Text& label = *finder->getComponent<engine::Text>();
                    EXPECT_EQ(label.text, in.reader->textOr(finder->Key, "")) << where << finder->Key;
                    for (const auto& misfit : misfits(world, label, screen, where + "label " + finder->Key)) {
                        ADD_FAILURE() << misfit;
                    }
                }
            }
            world.destroy(player);
            world.step(kFrame);
        }
    }
    EXPECT_GT(checked, 0);
}

// The scripts whose letters join, or whose vowel signs and viramas belong to
// the letter before them.
const std::vector<std::string> kShapedLanguages{"Hindi", "Kannada", "Telugu", "Tamil", "Arabic", "Hebrew"};

// Whether a reveal that shows the first `shown` bytes of `text` cuts a
// conjunct after its virama, leaving half a cluster drawn: the virama that
// ends the shown part joins the consonant that follows it. (A virama before
// a space or a stop is written visibly, and so is Tamil's pulli.)
bool cutsAConjunct(const std::string& text, std::size_t shown) {
    const auto consonant = [](char32_t c) {
        return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0C95 && c <= 0x0CB9) || (c >= 0x0C15 && c <= 0x0C39);
    };
    char32_t last = 0;
    for (std::size_t at = 0; at < shown;) {
        last = engine::nextCodePoint(text, at);
    }
    std::size_t at = shown;
    const bool virama = last == 0x094D || last == 0x0CCD || last == 0x0C4D;
    return virama && at < text.size() && consonant(engine::nextCodePoint(text, at));
}

// Each step of a line's reveal, drawn as the renderer draws it, is whole:
// no mark stands without its letter (the shaper would draw it on a dotted
// circle), no conjunct is cut after its virama, and a right-to-left line
// grows from the right edge, its first letter rightmost.
TEST_F(ShippedPageTexts, EachStepOfARevealDrawsWholeClusters) {
    const auto pages = dialoguePages();
    ASSERT_FALSE(pages.empty());
    for (const std::string& language : kShapedLanguages) {
        LanguageWorld in = worldIn(language);
        const bool rightToLeft = gemsort::readsRightToLeft(language);
        std::set<std::string> lines;
        for (const auto& [name, page] : pages) {
            for (const auto& line : page->getComponent<DialogueContent>()->dialogues) {
                lines.insert(in.reader->textOr(line.dialogue, ""));
            }
        }
        const auto font = fonts->find(in.reader->SelectedFontNormal.name());
        ASSERT_NE(font, nullptr) << language;
        for (const std::string& text : lines) {
            const engine::TextReveal reveal(" ", text, false);
            ASSERT_GT(reveal.steps(), 1) << text;
            for (int k = 1; k < reveal.steps(); ++k) {
                const std::string shown = reveal.at(k);
                ASSERT_EQ(text.rfind(shown, 0), 0u) << "a reveal from a space shows a start of the line";
                EXPECT_FALSE(cutsAConjunct(text, shown.size())) << language << " step " << k << ": " << shown;
                engine::TextBlock block;
                block.runs = {{shown, {}}};
                block.runs.front().style.size = 44;
                block.font = font->name;
                block.width = 4000;
                block.height = 200;
                block.wrap = false;
                block.horizontal =
                    rightToLeft ? engine::HorizontalAlign::Right : engine::HorizontalAlign::Left;
                block.direction =
                    rightToLeft ? engine::TextDirection::RightToLeft : engine::TextDirection::Auto;
                const auto layout = renderer->layout(block);
                ASSERT_TRUE(layout);
                EXPECT_EQ(layout->missingGlyphs, 0u) << shown;
                // The first cluster's place is its rightmost glyph: a vowel mark
                // on the first letter is drawn from within the letter.
                float firstX = -1e9f;
                float furthestX = -1e9f;
                for (const auto& glyph : layout->glyphs) {
                    const FT_Face face = layout->placed.segments.at(glyph.segment).face->get();
                    EXPECT_NE(glyph.index, FT_Get_Char_Index(face, 0x25CC))
                        << language << " step " << k << " draws a mark on its own: " << shown;
                    if (glyph.cluster == 0) {
                        firstX = std::max(firstX, glyph.x);
                    }
                    furthestX = std::max(furthestX, glyph.x);
                }
                if (rightToLeft) {
                    ASSERT_EQ(layout->lines.size(), 1u);
                    const auto& line = layout->lines.front();
                    EXPECT_NEAR(line.x + line.width, block.width, 1.0f) << shown;
                    EXPECT_EQ(firstX, furthestX)
                        << language << " step " << k << " does not start at the right";
                }
            }
        }
    }
}

} // namespace
} // namespace storytest
