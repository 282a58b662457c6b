#include "base/PrefKeys.h"
#include "platform/core/Math.h"
#include "platform/ui/Raycast.h"
#include "puzzle/PuzzleSceneFixture.h"

#include <fstream>

namespace gemsort::testing_scene {
namespace {

// Where the pointing hand's fingertip is in its picture (Hand_Pointer.svg,
// 160 x 200, fingertip at 20, 10 from the top left), as a share of its
// rectangle from the lower left.
constexpr engine::Vec2 kFingertip{20.0f / 160, 1 - 10.0f / 200};

// The in-puzzle hint over the shipped level 1, as the puzzle scene lays it
// out: the canvas keeps 1080 units of height and its width follows the
// screen, the board sits on its centre, and the hint's hand is the shipped
// scene's own.
class HintOverlay : public PuzzleScene, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        services.app.setDataPath(GEMSORT_SOURCE_ASSETS);
        services.prefabs.clear();
        testing_support::openDatabase(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "sort.sdb",
                                      LevelSelection::dbconn);
        json scene;
        std::ifstream(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "Scenes" / "GameLevel.json") >> scene;
        for (const json& object : scene["objects"]) {
            for (const json& child : object.value("children", json::array())) {
                if (child["name"] == "HintOverlay") {
                    for (const json& part : child["children"]) {
                        if (part["name"] == "Hand") {
                            hand = part;
                        }
                    }
                }
            }
        }
        ASSERT_TRUE(hand.is_object()) << "the shipped hint has a hand";
    }

    // The hint as a player sees it once the board is built, on a canvas of
    // `width` x 1080 units.
    engine::Object* handShown(float width) {
        world.setCanvasSize({width, 1080});
        PrefKeys::showInGameTutorial.set(services.prefs, 1);
        engine::Object* hint = world.createObject("HintOverlay");
        hint->rect().anchorMin = {0, 0};
        hint->rect().anchorMax = {1, 1};
        hint->rect().sizeDelta = {0, 0};
        engine::Object* pointer = world.createObject("Hand", hint);
        const json& r = hand["rect"];
        pointer->rect().anchorMin = {r["anchorMin"][0], r["anchorMin"][1]};
        pointer->rect().anchorMax = {r["anchorMax"][0], r["anchorMax"][1]};
        pointer->rect().sizeDelta = {r["size"][0], r["size"][1]};
        pointer->rect().anchoredPosition = {r["position"][0], r["position"][1]};
        if (r.contains("pivot")) {
            pointer->rect().pivot = {r["pivot"][0], r["pivot"][1]};
        }
        hint->setActive(false);
        play(0, [&](SortingGame& g) {
            for (engine::Object* full : {g.gameplayCanvas->object().parent(), &g.gameplayCanvas->object()}) {
                full->rect().anchorMin = {0, 0};
                full->rect().anchorMax = {1, 1};
                full->rect().sizeDelta = {0, 0};
            }
            g.puzzleParent->setSize({1800, 820});
            g.puzzleParent->setLocalPosition({0, -70, 0});
            g.UItutorial = hint->handle();
        });
        engine::Object* shown = world.findByName("Screen")->find("HintOverlay/Hand");
        EXPECT_TRUE(shown && shown->activeInHierarchy());
        return shown;
    }

    // The point of the canvas the hand's fingertip touches.
    static engine::Vec2 fingertip(const engine::Object& pointer) {
        const auto corners = pointer.worldCorners();
        const engine::Vec2 lowerLeft = corners[0];
        const engine::Vec2 upperRight = corners[2];
        return {lowerLeft.x + (upperRight.x - lowerLeft.x) * kFingertip.x,
                lowerLeft.y + (upperRight.y - lowerLeft.y) * kFingertip.y};
    }

    // The pillar a tap at `point` reaches, -1 for none.
    int pillarAt(engine::Vec2 point) const {
        const engine::RaycastHit hit = engine::raycast(world, point);
        const ButtonInfo* pillar = hit.object ? hit.object->getComponentInParent<ButtonInfo>() : nullptr;
        return pillar ? pillar->buttonId : -1;
    }

    json hand;
};

// Level 1 moves a gem from pillar 0, the one with three, to pillar 1: the
// hand points at pillar 0, and a tap where it points selects it, on every
// screen shape from 4:3 to 21:9.
TEST_P(HintOverlay, PointsAtThePillarToTap) {
    engine::Object* pointer = handShown(GetParam());
    ASSERT_TRUE(pointer);
    const engine::Vec2 tip = fingertip(*pointer);
    EXPECT_EQ(pillarAt(tip), 0) << "fingertip at " << tip.x << ", " << tip.y;
    // The whole hand stays on the screen.
    for (const engine::Vec2 corner : pointer->worldCorners()) {
        EXPECT_GE(corner.x, 0);
        EXPECT_LE(corner.x, GetParam());
        EXPECT_GE(corner.y, 0);
        EXPECT_LE(corner.y, 1080);
    }
    // The window changes shape with the hint up: the hand still points there.
    world.setCanvasSize({GetParam() == 1440 ? 2520.0f : 1440.0f, 1080});
    EXPECT_EQ(pillarAt(fingertip(*pointer)), 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, HintOverlay, ::testing::Values(1440.0f, 1920.0f, 2340.0f, 2520.0f),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "x1080";
                         });

} // namespace
} // namespace gemsort::testing_scene
