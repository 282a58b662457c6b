/*
 * Keeps one set of game services for all inputs and reads each input through it as a scene or
 * prefab.
 */
#include "GameServices.h"

#include "FuzzSupport.h"

#include "game/GameDescription.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectReader.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"

namespace fuzz {

engine::Services& gameServices() {
    // The static is a reference to a heap object that is never deleted, so no destructor runs for
    // it at exit.
    static engine::Services& services = []() -> engine::Services& {
        auto* made = new engine::Services();
        made->log.setQuiet(true);
        engine::registerEngineComponents(*made);
        gemsort::gameDescription().registerTypes(*made);
        return *made;
    }();
    return services;
}

void readObjectFile(const uint8_t* data, std::size_t size, bool scene) {
    // Read as the game reads its scene files.
    const auto document = engine::parseJsonText(asText(data, size));
    if (!document) {
        return;
    }
    // Problems are collected per input and then dropped, as only a crash or a sanitizer report
    // counts here.
    engine::LoadProblems problems;
    engine::ObjectReader reader("Fuzz.json", problems, gameServices());
    if (scene) {
        reader.readScene(*document);
    } else {
        reader.readPrefab(*document);
    }
}

} // namespace fuzz
