/*
 * Reads the prototype scene from the source assets into a headless world and plays it as a player
 * would. SetUp registers the component types, reads the file, hands the root objects to the world
 * and steps one frame; only then is the board looked up. Taps go through the world's input router
 * to the middle of an object, and results are read back as object positions in metres or as the
 * level selection. Problems met while reading are kept, so that a test can demand there were none.
 */
#include "PrototypeBoardFixture.h"
#include "base/LevelSelection.h"
#include "platform/data/ObjectReader.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "puzzle/PawnColliderScript.h"
#include "puzzle/Temp_ButtonInfo.h"
#include "puzzle/proj.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gemsort::prototype_test {
namespace {

// The shipped scene "Prototype", read from its file with the game's assets
// and played with taps.
class ShippedPrototype : public PrototypeWorld {
protected:
    void SetUp() override {
        engine::registerUi(services, GEMSORT_SOURCE_ASSETS);
        engine::registerPhysicsComponents(services);
        // The reader below is given these services, so the component types the scene uses have to
        // be registered before it reads.
        services.components.add<GameController>();
        services.components.add<PawnColliderScript>();
        services.components.add<Temp_ButtonInfo>();
        services.components.add<proj>();
        services.components.add<MouseClickListener>();
        // An empty scene stands under this name, so a level button can open it without a real
        // level being built.
        world.registerScene("GameLevel", [](engine::World&) {});
        const auto file = engine::readJsonFile(std::string(GEMSORT_SOURCE_ASSETS) + "/Scenes/Prototype.json");
        // A fatal failure here also keeps the test body from running, so no test plays a scene
        // that was not read.
        ASSERT_TRUE(file.ok()) << file.error();
        engine::ObjectReader reader("Prototype.json", problems, services);
        for (auto& root : reader.readScene(file.value())) {
            world.adopt(std::move(root));
        }
        world.step(kFrame);
        board = world.findByName("Board")->getComponent<GameController>();
    }
    engine::Object& find(const std::string& path) const {
        engine::Object* found = world.findByName("Canvas")->find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // A tap on the middle of an object's rectangle.
    void tap(const std::string& path) {
        const auto corners = find(path).worldCorners();
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (100, 0) and
        // (260, 320) give (180, 160).
        const Vec2 middle = (corners[0] + corners[2]) * 0.5f;
        input.pointerDown(middle);
        input.pointerUp(middle);
        world.step(kFrame);
    }
    Vec2 metres(const std::string& path) const {
        return engine::PhysicsWorld::toMetres(find(path).worldPosition());
    }
    engine::InputRouter& input = engine::InputRouter::of(world);
    engine::LoadProblems problems;
    GameController* board = nullptr;
};

TEST_F(ShippedPrototype, ReadsWithoutAProblemAndNumbersItsLevelButtons) {
    // Compared with an empty list instead of asking for its size, so a failure prints the problem
    // lines themselves.
    EXPECT_EQ(problems.lines, std::vector<std::string>{});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->slots.size(), 5u);
    EXPECT_EQ(board->pawns.size(), 6u);
    for (int i = 1; i <= 5; ++i) {
        const std::string level = "Levels/Level" + std::to_string(i);
        EXPECT_EQ(find(level + "/Button/Label").getComponent<engine::Text>()->text, std::to_string(i));
    }
}

// The six gems stand on the second pillar; two taps move three of them onto
// the fifth, where they stand in the same order.
TEST_F(ShippedPrototype, TwoTapsCarryThreeGemsFromTheSecondPillarToTheFifth) {
    seconds(1);
    tap("Board/Slot1");
    EXPECT_EQ(board->prevSlot, 1);
    tap("Board/Slot4");
    EXPECT_EQ(board->prevSlot, -1);
    seconds(5);
    const float slot1 = metres("Board/Slot1").x;
    const float slot4 = metres("Board/Slot4").x;
    for (int k = 0; k < 6; ++k) {
        const Vec2 at = metres("Pawns/Pawn" + std::to_string(k));
        // Pawns 0 to 2 stay on the second pillar, and 3 to 5, the lower half of the stack, travel.
        EXPECT_NEAR(at.x, k < 3 ? slot1 : slot4, 0.05f) << "pawn " << k;
    }
    // A lower number stands higher. The pair 2 and 3 is left out because those two now stand on
    // different pillars.
    for (int k : {0, 1, 3, 4}) {
        EXPECT_GT(metres("Pawns/Pawn" + std::to_string(k)).y, metres("Pawns/Pawn" + std::to_string(k + 1)).y)
            << "pawn " << k << " above the next";
    }
}

// The launcher's ball comes to rest on the little pillar it was thrown at.
TEST_F(ShippedPrototype, TheThrownBallRestsOnItsTarget) {
    seconds(3);
    const auto* launcher = find("Throw").getComponent<proj>();
    ASSERT_NE(launcher->thrown(), nullptr);
    const Vec2 ball = launcher->thrown()->getComponent<engine::Rigidbody>()->position();
    const Vec2 target = metres("Throw/Target");
    EXPECT_NEAR(ball.x, target.x, 0.05f);
    EXPECT_NEAR(ball.y, target.y, 0.05f);
}

TEST_F(ShippedPrototype, TheFifthLevelButtonOpensLevelIndexFour) {
    tap("Levels/Level5/Button");
    seconds(2.1);
    // Buttons are labelled from 1 while puzzleNum counts from 0, so the button marked 5 stores 4.
    EXPECT_EQ(LevelSelection::puzzleNum, 4);
    EXPECT_EQ(LevelSelection::mainLevelNum, 0);
    EXPECT_EQ(world.activeSceneName(), "GameLevel");
}

} // namespace
} // namespace gemsort::prototype_test
