/*
 * Builds the play-script command that checks whether a screen group is shown or hidden. Its
 * handler finds the object by path, has stateOf turn the group's alpha into a word and compares
 * that with the wanted word.
 */
#include "game/MenuCommands.h"

#include "platform/core/World.h"
#include "platform/ui/ScreenGroup.h"

#include <sstream>

namespace gemsort {
namespace {

// The comparisons are exact, so an alpha of 0.99 gives "fading (alpha 0.99)" and meets neither
// true nor false.
std::string stateOf(const engine::ScreenGroup& group) {
    if (group.alpha == 1.0f) {
        return "shown";
    }
    if (group.alpha == 0.0f) {
        return "hidden";
    }
    std::ostringstream fading;
    fading << "fading (alpha " << group.alpha << ")";
    return fading.str();
}

} // namespace

engine::ScriptCommand expectShownCommand() {
    return {"expect-shown", "PATH true|false",
            "the screen group at PATH is shown (alpha 1) or hidden (alpha 0)",
            [](engine::ScriptRunner& runner, const engine::ScriptLine& line) -> engine::Result<void> {
                const auto& w = line.words;
                if (w[1] != "true" && w[1] != "false") {
                    return engine::fail("true or false, found \"" + w[1] + "\"");
                }
                engine::Object* target = engine::ScriptRunner::find(runner.world(), w[0]);
                // A path without an object and an object without a screen group end in the same
                // failure below.
                const auto* group = target ? target->getComponent<engine::ScreenGroup>() : nullptr;
                if (!group) {
                    return engine::fail("a screen group at \"" + w[0] + "\", found none");
                }
                const std::string wanted = w[1] == "true" ? "shown" : "hidden";
                if (const std::string found = stateOf(*group); found != wanted) {
                    return engine::fail(w[0] + " " + wanted + ", found it " + found);
                }
                return {};
            }};
}

} // namespace gemsort
