/*
 * Checks what starting a puzzle builds and what happens when its level data is at fault. A test
 * first sets up level rows, with layouts of its own where it needs them, then calls play with a
 * zero-based index that opens the row whose id is one higher, and reads the result from the
 * driver, the prefs, the log and the world. Two tests load components straight from JSON and
 * compare their fields with the loaded objects. The village index lives outside the test object,
 * so a test that depends on it sets it before play.
 */
#include "base/PrefKeys.h"
#include "platform/services/Services.h"
#include "puzzle/PuzzleSceneFixture.h"

#include <algorithm>

namespace gemsort::testing_scene {
namespace {

class SortingGameBuild : public PuzzleScene {};

TEST_F(SortingGameBuild, BuildsTheBoardOfTheLevelRecord) {
    // Pillars in the layout in another order than their ids.
    writeLayout(boardLayout("Shuffled", {{2, 4, {}}, {0, 4, {{"ConnectionRight"}}}, {1, 4, {}}}));
    // Start, goal and move limit all differ from one another, so a value read from the wrong
    // column shows up. The id is 5 because play(4) counts from zero.
    openLevels({LevelRow{.id = 5, .pattern = "Shuffled", .start = "3,0,1", .goal = "1,2,1", .maxMoves = 7}});
    play(4);

    EXPECT_EQ(game->slots(), 3);
    EXPECT_EQ(game->curState(), (IntList{3, 0, 1}));
    EXPECT_EQ(game->endState(), (IntList{1, 2, 1}));
    EXPECT_EQ(game->numMoves(), 7);
    // The move log has its full length from the start, one value-initialised entry per allowed
    // move. Moves fill entries in place, so an unused entry looks the same as a move from 0 to 0.
    EXPECT_EQ(game->movesPlayed(), std::vector<Move>(7));
    // -1 stands for no selection, because 0 is a valid pillar id.
    EXPECT_EQ(game->prevSlot(), -1);

    ASSERT_TRUE(game->slotsCanvas());
    EXPECT_EQ(game->slotsCanvas()->parent(), puzzleParent);
    EXPECT_EQ(game->slotsCanvas()->rect().anchorMin, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(game->slotsCanvas()->rect().anchorMax, (engine::Vec2{0.5f, 0.5f}));
    ASSERT_TRUE(game->winConditionCanvas());
    EXPECT_EQ(game->winConditionCanvas()->parent(), winContainer);

    ASSERT_EQ(game->uiSlots().size(), 3u);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(info(s).buttonId, s);
        // The count matches the 4 gems the layout gives each pillar. One more would mean that the
        // sparkle had been taken for a gem, which would shift every check that goes by gem index.
        ASSERT_EQ(game->pillarGems()[static_cast<size_t>(s)].size(), 4u) << "the sparkle is no gem";
        ASSERT_EQ(game->pillarGemGlows()[static_cast<size_t>(s)].size(), 4u);
        expectAtRest(s, game->curState()[static_cast<size_t>(s)]);
        EXPECT_EQ(info(s).numberSprite->sprite.name(),
                  "Count_" + std::to_string(game->curState()[static_cast<size_t>(s)]));
    }
    // Object names follow the order in the layout, while uiSlots is indexed by buttonId. The first
    // pillar written has id 2, so the object "Pillar 0" must be found at index 2; without sorting
    // by id it would sit at index 0.
    EXPECT_EQ(game->uiSlots()[2]->object().name(), "Pillar 0");
    EXPECT_EQ(game->numMovesText->text, "7");
    EXPECT_EQ(game->puzzleNumber->text, "5");
    EXPECT_EQ(gauge->TotalMoves, 7.0f);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), "MainMenu");
    // The connection belongs to id 0, the second pillar in the layout, so this also shows that
    // animators are reached by id. It names no direction, hence the plain arrow flag is set and
    // the one-way flag stays off.
    EXPECT_TRUE(animator(0).getBool("Show_ArrowRight"));
    EXPECT_FALSE(animator(0).getBool("Show_ArrowRight_Uni_Left"));

    // The cover fades in over 0.1 s and is then sent out over 0.2 s.
    EXPECT_FLOAT_EQ(fader->alpha(), 1.0f);
    advance(0.2);
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
}

