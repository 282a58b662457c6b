#pragma once

#include "platform/core/World.h"
#include "platform/services/Services.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gemsort {
class SortingGame;
}

namespace soak {

// The game in this process, headless on an exact clock, as the launcher
// sets it up: the game's types and scenes, saves in `dataDir` when one is
// given (else in memory), the shipped assets.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dataDir = {});
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    engine::World& world() { return *world_; }
    engine::Services& services() { return services_; }

    // Loads the scene NAME, or the puzzle scene with puzzle number `level`
    // chosen as --level chooses it.
    void openScene(const std::string& name);
    bool openLevel(int level);
    void frames(int count);
    // Presses and releases at `at`, a frame after each, as a script's tap.
    void tap(engine::Vec2 at);
    // The centre of an object on the screen.
    static engine::Vec2 centre(const engine::Object& object);

    // The puzzle driver of the active scene once its board is built, or
    // nullptr.
    gemsort::SortingGame* board();

private:
    engine::Services services_;
    std::unique_ptr<engine::World> world_;
};

} // namespace soak
