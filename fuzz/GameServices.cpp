#include "GameServices.h"

#include "FuzzSupport.h"

#include "game/GameDescription.h"
#include "platform/data/ObjectReader.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"

#include <nlohmann/json.hpp>

namespace fuzz {

engine::Services& gameServices() {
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
    const auto document = nlohmann::json::parse(asText(data, size), nullptr, false);
    if (document.is_discarded()) {
        return;
    }
    engine::LoadProblems problems;
    engine::ObjectReader reader("Fuzz.json", problems, gameServices());
    if (scene) {
        reader.readScene(document);
    } else {
        reader.readPrefab(document);
    }
}

} // namespace fuzz