TEST_F(SortingGameBuild, ButtonInfoAndConnectionInfoFieldsLoadFromLayouts) {
    // The second string of a connection is its arrow direction, which has to come back from the
    // layout as the enum value checked at the end.
    writeLayout(boardLayout("One", {{0, 2, {{"ConnectionTop", "RIGHT"}}}}));
    const auto layout = services.prefabs.load("Level_Prefabs/One");
    ASSERT_TRUE(layout);
    const engine::Object* pillar = layout->find("Pillar 0");
    const auto* loaded = pillar->getComponent<ButtonInfo>();
    ASSERT_TRUE(loaded);
    // Pairs each handle field with the child it must resolve to. The entries point into the loaded
    // component, so layout has to stay alive until the loop is done.
    const std::vector<std::pair<const engine::Handle<engine::Object>*, const char*>> parts{
        {&loaded->pillarLightParent, "Light"},         {&loaded->gemsParent, "Gems"},
        {&loaded->pillarSourceGlow, "SourceGlow"},     {&loaded->pillarDestGlow, "DestGlow"},
        {&loaded->pillarSelectColour, "SelectColour"}, {&loaded->pillarSquare1, "Square1"},
        {&loaded->pillarSquare2, "Square2"},           {&loaded->center, "Center"},
    };
    for (const auto& [field, child] : parts) {
        EXPECT_EQ(field->get(), pillar->find(child)) << child;
    }
    // This field refers to a component and not to an object, so the comparison goes through the
    // object that owns it.
    EXPECT_EQ(&loaded->numberSprite->object(), pillar->find("Count"));
    ASSERT_EQ(loaded->connections.size(), 1u);
    EXPECT_EQ(loaded->connections[0].get(), pillar->find("ConnectionTop"));
    EXPECT_EQ(pillar->find("ConnectionTop")->getComponent<ConnectionInfo>()->arrowsDirection,
              ArrowsDirectionENUM::RIGHT);
}

TEST_F(SortingGameBuild, DriverAndGaugeFieldsLoadFromData) {
    // Both types are registered before the load because the script asks for them by their "type"
    // text.
    services.components.add<SortingGame>();
    services.components.add<MovesLeftAnimation>();
    const json script = json::parse(R"({
        "name": "Sorting Game Script",
        "components": [{
            "type": "SortingGame",
            "gameplayCanvas": "Canvas", "puzzleParent": "Canvas/Board", "numMovesText": "Canvas/Moves",
            "Movesanimation": "Gauge",
            "slotNumberSprites": ["sprite:Count_0", "sprite:Count_1"],
            "AudioClips": ["clip:Sfx_Tap", null],
            "bgElementsMaterials": [{"bg": "material:Sky1", "numbers": "material:Numbers1", "villageBGM": "clip:Village1"}]
        }],
        "children": [
            {"name": "Canvas", "components": [{"type": "ScreenGroup"}],
             "children": [{"name": "Board"}, {"name": "Moves", "components": [{"type": "Text"}]}]},
            {"name": "Gauge", "components": [{"type": "MovesLeftAnimation", "Liquid": "Gauge/Liquid", "TotalMoves": 12}],
             "children": [{"name": "Liquid"}]}
        ]
    })");
    const auto folder = assets.path() / "Resources";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load reads it. A stream creates no directories, so the Resources folder must already exist.
    std::ofstream(folder / "Script.json") << script.dump();
    services.log.startCapture();
    const auto loaded = services.prefabs.load("Script");
    // An empty capture shows that the null entry in AudioClips is accepted without a complaint,
    // and that each reference in the script was resolved without one.
    EXPECT_EQ(services.log.stopCapture(), std::vector<std::string>{});
    ASSERT_TRUE(loaded);
    const auto* driver = loaded->getComponent<SortingGame>();
    ASSERT_TRUE(driver);
    EXPECT_EQ(&driver->gameplayCanvas->object(), loaded->find("Canvas"));
    EXPECT_EQ(driver->puzzleParent.get(), loaded->find("Canvas/Board"));
    EXPECT_EQ(&driver->numMovesText->object(), loaded->find("Canvas/Moves"));
    EXPECT_EQ(driver->Movesanimation.get(), loaded->find("Gauge")->getComponent<MovesLeftAnimation>());
    ASSERT_EQ(driver->slotNumberSprites.size(), 2u);
    EXPECT_EQ(driver->slotNumberSprites[1].name(), "Count_1");
    // The null clip keeps its place in the list. Dropping it would give a size of 1 and shift the
    // clips after it.
    ASSERT_EQ(driver->AudioClips.size(), 2u);
    EXPECT_EQ(driver->AudioClips[0].name(), "Sfx_Tap");
    ASSERT_EQ(driver->bgElementsMaterials.size(), 1u);
    EXPECT_EQ(driver->bgElementsMaterials[0].numbers.name(), "Numbers1");
    EXPECT_EQ(driver->bgElementsMaterials[0].villageBGM.name(), "Village1");
    // The script sets none of these three, so they show the state of a driver that has not started
    // a puzzle: nothing selected, at rest, not failed.
    EXPECT_EQ(driver->prevSlot(), -1);
    EXPECT_TRUE(driver->AnimationCompleted());
    EXPECT_FALSE(driver->Failed());
    const auto* gaugeLoaded = loaded->find("Gauge")->getComponent<MovesLeftAnimation>();
    EXPECT_EQ(gaugeLoaded->Liquid.get(), loaded->find("Gauge/Liquid"));
    EXPECT_EQ(gaugeLoaded->TotalMoves, 12.0f);
}

