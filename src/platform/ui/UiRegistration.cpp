#include "platform/ui/UiRegistration.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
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

void registerUiComponents() {
    ComponentRegistry::add<Animator>();
    ComponentRegistry::add<Button>();
    ComponentRegistry::add<CanvasScaler>();
    ComponentRegistry::add<Dropdown>();
    ComponentRegistry::add<EventTrigger>();
    ComponentRegistry::add<Image>();
    ComponentRegistry::add<ParticleSystem>();
    ComponentRegistry::add<PointerInput>();
    ComponentRegistry::add<RectMask>();
    ComponentRegistry::add<ScreenGroup>();
    ComponentRegistry::add<ScrollView>();
    ComponentRegistry::add<Slider>();
    ComponentRegistry::add<Text>();
    ComponentRegistry::add<Toggle>();
}

void registerUi(const std::filesystem::path& assets) {
    registerUiComponents();
    registerUiAssetLoaders(assets);
    registerUiTweenProperties();
}

} // namespace engine
