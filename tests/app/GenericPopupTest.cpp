/*
 * Exercises the rating prompt: when it opens, how each way of closing it differs, and how a timed
 * popup closes itself. CheckRange compares the solved levels with the milestones already shown and
 * opens at most one prompt over the hidden main screen. ClosePopUpYES records acceptance and logs
 * it, ClosePopup logs a decline, and ClosePopupWithout logs nothing but brings the main screen
 * back. Results are read from the two screen groups, the preference store and the analytics lines.
 */
#include "ShellFixture.h"

#include "app/GenericPopup.h"
#include "base/PrefKeys.h"
#include "platform/core/Log.h"

#include <map>
#include <optional>
#include <ostream>

namespace {

using gemsort::GenericPopup;
namespace PrefKeys = gemsort::PrefKeys;

// The rating prompt over the main screen, both scene groups: the prompt
// hidden, the main screen shown. Analytics collection is on.
class GenericPopupTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        services.analytics.setCollectionEnabled(true);
        main = world.createObject("Main")->addComponent<engine::ScreenGroup>();
        engine::Object* object = world.createObject("RatePopup");
        group = object->addComponent<engine::ScreenGroup>();
        group->hide();
        popup = object->addComponent<GenericPopup>();
        // The fields are filled in before the frame below, so the popup starts with them in place.
        popup->MainCanvas = main;
        popup->Timer = 3;
        world.step(shelltest::kFrame);
    }

    // Open and closed each demand all three values, so a half-changed group is neither and fails
    // whichever check is made.
    bool open() const { return group->alpha == 1 && group->interactable && group->blocksInput; }
    bool closed() const { return group->alpha == 0 && !group->interactable && !group->blocksInput; }
    // The "Rate_us" events logged, as parameter names.
    std::vector<std::string> ratingEvents() const {
        std::vector<std::string> out;
        for (const auto& line : eventLines()) {
            // Other events are passed over. The value is checked here, so every test that reads
            // the ratings also verifies it.
            if (line["event"] == "Rate_us") {
                EXPECT_EQ(line["value"], 1);
                out.push_back(line["parameter"]);
            }
        }
        return out;
    }

    engine::ScreenGroup* main = nullptr;
    engine::ScreenGroup* group = nullptr;
    GenericPopup* popup = nullptr;
};

// A store before the checks: the solved keys of the milestone levels (absent
// when not listed), whether the player accepted, and the milestone each
// successive check opens the prompt for (0: none).
struct Progress {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and must be unique in the list.
    const char* name;
    std::map<int, int> solved;
    bool rated;
    // Its length also sets how many checks are run; the closing 0 shows that prompting has
    // stopped.
    std::vector<int> opened;
};

// GoogleTest finds this by the argument's namespace and prints the name instead of the bytes of
// the struct.
void PrintTo(const Progress& progress, std::ostream* out) {
    *out << progress.name;
}

class RatingMilestones : public GenericPopupTest, public ::testing::WithParamInterface<Progress> {};

// Each check opens at most one prompt, the earliest milestone reached and not
// yet shown, over the hidden main screen; declining only marks it shown.
TEST_P(RatingMilestones, OpenTheEarliestUnseenOnce) {
    for (const auto& [level, value] : GetParam().solved) {
        PrefKeys::levelSolved(level).set(services.prefs, value);
    }
    if (GetParam().rated) {
        PrefKeys::RatedR.set(services.prefs, 1);
    }
    std::vector<int> opened;
    for (std::size_t check = 0; check < GetParam().opened.size(); ++check) {
        // CheckRange returns nothing that is used here, so the milestone it chose is found by
        // comparing which shown keys exist before and after the call.
        std::vector<bool> before;
        for (int milestone : GenericPopup::kRatingMilestones) {
            before.push_back(PrefKeys::ratingPromptShown(milestone).isPresent(services.prefs));
        }
        popup->CheckRange();
        int now = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const int milestone = GenericPopup::kRatingMilestones[i];
            if (!before[i] && PrefKeys::ratingPromptShown(milestone).isPresent(services.prefs)) {
                // Still 0 at the first newly marked milestone; a second one in the same check
                // would find it set.
                EXPECT_EQ(now, 0) << "two milestones marked in one check";
                now = milestone;
            }
        }
        opened.push_back(now);
        EXPECT_EQ(open(), now != 0) << "check " << check;
        EXPECT_EQ(main->alpha, now != 0 ? 0 : 1) << "check " << check;
        if (now != 0) {
            // Brings the main screen back to alpha 1, which the next round needs when it expects
            // no prompt.
            popup->ClosePopupWithout();
        }
    }
    EXPECT_EQ(opened, GetParam().opened);
}

