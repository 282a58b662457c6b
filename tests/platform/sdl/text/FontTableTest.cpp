/*
 * Checks the font table from two sides. The game's own table is tested for its slots, roles,
 * collection faces and fallbacks, while small tables are parsed from JSON written in the tests.
 * Parsing yields a table even from a broken document and adds its complaints to a list, so those
 * tests look at both the fonts that remain and the lines reported. A last test reaches the fonts
 * by name through the asset loaders.
 */
#include "TextTesting.h"

#include "platform/core/Asset.h"
#include "platform/sdl/text/FontTable.h"
#include "platform/ui/Font.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::FontRole;
using engine::FontTable;
using nlohmann::json;

// Both files have to be installed at these paths, since the parser reports a face whose file it
// can't find.
const std::string kRegular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
const std::string kBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";

TEST(FontTable, EverySlotHasAFontForEachRoleAndTitlesAreBold) {
    const auto& table = *gameFonts();
    ASSERT_EQ(table.slotCount(), 12u);
    for (std::size_t slot = 0; slot < table.slotCount(); ++slot) {
        const auto normal = table.find(table.slotFont(slot, FontRole::Normal));
        const auto title = table.find(table.slotFont(slot, FontRole::Title));
        const auto subtitle = table.find(table.slotFont(slot, FontRole::SubTitle));
        ASSERT_TRUE(normal && title && subtitle) << slot;
        // A title font is an entry of its own whose regular face is the normal font's bold one, so
        // titles come out bold without the bold style being set.
        EXPECT_EQ(title->regular, normal->bold) << slot;
        EXPECT_EQ(subtitle->regular, normal->regular) << slot;
        EXPECT_FALSE(normal->bold.empty()) << slot;
    }
    // Slots run from 0 to 11, so 12 is the first one past the end and gives an empty name.
    EXPECT_EQ(table.slotFont(12, FontRole::Normal), "");
}

TEST(FontTable, ChineseJapaneseAndKoreanPickTheirFaceOfTheCollection) {
    const auto& table = *gameFonts();
    // Pairs of a slot and the index its faces must have in the collection: slot 2 takes index 2,
    // slot 10 takes index 1. The regular and the bold face of a font must agree on the index, or
    // bold text would switch to another language's glyph forms.
    const std::pair<std::size_t, int> cases[] = {{2, 2}, {3, 3}, {10, 1}, {11, 0}};
    for (const auto& [slot, index] : cases) {
        for (const auto role : {FontRole::Normal, FontRole::Title}) {
            const auto font = table.find(table.slotFont(slot, role));
            ASSERT_TRUE(font) << slot;
            EXPECT_EQ(font->regular.index, index) << slot;
            EXPECT_EQ(font->bold.index, index) << slot;
            EXPECT_FALSE(font->language.empty()) << slot;
        }
    }
}

TEST(FontTable, ScriptFontsFallBackOnLatinOfTheirWeight) {
    const auto& table = *gameFonts();
    for (const auto& [name, font] : table.fonts()) {
        // Leaves out the Latin fonts themselves, "NotoSans" and names such as "NotoSans-Bold". A
        // name like "NotoSansKannada-Bold" has no hyphen right after "NotoSans" and is checked.
        if (name.rfind("NotoSans-", 0) == 0 || name == "NotoSans") {
            continue;
        }
        ASSERT_EQ(font->fallback.size(), 1u) << name;
        const bool bold = name.ends_with("-Bold");
        EXPECT_EQ(font->fallback[0]->name, bold ? "NotoSans-Bold" : "NotoSans") << name;
    }
}

// A table in JSON with $R and $B standing for a regular and a bold file.
json tableJson(std::string text) {
    for (const auto& [mark, file] : {std::pair{"$R", kRegular}, std::pair{"$B", kBold}}) {
        // Each search starts from the front again, which comes to an end because neither path
        // contains a mark.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, 2, file);
        }
    }
    // Malformed text throws here, so a slip in a test's document can't pass for a problem reported
    // by the table.
    return json::parse(text);
}

