#include "base/PrefKeys.h"
#include "platform/data/PreferenceStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace gemsort {
namespace {

struct NameCase {
    IntPref key;
    std::string expected;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.expected; }
};

class PrefKeysComposedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PrefKeysComposedName, IsSpelledAsStored) {
    EXPECT_EQ(GetParam().key.name, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefKeysComposedName,
                         ::testing::Values(NameCase{PrefKeys::levelSolved(15), "15_solved"},
                                           NameCase{PrefKeys::levelUnlocked(15), "15_unlocked"},
                                           NameCase{PrefKeys::levelSolved(0), "0_solved"},
                                           NameCase{PrefKeys::levelUnlocked(99), "99_unlocked"},
                                           NameCase{PrefKeys::levelSolved(-1), "-1_solved"},
                                           NameCase{PrefKeys::levelUnlocked(-12), "-12_unlocked"},
                                           NameCase{PrefKeys::puzzleRestarts(0, 1), "1.2restart"},
                                           NameCase{PrefKeys::puzzleRestarts(7, 99), "8.100restart"},
                                           NameCase{PrefKeys::ratingPromptShown(45), "45popedup"},
                                           NameCase{PrefKeys::galleryItem("14_solved"), "14_solved"},
                                           NameCase{PrefKeys::galleryItemShown("14_solved"),
                                                    "14_solved_shown"}));

class PrefKeysOnEmptyStore : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::openInMemory(); }
};

TEST_F(PrefKeysOnEmptyStore, AbsentKeysReadAsTheirReadersDefaults) {
    EXPECT_EQ(PrefKeys::isFirstTime.get(), 1);
    EXPECT_EQ(PrefKeys::curLevel.get(), 0);
    EXPECT_EQ(PrefKeys::showTutorial.get(), 0);
    EXPECT_EQ(PrefKeys::levelSolved(3).get(), 0);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(), "MainMenu");
    EXPECT_EQ(PrefKeys::VOSelected.get(), "Kannada");
    EXPECT_EQ(PrefKeys::CutSceneName.get(), "");
    // Readers with defaults of their own: the rating check and the fog step.
    EXPECT_EQ(PrefKeys::levelSolved(15).get(1), 1);
    EXPECT_EQ(PrefKeys::FogOfWar.get(321.5f), 321.5f);
    EXPECT_FALSE(PrefKeys::LanguagePopup.isPresent());
}

TEST_F(PrefKeysOnEmptyStore, StoredValuesWinOverDefaults) {
    PrefKeys::isFirstTime.set(0);
    PrefKeys::levelSolved(15).set(0);
    PrefKeys::curMenuScreen.set("LevelSelect");
    PrefKeys::FogOfWar.set(120.25f);
    PrefKeys::LanguagePopup.set(0);

    EXPECT_EQ(PrefKeys::isFirstTime.get(), 0);
    EXPECT_EQ(PrefKeys::levelSolved(15).get(1), 0);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(), "LevelSelect");
    EXPECT_EQ(PrefKeys::FogOfWar.get(321.5f), 120.25f);
    EXPECT_TRUE(PrefKeys::LanguagePopup.isPresent());
    EXPECT_EQ(engine::Prefs::store().kindOf("FogOfWar"), engine::PreferenceStore::Kind::Float);
    EXPECT_EQ(engine::Prefs::store().kindOf("curMenuScreen"), engine::PreferenceStore::Kind::String);
}

} // namespace
} // namespace gemsort
