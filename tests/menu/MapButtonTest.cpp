#include "audio/UIOptions.h"
#include "base/PrefKeys.h"
#include "menu/LevelButtonInfo.h"
#include "menu/MainMenuManager.h"
#include "menu/MaskAnimater.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/tween/SceneTween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "story/MenuToCutScene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace gemsort {
namespace {

constexpr double kFrame = 1.0 / 60;

// A level button as the map makes it: its pictures and numbers, its
// animator, and the rivers and scenery its solve reveals. The pillar's water
// flow pulses twice in 0.5 s; each river fills by 0.25 every 0.1 s; each
// scenery object grows in 0.5 s.
class MapButton : public ::testing::Test {
protected:
    void SetUp() override {
        MainMenuManager::LevelClicked = false;
        MainMenuManager::puzzleNum = 0;
        MainMenuManager::mainLevelNum = 0;
        world.registerScene("GameLevel", [this](engine::World&) { ++puzzleLoads; });
    }

    template <class T> T* child(engine::Object& parent, const std::string& name) {
        return world.createObject(name, &parent)->addComponent<T>();
    }
    engine::SceneTween* pulse(engine::Object& o) {
        auto* tween = o.addComponent<engine::SceneTween>();
        tween->property = "localScale";
        tween->to = {1.08f, 1.08f, 1};
        tween->duration = 0.25f;
        tween->loops = 2;
        tween->loopType = engine::LoopType::Yoyo;
        return tween;
    }

    LevelButtonInfo& make(int level, int rivers, int scenery, bool revealOnLastRiver = true,
                          engine::Object* group = nullptr) {
        engine::Object& o = *world.createObject("Level " + std::to_string(level + 1), group);
        o.addComponent<engine::Image>();
        button = o.addComponent<engine::Button>();
        o.addComponent<engine::EventTrigger>();
        o.addComponent<UIOptions>();
        info = o.addComponent<LevelButtonInfo>();
        auto* animator = o.addComponent<engine::Animator>();
        for (const char* p :
             {LevelButtonInfo::kIsUnlocked, LevelButtonInfo::kIsSolved, LevelButtonInfo::kPillarToGem}) {
            animator->parameters.push_back({p, engine::AnimatorParameterType::Bool, 0});
        }
        info->levelNumber = level;
        info->buttonPillar = engine::Handle<engine::Image>(child<engine::Image>(o, "ButtonPillar"));
        pulse(info->buttonPillar->object());
        info->buttonGem = engine::Handle<engine::Image>(child<engine::Image>(o, "ButtonGem"));
        info->levelNumText = engine::Handle<engine::Text>(child<engine::Text>(o, "Number"));
        pulse(info->levelNumText->object());
        info->levelCompleteNumText = engine::Handle<engine::Text>(child<engine::Text>(o, "CompleteNumber"));
        auto* arrow = child<engine::Image>(o, "Arrow");
        arrow->color.a = 0;
        info->arrow = engine::Handle<engine::Image>(arrow);
        for (int i = 0; i < rivers; ++i) {
            auto* image = world.createObject("River " + std::to_string(i))->addComponent<engine::Image>();
            info->riverFlowObjects.emplace_back(image);
            info->RiverUnlockValue.push_back(i == 0 ? 1.0f : 0.5f);
            materials.push_back(std::make_shared<engine::Material>());
            materials.back()->setFloat(MaskAnimater::kCutoff, 0);
            if (i + 1 < rivers || revealOnLastRiver) {
                auto* r = image->object().addComponent<MaskAnimater>();
                r->Animateriver = true;
                r->RiverMaterial = engine::Asset<engine::Material>(materials.back());
                r->Speed = 0.25f;
                r->interval = 0.1f;
            }
        }
        for (int i = 0; i < scenery; ++i) {
            engine::Object* thing = world.createObject("Scenery " + std::to_string(i));
            thing->setLocalScale({0, 0, 1});
            auto* r = thing->addComponent<MaskAnimater>();
            r->animateScale = true;
            r->Duration = 0.5f;
            info->BackgroundObjects.push_back(thing->handle());
            info->BackgroundUnlockValue.push_back({0.9f + 0.1f * static_cast<float>(i), 1, 1});
        }
        return *info;
    }
    void keys(int solved, int unlocked) {
        PrefKeys::levelSolved(info->levelNumber).set(services.prefs, solved);
        PrefKeys::levelUnlocked(info->levelNumber).set(services.prefs, unlocked);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(kFrame);
        }
    }
    // Steps until `done` holds, at most `seconds`; the game time it took.
    double until(const std::function<bool()>& done, double seconds) {
        const double start = world.time().time;
        while (!done() && world.time().time - start < seconds) {
            world.step(kFrame);
        }
        return world.time().time - start;
    }
    float cutoff(int river) const { return materials[static_cast<std::size_t>(river)]->getFloat("_Cutoff"); }

