#pragma once

#include "menu/FogOfWar.h"
#include "menu/LevelButtonInfo.h"
#include "menu/LevelGraph.h"
#include "menu/MainMenuManager.h"
#include "platform/core/World.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <vector>

namespace gemsort::testing_progress {

// A level of a small test graph.
inline LevelNode level(std::vector<int32_t> unlockConditions, std::vector<int32_t> nextLevelsToUnlock,
                       float multiplier = 1.0f, bool affectsFog = true) {
    LevelNode node;
    node.unlockConditions = std::move(unlockConditions);
    node.nextLevelsToUnlock = std::move(nextLevelsToUnlock);
    node.MultiplierOfEffect = multiplier;
    node.AffectsFogOfWar = affectsFog;
    return node;
}

// Levels 0 .. count-1, each unlocked by the one before it, each widening the
// fog by its own index + 1.
inline LevelGraph chain(int count) {
    LevelGraph graph;
    for (int i = 0; i < count; ++i) {
        std::vector<int32_t> conditions;
        std::vector<int32_t> next;
        if (i > 0) {
            conditions.push_back(i - 1);
        }
        if (i + 1 < count) {
            next.push_back(i + 1);
        }
        graph.levels.push_back(level(conditions, next, static_cast<float>(i + 1)));
    }
    return graph;
}

// A live menu scene: the menu manager on the object tagged "MenuManager",
// its fog-of-war area, and one button per level of a graph, on a fresh store.
class MenuWithLevels : public ::testing::Test {
protected:
    static constexpr engine::Vec2 kFogSize{100.0f, 40.0f};

    void SetUp() override {
        MainMenuManager::mainLevelNum = 0;
        MainMenuManager::puzzleNum = 0;
        MainMenuManager::LevelClicked = false;
    }

    void build(const LevelGraph& graph) {
        auto* menuObject = world.createObject("MainMenuManagerObj");
        menuObject->setTag("MenuManager");
        menu = menuObject->addComponent<MainMenuManager>();
        fogArea = world.createObject("FogOfWar", menuObject);
        fogArea->setSize(kFogSize);
        menu->ContentToControl = fogArea->handle();
        menu->levelButtons = graph.createButtons(world, world.createObject("Map"));
    }

    LevelButtonInfo& button(int index) { return *menu->levelButtons.at(static_cast<std::size_t>(index)); }

    // What the map does once a solve was shown: record it, then unlock.
    void solve(int index) {
        menu->PrepareSolvedLevel(index);
        menu->UnlockLevels(index);
    }

    float fogWidthNow() const { return fogWidth(*fogArea); }

    engine::Services services;
    engine::World world{services};
    MainMenuManager* menu = nullptr;
    engine::Object* fogArea = nullptr;
};

} // namespace gemsort::testing_progress
