/*
 * Registers the engine's component types and asset loaders with a run's services, and keeps the
 * font table as a part of those same services, so that it is shared by pointer and lives with
 * them.
 */
#include "platform/sdl/EngineComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipAssets.h"
#include "platform/sdl/text/FontTable.h"
#include "platform/services/Services.h"
#include "platform/tween/SceneTween.h"
#include "platform/ui/UiRegistration.h"

namespace engine {
namespace {

// The run's font table, kept with its services.
struct EngineFonts : ServicePart {
    // The table is read from the assets folder when this part is created, with the services' log
    // at hand.
    explicit EngineFonts(Services& services)
        : table(FontTable::readDefault(services.app.dataPath(), services.log)) {}
    std::shared_ptr<const FontTable> table;
};

} // namespace

std::shared_ptr<const FontTable> engineFonts(Services& services) {
    return services.part<EngineFonts>().table;
}

void registerEngineComponents(Services& services) {
    services.prefabs.registerAssetLoader();
    registerClipAssets(services);
    services.components.add<AudioSource>();
    services.components.add<SceneTween>();
    registerUi(services, services.app.dataPath());
    FontTable::registerAssetLoader(services.assets, engineFonts(services));
}

} // namespace engine
