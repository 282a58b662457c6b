// A material file as the game reads it from assets/Materials.

#include "FuzzSupport.h"
#include "GameServices.h"

#include "platform/services/Services.h"
#include "platform/ui/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratchFolder() / "Fuzz.json";
    fuzz::writeFile(file, fuzz::asText(data, size));
    auto& services = fuzz::gameServices();
    engine::Material::fromFile(file, services.assets, services.log);
    return 0;
}
