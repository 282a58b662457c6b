#include "platform/core/Event.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace engine {

void EventBase::invokePersistent(const Argument& value) const {
    auto listeners = persistent_;
    for (const auto& listener : listeners) {
        Component* target = listener.target.get();
        if (!target) {
            continue;
        }
        const Argument& argument = listener.argument.empty() ? value : listener.argument;
        World* world = target->object().world();
        if (!target->invokeOperation(listener.operation, argument) && world) {
            world->services().log.line("event: " + std::string(target->typeName()) + " has no operation " +
                                       listener.operation);
        }
    }
}

} // namespace engine
