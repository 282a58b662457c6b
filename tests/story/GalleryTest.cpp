/*
 * Drives the story gallery and a paged viewer through their public methods and checks what they
 * leave in the stored preferences, the screen groups and the captured log. GalleryTest builds a
 * small menu, with GalleryMenu in the menu manager's place, and hands it to a GalleryController.
 * Tests then store unlock values, call a method and, where time matters, step the world with
 * frame() or play(). Replays also need makeTemplate() before StartCutScene(), since the gallery
 * plays a copy of that template. PagedViewer builds its own PageController and turns it past both
 * ends.
 */
#include "StoryFixture.h"

#include "app/GenericPopup.h"
#include "base/WellKnown.h"
#include "platform/ui/Text.h"
#include "story/CutSceneMenu.h"
#include "story/GalleryController.h"
#include "story/MenuToCutScene.h"
#include "story/PageController.h"

#include <algorithm>
#include <optional>

namespace storytest {
namespace {

using gemsort::GalleryController;
using gemsort::PageController;

// The menu as the gallery sees it: its landing and level select screens
// under one root, the gallery screen beside them, and a count of the
// returns from a gallery cutscene.
class GalleryMenu : public engine::Behaviour<GalleryMenu, gemsort::CutSceneMenu> {
public:
    static constexpr const char* kTypeName = "GalleryMenu";
    engine::Handle<engine::ScreenGroup> landing;
    engine::Handle<engine::ScreenGroup> levelSelect;
    engine::Handle<engine::ScreenGroup> galleryScreen;
    int returns = 0;
    void TurnOffLevelSelect() override {}
    engine::ScreenGroup* landingGroup() const override { return landing.get(); }
    engine::ScreenGroup* levelSelectGroup() const override { return levelSelect.get(); }
    engine::ScreenGroup* galleryGroup() const override { return galleryScreen.get(); }
    void StartFromGallery() override { ++returns; }
};

// A menu with a gallery of three entries on the first of three tabs, its
// notice, its picture viewer and a cutscene template named for the gallery.
class GalleryTest : public StoryTest {
protected:
    // Each string serves as the entry's object name and as the key given to the gallery
    // preferences, and the order here is the index order of CutSceneButtons.
    static constexpr const char* kEntries[] = {"6_solved", "11_solved", "16_solved"};

    void SetUp() override {
        StoryTest::SetUp();
        services.log.setQuiet(true);
        services.log.startCapture();
        makeManager();
        engine::Object* menuObject = world.createObject("MainMenuManagerObj");
        menuObject->setTag(gemsort::Tags::kMenuManager);
        menu = menuObject->addComponent<GalleryMenu>();
        // Landing, level select and gallery all hang under this one object, so its activeSelf()
        // alone tells whether the whole menu is hidden.
        screens = world.createObject("Screens");
        menu->landing = world.createObject("Landing", screens)->addComponent<engine::ScreenGroup>();
        menu->levelSelect = world.createObject("LevelSelect", screens)->addComponent<engine::ScreenGroup>();
        engine::Object* galleryObject = world.createObject("Gallery", screens);
        menu->galleryScreen = galleryObject->addComponent<engine::ScreenGroup>();
        gallery = galleryObject->addComponent<GalleryController>();
        gallery->manager = menu;
        gallery->FontSize = 44;
        gallery->NonFontSize = 36;
        gallery->SelectedColor = {1, 0.9f, 0.7f, 1};
        gallery->NonSelectedColor = {0.3f, 0.2f, 0.1f, 1};
        // Tabs and Buttons are filled in step: tab i belongs to button i, and TabController() is
        // given that index. The label is a child of its button, which is where tabLabel() looks
        // for it.
        for (int i = 0; i < 3; ++i) {
            const std::string index = std::to_string(i);
            gallery->Tabs.emplace_back(
                world.createObject("Tab" + index, galleryObject)->addComponent<engine::ScreenGroup>());
            engine::Object* tabButton = world.createObject("TabButton" + index, galleryObject);
            gallery->Buttons.emplace_back(tabButton->addComponent<engine::Button>());
            world.createObject("Label", tabButton)->addComponent<engine::Text>();
        }
        // Every entry sits on tab 0 and carries a button and a lock cover, because LockedStatus()
        // has to set both.
        for (const char* key : kEntries) {
            engine::Object* entry = world.createObject(key, gallery->Tabs[0]->object().handle().get());
            entry->addComponent<engine::Button>();
            world.createObject(GalleryController::kLockCover, entry);
            gallery->CutSceneButtons.emplace_back(entry->handle());
        }
        engine::Object* notice = world.createObject("Notice", galleryObject);
        notice->addComponent<engine::ScreenGroup>()->hide();
        popup = notice->addComponent<gemsort::GenericPopup>();
        popup->Timer = 3;
        gallery->Notification = popup;
        engine::Object* viewer = world.createObject("PictureCanvas", galleryObject);
        gallery->PictureCanvas = viewer->addComponent<engine::ScreenGroup>();
        gallery->PictureCanvas->hide();
        gallery->BigPIctureHolder = world.createObject("BigPicture", viewer)->addComponent<engine::Image>();
    }

