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

void registerEngineComponents() {
    Prefabs::registerAssetLoader();
    registerClipAssets();
    ComponentRegistry::add<AudioSource>();
    ComponentRegistry::add<SceneTween>();
    registerUi(Application::dataPath());
    FontTable::registerAssetLoader(FontTable::readDefault());
}

} // namespace engine
