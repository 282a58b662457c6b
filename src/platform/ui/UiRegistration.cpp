/*
 * Registers the interface with a Services object in one call: component types, then asset loaders,
 * then tween properties. Only the loader step uses the assets path, and it lists the Sprites and
 * Materials folders at once, so their files must be in place before registerUi runs.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/UiTweens.h"

namespace engine {

void registerUiComponents(Services& services) {
    // These are the concrete types. Shared bases such as Graphic and Selectable are not registered
    // themselves, and a new component needs its own line here to be included.
    services.components.add<Animator>();
    services.components.add<Button>();
    services.components.add<Camera>();
    services.components.add<CanvasScaler>();
    services.components.add<Dropdown>();
    services.components.add<EventTrigger>();
    services.components.add<FocusRing>();
    services.components.add<Image>();
    services.components.add<ParticleSystem>();
    services.components.add<PointerInput>();
    services.components.add<RectMask>();
    services.components.add<ScreenGroup>();
    services.components.add<ScrollView>();
    services.components.add<Slider>();
    services.components.add<Text>();
    services.components.add<Toggle>();
}

void registerUi(Services& services, const std::filesystem::path& assets) {
    registerUiComponents(services);
    registerUiAssetLoaders(services, assets);
    registerUiTweenProperties(services);
}

} // namespace engine