    // Only writes the preference. The entries and the notice do not follow until LockedStatus() or
    // LockedStatusPopup() reads it, so a test calls one of them afterwards.
    void unlock(const std::string& key, int value = 1) {
        gemsort::PrefKeys::galleryItem(key).set(services.prefs, value);
    }
    bool told(const std::string& key) const {
        return gemsort::PrefKeys::galleryItemShown(key).isPresent(services.prefs);
    }
    bool entryOpen(int i) const {
        return gallery->CutSceneButtons[i]->getComponent<engine::Button>()->interactable;
    }
    const engine::Text& tabLabel(int i) const {
        return *gallery->Buttons[i]->object().getComponentInChildren<engine::Text>(true);
    }

    // The template the gallery copies: asleep, started by the gallery's load,
    // handing back when it ends.
    void makeTemplate() {
        gemsort::CutSceneManager* pattern =
            makePlayer({.pages = {}, .galleryLoad = true, .objectName = "GalleryCutScene"});
        // Put to sleep so that the template itself does not play while the test steps the world;
        // the copy is the one that runs.
        pattern->object().setActive(false);
        gallery->LoadCutScene = pattern;
    }

    GalleryMenu* menu = nullptr;
    engine::Object* screens = nullptr;
    GalleryController* gallery = nullptr;
    gemsort::GenericPopup* popup = nullptr;
};

TEST_F(GalleryTest, AnEntryOpensOnlyWhenItsKeyHoldsOne) {
    struct Case {
        std::optional<int> stored;
        bool open;
    };
    // All cases share one gallery and run in this order, so they also check the way back: 1 opens
    // the entry, then 2 has to lock it again and bring the cover back.
    for (const Case& c :
         {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        if (c.stored) {
            unlock(kEntries[1], *c.stored);
        } else {
            services.prefs.deleteKey(kEntries[1]);
        }
        gallery->LockedStatus();
        const std::string stored = c.stored ? std::to_string(*c.stored) : "nothing";
        EXPECT_EQ(entryOpen(1), c.open) << "stored " << stored;
        EXPECT_EQ(gallery->CutSceneButtons[1]->find(GalleryController::kLockCover)->activeSelf(), !c.open)
            << "stored " << stored;
        // LockedStatus() overwrites isUnlocked with each entry it looks at. With 1 stored for
        // entry 1, that entry is open, yet the flag ends false because entry 2 has no key.
        EXPECT_EQ(gallery->isUnlocked, entryOpen(2)) << "the flag tells of the last entry looked at";
    }
}

TEST_F(GalleryTest, TheNoticeComesOnceForEachNewEntry) {
    frame();
    EXPECT_EQ(popup->Popup ? popup->Popup->alpha : 0.0f, 0.0f) << "nothing open, nothing to tell";
    unlock(kEntries[0]);
    unlock(kEntries[2]);
    // One call deals with every entry newly open, here 0 and 2. Entry 1 is still locked and gets
    // no mark, which is what lets it raise a notice later.
    gallery->LockedStatusPopup();
    EXPECT_TRUE(told(kEntries[0]));
    EXPECT_FALSE(told(kEntries[1]));
    EXPECT_TRUE(told(kEntries[2]));
    ASSERT_TRUE(popup->Popup);
    EXPECT_EQ(popup->Popup->alpha, 1);
    // The notice closes by itself after its timer.
    play(3 + 2 * kFrame);
    EXPECT_EQ(popup->Popup->alpha, 0);
    // The menu starts again: nothing new, no notice.
    gallery->LockedStatusPopup();
    EXPECT_EQ(popup->Popup->alpha, 0);
    // One more entry opens later: told once, the others not again.
    unlock(kEntries[1]);
    gallery->LockedStatusPopup();
    EXPECT_TRUE(told(kEntries[1]));
    EXPECT_EQ(popup->Popup->alpha, 1);
}

TEST_F(GalleryTest, WithoutANoticeTheEntryIsStillMarkedAsTold) {
    // Only the gallery's handle is let go; the popup object still exists, which is why its alpha
    // can be read below to prove that it was not raised.
    gallery->Notification.reset();
    unlock(kEntries[0]);
    gallery->LockedStatusPopup();
    EXPECT_TRUE(told(kEntries[0]));
    EXPECT_EQ(popup->Popup ? popup->Popup->alpha : 0.0f, 0.0f);
}

TEST_F(GalleryTest, ATabShowsAloneWithItsLabelMarked) {
    // Every button starts disabled so that the controller's work is visible. TabController(1)
    // enables buttons 0 and 2 and leaves button 1 alone, which therefore stays false.
    for (auto& button : gallery->Buttons) {
        button->setInteractable(false);
    }
    gallery->TabController(1);
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == 1;
        EXPECT_EQ(gallery->Tabs[i]->alpha, selected ? 1 : 0) << "tab " << i;
        EXPECT_EQ(gallery->Tabs[i]->interactable, selected) << "tab " << i;
        EXPECT_EQ(gallery->Tabs[i]->blocksInput, selected) << "tab " << i;
        EXPECT_EQ(tabLabel(i).fontSize, selected ? 44 : 36) << "tab " << i;
        EXPECT_EQ(tabLabel(i).color, selected ? gallery->SelectedColor : gallery->NonSelectedColor)
            << "tab " << i;
        // The selected button keeps the state it had.
        EXPECT_EQ(gallery->Buttons[i]->interactable, !selected) << "tab " << i;
    }
}

TEST_F(GalleryTest, APictureOpensFullScreenAndTheBackKeyClosesIt) {
    gallery->OpenPicture("Intro_ValleyLongAgo");
    EXPECT_EQ(gallery->PictureCanvas->alpha, 1);
    EXPECT_TRUE(gallery->PictureCanvas->interactable);
    EXPECT_TRUE(gallery->PictureCanvas->blocksInput);
    ASSERT_TRUE(gallery->BigPIctureHolder->sprite);
    EXPECT_EQ(gallery->BigPIctureHolder->sprite.name(), "Intro_ValleyLongAgo");
    gallery->ClosePicture();
    EXPECT_EQ(gallery->PictureCanvas->alpha, 0);
    EXPECT_FALSE(gallery->PictureCanvas->blocksInput);
    // Closing empties the sprite as well as hiding the viewer, so a later picture that fails to
    // load finds nothing old to show.
    EXPECT_FALSE(gallery->BigPIctureHolder->sprite);
}

TEST_F(GalleryTest, APictureThatDoesNotExistStillOpensTheViewer) {
    // The last two names reach for a picture by way of a path. They have to fail like the unknown
    // name, since OpenPicture() takes a plain name within TextureHolder.
    for (const std::string name :
         {"End_NoSuchPicture", "../Sprites/Intro_ValleyLongAgo", "Story/Intro_ValleyLongAgo"}) {
        gallery->ClosePicture();
        gallery->OpenPicture(name);
        EXPECT_EQ(gallery->PictureCanvas->alpha, 1) << name;
        EXPECT_FALSE(gallery->BigPIctureHolder->sprite) << name << ": nothing after a close";
    }
    // Over an open picture, the one on show stays.
    gallery->OpenPicture("Intro_ValleyLongAgo");
    // A failed load leaves the sprite as it was instead of clearing it, so the viewer keeps
    // showing the earlier picture.
    gallery->OpenPicture("End_NoSuchPicture");
    EXPECT_EQ(gallery->BigPIctureHolder->sprite.name(), "Intro_ValleyLongAgo");
    const auto& logged = services.log.captured();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "gallery: no picture TextureHolder/End_NoSuchPicture"),
              logged.end());
}

