// The unlock graph, assets/Data/LevelGraph.json.

#include "FuzzSupport.h"

#include "menu/LevelGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto graph = gemsort::LevelGraph::parse(fuzz::asText(data, size));
    if (graph) {
        for (const auto& level : graph->levels) {
            for (const auto next : level.nextLevelsToUnlock) {
                // The sign is tested before the cast to an unsigned type. In a graph of three
                // levels, 0 to 2 pass, while -1 and 3 stop the process.
                fuzz::require(next >= 0 && static_cast<std::size_t>(next) < graph->levels.size(),
                              "levels unlock only levels of the graph");
            }
        }
    }
    return 0;
}
