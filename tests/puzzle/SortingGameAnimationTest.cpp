/*
 * Plays small made-up boards in the puzzle scene and checks what is shown at given moments:
 * hovering gems, landing flashes, arrows, the success sequence, the restart and the gauge. A scene
 * test writes its level rows first, then loads the scene with play(), taps pillars by index and
 * moves time on with advance(). Those advances add up, so changing one shifts the moment that
 * every later check in the test looks at. Progress is read back through the preference keys, and
 * two plain tests check name tables without a scene.
 */
#include "base/PrefKeys.h"
#include "platform/services/Services.h"
#include "puzzle/GemSprites.h"
#include "puzzle/PuzzleSceneFixture.h"

#include <array>
#include <utility>

namespace gemsort::testing_scene {
namespace {

class SortingGameAnimation : public PuzzleScene {};

TEST_F(SortingGameAnimation, SelectedGemsHoverSpreadAboveTheCentre) {
    // Sixteen gems, so that each of the offsets below has a gem to check.
    openLevels({LevelRow{.start = "16,0,0", .goal = "16,0,0"}});
    play();
    tap(0);
    advance(0.5);
    for (const char* layer : {"Light", "SourceGlow", "SelectColour", "Square1", "Square2"}) {
        EXPECT_FLOAT_EQ(info(0).object().find(layer)->getComponent<engine::Image>()->alpha(), 1.0f) << layer;
    }
    // The glow for a destination stays dark on the pillar the gems are taken from.
    EXPECT_FLOAT_EQ(info(0).pillarDestGlow->getComponent<engine::Image>()->alpha(), 0.0f);
    advance(0.5);
    const engine::Vec3 centre = info(0).center->worldPosition();
    // Sideways distance from the pillar's centre, by gem index. Gems can share one, as 1, 5 and 7
    // do at -10, so x alone does not tell them apart.
    constexpr std::array<float, 16> offsets{0,  -10, 20, -30, 10, -10, 10, -10,
                                            20, -20, 20, -20, 30, -30, 30, -30};
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(gem(0, k).worldPosition().x - centre.x, offsets[static_cast<size_t>(k)], 1e-3)
            << "gem " << k;
    }
    // The bob moves them up and down without end, never sideways.
    const float before = gem(0, 3).worldPosition().y;
    // The step must not be a whole number of bobs, or the gem would be back at the same height and
    // the next check would fail.
    advance(0.5);
    EXPECT_NE(gem(0, 3).worldPosition().y, before);
    EXPECT_NEAR(gem(0, 3).worldPosition().x - centre.x, -30, 1e-3);
}

TEST_F(SortingGameAnimation, SelectingAnEmptyPillarLiftsNothing) {
    openLevels({LevelRow{}});
    play();
    tap(1);
    // An empty pillar is still taken as the selected one, with the same lit layers as a full one;
    // there is just no gem to lift.
    EXPECT_EQ(game->prevSlot(), 1);
    EXPECT_TRUE(animator(1).getBool("isPillarClicked"));
    advance(1);
    for (const char* layer : {"Light", "SourceGlow", "SelectColour", "Square1", "Square2"}) {
        EXPECT_FLOAT_EQ(info(1).object().find(layer)->getComponent<engine::Image>()->alpha(), 1.0f) << layer;
    }
    // The gems of the pillar that was not tapped stay where they were.
    expectAtRest(0, 3);
}

// The landing flash: a place's glow comes up as its gem lands and fades over
// 1 s, every time a gem lands there.
TEST_F(SortingGameAnimation, EveryLandingFlashesItsPlace) {
    // One gem can go back and forth between pillars 0 and 1. The goal is on pillar 2, which no
    // path reaches, so the board is never solved and no success sequence cuts in; 9 moves leave
    // room for the four made here.
    openLevels({LevelRow{.start = "1,0,0", .goal = "0,0,1", .maxMoves = 9, .matrix = "0,1,0|1,0,0|0,0,0"}});
    play();
    const auto glowAlpha = [this](int slot) { return glow(slot, 0).getComponent<engine::Image>()->alpha(); };
    // Both moves are made twice, so each place is also seen flashing on a second landing, after
    // its first glow has faded.
    for (const auto& [from, to] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        tap(from);
        tap(to);
        // The gem lands 1 s after the move, so this looks 0.1 s into the fade, when the glow must
        // still be above half. The next second takes it past the end.
        advance(1.1);
        EXPECT_TRUE(glow(to, 0).activeInHierarchy());
        EXPECT_GT(glowAlpha(to), 0.5f) << "just landed";
        advance(1.0);
        EXPECT_FLOAT_EQ(glowAlpha(to), 0.0f) << "faded";
        expectAtRest(to, 1);
    }
}

TEST_F(SortingGameAnimation, ArrowParametersFollowPieceNamesAndDirections) {
    // The layout has to be written before the scene loads, since the level row refers to it by
    // name. It covers a piece open both ways, one for each single direction, a name with a
    // trailing space, a piece switched off and one with no direction given.
    writeLayout(boardLayout("Arrows", {{0,
                                        16,
                                        {{"ConnectionRight", "BOTH"},
                                         {"ConnectionTop", "LEFT"},
                                         {"ConnectionBottomRight", "RIGHT"},
                                         {"ConnectionLeft "}}},
                                       {1, 16, {{"ConnectionTopRight", "LEFT", false}, {"ConnectionLeft"}}},
                                       {2, 16, {}}}));
    openLevels({LevelRow{.pattern = "Arrows"}});
    // The lines logged while this layout is built are captured and dropped; no check reads them.
    services.log.startCapture();
    play();
    services.log.stopCapture();
    engine::Animator& arrows = animator(0);
    struct Expect {
        const char* parameter;
        bool on;
    };
    // A piece marked BOTH turns on its arrow alone. LEFT or RIGHT turns on the arrow and the
    // matching Uni parameter, and leaves the opposite one off.
    const std::vector<Expect> shown{
        {"Show_ArrowRight", true},
        {"Show_ArrowRight_Uni_Left", false},
        {"Show_ArrowRight_Uni_Right", false},
        {"Show_ArrowTop", true},
        {"Show_ArrowTop_Uni_Left", true},
        {"Show_ArrowTop_Uni_Right", false},
        {"Show_ArrowBottomRight", true},
        {"Show_ArrowBottomRight_Uni_Left", false},
        {"Show_ArrowBottomRight_Uni_Right", true},
    };
    for (const Expect& e : shown) {
        EXPECT_EQ(arrows.getBool(e.parameter), e.on) << e.parameter;
    }
    // "ConnectionLeft " is no piece name: its pillar's left arrow stays off.
    EXPECT_FALSE(arrows.getBool("Show_ArrowLeft"));
    // A piece switched off in the layout draws no arrow; its neighbour does.
    EXPECT_FALSE(animator(1).getBool("Show_ArrowTopRight"));
    // The piece is marked LEFT, but being switched off also keeps its direction parameter off.
    EXPECT_FALSE(animator(1).getBool("Show_ArrowTopRight_Uni_Left"));
    EXPECT_TRUE(animator(1).getBool("Show_ArrowLeft"));
    // Must clear the parameters that were on as well as leave the others off, so the whole table
    // is checked again.
    game->ArrowsAnim(false);
    for (const Expect& e : shown) {
        EXPECT_FALSE(arrows.getBool(e.parameter)) << e.parameter;
    }
}

// The whole name has to match, case included: a lower-case first letter or a copy suffix such as "
// (1)" gives an empty parameter, as does a direction that has no arrow.
TEST(GetAnimParameter, NamesTheArrowOfEachPiece) {
    const std::vector<std::pair<const char*, const char*>> table{
        {"ConnectionRight", "Show_ArrowRight"},
        {"ConnectionLeft", "Show_ArrowLeft"},
        {"ConnectionTop", "Show_ArrowTop"},
        {"ConnectionBottom", "Show_ArrowBottom"},
        {"ConnectionTopRight", "Show_ArrowTopRight"},
        {"ConnectionBottomRight", "Show_ArrowBottomRight"},
        {"connectionRight", ""},
        {"ConnectionRight (1)", ""},
        {"ConnectionTopLeft", ""},
        {"", ""},
    };
    for (const auto& [name, parameter] : table) {
        const auto piece = engine::Object::createTemplate(name);
        EXPECT_EQ(SortingGame::GetAnimParameter(*piece), parameter) << name;
    }
}

// A gem is the bare word or the word with one name after an underscore; a glow adds a glow suffix
// to that. An empty name part, as in "Gem_" or "Gem__Glow", or a further part, as in "Gem_Ruby_2",
// makes it neither.
TEST(GemSprites, TellGemsAndGlowsByName) {
    const std::vector<std::pair<const char*, GemPart>> table{
        {"gem", GemPart::Gem},
        {"Gem", GemPart::Gem},
        {"Gem_Ruby", GemPart::Gem},
        {"gem_topaz", GemPart::Gem},
        {"gem's outer glow", GemPart::Glow},
        {"Gem's Outer Glow", GemPart::Glow},
        {"Gem_Ruby_Glow", GemPart::Glow},
        {"gem_emerald_glow", GemPart::Glow},
        {"Gem_", GemPart::None},
        {"Gem__Glow", GemPart::None},
        {"Gem_Ruby_2", GemPart::None},
        {"Pillar", GemPart::None},
        {"gems", GemPart::None},
        {"", GemPart::None},
    };
    for (const auto& [name, part] : table) {
        EXPECT_EQ(gemPartOf(name), part) << name;
    }
}

TEST_F(SortingGameAnimation, SuccessFadesPathsShakesAndSinksPillarsThenCompletesTheLevel) {
    // The only path leads from pillar 0 to 1 and a single move is allowed, so the winning move is
    // also the last one. Row id 5 is puzzle index 4, since play() counts from 0.
    openLevels(
        {LevelRow{.id = 5, .start = "1,0,0", .goal = "0,1,0", .maxMoves = 1, .matrix = "0,1,0|0,0,0|0,0,0"}});
    play(4);
    const engine::Object& piece = *info(0).object().find("ConnectionRight");
    // Taken before the taps, as the height to compare with once the pillars sink.
    const float restY = info(0).object().localPosition().y;
    tap(0);
    tap(1);
    // The board counts as solved as soon as the second tap is made, while the gem is still on its
    // way.
    EXPECT_TRUE(game->checkEndResultWithoutPillaranim());
    // The winning move used the last move but does not open the out-of-moves popup.
    advance(2.5);
    EXPECT_NEAR(outOfMoves->localPosition().y, 0, 1e-3);

    // Taps after the winning move change nothing.
    tap(1);
    EXPECT_EQ(game->prevSlot(), -1);

    // The gem lands at 1 s and pillar 1's return ends at 2 s: then the last
    // destination's gems vanish and the pillars start sinking.
    EXPECT_EQ(shownGems(1), 0);
    EXPECT_LT(info(0).object().localPosition().y, restY);
    EXPECT_FALSE(piece.activeSelf()) << "faded out over 0.4 s";
    EXPECT_FALSE(PrefKeys::curLevel.isPresent(services.prefs));
    // The advances now add up to 3.5 s: 2 s until the gems rest and the shaking starts, then the
    // 1.5 s wait. The keys must still be missing at this edge and be there 0.1 s later.
    advance(1.0);
    EXPECT_FALSE(PrefKeys::curLevel.isPresent(services.prefs))
        << "the display waits 1.5 s after the shaking starts";
    advance(0.1);
    // The keys hold puzzle indexes: 4 was played, so 5 is next.
    EXPECT_EQ(PrefKeys::curLevel.get(services.prefs), 5);
    EXPECT_EQ(PrefKeys::prevLevel.get(services.prefs), 4);
    EXPECT_GT(info(0).object().localPosition().y, -1500.0f) << "still sinking";
    // Image and text fade in over 0.2 s, the image slides up over 0.5 s, then the map.
    advance(0.2);
    EXPECT_FLOAT_EQ(endImage->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(endText->alpha(), 1.0f);
    advance(0.6);
    // Checked 0.1 s ahead of the scene change, since the screen to open has to be stored by the
    // time the menu scene is active.
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), "LevelSelect");
    advance(0.1);
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

TEST_F(SortingGameAnimation, SuccessWaitsForTheGemsToComeToRest) {
    openLevels({LevelRow{.start = "1,0,0", .goal = "0,1,0", .matrix = "0,1,0|0,0,0|0,0,0"}});
    play();
    const float restY = info(0).object().localPosition().y;
    tap(0);
    tap(1);
    // Just short of the 2 s at which the pillar's return ends: the board is already solved, but
    // the gem still shows and the pillars have not moved. At 2.1 s the gem is gone.
    advance(1.9);
    EXPECT_FALSE(game->AnimationCompleted());
    EXPECT_EQ(info(0).object().localPosition().y, restY);
    EXPECT_EQ(shownGems(1), 1);
    advance(0.2);
    EXPECT_EQ(shownGems(1), 0);
}

// What a success records, by whether the puzzle was solved before.
struct SuccessRecord {
    const char* what;
    // Index from 0; the row written for it has the id one higher.
    int puzzle;
    bool solvedBefore;
    // Whether the key for the progress animation is expected to exist afterwards.
    bool progressAnim;
};

// Runs the scene fixture once for each record, with the record as the test parameter.
class SortingGameSuccessRecord : public PuzzleScene, public ::testing::WithParamInterface<SuccessRecord> {};

TEST_P(SortingGameSuccessRecord, WritesTheProgressKeys) {
    const SuccessRecord& c = GetParam();
    openLevels({LevelRow{.id = c.puzzle + 1}});
    play(c.puzzle);
    if (c.solvedBefore) {
        PrefKeys::levelSolved(c.puzzle).set(services.prefs, 1);
    }
    // This and LevelClicked are set beforehand, so that a value that changes, or stays, can be put
    // down to the call below.
    PrefKeys::showInGameTutorial.set(services.prefs, 1);
    LevelSelection::LevelClicked = true;
    // Called directly, so the keys are checked without playing the board or waiting for the
    // animation.
    game->ShowLevelComplete();
    EXPECT_EQ(PrefKeys::prevLevel.get(services.prefs), c.puzzle);
    EXPECT_EQ(PrefKeys::curLevel.get(services.prefs), c.puzzle + 1);
    EXPECT_EQ(PrefKeys::playProgressAnim.isPresent(services.prefs), c.progressAnim);
    // A first solve leaves LevelClicked set and clears the tutorial key; a repeated one does the
    // reverse.
    EXPECT_EQ(LevelSelection::LevelClicked, !c.solvedBefore);
    EXPECT_EQ(PrefKeys::showInGameTutorial.get(services.prefs), c.solvedBefore ? 1 : 0);
    // Has an effect for a first solve only: the puzzle must not be marked as solved here.
    EXPECT_FALSE(PrefKeys::levelSolved(c.puzzle).get(services.prefs) == 1 && !c.solvedBefore)
        << "the map writes the solve";
}

// The third record is the exception among repeats: at index 99 the progress animation is asked for
// even though the puzzle was solved before.
INSTANTIATE_TEST_SUITE_P(Successes, SortingGameSuccessRecord,
                         ::testing::Values(SuccessRecord{"First", 4, false, true},
                                           SuccessRecord{"Repeated", 4, true, false},
                                           SuccessRecord{"RepeatedLast", 99, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SortingGameAnimation, RestartCountsAndReloadsThePuzzle) {
    // The restart count is read below under 0 and 1, the value set here and the index of the
    // puzzle played.
    LevelSelection::mainLevelNum = 0;
    openLevels({LevelRow{.id = 2}});
    play(1);
    // A value that the restart has to overwrite, so the 0 found below was written by it.
    PrefKeys::prevLevel.set(services.prefs, 7);
    // No time passes between the calls. Each one is counted at once, but the reload waits, and the
    // three together load the scene a single time.
    for (int restart = 1; restart <= 3; ++restart) {
        game->ResetPuzzle();
        EXPECT_EQ(PrefKeys::puzzleRestarts(0, 1).get(services.prefs), restart);
    }
    EXPECT_EQ(PrefKeys::prevLevel.get(services.prefs), 0);
    EXPECT_EQ(gameLevelLoads, 0);
    advance(0.2);
    EXPECT_EQ(gameLevelLoads, 1);
}

TEST_F(SortingGameAnimation, GaugeDrainsToTheShareOfMovesLeft) {
    openLevels({LevelRow{}});
    play();
    // Set by hand in place of playing moves: 4 of 10 left must end at 80, which is 0.4 of a height
    // of 200.
    gauge->TotalMoves = 10;
    gauge->MovesLeft = 4;
    gauge->Animate();
    EXPECT_TRUE(gauge->animateStart);
    advance(0.5);
    // Half-way through the second the level is still above its target, so it drains and does not
    // jump.
    EXPECT_GT(liquid->size().y, 80.0f);
    advance(0.5);
    EXPECT_NEAR(liquid->size().y, 80.0f, 1e-3);
    EXPECT_NEAR(liquid->size().x, 40.0f, 1e-3);
}

} // namespace
} // namespace gemsort::testing_scene
