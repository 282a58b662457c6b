/*
 * Plays the gallery screen inside a whole menu scene and checks what its tabs, entries, pictures
 * and replayed cutscenes do to the menu around them. SetUp only stores the keys of a returning
 * player; each test calls build() or open() itself, so it can store gallery keys before the first
 * frame. build() calls prepare(), which hangs the gallery's parts on the hidden gallery screen
 * before the menu manager wakes. The tests then act through the controller, the menu manager or
 * the back key, and read screen alphas, preferences and the music source.
 */
#include "menu/MenuSceneFixture.h"

#include "platform/ui/Button.h"
#include "story/CutSceneManager.h"
#include "story/GalleryController.h"

#include <string>
#include <vector>

namespace menutest {
namespace {

namespace PrefKeys = gemsort::PrefKeys;

// The menu with its gallery: one entry on the first of two tabs, the notice,
// the picture viewer and the cutscene template the entries play on.
class MenuGallery : public MenuScene {
protected:
    static constexpr const char* kEntry = "6_solved";

    void SetUp() override {
        PrefKeys::LanguagePopup.set(prefs(), 0);
        PrefKeys::language.set(prefs(), "English");
        keepManagerObject();
    }

    void prepare() override {
        engine::Object& screen = gallery->object();
        controller = screen.addComponent<gemsort::GalleryController>();
        controller->manager = menu;
        for (int i = 0; i < 2; ++i) {
            controller->Tabs.emplace_back(screen_(screen, "Tab" + std::to_string(i)));
            controller->Buttons.emplace_back(
                world.createObject("TabButton" + std::to_string(i), &screen)->addComponent<engine::Button>());
        }
        // The entry's object takes the same string that the tests pass to galleryItem(); no other
        // field set here ties the button to its key, so the two must stay equal.
        engine::Object* entry = world.createObject(kEntry, &controller->Tabs[0]->object());
        entry->addComponent<engine::Button>();
        controller->CutSceneButtons.emplace_back(entry->handle());
        engine::Object* notice = world.createObject("Notice", &screen);
        notice->addComponent<engine::ScreenGroup>()->hide();
        controller->Notification = notice->addComponent<gemsort::GenericPopup>();
        controller->Notification->Timer = 3;
        controller->PictureCanvas = screen_(screen, "PictureCanvas");
        controller->PictureCanvas->hide();
        controller->BigPIctureHolder = world.createObject("BigPicture", &controller->PictureCanvas->object())
                                           ->addComponent<engine::Image>();
        engine::Object* pattern = world.createObject("GalleryCutScene", &screen);
        // Switched off before its components go on, so the template itself does not start playing;
        // a running replay shows up in controller->Cutscene instead.
        pattern->setActive(false);
        auto* player = pattern->addComponent<gemsort::CutSceneManager>();
        player->GalleryLoad = true;
        player->Fader = world.createObject("Fader", pattern)->addComponent<engine::Image>();
        controller->LoadCutScene = player;
    }

    engine::ScreenGroup* screen_(engine::Object& parent, const std::string& name) {
        return world.createObject(name, &parent)->addComponent<engine::ScreenGroup>();
    }

    void open() {
        // Each 1.1 s is 66 frames, enough for the 1 s fade after the start and after the screen
        // change to finish.
        build();
        stepSeconds(1.1);
        menu->Transition_LandingToGallerySelect();
        stepSeconds(1.1);
    }

    bool entryOpen() const {
        return controller->CutSceneButtons[0]->getComponent<engine::Button>()->interactable;
    }
    engine::AudioSource& music() const { return *managerObject->getComponent<engine::AudioSource>(); }

    gemsort::GalleryController* controller = nullptr;
};

TEST_F(MenuGallery, TheMenuStartTellsOfANewEntryOnce) {
    PrefKeys::galleryItem(kEntry).set(prefs(), 1);
    build();
    EXPECT_TRUE(PrefKeys::galleryItemShown(kEntry).isPresent(prefs()));
    EXPECT_EQ(controller->Notification->Popup->alpha, 1);
}

TEST_F(MenuGallery, OpeningTheGalleryReadsTheLocksAndShowsTheFirstTab) {
    build();
    stepSeconds(0.5);
    // Moves off the first tab, so that finding tab 0 at the end proves that opening the gallery
    // went back to it.
    controller->TabController(1);
    EXPECT_FALSE(entryOpen());
    // Stored after the start, with no frame stepped before the check, so the lock has to be read
    // during the transition call itself.
    PrefKeys::galleryItem(kEntry).set(prefs(), 1);
    menu->Transition_LandingToGallerySelect();
    EXPECT_TRUE(entryOpen());
    EXPECT_EQ(controller->Tabs[0]->alpha, 1);
    EXPECT_EQ(controller->Tabs[1]->alpha, 0);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Gallery"});
}

TEST_F(MenuGallery, TheBackKeyClosesAnOpenPictureBeforeTheGallery) {
    open();
    controller->OpenPicture("Intro_ValleyLongAgo");
    pressBack();
    EXPECT_EQ(controller->PictureCanvas->alpha, 0);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Gallery"});
    pressBack();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
}

TEST_F(MenuGallery, TheCancelControlClosesOnlyAPictureFullyUp) {
    open();
    controller->OpenPicture("Intro_ValleyLongAgo");
    menu->CancelClick();
    EXPECT_EQ(controller->PictureCanvas->alpha, 0);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Gallery"});
    // A picture at half alpha does not count as open: this click passes it by and leaves the
    // gallery, where the click at full alpha only closed the picture.
    controller->PictureCanvas->alpha = 0.5f;
    menu->CancelClick();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
}

TEST_F(MenuGallery, AReplayedCutsceneComesBackToTheGalleryWithTheMenuMusic) {
    open();
    ASSERT_EQ(music().clip(), menuTune);
    controller->StartCutScene("DSIG07");
    EXPECT_FALSE(screens->activeSelf());
    ASSERT_TRUE(controller->Cutscene);
    // The music fades out under the cutscene; the cutscene's exit takes 1 s.
    stepSeconds(0.6);
    EXPECT_FALSE(music().isPlaying());
    stepSeconds(1.5);
    // By now 126 frames, 2.1 s, have passed since StartCutScene, and the menu must be back without
    // a key press.
    EXPECT_FALSE(controller->Cutscene);
    EXPECT_TRUE(screens->activeSelf());
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Gallery"});
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip(), menuTune);
    EXPECT_TRUE(loaded.empty()) << "no scene load: the menu stays";
}

TEST_F(MenuGallery, TheBackKeyLeavesTheMenuAloneUnderAGalleryCutscene) {
    open();
    controller->StartCutScene("DSIG07");
    pressBack();
    EXPECT_EQ(gallery->alpha, 1) << "the gallery stays under the cutscene";
    EXPECT_EQ(quitPopup->alpha, 0);
}

TEST_F(MenuGallery, TheBackKeyLeavesTheMenuAloneUnderAMenuCutscene) {
    build();
    stepSeconds(1.1);
    // A bare object is enough here: what holds the key back is that the launcher's handle points
    // at something alive, not what the object does.
    launcher->Cutscene = world.createObject("Village_2_click")->handle();
    pressBack();
    EXPECT_EQ(quitPopup->alpha, 0) << "no quit popup behind the cutscene";
    world.destroy(launcher->Cutscene.get());
    // A frame without a key press, so the next press is judged with the cutscene already gone.
    world.step(kFrame);
    pressBack();
    EXPECT_EQ(quitPopup->alpha, 1) << "the menu takes the key again once it is gone";
}

} // namespace
} // namespace menutest
