#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component;

// Component types by the name scene files use, filled once at start-up by
// the engine's parts and by the game.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    template <class T>
    static void add() {
        add(T::kTypeName, [] { return std::make_shared<T>(); });
    }
    static void add(std::string name, Factory factory);
    // A new component of that type, or nullptr for an unknown name.
    static std::shared_ptr<Component> create(std::string_view name);
};

} // namespace engine
