#include "localisation/LocalisationComponents.h"

#include "localisation/LanguageReader.h"
#include "localisation/TextObjectFinder.h"
#include "platform/data/ComponentRegistry.h"

namespace gemsort {

void registerLocalisationComponents() {
    engine::ComponentRegistry::add<LanguageReader>();
    engine::ComponentRegistry::add<TextObjectFinder>();
}

} // namespace gemsort
