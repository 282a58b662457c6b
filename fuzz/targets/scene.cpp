// A scene file as the game reads it from assets/Scenes: JSON into object
// trees with every component type, field, reference, asset and listener.

#include "FuzzSupport.h"
#include "GameServices.h"

#include "platform/data/ObjectReader.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto document = nlohmann::json::parse(fuzz::asText(data, size), nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    engine::LoadProblems problems;
    engine::ObjectReader reader("Fuzz.json", problems, fuzz::gameServices());
    reader.readScene(document);
    return 0;
}
