/*
 * Builds a playable puzzle scene from data made up in the test, without the shipped assets. Layout
 * plans become JSON files and level rows become a database, both in a temporary folder that also
 * serves as the data path of the services. A test may write further layouts and opens its level
 * rows first, then calls play(), which creates the scene objects, binds them to a SortingGame and
 * starts it. After that it taps pillars, advances time and inspects gems, glows and animators
 * through the helpers. The level selection is static state, so SetUp resets it and TearDown drops
 * its database connection.
 */
#pragma once

#include "base/LevelSelection.h"
#include "localisation/TextObjectFinder.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Prefabs.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/ConnectionInfo.h"
#include "puzzle/LevelDatabaseFixture.h"
#include "puzzle/MovesLeftAnimation.h"
#include "puzzle/SortingGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace gemsort::testing_scene {

using nlohmann::json;

// A path piece of a test layout: its object name and arrow direction.
struct PiecePlan {
    std::string name;
    // Written unchanged into the arrowsDirection field of the piece's ConnectionInfo.
    std::string direction = "BOTH";
    // A piece the layout leaves switched off.
    bool active = true;
};

// One pillar of a test layout, in layout order.
struct PillarPlan {
    // Kept apart from the pillar's position in the layout, so a test can give the two a different
    // order.
    int buttonId = 0;
    // Each pair is one gem and one glow at the same place. The default of 16 agrees with the
    // highest count picture that play() binds.
    int pairs = 16;
    std::vector<PiecePlan> pieces;
};

// Where glow k of every pillar sits inside its gem holder.
inline engine::Vec3 homeOf(int k) {
    // Glows stand 20 units apart and centred for 16 pairs: glow 0 at y = -150, glow 15 at y = 150.
    return {0, 20.0f * static_cast<float>(k) - 150, 0};
}

inline json imageObject(const std::string& name, const std::string& sprite = "", float alpha = 1) {
    json image{{"type", "Image"}, {"color", {1, 1, 1, alpha}}};
    if (!sprite.empty()) {
        image["sprite"] = "sprite:" + sprite;
    }
    // In this JSON library a braced list becomes an object when every entry is a pair headed by a
    // string, and an array otherwise. {image} is therefore an array with one component, to which
    // callers can push more.
    return {{"name", name}, {"components", {image}}};
}

// The arrow parameter a piece name stands for in the pillar animator; a name
// with a stray space declares the parameter of the name without it, so that
// a layout's near-miss would show if the game matched it.
inline std::string arrowParameter(const std::string& piece) {
    const std::string prefix = "Connection";
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the name begins with the prefix. Other names get an empty result, for which boardLayout
    // declares no parameter.
    if (piece.rfind(prefix, 0) != 0) {
        return "";
    }
    std::string direction = piece.substr(prefix.size());
    // "ConnectionRight" and "Connection Right" both end up as "Show_ArrowRight".
    std::erase(direction, ' ');
    return "Show_Arrow" + direction;
}

