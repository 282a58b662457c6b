#include "menu/MainMenuManager.h"

#include "platform/services/Services.h"

namespace gemsort {

void MainMenuManager::ConnectDatabase(engine::Services& services) {
    const auto working = services.app.persistentDataPath() / "sort.sdb";
    const auto packaged = services.app.dataPath() / "sort.sdb";

    std::string error;
    if (LevelDatabase::refreshWorkingCopy(packaged, working, error) == LevelDatabase::CopyOutcome::Failed) {
        services.log.line("Cannot make the working copy of the level database: " + error);
    }

    const std::string connection = "URI=file:" + working.string();
    services.log.line("Finished writing files at: " + connection);

    auto opened = LevelDatabase::open(working, LevelDatabase::Mode::ReadOnly, error);
    if (!opened) {
        services.log.line("Cannot open the level database " + working.string() + ": " + error);
    }
    dbconn = std::move(opened);
}

void MainMenuManager::CloseDatabase() {
    dbconn.reset();
}

} // namespace gemsort
