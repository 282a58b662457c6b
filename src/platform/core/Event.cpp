#include "platform/core/Event.h"

#include "platform/core/Component.h"
#include "platform/core/Operation.h"

namespace engine {

void EventBase::invokePersistent(const Argument& value) const {
    auto listeners = persistent_;
    for (const auto& listener : listeners) {
        Component* target = listener.target.get();
        if (!target) {
            continue;
        }
        // A listener without a constant passes the event's own value, which
        // an operation taking nothing ignores.
        const auto operation = Operation::find(*target, listener.operation);
        const bool passValue =
            listener.argument.empty() && operation && operation->kind() != ArgumentKind::None;
        target->invokeOperation(listener.operation, passValue ? value : listener.argument);
    }
}

} // namespace engine