TEST_F(GalleryTest, ACutsceneReplaysOverTheHiddenMenuAndHandsBack) {
    assets.writePage(dialoguePage("DSIG07", {{"Narrator", "508"}}, {.music = "Music_Village2"}));
    makeTemplate();
    sound->PlayMusic(engine::ClipAsset("Music_Menu", services.assets).shared());
    play(1);
    gallery->StartCutScene("DSIG07");
    // No frame passes between StartCutScene() and the checks down to the current sub-scene, so
    // copying the template, hiding the menu and opening the first page must all happen inside that
    // call.
    engine::Object* copy = gallery->Cutscene.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "GalleryCutScene");
    // The copy stands at the top of the scene. Under the menu's root it would be hidden together
    // with the menu it plays over.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_NE(copy, &gallery->LoadCutScene->object());
    auto* player = copy->getComponent<gemsort::CutSceneManager>();
    EXPECT_EQ(player->SceneToBeShown, std::vector<std::string>{"DSIG07"});
    EXPECT_TRUE(gallery->LoadCutScene->SceneToBeShown.empty()) << "the template keeps its own list";
    EXPECT_FALSE(screens->activeSelf()) << "the landing and the map are hidden";
    EXPECT_LT(musicPlayer().volume(), gemsort::SoundManager::kMusicLevel) << "the menu music fades out";
    ASSERT_NE(player->CurrentSubScene.get(), nullptr);
    EXPECT_EQ(player->CurrentSubScene->name(), "DSIG07");
    frame();
    play(1.1);
    // The page has a single line of dialogue, so one tap on the next button is enough to finish
    // it.
    tap(dialogueOf(*player)->NextButton.get());
    frame();
    play(1 + kFrame);
    EXPECT_FALSE(gallery->Cutscene) << "the copy goes";
    EXPECT_TRUE(gallery->LoadCutScene) << "the template stays";
    EXPECT_TRUE(screens->activeSelf());
    EXPECT_EQ(menu->returns, 1);
    // The return switches the menu's root back on and tells the manager; the menu scene itself is
    // not loaded again.
    EXPECT_EQ(menuLoads, 0);
}

