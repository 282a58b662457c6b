#include "game/PuzzleChoice.h"

#include "menu/LevelGraph.h"
#include "menu/MainMenuManager.h"
#include "platform/services/Services.h"

namespace gemsort {

bool choosePuzzle(engine::Services& services, int number) {
    const auto graph = LevelGraph::load(LevelGraph::shippedFile(services.app));
    if (!graph) {
        services.log.line(graph.error());
        return false;
    }
    if (number < 1 || number > static_cast<int>(graph->levels.size())) {
        return false;
    }
    const auto& node = graph->levels[static_cast<std::size_t>(number - 1)];
    MainMenuManager::SetLevel(node.village);
    MainMenuManager::SetPuzzle(number - 1);
    // The menu opens the level database when it starts; a puzzle opened
    // straight from the command line or a script has not been through it.
    if (!MainMenuManager::dbconn) {
        MainMenuManager::ConnectDatabase(services);
    }
    return true;
}

} // namespace gemsort
