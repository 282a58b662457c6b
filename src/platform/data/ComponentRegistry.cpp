/*
 * Keeps component factories in a map by type name, where adding a name a second time replaces the
 * earlier factory.
 */
#include "platform/data/ComponentRegistry.h"

#include "platform/core/Component.h"

namespace engine {

void ComponentRegistry::add(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

std::shared_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

} // namespace engine
