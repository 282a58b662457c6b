#pragma once

#include "platform/core/Argument.h"
#include "platform/core/Event.h"

#include <vector>

namespace engine {

// Raises a change event so that listeners bound in data without a constant
// of their own receive the new value (a volume slider bound to the setter
// of a mixer level), while those with a constant keep it. The event's
// run-time listeners get the value as usual.
template <class T> void raiseWithValue(Event<T>& event, T value) {
    auto& listeners = event.persistentListeners();
    std::vector<std::size_t> given;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (listeners[i].argument.empty()) {
            listeners[i].argument.value = value;
            given.push_back(i);
        }
    }
    event.invoke(value);
    for (std::size_t i : given) {
        if (i < listeners.size()) {
            listeners[i].argument = {};
        }
    }
}

} // namespace engine
