#pragma once

namespace engine {
class Services;
} // namespace engine

namespace gemsort {

// Makes the settings screen's component types known to scene files.
void registerSettingsComponents(engine::Services& services);

} // namespace gemsort
