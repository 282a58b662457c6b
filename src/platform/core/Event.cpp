#include "platform/core/Event.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace engine {

void EventBase::invokePersistent(const Argument& value) const {
    auto listeners = persistent_;
    for (const auto& listener : listeners) {
        Component* target = listener.target.get();
        if (!target) {
            continue;
        }
        const Argument& argument = listener.argument.empty() ? value : listener.argument;
        if (!target->invokeOperation(listener.operation, argument)) {
            Log::line("event: " + std::string(target->typeName()) + " has no operation " + listener.operation);
        }
    }
}

} // namespace engine