// A level that cannot be built: the log line names the level and what is at
// fault, and the player is back on the level map.
struct BrokenLevel {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters
    // and digits.
    const char* what;
    LevelRow row;
    // Text that must stand in the same log line as "level 1".
    const char* named;
};

class SortingGameBrokenLevel : public PuzzleScene, public ::testing::WithParamInterface<BrokenLevel> {};

TEST_P(SortingGameBrokenLevel, GoesBackToTheLevelMap) {
    // Each layout breaks one rule against the default start of 3,0,0. "Short" has two pillars for
    // three counts, "Twice" has three pillars but uses id 0 for two of them, and "FewGems" gives
    // pillar 0 two gems where the start needs three.
    writeLayout(boardLayout("Short", {{0, 16, {}}, {1, 16, {}}}));
    writeLayout(boardLayout("Twice", {{0, 16, {}}, {0, 16, {}}, {1, 16, {}}}));
    writeLayout(boardLayout("FewGems", {{0, 2, {}}, {1, 16, {}}, {2, 16, {}}}));
    std::filesystem::create_directories(assets.path() / "Resources" / "Level_Prefabs");
    // Written by hand with nothing but a name, so that the layout itself can be found and its
    // "WC_NoGoal" partner is what the start misses.
    std::ofstream(assets.path() / "Resources" / "Level_Prefabs" / "NoGoal.json")
        << json{{"name", "NoGoal"}}.dump();
    openLevels({GetParam().row});
    services.log.startCapture();
    play(0);
    const auto lines = services.log.stopCapture();

    // Other lines may be logged as well, but exactly one may hold both texts, so a fault reported
    // twice fails too.
    const auto named = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("level 1") != std::string::npos && line.find(GetParam().named) != std::string::npos;
    });
    EXPECT_EQ(named, 1) << ::testing::PrintToString(lines);
    // The level map is a screen within the MainMenu scene, so the pref and the scene are both
    // checked. After a good start the same pref holds "MainMenu" instead.
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), "LevelSelect");
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
    EXPECT_EQ(world.findByName("Pillar 0"), nullptr) << "no part of the board is left";
}

// Each row changes a single field and leaves the others at their defaults, so only the intended
// fault can stop the level. "NoRow" does it by offering id 2 while play(0) looks for id 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, SortingGameBrokenLevel,
    ::testing::Values(BrokenLevel{"NoRow", LevelRow{.id = 2}, "gameSubLevelId"},
                      BrokenLevel{"BadStart", LevelRow{.start = "3,,0"}, "startState"},
                      BrokenLevel{"MoveLimit", LevelRow{.maxMoves = 1000}, "maxMoves"},
                      BrokenLevel{"NoLayout", LevelRow{.pattern = "Missing"}, "Level_Prefabs/Missing"},
                      BrokenLevel{"NoWinPicture", LevelRow{.pattern = "NoGoal"}, "Level_Prefabs/WC_NoGoal"},
                      BrokenLevel{"TooFewPillars", LevelRow{.pattern = "Short"}, "2 pillar buttons for 3"},
                      BrokenLevel{"RepeatedId", LevelRow{.pattern = "Twice"}, "buttonId 0"},
                      BrokenLevel{"TooFewGems", LevelRow{.pattern = "FewGems"}, "pillar 0 has 2 gem"}),
    [](const auto& info) { return std::string(info.param.what); });

// The log says which puzzle was opened, once, by the number the player sees
// and its village.
struct StartLine {
    // Puzzle and village both count from zero here, while the logged line counts from one: {12, 1}
    // gives "puzzle 13" and "village 2".
    int puzzle;
    int village;
    const char* line;
};

class SortingGameStartLine : public PuzzleScene, public ::testing::WithParamInterface<StartLine> {};

TEST_P(SortingGameStartLine, NamesThePuzzleAndItsVillage) {
    const StartLine& c = GetParam();
    openLevels({LevelRow{.id = c.puzzle + 1}});
    LevelSelection::mainLevelNum = c.village;
    services.log.startCapture();
    play(c.puzzle);
    // Runs on for half a second so that a start line logged again by a later frame would be
    // counted.
    advance(0.5);
    const auto lines = services.log.stopCapture();
    // The count allows one line that mentions a puzzle, and the search below wants the exact text.
    // Together they prove that this one line is the expected one.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("puzzle") != std::string::npos; }),
              1)
        << ::testing::PrintToString(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << ::testing::PrintToString(lines);
}

