#include "platform/text/CharClass.h"

#include <gtest/gtest.h>

namespace {

using engine::StrongDirection;

// The properties read from the Unicode data of the shaping libraries.
struct CharCase {
    char32_t c;
    bool joinsPrevious;
    bool shared;
    StrongDirection direction;
};

TEST(CharClass, UnicodePropertiesOfEachScriptTheGameWrites) {
    const CharCase cases[] = {
        {U'a', false, false, StrongDirection::LeftToRight},   {U' ', false, true, StrongDirection::None},
        {U'7', false, true, StrongDirection::None},           {U'.', false, true, StrongDirection::None},
        {0x0301, true, true, StrongDirection::None},          // combining acute
        {0x0CBF, true, false, StrongDirection::LeftToRight},  // Kannada vowel sign i
        {0x0CCD, true, false, StrongDirection::None},         // Kannada virama
        {0x0BBE, true, false, StrongDirection::LeftToRight},  // Tamil vowel sign aa
        {0x200D, true, true, StrongDirection::None},          // zero width joiner
        {0x05D0, false, false, StrongDirection::RightToLeft}, // Hebrew alef
        {0x0628, false, false, StrongDirection::RightToLeft}, // Arabic beh
        {0x0661, false, false, StrongDirection::None},        // Arabic-Indic one: Arabic, a number
        {0x65E5, false, false, StrongDirection::LeftToRight}, // Han
        {0x3002, false, true, StrongDirection::None},         // ideographic full stop
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.c));
        EXPECT_EQ(engine::joinsPrevious(c.c), c.joinsPrevious);
        EXPECT_EQ(engine::isSharedScript(c.c), c.shared);
        EXPECT_EQ(engine::strongDirection(c.c), c.direction);
    }
}

TEST(CharClass, CharactersLineBreakingTailors) {
    for (char32_t c : {U'っ', U'ャ', U'ー', U'\u31F5', U'\uFF6F'}) {
        EXPECT_TRUE(engine::isConditionalJapaneseStarter(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (char32_t c : {U'つ', U'や', U'。', U'日', U'a'}) {
        EXPECT_FALSE(engine::isConditionalJapaneseStarter(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (char32_t c : {U'가', U'힣', U'\u1100', U'\u3131'}) {
        EXPECT_TRUE(engine::isHangul(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (char32_t c : {U'日', U'a', U'あ'}) {
        EXPECT_FALSE(engine::isHangul(c)) << std::hex << static_cast<unsigned>(c);
    }
    // Viramas of the Indic scripts and the joiner tie letters into conjuncts;
    // a vowel sign does not, nor the visible Tamil pulli.
    for (char32_t c : {U'\u094D', U'\u0CCD', U'\u0C4D', U'\u200D'}) {
        EXPECT_TRUE(engine::linksNext(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (char32_t c : {U'\u093F', U'\u0BBE', U'\u0BCD', U'\u200C', U'a'}) {
        EXPECT_FALSE(engine::linksNext(c)) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_TRUE(engine::isBreakSpace(0x3000));
    EXPECT_FALSE(engine::isBreakSpace(0x00A0)); // a no-break space holds its words together
    EXPECT_TRUE(engine::isIgnorable(0x00AD));
    EXPECT_FALSE(engine::isIgnorable(U'-'));
}

} // namespace