// A board layout laid out as docs/puzzle.md describes: pillars with six
// highlight layers, a hover point, a count picture, gem/glow pairs and path
// pieces.
inline json boardLayout(const std::string& name, const std::vector<PillarPlan>& pillars) {
    json children = json::array();
    for (size_t i = 0; i < pillars.size(); ++i) {
        const PillarPlan& plan = pillars[i];
        const std::string path = "Pillar " + std::to_string(i);
        json parts = json::array();
        for (const char* layer : {"Light", "SourceGlow", "DestGlow", "SelectColour", "Square1", "Square2"}) {
            // The highlight layers start at alpha 0, so whatever shows later was lit by the game.
            parts.push_back(imageObject(layer, "", 0));
        }
        parts.push_back({{"name", "Center"}, {"rect", {{"position", {0, 200}}}}});
        parts.push_back(imageObject("Count"));
        json gems = json::array();
        for (int k = 0; k < plan.pairs; ++k) {
            // Glow and gem share one position, which lets expectAtRest use the glow as the mark
            // for where its gem belongs.
            const engine::Vec3 home = homeOf(k);
            json glow = imageObject("Glow " + std::to_string(k), "Gem_Ruby_Glow");
            glow["rect"] = {{"position", {home.x, home.y}}};
            json gem = imageObject("Gem " + std::to_string(k), "Gem_Ruby");
            gem["rect"] = {{"position", {home.x, home.y}}};
            // The glow goes in before its gem, so pair k takes places 2k and 2k + 1 among the
            // holder's children.
            gems.push_back(glow);
            gems.push_back(gem);
        }
        // An image that is neither gem nor glow, which collection skips.
        gems.push_back(imageObject("Sparkle", "Sparkle"));
        parts.push_back({{"name", "Gems"}, {"children", gems}});
        json parameters = json::array({{{"name", "isPillarClicked"}, {"type", "Bool"}}});
        // Made an array from the start; a plain json value would stay null for a pillar without
        // pieces.
        json connections = json::array();
        for (const PiecePlan& piece : plan.pieces) {
            json object = imageObject(piece.name);
            object["components"].push_back(
                {{"type", "ConnectionInfo"}, {"arrowsDirection", piece.direction}});
            if (!piece.active) {
                object["active"] = false;
            }
            parts.push_back(object);
            // A piece that is switched off is listed as well, so the game meets it among the
            // pillar's connections. The path starts at the layout's root, like the other paths in
            // the ButtonInfo below.
            connections.push_back(path + "/" + piece.name);
            if (const std::string p = arrowParameter(piece.name); !p.empty()) {
                for (const std::string& suffix :
                     {std::string(), std::string("_Uni_Left"), std::string("_Uni_Right")}) {
                    // One piece declares three switches: "ConnectionRight" gives Show_ArrowRight,
                    // Show_ArrowRight_Uni_Left and Show_ArrowRight_Uni_Right.
                    parameters.push_back({{"name", p + suffix}, {"type", "Bool"}});
                }
            }
        }
        json info{{"type", "ButtonInfo"},
                  {"buttonId", plan.buttonId},
                  {"pillarLightParent", path + "/Light"},
                  {"gemsParent", path + "/Gems"},
                  {"pillarSourceGlow", path + "/SourceGlow"},
                  {"pillarDestGlow", path + "/DestGlow"},
                  {"pillarSelectColour", path + "/SelectColour"},
                  {"pillarSquare1", path + "/Square1"},
                  {"pillarSquare2", path + "/Square2"},
                  {"connections", connections},
                  {"numberSprite", path + "/Count"},
                  {"center", path + "/Center"}};
        // Pillars stand 300 units apart starting at x = -300, so three of them are centred on 0;
        // at 160 wide they leave gaps of 140.
        children.push_back(
            {{"name", path},
             {"rect", {{"position", {300.0f * static_cast<float>(i) - 300, 0}}, {"size", {160, 320}}}},
             {"components",
              {{{"type", "Image"}, {"sprite", "sprite:Pillar"}},
               {{"type", "Button"}},
               info,
               {{"type", "Animator"}, {"parameters", parameters}}}},
             {"children", parts}});
    }
    // The anchors span from corner to corner, so the layout's root fills whatever parent it is put
    // under.
    return {{"name", name}, {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}, {"children", children}};
}

// One level row; lists and matrices as the level tool writes them.
struct LevelRow {
    // The defaults agree with each other and with the "Trio" layout that SetUp writes: three
    // slots, three numbers in each list, three rows in the matrix, and three gems both at the
    // start and at the goal. A test that changes one of these has to keep the others in step.
    int id = 1;
    std::string pattern = "Trio";
    std::string start = "3,0,0";
    std::string goal = "1,0,2";
    int maxMoves = 5;
    int slots = 3;
    std::string matrix = "0,1,2|0,0,0|0,0,0";

    std::string sql() const {
        // The values are matched to columns by position alone, so their order has to follow
        // kSchema: 13 columns, 13 values. The texts are put between single quotes as they are, so
        // they must not contain one.
        return "INSERT INTO GameSubLevel VALUES (" + std::to_string(id) + ", 0, 0, '" + pattern + "', '', '" +
               start + "', '" + goal + "', " + std::to_string(maxMoves) + ", 1, 1.0, '', " +
               std::to_string(slots) + ", '" + matrix + "');\n";
    }
};

// Only the key has a type; SQLite lets the other columns hold numbers and text as the rows give
// them. A column added or moved here needs the same change in LevelRow::sql().
inline constexpr const char* kSchema =
    "CREATE TABLE GameSubLevel (gameSubLevelId INTEGER PRIMARY KEY, villageIndex, villageLevel, pattern, "
    "gridLayout, startState, endState, maxMoves, optimalMoves, difficulty, lesson, slots, pathMatrix);\n";

