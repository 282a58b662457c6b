// The command line: arguments separated by NUL bytes, read by the game's
// table of flags (the engine's and --level).

#include "FuzzSupport.h"

#include "game/GameDescription.h"
#include "platform/services/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto flags = engine::flagTable(gemsort::gameDescription().flags);
    auto args = fuzz::split(fuzz::asText(data, size), '\0');
    args.insert(args.begin(), "gemsort");
    const auto options = engine::parseCommandLine(args, flags);
    if (options) {
        fuzz::require(options->width > 0 && options->height > 0, "a headless screen has a size");
        fuzz::require(options->frames >= 0, "a frame count is not negative");
    }
    return 0;
}
