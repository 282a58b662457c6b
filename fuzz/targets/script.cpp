// A play script (--script FILE): reading it with the game's commands, and
// playing the lines whose values are checked when they run (waits, frames,
// keys, expectations) on an empty world.

#include "FuzzSupport.h"
#include "GameServices.h"

#include "game/GameDescription.h"
#include "platform/core/World.h"
#include "platform/program/ScriptRunner.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto game = gemsort::gameDescription();
    engine::World world(fuzz::gameServices());
    engine::ScriptRunner runner(world, nullptr, game.scriptCommands);
    const auto lines = runner.read(std::string(fuzz::asText(data, size)));
    if (!lines) {
        return 0;
    }
    // Only the commands that need no scene file; each plays a bounded number
    // of frames, so a slow input is a fault in the value checks.
    std::vector<engine::ScriptLine> played;
    for (const auto& line : *lines) {
        const std::string& name = line.command->name;
        if (name == "wait" || name == "frames" || name == "key" || name == "pause-app" ||
            name == "resume-app" || name.rfind("expect-", 0) == 0 || name == "log" || name == "tap" ||
            name == "down" || name == "up") {
            played.push_back(line);
        }
    }
    std::ostringstream out;
    world.time().targetFrameRate = 1000;
    runner.run(played, out);
    world.quit();
    return 0;
}
