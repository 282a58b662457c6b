#include "puzzle/Temp_ButtonInfo.h"

#include "PrototypeBoardFixture.h"
#include "base/LevelSelection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gemsort::prototype_test {
namespace {

// A level list button as the prototype scene lays it out: the button object
// with a round button below it and a label below that.
class LevelListButton : public PrototypeWorld {
protected:
    void SetUp() override {
        LevelSelection::puzzleNum = 0;
        LevelSelection::mainLevelNum = 3;
        world.registerScene("GameLevel", [this](engine::World&) { ++puzzleLoads; });
        world.registerScene("Prototype", [](engine::World&) {});
        world.loadSceneNow("Prototype");
    }

    Temp_ButtonInfo& make(int id) {
        engine::Object* holder = world.createObject("Level");
        holder->setLocalPosition({300, 900, 0});
        engine::Object* face = world.createObject("Button", holder);
        face->addComponent<engine::Image>();
        button = face->addComponent<engine::Button>();
        label = world.createObject("Label", face)->addComponent<engine::Text>();
        auto* info = holder->addComponent<Temp_ButtonInfo>();
        info->buttonId = id;
        world.step(kFrame);
        return *info;
    }
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    int puzzleLoads = 0;
};

TEST_F(LevelListButton, ShowsTheNumberOneMoreThanItsLevelIndex) {
    for (const auto& [id, shown] : {std::pair{0, "1"}, std::pair{4, "5"}, std::pair{99, "100"}}) {
        make(id);
        EXPECT_EQ(label->text, shown) << id;
    }
}

// Button 4 shows 5 and, tapped, chooses level index 4 of village 0 at once
// and opens the puzzle scene after 2 s of game time.
TEST_F(LevelListButton, ATapOpensItsLevelOfTheFirstVillageAfterTwoSeconds) {
    Temp_ButtonInfo& info = make(4);
    EXPECT_EQ(label->text, "5");
    button->onClick.invoke();
    EXPECT_EQ(LevelSelection::puzzleNum, 4);
    EXPECT_EQ(LevelSelection::mainLevelNum, 0);
    seconds(1.9);
    EXPECT_EQ(puzzleLoads, 0);
    EXPECT_EQ(world.activeSceneName(), "Prototype");
    EXPECT_EQ(info.object().localPosition(), (engine::Vec3{300, 900, 0})) << "the pause moves nothing";
    seconds(0.1);
    // Loaded at the end of the frame after the pause is over.
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(puzzleLoads, 1);
    EXPECT_EQ(world.activeSceneName(), "GameLevel");
}

TEST_F(LevelListButton, ThePauseWaitsWhileGameTimeStands) {
    make(2);
    button->onClick.invoke();
    world.time().timeScale = 0;
    seconds(5);
    EXPECT_EQ(puzzleLoads, 0);
    world.time().timeScale = 1;
    seconds(2.1);
    EXPECT_EQ(puzzleLoads, 1);
    EXPECT_EQ(LevelSelection::puzzleNum, 2);
}

} // namespace
} // namespace gemsort::prototype_test
