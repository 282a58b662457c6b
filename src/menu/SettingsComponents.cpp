/*
 * Adds the four settings component types to the services' component registry; a new component for
 * this screen needs its own line here to be registered.
 */
#include "menu/SettingsComponents.h"

#include "menu/SettingsManager.h"
#include "menu/SettingsSliderStep.h"
#include "menu/SettingsToggleSliderController.h"
#include "menu/VOChooser.h"
#include "platform/services/Services.h"

namespace gemsort {

void registerSettingsComponents(engine::Services& services) {
    services.components.add<SettingsManager>();
    services.components.add<ToggleSliderController>();
    services.components.add<SettingsSliderStep>();
    services.components.add<VOChooser>();
}

} // namespace gemsort
