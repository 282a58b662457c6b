/*
 * Prepares the level database and replaces the shared connection: it refreshes the working copy,
 * opens that copy read-only, and logs each failure.
 */
#include "menu/MainMenuManager.h"

#include "platform/core/Log.h"
#include "platform/services/Application.h"

namespace gemsort {

void MainMenuManager::ConnectDatabase() {
    const auto working = engine::Application::persistentDataPath() / "sort.sdb";
    const auto packaged = engine::Application::dataPath() / "sort.sdb";

    // A failed refresh is logged but not final: an earlier working copy can still be opened below.
    if (const auto copied = LevelDatabase::refreshWorkingCopy(packaged, working); !copied) {
        engine::Log::line("Cannot make the working copy of the level database: " + copied.error());
    }

    const std::string connection = "URI=file:" + working.string();
    engine::Log::line("Finished writing files at: " + connection);

    auto opened = LevelDatabase::open(working, LevelDatabase::Mode::ReadOnly);
    if (!opened) {
        engine::Log::line("Cannot open the level database " + working.string() + ": " + opened.error());
        // The previous connection goes too, so nothing keeps reading through it.
        dbconn.reset();
        return;
    }
    dbconn = std::move(opened).value();
}

void MainMenuManager::CloseDatabase() {
    dbconn.reset();
}

} // namespace gemsort
