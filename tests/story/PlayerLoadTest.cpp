/*
 * Checks how a player gets its first page and what it does when there is none to get. A normal
 * player loads in its first frame and starts the page at once; one made with the third setup flag
 * waits until a load is called from outside. A missing page or an empty list leads to the exit
 * instead. The tests make the player, run a frame and read the current page, the page counter and
 * the place among the children.
 */
#include "StoryFixture.h"

#include <algorithm>

namespace storytest {
namespace {

using gemsort::CutSceneManager;

// True when at least one captured line contains `part` anywhere in it.
bool logged(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

class PlayerLoad : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        makeManager();
        assets.writePage(dialoguePage("DSIG12", {{"Narrator", "505"}, {"500", "508", "Malli_Char"}}));
    }
};

TEST_F(PlayerLoad, TheFirstPageLoadsAsThePlayerStartsAndFadesIn) {
    CutSceneManager* player = makePlayer({{"DSIG12"}});
    EXPECT_TRUE(player->Animating);
    // The only child so far is the fader; the page joins it in the first frame.
    EXPECT_EQ(player->object().childCount(), 1u);
    frame();
    engine::Object* page = player->CurrentSubScene.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parent(), &player->object());
    // Beneath the fader, and shown.
    EXPECT_EQ(page->siblingIndex(), 0);
    EXPECT_TRUE(page->activeInHierarchy());
    EXPECT_EQ(player->LanguageManager.get(), reader);
    // Started in the same frame: the first line is on its way.
    EXPECT_TRUE(player->Animating);
    EXPECT_EQ(player->SceneNo, 1);
    EXPECT_EQ(player->object().getComponent<engine::CanvasScaler>()->matchWidthOrHeight(), 0.5f);
    play(0.5);
    // The fade from 1 to 0 is eased: halfway through its 1 s it has covered three quarters of the
    // way, leaving 0.25.
    EXPECT_NEAR(player->Fader->alpha(), 0.25, 0.03);
    play(0.5);
    EXPECT_EQ(player->Fader->alpha(), 0);
}

TEST_F(PlayerLoad, AVoicedPageLoadsInTheChosenVoiceAndFitsTheHeight) {
    assets.writePage(dialoguePage("V1_Hosapete_scene_English", {{"Narrator", "505"}}));
    // Both voices exist with different lines, so a player that ignored the preference would still
    // find a page, but the wrong one.
    assets.writePage(dialoguePage("V1_Hosapete_scene_Kannada", {{"Narrator", "506"}}));
    gemsort::PrefKeys::VOSelected.set(services.prefs, "English");
    CutSceneManager* player = makePlayer({{"V1_Hosapete_scene"}});
    frame();
    ASSERT_NE(player->CurrentSubScene.get(), nullptr);
    EXPECT_EQ(player->CurrentSubScene->name(), "V1_Hosapete_scene_English");
    EXPECT_EQ(player->object().getComponent<engine::CanvasScaler>()->matchWidthOrHeight(), 1.0f);
}

TEST_F(PlayerLoad, AGalleryPlayerLoadsNothingAsItStarts) {
    CutSceneManager* player = makePlayer({{"DSIG12"}, "", true});
    // Two seconds, far more than the one frame a normal player needs, show that the load is held
    // back and not just late.
    play(2);
    EXPECT_EQ(player->CurrentSubScene.get(), nullptr);
    EXPECT_TRUE(player->Animating);
    EXPECT_EQ(player->SceneNo, 0);
    EXPECT_EQ(player->object().childCount(), 1u);
    // The gallery's own load brings the page in beneath the topmost child,
    // asleep until the player starts it.
    player->LoadCutsceneGallery();
    engine::Object* page = player->CurrentSubScene.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->siblingIndex(), 0);
    EXPECT_FALSE(player->Animating);
    frame();
    EXPECT_TRUE(page->activeInHierarchy());
    // Animating went false with the load and is true again a frame later, once the player has
    // started the page.
    EXPECT_TRUE(player->Animating);
}

TEST_F(PlayerLoad, AMissingPageEndsTheCutsceneWithOneLogLine) {
    // Capture starts before the player exists, because the failed load is logged during its first
    // frames.
    services.log.startCapture();
    CutSceneManager* player = makePlayer({{"DSIG99", "DSIG12"}, "MainMenu"});
    frame();
    const auto lines = services.log.stopCapture();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("CutSceneHolder/DSIG99") != std::string::npos; }),
              1);
    // As if its last page were over: the exit begins, the next page never loads.
    EXPECT_EQ(player->CurrentSubScene.get(), nullptr);
    // SceneNo goes straight to 2, the length of the list, which is why DSIG12 is passed over.
    EXPECT_EQ(player->SceneNo, 2);
    frame();
    EXPECT_TRUE(player->loadScene);
    // Covers 1 s of fader and 1 s of cover, with a little to spare.
    play(2.1);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(PlayerLoad, AnEmptyPageListGoesStraightToTheExit) {
    services.log.startCapture();
    CutSceneManager* player = makePlayer({{}});
    frame();
    EXPECT_TRUE(logged(services.log.stopCapture(), "names nothing"));
    // Already set in the first frame, where a missing page needs one more.
    EXPECT_TRUE(player->loadScene);
    // The fader closes over 1 s, then the player hands back and goes.
    const engine::Handle<engine::Object> gone(&player->object());
    play(0.9);
    EXPECT_TRUE(gone);
    play(0.2);
    EXPECT_FALSE(gone);
}

TEST_F(PlayerLoad, InGameDialoguesLoadThroughTheirOwnCall) {
    CutSceneManager* player = makePlayer({{"DSIG12"}, "", true});
    frame();
    player->LoadDialogeIngame();
    ASSERT_NE(player->CurrentSubScene.get(), nullptr);
    // This call leaves the page active at once, while LoadCutsceneGallery() leaves it asleep until
    // the next frame.
    EXPECT_TRUE(player->CurrentSubScene->activeSelf());
    EXPECT_EQ(player->CurrentSubScene->siblingIndex(), 0);
}

} // namespace
} // namespace storytest
