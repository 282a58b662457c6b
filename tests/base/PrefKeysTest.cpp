/*
 * Checks the preference keys in two ways: the exact text of names composed from numbers or
 * strings, and what reads and writes through a key do to a store. The name cases compare strings
 * and need no store. The store tests begin with nothing written, so a read there shows the key's
 * default or the fallback passed to get, and later writes must win over both.
 */
#include "base/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace gemsort {
namespace {

struct NameCase {
    IntPref key;
    std::string expected;
    // GoogleTest finds this friend through the argument's type and prints the expected name as the
    // parameter in its reports.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.expected; }
};

class PrefKeysComposedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PrefKeysComposedName, IsSpelledAsStored) {
    EXPECT_EQ(GetParam().key.name, GetParam().expected);
}

// Both numbers of a puzzle restart key are raised by one, so (0, 1) gives "1.2restart", while the
// level keys use theirs unchanged, minus sign included. A changed spelling would no longer find
// values saved under the old one.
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

// Each test has a store of its own, in memory; the keys reach only the store
// they are given.
class PrefKeysOnEmptyStore : public ::testing::Test {
protected:
    // Declared before the store, which is constructed with it; members are initialised in this
    // order.
    engine::Log log;
    engine::PreferenceStore prefs{log};
};

TEST_F(PrefKeysOnEmptyStore, AbsentKeysReadAsTheirReadersDefaults) {
    EXPECT_EQ(PrefKeys::isFirstTime.get(prefs), 1);
    EXPECT_EQ(PrefKeys::curLevel.get(prefs), 0);
    EXPECT_EQ(PrefKeys::showTutorial.get(prefs), 0);
    EXPECT_EQ(PrefKeys::levelSolved(3).get(prefs), 0);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(prefs), "MainMenu");
    EXPECT_EQ(PrefKeys::VOSelected.get(prefs), "Kannada");
    EXPECT_EQ(PrefKeys::CutSceneName.get(prefs), "");
    // Readers with defaults of their own: the rating check and the fog step.
    EXPECT_EQ(PrefKeys::levelSolved(15).get(prefs, 1), 1);
    EXPECT_EQ(PrefKeys::FogOfWar.get(prefs, 321.5f), 321.5f);
    EXPECT_FALSE(PrefKeys::LanguagePopup.isPresent(prefs));
}

TEST_F(PrefKeysOnEmptyStore, StoredValuesWinOverDefaults) {
    PrefKeys::isFirstTime.set(prefs, 0);
    // Zero differs from the fallback of 1 passed in the read below, so reading 0 proves that the
    // stored value was used.
    PrefKeys::levelSolved(15).set(prefs, 0);
    PrefKeys::curMenuScreen.set(prefs, "LevelSelect");
    PrefKeys::FogOfWar.set(prefs, 120.25f);
    PrefKeys::LanguagePopup.set(prefs, 0);

    EXPECT_EQ(PrefKeys::isFirstTime.get(prefs), 0);
    EXPECT_EQ(PrefKeys::levelSolved(15).get(prefs, 1), 0);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(prefs), "LevelSelect");
    EXPECT_EQ(PrefKeys::FogOfWar.get(prefs, 321.5f), 120.25f);
    EXPECT_TRUE(PrefKeys::LanguagePopup.isPresent(prefs));
    // Asking by literal name also pins the spelling under which the typed key wrote its value.
    EXPECT_EQ(prefs.kindOf("FogOfWar"), engine::PreferenceStore::Kind::Float);
    EXPECT_EQ(prefs.kindOf("curMenuScreen"), engine::PreferenceStore::Kind::String);
}

TEST_F(PrefKeysOnEmptyStore, AKeyReachesOnlyTheStoreItIsGiven) {
    engine::PreferenceStore other{log};
    PrefKeys::curLevel.set(prefs, 4);
    EXPECT_EQ(PrefKeys::curLevel.get(prefs), 4);
    // Presence tells a missing key from a stored 0, which get alone would report alike.
    EXPECT_FALSE(PrefKeys::curLevel.isPresent(other));
    EXPECT_EQ(PrefKeys::curLevel.get(other), 0);
}

} // namespace
} // namespace gemsort
