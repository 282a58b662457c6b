#include "game/PuzzleChoice.h"

#include "menu/LevelGraph.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Log.h"

namespace gemsort {

bool choosePuzzle(int number) {
    const auto graph = LevelGraph::load(LevelGraph::shippedFile());
    if (!graph) {
        engine::Log::line(graph.error());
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
        MainMenuManager::ConnectDatabase();
    }
    return true;
}

} // namespace gemsort
