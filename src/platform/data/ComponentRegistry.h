#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component;

// Component types by the name scene files use, filled at start-up by the
// engine's parts and by the game. Each run's Services has its own, so a test
// knows only the types it registered.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    template <class T> void add() {
        add(T::kTypeName, [] { return std::make_shared<T>(); });
    }
    void add(std::string name, Factory factory);
    // A new component of that type, or nullptr for an unknown name.
    std::shared_ptr<Component> create(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

} // namespace engine