    engine::Services services;
    engine::World world{services};
    LevelButtonInfo* info = nullptr;
    engine::Button* button = nullptr;
    std::vector<std::shared_ptr<engine::Material>> materials;
    int puzzleLoads = 0;
};

// What a set-up shows for each pair of keys: a level solved but never
// unlocked is shown locked.
struct LookCase {
    const char* name;
    friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
    int solvedKey;
    int unlockedKey;
    bool pillar;
    bool gem;
    bool arrow;
    bool interactable;
    LevelButtonInfo::State state;
};

class Looks : public MapButton, public ::testing::WithParamInterface<LookCase> {};

TEST_P(Looks, FollowTheKeys) {
    const auto& c = GetParam();
    make(3, 2, 1);
    frames(1);
    keys(c.solvedKey, c.unlockedKey);
    info->riverFlowObjects[0]->setFillAmount(1);
    info->SetupLevel();
    frames(2);
    EXPECT_EQ(info->GetState(), c.state);
    EXPECT_EQ(info->buttonPillar->enabled(), c.pillar);
    EXPECT_EQ(info->levelNumText->enabled(), c.pillar);
    EXPECT_EQ(info->buttonGem->enabled(), c.gem);
    EXPECT_EQ(info->levelCompleteNumText->enabled(), c.gem);
    EXPECT_EQ(info->arrow->enabled(), c.arrow);
    EXPECT_EQ(button->isInteractable(), c.interactable);
    const bool solved = c.state == LevelButtonInfo::State::Solved;
    EXPECT_EQ(cutoff(0), solved ? 1.0f : 0.0f);
    EXPECT_EQ(cutoff(1), solved ? 0.5f : 0.0f);
    EXPECT_FLOAT_EQ(info->BackgroundObjects[0]->localScale().x, solved ? 0.9f : 0.0f);
    if (c.state == LevelButtonInfo::State::Locked) {
        EXPECT_EQ(info->riverFlowObjects[0]->fillAmount(), 0) << "a locked level empties its rivers";
    }
    const auto* animator = info->getComponent<engine::Animator>();
    EXPECT_EQ(animator->getBool(LevelButtonInfo::kIsSolved), solved);
    EXPECT_EQ(animator->getBool(LevelButtonInfo::kIsUnlocked), c.state == LevelButtonInfo::State::Unlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Looks,
    ::testing::Values(LookCase{"Locked", 0, 0, true, false, false, false, LevelButtonInfo::State::Locked},
                      LookCase{"SolvedButNeverUnlocked", 1, 0, true, false, false, false,
                               LevelButtonInfo::State::Locked},
                      LookCase{"Unlocked", 0, 1, true, false, true, true, LevelButtonInfo::State::Unlocked},
                      LookCase{"Solved", 1, 1, false, true, false, true, LevelButtonInfo::State::Solved}),
    [](const auto& info) { return std::string(info.param.name); });

// The arrow of a playable level fades in over half a second.
TEST_F(MapButton, ArrowFadesInOverHalfASecond) {
    make(0, 1, 0);
    frames(1);
    keys(0, 1);
    info->SetupLevel();
    frames(15);
    EXPECT_GT(info->arrow->color.a, 0.1f);
    EXPECT_LT(info->arrow->color.a, 0.95f);
    frames(16);
    EXPECT_FLOAT_EQ(info->arrow->color.a, 1);
}

// The numbers read the level index plus one.
TEST_F(MapButton, LabelsReadTheIndexPlusOne) {
    for (const int level : {0, 9, 99}) {
        make(level, 1, 0);
        frames(1);
        EXPECT_EQ(info->levelNumText->text, std::to_string(level + 1));
        EXPECT_EQ(info->levelCompleteNumText->text, std::to_string(level + 1));
    }
}

// A new solve: the pillar's water flow (0.5 s), then the rivers fill (the
// first of 1.0 in four steps, 0.3 s, finished 0.1 s later) and, a second
// after the rivers start, the gem shows and the scenery grows (0.5 s). The
// map is done when the last river and the last scenery are.
TEST_F(MapButton, AnimationPlaysUntilTheLastRiverAndSceneryAreDone) {
    make(3, 2, 2);
    frames(1);
    keys(0, 1);
    info->SetupLevel();
    frames(1);
    info->WaterFlowAnim();
    EXPECT_TRUE(info->IsWaterAnimPlaying());
    const double rivers = until([&] { return cutoff(0) > 0; }, 2);
    EXPECT_NEAR(rivers, 0.5, 2 * kFrame);
    EXPECT_FALSE(info->buttonGem->enabled());
    const double gem = until([&] { return info->buttonGem->enabled(); }, 2);
    EXPECT_NEAR(gem, 1.0, 2 * kFrame);
    EXPECT_FALSE(info->arrow->enabled());
    EXPECT_TRUE(info->levelCompleteNumText->enabled());
    EXPECT_TRUE(info->IsWaterAnimPlaying());
    const double done = until([&] { return !info->IsWaterAnimPlaying(); }, 2);
    EXPECT_NEAR(done, 0.5, 3 * kFrame);
    EXPECT_EQ(cutoff(0), 1);
    EXPECT_EQ(cutoff(1), 0.5f);
    EXPECT_FLOAT_EQ(info->BackgroundObjects[1]->localScale().x, 1.0f);
    EXPECT_TRUE(info->getComponent<engine::Animator>()->getBool(LevelButtonInfo::kPillarToGem));
}

// With no scenery the map is done as soon as the last river is; with no
// river (the last level) once the scenery is; and a last river without its
// reveal never lets it end.
struct EndCase {
    const char* name;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
    int rivers;
    int scenery;
    bool revealOnLastRiver;
    double doneAfter;
};

class Ends : public MapButton, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Ends, TheAnimationEndsWithItsLastPicture) {
    const auto& c = GetParam();
    make(3, c.rivers, c.scenery, c.revealOnLastRiver);
    frames(1);
    info->WaterFlowAnim();
    const double took = until([&] { return !info->IsWaterAnimPlaying(); }, 4);
    if (c.doneAfter < 0) {
        EXPECT_TRUE(info->IsWaterAnimPlaying());
    } else {
        EXPECT_NEAR(took, c.doneAfter, 3 * kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Ends,
                         ::testing::Values(EndCase{"NoScenery", 1, 0, true, 0.9},
                                           EndCase{"NoRiver", 0, 2, true, 2.0},
                                           EndCase{"LastRiverWithoutItsReveal", 2, 0, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The older water flow waits 2 s, then fills the rivers' pictures in 1.5 s:
// to 0.7 on level index 15, to the full on any other.
struct FillCase {
    int level;
    float fill;
};

class OlderFlow : public MapButton, public ::testing::WithParamInterface<FillCase> {};

TEST_P(OlderFlow, FillsTheRivers) {
    make(GetParam().level, 2, 0);
    info->fog = engine::Handle<engine::Image>(world.createObject("Fog")->addComponent<engine::Image>());
    for (const auto& river : info->riverFlowObjects) {
        river->setFillAmount(0);
    }
    frames(1);
    info->WaterFlowAnim1();
    EXPECT_TRUE(info->buttonGem->enabled());
    until([] { return false; }, 2.0);
    EXPECT_LT(info->riverFlowObjects[0]->fillAmount(), 0.2f);
    until([] { return false; }, 1.6);
    for (const auto& river : info->riverFlowObjects) {
        EXPECT_FLOAT_EQ(river->fillAmount(), GetParam().fill);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, OlderFlow, ::testing::Values(FillCase{15, 0.7f}, FillCase{16, 1.0f}));

// The developer trigger plays the animation once, rivers at once.
TEST_F(MapButton, DeveloperTriggerPlaysTheAnimationOnce) {
    make(3, 1, 0);
    frames(1);
    info->TestAnimate = true;
    frames(2);
    EXPECT_FALSE(info->TestAnimate);
    EXPECT_GT(cutoff(0), 0);
}

// A tap covers the screen, sets the chosen level after 2 s, presses the
// button (0.2 s down, 0.2 s back) and loads the puzzle; a second tap in the
// meantime is ignored.
TEST_F(MapButton, TapLoadsThePuzzleOnceAfterTheCoverAndThePress) {
    make(12, 1, 0);
    info->villageNumber = 1;
    frames(1);
    info->getComponent<UIOptions>()->testFunction();
    EXPECT_TRUE(MainMenuManager::LevelClicked);
    until([] { return false; }, 1.0);
    info->OnButtonClick();
    until([] { return false; }, 0.95);
    EXPECT_EQ(MainMenuManager::puzzleNum, 0);
    frames(4);
    EXPECT_EQ(MainMenuManager::puzzleNum, 12);
    EXPECT_EQ(MainMenuManager::mainLevelNum, 1);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), "LevelSelect");
    frames(10);
    EXPECT_LT(info->object().localScale().x, 0.95f);
    EXPECT_EQ(puzzleLoads, 0);
    until([&] { return puzzleLoads > 0; }, 1);
    EXPECT_NEAR(world.time().time, 1.0 / 60 + 2.4, 4 * kFrame);
    frames(60);
    EXPECT_EQ(puzzleLoads, 1);
}

// A village's first level, tapped, asks for the arrival cutscene of the
// village its group's name names, solved or not (Ramasagar's group carries
// the spelling the table looks for); the launcher, with no holder for it,
// goes on to the tapped puzzle. A group that names no village stores no
// request: the launcher acts on what was stored before, here nothing.
struct StartCase {
    const char* group;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.group; }
    int solvedKey;
    const char* stored;
};

class VillageStarts : public MapButton, public ::testing::WithParamInterface<StartCase> {};

TEST_P(VillageStarts, AskForTheVillagesCutscene) {
    const auto& c = GetParam();
    // Assets without the story's holders: the launcher goes on to the puzzle,
    // which shows that the request reached it.
    servicestest::TempFolder noStory;
    services.app.setDataPath(noStory.path());
    engine::Object* menu = world.createObject("MainMenuManagerObj");
    menu->setTag("MenuManager");
    menu->addComponent<MenuToCutScene>();
    PrefKeys::CutSceneName.set(services.prefs, "earlier");
    make(21, 1, 0, true, world.createObject(c.group));
    info->isStartOfVillage = true;
    keys(c.solvedKey, 1);
    frames(1);
    info->SetupLevel();
    info->OnButtonClick();
    until([] { return false; }, 2.5);
    EXPECT_EQ(PrefKeys::CutSceneName.get(services.prefs), c.stored);
    const bool named = std::string(c.stored) != "earlier";
    until([&] { return puzzleLoads > 0; }, 1);
    EXPECT_EQ(puzzleLoads, named ? 1 : 0);
    EXPECT_EQ(MainMenuManager::puzzleNum, 21);
}

INSTANTIATE_TEST_SUITE_P(Groups, VillageStarts,
                         ::testing::Values(StartCase{"Village 3 Sanapur", 0, "Village_3_click"},
                                           StartCase{"Village 2 Huligi", 1, "Village_2_click"},
                                           StartCase{"Village6_Ramasagar_Ramsagar", 0, "Village_6_click"},
                                           StartCase{"Village 8 Hampi", 0, "Village_8_click"},
                                           StartCase{"Ramasagar alone", 0, "earlier"}),
                         [](const auto& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.group)) {
                                 if (std::isalnum(static_cast<unsigned char>(ch))) {
                                     name += ch;
                                 }
                             }
                             return name + (info.param.solvedKey ? "Solved" : "");
                         });

} // namespace
} // namespace gemsort
