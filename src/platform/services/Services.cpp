/*
 * Builds a run's services, handing the folders and the log to the members that need them.
 */
#include "platform/services/Services.h"

namespace engine {

// app must stay declared before log and prefs, which ask it for the persistent folder. Only the
// paths are moved out, so setup.onDisk stays readable.
Services::Services(Setup setup)
    : app(std::move(setup.dataPath), std::move(setup.persistentPath)),
      log(setup.onDisk ? app.persistentDataPath() : std::filesystem::path()),
      prefs(log, setup.onDisk ? app.persistentDataPath() / "prefs.sqlite" : std::filesystem::path()),
      resources(app, log), prefabs(*this), analytics(app, log) {
}

Services::Services() : Services(Setup{}) {
}

Services::~Services() = default;

} // namespace engine
