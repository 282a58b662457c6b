#include "puzzle/HowToPlay.h"

#include "PuzzleSceneFixture.h"
#include "SoundFixture.h"

namespace gemsort::testing_scene {
namespace {

// A three-page panel beside a puzzle driver that carries the sounds.
class HowToPlayPanel : public PuzzleScene {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        audiotest::makeManagerObject(world, &sound);
        openLevels({LevelRow{}});
        play(0, [](SortingGame& g) { g.AudioClips = namedClips(); });
        engine::Object* holder = world.createObject("HowToPlay");
        parent = holder->addComponent<engine::ScreenGroup>();
        panel = holder->addComponent<HowToPlay>();
        panel->Parent = parent;
        for (int p = 0; p < 3; ++p) {
            auto* page =
                world.createObject("Page " + std::to_string(p), holder)->addComponent<engine::ScreenGroup>();
            page->alpha = 0.5f;
            pages.push_back(page);
            panel->Pages.emplace_back(page);
        }
        parent->hide();
        world.step(0);
    }

    std::vector<float> alphas() const {
        std::vector<float> shown;
        for (const auto* page : pages) {
            shown.push_back(page->alpha);
        }
        return shown;
    }

    SoundManager* sound = nullptr;
    engine::ScreenGroup* parent = nullptr;
    HowToPlay* panel = nullptr;
    std::vector<engine::ScreenGroup*> pages;
};

// One dot per page: the page shown has its dot lit, the others dimmed, as
// the turns go and when the panel goes back to its first page.
TEST_F(HowToPlayPanel, TheDotOfThePageShownIsLit) {
    std::vector<engine::Image*> dots;
    for (int p = 0; p < 3; ++p) {
        dots.push_back(world.createObject("Dot " + std::to_string(p))->addComponent<engine::Image>());
        panel->Dots.emplace_back(dots.back());
    }
    const auto lit = [&] {
        std::vector<float> shown;
        for (const auto* dot : dots) {
            shown.push_back(dot->alpha());
        }
        return shown;
    };
    constexpr float dim = HowToPlay::kDimDot;
    world.step(0);
    EXPECT_EQ(lit(), (std::vector<float>{1, dim, dim}));
    parent->show();
    panel->next();
    advance(0.6);
    EXPECT_EQ(lit(), (std::vector<float>{dim, 1, dim}));
    panel->next();
    advance(0.6);
    EXPECT_EQ(lit(), (std::vector<float>{dim, dim, 1}));
    parent->hide();
    world.step(0);
    EXPECT_EQ(lit(), (std::vector<float>{1, dim, dim}));
}

TEST_F(HowToPlayPanel, AHiddenPanelResetsToItsFirstPage) {
    EXPECT_TRUE(panel->HowTo);
    EXPECT_EQ(panel->PageNo, 0);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 0, 0}));
}

TEST_F(HowToPlayPanel, EachNextTurnsOnePageAndPlaysTheButtonSound) {
    parent->show();
    panel->next();
    EXPECT_EQ(clipOn(*sound, 0), "sound 8");
    EXPECT_FALSE(panel->HowTo);
    // Out over 0.3 s (with the default ease-out, half the time is three
    // quarters of the way), then the next page comes in over 0.3 s.
    advance(0.15);
    EXPECT_NEAR(pages[0]->alpha, 0.25f, 1e-4);
    EXPECT_EQ(panel->PageNo, 0);
    advance(0.15);
    EXPECT_EQ(panel->PageNo, 1);
    advance(0.3);
    EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 0}));

    panel->next();
    advance(0.6);
    EXPECT_EQ(panel->PageNo, 2);
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1}));

    // The last page only sounds.
    sound->ResetSFX();
    panel->next();
    EXPECT_EQ(clipOn(*sound, 0), "sound 8");
    advance(0.6);
    EXPECT_EQ(panel->PageNo, 2);
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1}));

    // Hidden after the turns, it is back on page 0 the frame after.
    parent->hide();
    world.step(0);
    EXPECT_EQ(panel->PageNo, 0);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 0, 0}));
}

// Taps faster than a page turn turn one page each, never past the last and
// never leaving the panel without a page.
TEST_F(HowToPlayPanel, QuickTapsTurnOnePageAtATime) {
    parent->show();
    panel->next();
    advance(0.3);
    EXPECT_EQ(panel->PageNo, 1);
    advance(0.3);
    panel->next();
    advance(0.1);
    sound->ResetSFX();
    panel->next();
    EXPECT_EQ(clipOn(*sound, 0), "sound 8") << "the extra tap still sounds";
    advance(0.6);
    EXPECT_EQ(panel->PageNo, 2);
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1}));
}

// Closed while a page turns, the panel opens again on its first page alone:
// the turn in progress is dropped, in either of its halves.
TEST_F(HowToPlayPanel, ClosingDuringATurnReopensOnTheFirstPage) {
    for (const double closeAfter : {0.1, 0.45}) {
        SCOPED_TRACE(closeAfter);
        parent->show();
        panel->next();
        advance(closeAfter);
        parent->hide();
        world.step(0);
        advance(1.0);
        parent->show();
        advance(1.0);
        EXPECT_EQ(panel->PageNo, 0);
        EXPECT_EQ(alphas(), (std::vector<float>{1, 0, 0}));
        // And it turns from there as usual.
        panel->next();
        advance(0.6);
        EXPECT_EQ(panel->PageNo, 1);
        EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 0}));
        parent->hide();
        world.step(0);
    }
}

TEST_F(HowToPlayPanel, WithoutThePuzzleDriverATurnIsSilent) {
    world.destroy(world.findByName("Sorting Game Script"));
    world.step(0);
    parent->show();
    panel->next();
    EXPECT_EQ(clipOn(*sound, 0), "");
    advance(0.6);
    EXPECT_EQ(panel->PageNo, 1);
}

} // namespace
} // namespace gemsort::testing_scene