// A puzzle scene around a SortingGame, on services of its own (a fresh
// store, no template read yet), with layouts and level rows written into a
// temporary assets folder.
class PuzzleScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerUiComponents(services);
        services.components.add<ButtonInfo>();
        services.components.add<ConnectionInfo>();
        // These are static and outlive a test, so values left by an earlier one would otherwise
        // decide which level opens here.
        LevelSelection::puzzleNum = 0;
        LevelSelection::mainLevelNum = 0;
        LevelSelection::LevelClicked = false;
        world.registerScene("MainMenu", [](engine::World&) {});
        // Counts how often the level scene is opened instead of building it, so a test can tell a
        // restart or a next level from gameLevelLoads.
        world.registerScene("GameLevel", [this](engine::World&) { ++gameLevelLoads; });
        writeLayout(boardLayout("Trio", {{0, 16, {{"ConnectionRight"}}}, {1, 16, {}}, {2, 16, {}}}));
    }

    // The connection is static too. It is let go here, while the temporary folder with its
    // database file still exists, since the fixture's members are destroyed only after TearDown.
    void TearDown() override { LevelSelection::dbconn.reset(); }

    // Writes a layout and its empty win picture.
    void writeLayout(const json& layout) {
        const auto folder = assets.path() / "Resources" / "Level_Prefabs";
        std::filesystem::create_directories(folder);
        const std::string name = layout["name"];
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(folder / (name + ".json")) << layout.dump();
        std::ofstream(folder / ("WC_" + name + ".json")) << json{{"name", "WC_" + name}}.dump();
    }

    // Call this before play(), whose first frame already builds the board. The schema goes first
    // in the script, so the table exists when the rows are inserted.
    void openLevels(const std::vector<LevelRow>& rows) {
        std::string sql = kSchema;
        for (const LevelRow& row : rows) {
            sql += row.sql();
        }
        const auto file = assets.path() / "levels.sdb";
        testing_support::writeDatabase(file, sql);
        testing_support::openDatabase(file, LevelSelection::dbconn);
    }

    // Builds the scene objects the driver is bound to and runs its start
    // (the board build) in a frame of no time.
    void play(int puzzleNum = 0, const std::function<void(SortingGame&)>& bindMore = {}) {
        // Set before the game starts, because the level to build is chosen through this static
        // index and not through a field of the game.
        LevelSelection::puzzleNum = puzzleNum;
        engine::Object* screen = world.createObject("Screen");
        engine::Object* canvas = world.createObject("Canvas", screen);
        puzzleParent = world.createObject("PuzzleParent", canvas);
        winContainer = world.createObject("WinContainer", canvas);
        foreground = world.createObject("Foreground");
        fader = world.createObject("Fader", screen)->addComponent<engine::Image>();
        engine::Object* feedback = world.createObject("Feedback", screen);
        engine::Object* label = world.createObject("Label", feedback);
        label->addComponent<engine::Text>();
        finder = label->addComponent<TextObjectFinder>();
        outOfMoves = world.createObject("OutOfMoves", screen);
        endImage = world.createObject("EndImage", screen)->addComponent<engine::Image>();
        // The end-of-level picture and text begin invisible, so a test can watch them fade in.
        endImage->setAlpha(0);
        endText = world.createObject("EndText", screen)->addComponent<engine::Text>();
        endText->setAlpha(0);
        engine::Object* gaugeObject = world.createObject("Gauge", screen);
        liquid = world.createObject("Liquid", gaugeObject);
        liquid->setSize({40, 200});
        gauge = gaugeObject->addComponent<MovesLeftAnimation>();
        gauge->Liquid = liquid->handle();

        game = world.createObject("Sorting Game Script")->addComponent<SortingGame>();
        game->gameplayCanvas = canvas->addComponent<engine::ScreenGroup>();
        game->puzzleParent = puzzleParent->handle();
        game->winConditionContainer = winContainer->handle();
        game->puzzleNumber = world.createObject("PuzzleNumber", screen)->addComponent<engine::Text>();
        game->numMovesText = world.createObject("MovesText", screen)->addComponent<engine::Text>();
        // Seventeen pictures, so that the index equals the number of gems shown, from 0 for an
        // empty pillar to 16 for a full one.
        for (int c = 0; c <= 16; ++c) {
            game->slotNumberSprites.emplace_back("Count_" + std::to_string(c), services.assets);
        }
        game->FadingObject = fader;
        game->Movesanimation = gauge;
        game->feedbackText = feedback->handle();
        game->OutOfMoves = outOfMoves->handle();
        game->EndLevel_ScreenFader = endImage->object().handle();
        game->EndLevel_ScreenFaderText = endText->object().handle();
        // Runs after the default bindings and before the first frame, so a test can add to them or
        // replace one while the game has not yet started.
        if (bindMore) {
            bindMore(*game);
        }
        world.step(0);
    }

    // Steps the world by `seconds` in frames of `frame`.
    void advance(double seconds, double frame = 0.05) {
        // Rounded and not cut off, because 0.15 / 0.05 comes out just below 3 in floating point
        // and would lose a frame. A time that is no multiple of the frame goes to the nearest
        // count: 0.12 s at 0.05 s makes 2 frames.
        const auto frames = static_cast<long long>(std::llround(seconds / frame));
        for (long long i = 0; i < frames; ++i) {
            world.step(frame);
        }
    }

    // A tap on pillar `slot` through its button, as the player makes it.
    void tap(int slot) { game->uiSlots().at(static_cast<size_t>(slot))->onClick.invoke(); }

    // Valid only after play() has built the board. at() throws on a pillar or gem number out of
    // range, so a wrong index fails the test instead of reading stray memory.
    engine::Object& gem(int slot, int k) const {
        return *game->pillarGems().at(static_cast<size_t>(slot)).at(static_cast<size_t>(k));
    }
    engine::Object& glow(int slot, int k) const {
        return *game->pillarGemGlows().at(static_cast<size_t>(slot)).at(static_cast<size_t>(k));
    }
    // How many of a pillar's gem objects are shown.
    int shownGems(int slot) const {
        int shown = 0;
        for (const auto& g : game->pillarGems().at(static_cast<size_t>(slot))) {
            shown += g->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    // The first `count` gems shown, each at its home, the rest hidden.
    void expectAtRest(int slot, int count) const {
        const auto& gems = game->pillarGems().at(static_cast<size_t>(slot));
        for (size_t k = 0; k < gems.size(); ++k) {
            // Gems have to be shown from index 0 without a gap: with a count of 3, gems 0, 1 and 2
            // are active and 3 onwards are not. A count of 0 demands that all are hidden.
            const int index = static_cast<int>(k);
            EXPECT_EQ(gems[k]->activeSelf(), index < count) << "pillar " << slot << " gem " << k;
            if (index < count) {
                // World positions are compared, so the check does not depend on which parent the
                // gem or its glow has.
                const engine::Vec3 at = gems[k]->worldPosition();
                const engine::Vec3 home = glow(slot, index).worldPosition();
                EXPECT_NEAR(at.x, home.x, 1e-3) << "pillar " << slot << " gem " << k;
                EXPECT_NEAR(at.y, home.y, 1e-3) << "pillar " << slot << " gem " << k;
            }
        }
    }
    engine::Animator& animator(int slot) const {
        return *game->uiSlots().at(static_cast<size_t>(slot))->getComponent<engine::Animator>();
    }
    ButtonInfo& info(int slot) const {
        return *game->uiSlots().at(static_cast<size_t>(slot))->getComponent<ButtonInfo>();
    }

    // The order of these three matters: the services take their paths from the folder and the
    // world refers to the services. Destruction runs the other way, so the world goes first and
    // the folder last.
    testing_support::TempFolder assets;
    engine::Services services{{.dataPath = assets.path(), .persistentPath = assets.path()}};
    engine::World world{services};
    // This pointer and the ones below stay null until play() fills them; the objects belong to the
    // world, not to the fixture.
    SortingGame* game = nullptr;
    engine::Object* puzzleParent = nullptr;
    engine::Object* winContainer = nullptr;
    engine::Object* foreground = nullptr;
    engine::Object* outOfMoves = nullptr;
    engine::Object* liquid = nullptr;
    engine::Image* fader = nullptr;
    engine::Image* endImage = nullptr;
    engine::Text* endText = nullptr;
    TextObjectFinder* finder = nullptr;
    MovesLeftAnimation* gauge = nullptr;
    int gameLevelLoads = 0;
};

} // namespace gemsort::testing_scene
