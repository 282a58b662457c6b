#include "menu/MainMenuManager.h"

#include "platform/services/Services.h"

namespace gemsort {

void MainMenuManager::ConnectDatabase(engine::Services& services) {
    const auto working = services.app.persistentDataPath() / "sort.sdb";
    const auto packaged = services.app.dataPath() / "sort.sdb";

    if (const auto copied = LevelDatabase::refreshWorkingCopy(packaged, working); !copied) {
        services.log.line("Cannot make the working copy of the level database: " + copied.error());
    }

    const std::string connection = "URI=file:" + working.string();
    services.log.line("Finished writing files at: " + connection);

    auto opened = LevelDatabase::open(working, LevelDatabase::Mode::ReadOnly);
    if (!opened) {
        services.log.line("Cannot open the level database " + working.string() + ": " + opened.error());
        dbconn.reset();
        return;
    }
    dbconn = std::move(opened).value();
}

void MainMenuManager::CloseDatabase() {
    dbconn.reset();
}

} // namespace gemsort