// With all levels solved, the first check marks 15, the second skips 15 and marks 45, the third
// marks 60 and the fourth finds nothing: 15, 45, 60, 0. An empty map writes no keys and gives the
// same sequence, whereas a stored 0 means unsolved and opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Stores, RatingMilestones,
    ::testing::Values(Progress{"FreshInstall", {{15, 0}, {45, 0}, {60, 0}}, false, {0, 0}},
                      Progress{"Level15Solved", {{15, 1}, {45, 0}, {60, 0}}, false, {15, 0}},
                      Progress{"AllSolved", {{15, 1}, {45, 1}, {60, 1}}, false, {15, 45, 60, 0}},
                      Progress{"OnlyLaterOnesSolved", {{15, 0}, {45, 0}, {60, 1}}, false, {60, 0}},
                      Progress{"MissingKeysCountAsSolved", {}, false, {15, 45, 60, 0}},
                      Progress{"AcceptedBefore", {{15, 1}, {45, 1}, {60, 1}}, true, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Accepting is remembered and ends all prompting, whatever is solved later.
TEST_F(GenericPopupTest, AcceptingEndsThePrompts) {
    // No solved keys are stored, and missing keys count as solved, so the first check opens the
    // prompt for level 15.
    popup->CheckRange();
    ASSERT_TRUE(open());
    popup->ClosePopUpYES();
    EXPECT_TRUE(closed());
    EXPECT_EQ(PrefKeys::RatedR.get(services.prefs), 1);
    EXPECT_EQ(ratingEvents(), std::vector<std::string>{"RateUs_Clicked"});
    // Put back by hand, so that a prompt opened by the next checks would show as alpha 0.
    main->alpha = 1;
    popup->CheckRange();
    popup->CheckRange();
    EXPECT_TRUE(closed());
    EXPECT_EQ(main->alpha, 1);
    // 45 would have been next. Its key stays absent, so acceptance stops the check before anything
    // is marked.
    EXPECT_FALSE(PrefKeys::ratingPromptShown(45).isPresent(services.prefs));
}

TEST_F(GenericPopupTest, DecliningLogsAndLeavesTheMainScreenAsItIs) {
    popup->OpenPopup(false);
    popup->ClosePopup();
    EXPECT_TRUE(closed());
    EXPECT_EQ(main->alpha, 0) << "only the silent close gives it back";
    EXPECT_EQ(ratingEvents(), std::vector<std::string>{"No_thanks_Clicked"});
}

TEST_F(GenericPopupTest, SilentCloseGivesTheMainScreenBack) {
    popup->OpenPopup(false);
    EXPECT_EQ(main->alpha, 0);
    EXPECT_TRUE(main->interactable) << "only its alpha changes";
    popup->ClosePopupWithout();
    EXPECT_TRUE(closed());
    EXPECT_EQ(main->alpha, 1);
    EXPECT_TRUE(ratingEvents().empty());
}

// A timed popup stands on its own for Timer seconds of game time, then
// closes as a decline.
TEST_F(GenericPopupTest, AutoClosingPopupClosesAfterItsTimer) {
    popup->OpenPopup(true);
    EXPECT_TRUE(open());
    EXPECT_EQ(main->alpha, 1) << "the main screen stays";
    // Timer is 3: at 2.95 s the popup is still up, at 3.05 s it has closed.
    stepSeconds(2.95);
    EXPECT_TRUE(open());
    EXPECT_TRUE(popup->animate);
    stepSeconds(0.1);
    EXPECT_TRUE(closed());
    EXPECT_FALSE(popup->animate);
    EXPECT_EQ(ratingEvents(), std::vector<std::string>{"No_thanks_Clicked"});
    // Now 6.05 s in all, more than two full timers, so a countdown that started over would log a
    // second decline.
    stepSeconds(3);
    EXPECT_EQ(ratingEvents().size(), 1u) << "closed once";
}

TEST_F(GenericPopupTest, CountdownHoldsWhileTheGameIsPaused) {
    popup->OpenPopup(true);
    world.time().timeScale = 0;
    // Longer than the timer, yet none of it counts; the full 3 s remain, hence 3.05 s once time
    // runs again.
    stepSeconds(5);
    EXPECT_TRUE(open());
    world.time().timeScale = 1;
    stepSeconds(3.05);
    EXPECT_TRUE(closed());
}

TEST_F(GenericPopupTest, WithoutItsOwnGroupItSaysSo) {
    // This object has no screen group. Opening must log one line naming the object and carry on.
    auto* bare = world.createObject("Bare")->addComponent<GenericPopup>();
    services.log.startCapture();
    bare->OpenPopup(false);
    const auto lines = services.log.stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Bare: no screen group"), std::string::npos) << lines[0];
}

} // namespace