TEST(FontTable, ReportsAndSkipsBrokenEntries) {
    struct Case {
        const char* document;
        // A part of one reported line, not the whole line.
        const char* problem;
        // The names that must be left in the table, in the order fonts() gives them.
        std::vector<std::string> fonts;
    };
    // A missing or malformed regular face costs the whole font. A bad bold face, fallback or slot
    // is reported too, but font A stays. A font that names itself as its fallback is reported just
    // like one that names an unknown font.
    const Case cases[] = {
        {R"({"fonts": {"A": {"bold": {"file": "$B"}}}})", "fonts.A: no regular face; font skipped", {}},
        {R"({"fonts": {"A": {"regular": {"file": "/nowhere/A.ttf"}}}})",
         "fonts.A.regular: no file /nowhere/A.ttf",
         {}},
        {R"({"fonts": {"A": {"regular": "$R"}}})", "fonts.A.regular: expected {\"file\"", {}},
        {R"({"fonts": {"A": {"regular": {"file": "$R", "index": "one"}}}})", "fonts.A.regular: expected", {}},
        {R"({"fonts": {"A": {"regular": {"file": "$R"}, "bold": {"file": "/nowhere/B.ttf"}}}})",
         "fonts.A.bold: no file",
         {"A"}},
        {R"({"fonts": {"A": {"regular": {"file": "$R"}, "fallback": ["B"]}}})",
         "no font \"B\" to fall back on",
         {"A"}},
        {R"({"fonts": {"A": {"regular": {"file": "$R"}, "fallback": ["A"]}}})",
         "no font \"A\" to fall back on",
         {"A"}},
        {R"({"fonts": {"A": {"regular": {"file": "$R"}, "fallback": "B"}}})",
         "fonts.A.fallback: expected a list",
         {"A"}},
        {R"({"fonts": {"A": {"regular": {"file": "$R"}}},
             "slots": [{"Normal": "A", "Title": "B", "SubTitle": "A"}]})",
         "slots[0].Title: no font \"B\"",
         {"A"}},
        {R"({"fonts": {"A": {"regular": {"file": "$R"}}}, "slots": [{"Normal": "A", "Title": "A"}]})",
         "slots[0].SubTitle: expected a font name",
         {"A"}},
        {R"({"fonts": {"A": {"regular": {"file": "$R"}}}, "slots": {"Normal": "A"}})",
         "slots: expected a list",
         {"A"}},
        {R"({"fonts": []})", "fonts: expected an object", {}},
        {R"([{"fonts": {}}])", "expected an object with \"fonts\"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const auto table = FontTable::fromJson(tableJson(c.document), "/", problems);
        // One matching line is enough, as a document may cause more than one report.
        const bool reported = std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
            return line.find(c.problem) != std::string::npos;
        });
        EXPECT_TRUE(reported) << c.document << "\n" << ::testing::PrintToString(problems);
        std::vector<std::string> names;
        for (const auto& [name, font] : table.fonts()) {
            names.push_back(name);
        }
        // Comparing the whole list also catches a broken font that was reported but kept.
        EXPECT_EQ(names, c.fonts) << c.document;
    }
}

TEST(FontTable, FontsMayFallBackOnEachOther) {
    std::vector<std::string> problems;
    const auto table = FontTable::fromJson(tableJson(R"({"fonts": {
        "A": {"regular": {"file": "$R"}, "fallback": ["B"]},
        "B": {"regular": {"file": "$B"}, "fallback": ["A"]}}})"),
                                           "/", problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    const auto a = table.find("A");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->fallback.size(), 1u);
    EXPECT_EQ(a->fallback[0]->regular.file, kBold);
    // B lists A in the document, yet the B reached through A has no fallback of its own. Fallbacks
    // end after one step, so fonts that name each other form no endless chain.
    EXPECT_TRUE(a->fallback[0]->fallback.empty());
}

TEST(FontTable, RelativeFilesAreTakenFromTheBaseFolder) {
    std::vector<std::string> problems;
    const auto table = FontTable::fromJson(
        json::parse(R"({"fonts": {"A": {"regular": {"file": "NotoSans-Regular.ttf", "index": 0}}}})"),
        "/usr/share/fonts/truetype/noto", problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    ASSERT_TRUE(table.find("A"));
    // The base folder joined with the bare file name must give the full path.
    EXPECT_EQ(table.find("A")->regular.file, kRegular);
}

TEST(FontTable, NamesFontAssets) {
    engine::AssetLoaders loaders;
    FontTable::registerAssetLoader(loaders, gameFonts());
    EXPECT_TRUE(loaders.exists(engine::AssetKind::Font, "NotoSansKannada"));
    EXPECT_FALSE(loaders.exists(engine::AssetKind::Font, "Kannada"));
    const engine::Asset<engine::Font> font("NotoSansKannada", loaders);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "NotoSansKannada");
    EXPECT_EQ(font->file, gameFonts()->find("NotoSansKannada")->regular.file);
    // While `font` is held, a second asset of the same name points to the same object, not to an
    // equal copy.
    EXPECT_EQ(font.get(), engine::Asset<engine::Font>("NotoSansKannada", loaders).get());
    EXPECT_FALSE(engine::Asset<engine::Font>("Kannada", loaders));
}

} // namespace
