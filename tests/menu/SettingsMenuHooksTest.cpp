/*
 * Checks the settings screen together with the menu around it: which tab it opens on, what the
 * back key and the back control close first, and how its tutorial and reset buttons reach other
 * objects. The fixture hangs a SettingsManager, two tabs, a language list and a reset popup below
 * the menu's settings screen. Tests then act through the menu or the manager and read the result
 * from the screens shown, the preferences, the scenes loaded or the log.
 */
#include "menu/MenuSceneFixture.h"

#include "app/CommonUtils.h"
#include "menu/SettingsManager.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <string>
#include <vector>

namespace menutest {
namespace {

// A returning player's menu whose settings screen carries its manager with
// two tabs and a language list, and a reset popup over it.
class SettingsHooks : public ReturningMenu {
protected:
    void prepare() override {
        engine::Object* body = world.createObject("Body", &settings->object());
        manager = body->addComponent<gemsort::SettingsManager>();
        for (const char* name : {"PopUpSound", "PopUpCredits"}) {
            tabs.push_back(world.createObject(name, body)->addComponent<engine::ScreenGroup>());
            // The manager refers to the same groups that the fixture keeps as plain pointers, in
            // the same order, so tabs[1] is what TabController(1) shows.
            manager->Tabs.emplace_back(tabs.back());
        }
        list = world.createObject("Languages", body)->addComponent<engine::Dropdown>();
        list->options = {"English", "Hebrew"};
        engine::Object* rows = world.createObject("Rows", body);
        // The rows are a template for the list, so they stay inactive and do not show as controls
        // of their own.
        rows->setActive(false);
        world.createObject("Row", rows)->addComponent<engine::Toggle>();
        list->listTemplate = rows->handle();
        manager->LanguageList = list;
        resetPopup = screen("ResetPopup", body, false);
        resetPopup->object().addComponent<gemsort::GenericPopup>();
        menu->ResetCanvas = resetPopup;
    }

    // Leaves the second tab showing, so that a return to the first one can be noticed.
    void openSettingsOnCredits() {
        menu->Transition_LandingToSettingsSelect();
        manager->TabController(1);
    }

    gemsort::SettingsManager* manager = nullptr;
    std::vector<engine::ScreenGroup*> tabs;
    engine::Dropdown* list = nullptr;
    engine::ScreenGroup* resetPopup = nullptr;
};

TEST_F(SettingsHooks, TheSettingsScreenOpensOnItsFirstTab) {
    openSettingsOnCredits();
    // Leaving and coming back must reset the choice: the second tab was showing on the way out,
    // yet the first is the one that returns.
    menu->Transition_SettingsSelectToLanding();
    menu->Transition_LandingToSettingsSelect();
    EXPECT_EQ(tabs[0]->alpha, 1.0f);
    EXPECT_EQ(tabs[1]->alpha, 0.0f);
}

// Three layers are open at once and each press must remove exactly one, topmost first. Checking
// the layers below after each press catches one that falls through.
TEST_F(SettingsHooks, TheBackKeyClosesTheListThenThePopupThenTheScreen) {
    openSettingsOnCredits();
    resetPopup->getComponent<gemsort::GenericPopup>()->OpenPopup(false);
    list->show();
    pressBack();
    EXPECT_FALSE(list->isExpanded());
    EXPECT_EQ(resetPopup->alpha, 1.0f) << "the list goes first";
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Settings"});
    pressBack();
    EXPECT_EQ(resetPopup->alpha, 0.0f);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Settings"});
    pressBack();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
}

TEST_F(SettingsHooks, TheBackControlClosesAnOpenListBeforeLeaving) {
    openSettingsOnCredits();
    list->show();
    // The first click is used up by the list and leaves the screen where it is; the second one
    // leaves for the landing screen.
    menu->CancelClick();
    EXPECT_FALSE(list->isExpanded());
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Settings"});
    menu->CancelClick();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
}

TEST_F(SettingsHooks, AListLeftOpenClosesAsTheScreenGoes) {
    openSettingsOnCredits();
    list->show();
    // A frame at full alpha comes first, to show that it is the fade and not the mere passing of a
    // frame that closes the list.
    world.step(kFrame);
    ASSERT_TRUE(list->isExpanded());
    settings->alpha = 0.5f;
    world.step(kFrame);
    EXPECT_FALSE(list->isExpanded());
}

// The tutorial button reaches the scene's shell by its name; the menu comes
// back on the settings screen.
TEST_F(SettingsHooks, TheTutorialButtonHasTheShellLoadTheTutorial) {
    // The scene's builder just records its name, so loaded shows what was started and how often.
    world.registerScene("Tutorial", [this](engine::World&) { loaded.emplace_back("Tutorial"); });
    world.createObject("CommonUtils")->addComponent<gemsort::CommonUtils>();
    world.step(kFrame);
    manager->StartTutorial();
    // Checked before any time passes: the screen to return to is stored by the button press, ahead
    // of the load.
    EXPECT_EQ(gemsort::PrefKeys::curMenuScreen.get(prefs()), "Settings");
    stepSeconds(1.2);
    EXPECT_EQ(loaded, std::vector<std::string>{"Tutorial"});
}

TEST_F(SettingsHooks, WithoutAShellTheTutorialButtonOnlySaysSo) {
    manager->StartTutorial();
    // The same wait as with a shell, so a load that was merely delayed would still be caught.
    stepSeconds(1.2);
    EXPECT_TRUE(loaded.empty());
    const auto& lines = services.log.captured();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SettingsManager: no CommonUtils to start the tutorial"),
              lines.end());
}

// The reset popup's confirm reaches the menu manager by its tag and runs the
// whole reset, the voice included.
TEST_F(SettingsHooks, TheResetConfirmRunsTheFullReset) {
    gemsort::PrefKeys::levelSolved(3).set(prefs(), 1);
    gemsort::PrefKeys::VOSelected.set(prefs(), "English");
    gemsort::PrefKeys::MusicVolume.set(prefs(), -30.0f);
    manager->ResetProgress();
    // The fallback of -1 tells a stored 0 from a missing key. The reset writes 0 here and to
    // LanguagePopup, but removes the music level altogether.
    EXPECT_EQ(gemsort::PrefKeys::levelSolved(3).get(prefs(), -1), 0);
    // The voice and the reader's language are separate settings: after the reset the first reads
    // Kannada while the second reads English.
    EXPECT_EQ(gemsort::PrefKeys::VOSelected.get(prefs()), "Kannada");
    EXPECT_EQ(reader->Language, "English");
    EXPECT_EQ(gemsort::PrefKeys::LanguagePopup.get(prefs(), -1), 0);
    EXPECT_FALSE(gemsort::PrefKeys::MusicVolume.isPresent(prefs()));
}

} // namespace
} // namespace menutest