// The last case has a village without a name to print, so its line goes straight from the number
// to the board.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, SortingGameStartLine,
    ::testing::Values(StartLine{0, 0, "puzzle 1 starts: village 1, Hosapete, board Trio"},
                      StartLine{12, 1, "puzzle 13 starts: village 2, Huligi, board Trio"},
                      StartLine{57, 5, "puzzle 58 starts: village 6, board Trio"}),
    [](const auto& info) { return "Puzzle" + std::to_string(info.param.puzzle + 1); });

// Which overlays a puzzle start copies next to the board.
struct OverlayCase {
    const char* what;
    int puzzle;
    int showInGameTutorial;
    bool hint;
    bool uni;
};

class SortingGameOverlays : public PuzzleScene, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(SortingGameOverlays, FollowTheirKeyAndThePuzzle) {
    const OverlayCase& c = GetParam();
    openLevels({LevelRow{.id = c.puzzle + 1}});
    PrefKeys::showInGameTutorial.set(services.prefs, c.showInGameTutorial);
    auto* hint = world.createObject("Hint");
    // The originals are switched off and stand outside "Screen", so whatever is found under
    // "Screen" later is a copy made by the start.
    hint->setActive(false);
    auto* uni = world.createObject("Uni");
    uni->setActive(false);
    play(c.puzzle, [&](SortingGame& g) {
        g.UItutorial = hint->handle();
        g.UniTutorial = uni->handle();
    });
    const engine::Object* overlays = world.findByName("Screen");
    EXPECT_EQ(overlays->find("Hint") != nullptr, c.hint);
    EXPECT_EQ(overlays->find("Uni") != nullptr, c.uni);
    // The key reads 0 after each case. "HintOnce" starts it at 1, which shows that a start uses
    // the hint up and the next one will not show it.
    EXPECT_EQ(PrefKeys::showInGameTutorial.get(services.prefs), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, SortingGameOverlays,
                         ::testing::Values(OverlayCase{"HintOnce", 0, 1, true, false},
                                           OverlayCase{"HintSeen", 0, 0, false, false},
                                           OverlayCase{"OneWayPuzzle", 36, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The scene dresses itself in the look of the puzzle's village: the sky, the
// clouds and the foreground take that village's materials, the pillar counts
// its numbers material; a village without a record keeps the scene's look.
TEST_F(SortingGameBuild, DressesTheSceneForTheVillage) {
    openLevels({LevelRow{.id = 1}});
    const auto material = [](const std::string& name) {
        return engine::Asset<engine::Material>(std::make_shared<engine::Material>(), name);
    };
    // Records for villages 0 and 1 only, which leaves index 2 as the village without a look.
    std::vector<VillageBG_Materials> looks(2);
    for (size_t v = 0; v < looks.size(); ++v) {
        const std::string n = std::to_string(v);
        looks[v].bg = material("Sky" + n);
        looks[v].cloud = material("Cloud" + n);
        looks[v].fg = material("Foreground" + n);
        looks[v].numbers = material("Numbers" + n);
    }
    const auto bind = [&](SortingGame& g) {
        g.bgElementsMaterials = looks;
        g.bgSky = world.createObject("Sky")->addComponent<engine::Image>();
        for (const char* cloud : {"Far", "Near"}) {
            g.bgCloud1.emplace_back(world.createObject(cloud)->addComponent<engine::Image>());
        }
        g.fgCloud1.emplace_back(world.createObject("Bank")->addComponent<engine::Image>());
    };

    // The index is zero-based and picks the second record, so names ending in 1 are expected.
    // Falling back to the first record would give "Sky0".
    LevelSelection::mainLevelNum = 1;
    play(0, bind);
    EXPECT_EQ(game->bgSky->material.name(), "Sky1");
    for (const auto& cloud : game->bgCloud1) {
        EXPECT_EQ(cloud->material.name(), "Cloud1");
    }
    EXPECT_EQ(game->fgCloud1[0]->material.name(), "Foreground1");
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(info(s).numberSprite->material.name(), "Numbers1");
    }

    // Puts a marker in place of "Sky1" before the second call. Without it, a call that wrongly
    // reused the last record would look the same as one that left the sky alone.
    game->bgSky->material = material("SceneSky");
    LevelSelection::mainLevelNum = 2;
    game->SetupVillageAssets();
    EXPECT_EQ(game->bgSky->material.name(), "SceneSky");
}

} // namespace
} // namespace gemsort::testing_scene
