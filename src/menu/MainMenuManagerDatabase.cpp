#include "menu/MainMenuManager.h"

#include "platform/core/Log.h"
#include "platform/services/Application.h"

namespace gemsort {

void MainMenuManager::ConnectDatabase() {
    const auto working = engine::Application::persistentDataPath() / "sort.sdb";
    const auto packaged = engine::Application::dataPath() / "sort.sdb";

    std::string error;
    if (LevelDatabase::refreshWorkingCopy(packaged, working, error) == LevelDatabase::CopyOutcome::Failed) {
        engine::Log::line("Cannot make the working copy of the level database: " + error);
    }

    const std::string connection = "URI=file:" + working.string();
    engine::Log::line("Finished writing files at: " + connection);

    auto opened = LevelDatabase::open(working, LevelDatabase::Mode::ReadOnly, error);
    if (!opened) {
        engine::Log::line("Cannot open the level database " + working.string() + ": " + error);
    }
    dbconn = std::move(opened);
}

void MainMenuManager::CloseDatabase() {
    dbconn.reset();
}

} // namespace gemsort
