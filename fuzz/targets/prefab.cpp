// A prefab file as the game reads it from assets/Resources: one object tree
// whose references are relative to its root.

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
    reader.readPrefab(document);
    return 0;
}