TEST_F(GalleryTest, AMissingPageStillHandsBack) {
    makeTemplate();
    frame();
    // This test writes no page of that name, so there is nothing to tap and the hand-back has to
    // come by itself within the 1.5 seconds.
    gallery->StartCutScene("DSIG99");
    play(1.5);
    EXPECT_FALSE(gallery->Cutscene);
    EXPECT_TRUE(screens->activeSelf());
    EXPECT_EQ(menu->returns, 1);
}

TEST_F(GalleryTest, ATaleOfItsOwnIsAskedOfTheMenusLauncher) {
    // The launcher is looked for when the call is made: this first call finds none and stores
    // nothing, the second finds the one just added to the manager's object.
    gallery->StartMenuCutScene("ParluneDemo_Intro");
    EXPECT_FALSE(gemsort::PrefKeys::LoadCutScene.isPresent(services.prefs)) << "no launcher, no request";
    menu->galleryScreen->show();
    auto* launcher = menu->object().addComponent<gemsort::MenuToCutScene>();
    gallery->StartMenuCutScene("ParluneDemo_Intro");
    EXPECT_EQ(gemsort::PrefKeys::LoadCutScene.get(services.prefs), 1);
    EXPECT_EQ(gemsort::PrefKeys::CutSceneName.get(services.prefs), "ParluneDemo_Intro");
    EXPECT_TRUE(launcher->LoadCScene) << "the launcher loads it at its next frame";
    EXPECT_EQ(menu->galleryScreen->alpha, 0) << "the menu comes back on its landing";
}

