#include "platform/sdl/EngineComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipAssets.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Prefabs.h"
#include "platform/sdl/text/FontTable.h"
#include "platform/services/Application.h"
#include "platform/tween/SceneTween.h"
#include "platform/ui/UiRegistration.h"

namespace engine {

std::shared_ptr<const FontTable> engineFonts() {
    static const std::shared_ptr<const FontTable> table = FontTable::readDefault();
    return table;
}

void registerEngineComponents() {
    Prefabs::registerAssetLoader();
    registerClipAssets();
    ComponentRegistry::add<AudioSource>();
    ComponentRegistry::add<SceneTween>();
    registerUi(Application::dataPath());
    FontTable::registerAssetLoader(engineFonts());
}

} // namespace engine
