/*
 * Checks that the shipped fonts can draw the shipped texts. The fixture loads the manager prefab
 * afresh for each test, through a font table it keeps, and stores what the load logged. The tests
 * then go from the prefab's own health, to its font lists naming fonts of that table, to the
 * characters of each language's texts. That last step picks a font by the language's slot and
 * looks each character up in its faces, so it relies on the lists the second test measures.
 */
#include "localisation/ShippedTexts.h"

#include "app/PreventDeselectionGroup.h"
#include "audio/SoundManager.h"
#include "localisation/LanguageReader.h"
#include "localisation/LocalisationComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Prefabs.h"
#include "platform/sdl/text/FaceCache.h"
#include "platform/sdl/text/FontTable.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using gemsort::LanguageReader;

// The persistent manager object's prefab, read with the font table the game
// reads, and every problem the reading logged.
class ShippedManagerPrefab : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types and the font loader are registered before the load, because the
        // prefab's components and font names are resolved through them.
        gemsort::registerLocalisationComponents(services);
        services.components.add<gemsort::SoundManager>();
        services.components.add<engine::AudioSource>();
        services.components.add<gemsort::PreventDeselectionGroup>();
        table = engine::FontTable::readDefault(services.app.dataPath(), services.log);
        engine::FontTable::registerAssetLoader(services.assets, table);
        // The capture spans the prefab's load alone, so anything logged while reading the font
        // table is not counted in `problems`.
        services.log.startCapture();
        prefab = services.prefabs.load("Managers/SoundAndLanguageManager");
        problems = services.log.stopCapture();
    }

    // Needs a loaded prefab holding a LanguageReader: neither pointer is checked here, hence the
    // ASSERT on `prefab` that opens each test.
    const LanguageReader& reader() const { return *prefab->getComponent<LanguageReader>(); }

    // Declared first and so destroyed last, after the table and the prefab made with it.
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS}};
    std::shared_ptr<const engine::FontTable> table;
    std::shared_ptr<engine::Object> prefab;
    std::vector<std::string> problems;
};

TEST_F(ShippedManagerPrefab, ReadsWithoutProblemsAsTheMusicObject) {
    ASSERT_TRUE(prefab);
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(prefab->tag(), "music");
    ASSERT_NE(prefab->getComponent<LanguageReader>(), nullptr);
    EXPECT_NE(prefab->getComponent<gemsort::SoundManager>(), nullptr);
    EXPECT_NE(prefab->getComponent<gemsort::PreventDeselectionGroup>(), nullptr) << "the selection guard";
    EXPECT_EQ(reader().Language, "English");
}

TEST_F(ShippedManagerPrefab, HoldsAFontOfTheTableForEverySlotAndRole) {
    ASSERT_TRUE(prefab);
    for (const auto* fonts : {&reader().FontsNormal, &reader().FontsTitle, &reader().FontsSubtitle}) {
        // The glyph test indexes these lists by slot without a bounds check.
        ASSERT_EQ(fonts->size(), static_cast<std::size_t>(gemsort::kFontSlotCount));
        for (const auto& font : *fonts) {
            EXPECT_NE(table->find(font.name()), nullptr) << font.name();
        }
    }
}

// Whether the font shows `c` in that weight, from its own face or, as the
// drawing side does, from one of its fallbacks.
bool shows(const engine::Typeface& font, bool bold, char32_t c, engine::FaceCache& faces) {
    const auto has = [&](const engine::Typeface& typeface) {
        const auto face = faces.get(*typeface.face(bold, false).face, 32);
        // A face that cannot be had counts as lacking the character, and the search moves on.
        return face && face->hasCharacter(c);
    };
    if (has(font)) {
        return true;
    }
    // One level deep: a fallback's own fallbacks are not searched.
    for (const auto& fallback : font.fallback) {
        if (has(*fallback)) {
            return true;
        }
    }
    return false;
}

TEST_F(ShippedManagerPrefab, EveryCharacterOfEveryLanguageHasAGlyphInTheFontsOfItsSlot) {
    ASSERT_TRUE(prefab);
    engine::FaceCache faces(services.log);
    for (const std::string& name : gemsort::languageNames()) {
        const auto language = localisationtest::readShipped(name);
        std::set<char32_t> characters;
        for (const auto& [id, text] : language.table) {
            for (char32_t c : localisationtest::codePoints(text)) {
                characters.insert(c);
            }
        }
        // Without characters the loops below would pass having checked nothing.
        ASSERT_FALSE(characters.empty()) << name;
        const auto slot = static_cast<std::size_t>(gemsort::fontSlotOf(name));
        for (const auto* fonts : {&reader().FontsNormal, &reader().FontsTitle, &reader().FontsSubtitle}) {
            const std::string& fontName = (*fonts)[slot].name();
            const auto font = table->find(fontName);
            ASSERT_NE(font, nullptr) << fontName;
            for (const bool bold : {false, true}) {
                std::u32string missing;
                for (char32_t c : characters) {
                    if (!shows(*font, bold, c, faces)) {
                        missing.push_back(c);
                    }
                }
                // The set is ordered, so the first missing character is the lowest. `std::hex`
                // follows the count, which stays decimal: code point 1046 prints as U+416.
                EXPECT_TRUE(missing.empty())
                    << name << " in " << fontName << (bold ? " bold" : "") << ": " << missing.size()
                    << " characters missing, the first U+" << std::hex
                    << static_cast<unsigned>(missing.empty() ? 0 : missing.front());
            }
        }
    }
}

} // namespace