// Pages with dots, and a viewer without.
class PagedViewer : public StoryTest {
protected:
    PageController* make(int pages, bool dots) {
        engine::Object* root = world.createObject("Viewer");
        auto* viewer = root->addComponent<PageController>();
        viewer->PageKnobSelected = engine::Asset<engine::Sprite>("Gallery_DotOn", services.assets);
        viewer->PageKnobDeselected = engine::Asset<engine::Sprite>("Gallery_DotOff", services.assets);
        for (int i = 0; i < pages; ++i) {
            viewer->PagesGoesHere.emplace_back(
                world.createObject("Page" + std::to_string(i), root)->addComponent<engine::ScreenGroup>());
            if (dots) {
                viewer->PageKnobGoesHere.emplace_back(
                    world.createObject("Dot" + std::to_string(i), root)->addComponent<engine::Image>());
            }
        }
        // The first frame is what puts page 0 on show, so the page and dot lists must be complete
        // before it.
        frame();
        return viewer;
    }
    // Checks every page, not just the wanted one, so a page left on by a turn is caught. Dots are
    // compared only where there are some, which lets the same check serve a viewer without them.
    static void expectShown(const PageController& viewer, int page) {
        for (std::size_t i = 0; i < viewer.PagesGoesHere.size(); ++i) {
            const bool shown = static_cast<int>(i) == page;
            const engine::ScreenGroup& group = *viewer.PagesGoesHere[i];
            EXPECT_EQ(group.alpha, shown ? 1 : 0) << "page " << i;
            EXPECT_EQ(group.interactable, shown) << "page " << i;
            EXPECT_EQ(group.blocksInput, shown) << "page " << i;
            if (i < viewer.PageKnobGoesHere.size()) {
                EXPECT_EQ(viewer.PageKnobGoesHere[i]->sprite.name(),
                          shown ? "Gallery_DotOn" : "Gallery_DotOff")
                    << "dot " << i;
            }
        }
    }
};

TEST_F(PagedViewer, StartsOnItsPageAndWrapsAroundBothWays) {
    PageController* viewer = make(4, true);
    expectShown(*viewer, 0);
    // With four pages, one step back from 0 lands on 3, and one step forward from 3 lands on 0
    // again.
    viewer->PageBacksward();
    EXPECT_EQ(viewer->CurrentPage, 3);
    expectShown(*viewer, 3);
    viewer->PageForward();
    EXPECT_EQ(viewer->CurrentPage, 0);
    expectShown(*viewer, 0);
    viewer->PageForward();
    viewer->PageForward();
    EXPECT_EQ(viewer->CurrentPage, 2);
    expectShown(*viewer, 2);
}

TEST_F(PagedViewer, WithoutDotsItStillTurns) {
    PageController* viewer = make(3, false);
    // Three pages: forward to 1, back to 0, then back past the start to 2.
    viewer->PageForward();
    expectShown(*viewer, 1);
    viewer->PageBacksward();
    viewer->PageBacksward();
    expectShown(*viewer, 2);
}

} // namespace
} // namespace storytest
