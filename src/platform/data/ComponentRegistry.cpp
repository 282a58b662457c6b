#include "platform/data/ComponentRegistry.h"

#include "platform/core/Component.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}

} // namespace

void ComponentRegistry::add(std::string name, Factory factory) { factories()[std::move(name)] = std::move(factory); }

std::shared_ptr<Component> ComponentRegistry::create(std::string_view name) {
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

} // namespace engine
