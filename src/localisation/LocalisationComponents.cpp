/*
 * Adds the localisation component classes one by one to the component registry held by the
 * services; a further class needs its own line here before scene files can name it.
 */
#include "localisation/LocalisationComponents.h"

#include "localisation/LanguageDropDown.h"
#include "localisation/LanguageList.h"
#include "localisation/LanguageReader.h"
#include "localisation/TextObjectFinder.h"
#include "platform/services/Services.h"

namespace gemsort {

void registerLocalisationComponents(engine::Services& services) {
    services.components.add<LanguageReader>();
    services.components.add<TextObjectFinder>();
    services.components.add<LanguageDropDown>();
    services.components.add<LanguageList>();
}

} // namespace gemsort
