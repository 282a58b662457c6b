#pragma once

#include "platform/core/Argument.h"
#include "platform/core/Handle.h"

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// A listener written in data: an operation of a target component, called by
// name with an optional constant argument. Removing run-time listeners never
// removes these.
struct PersistentListener {
    Handle<Component> target;
    std::string operation;
    Argument argument;
};

// The data side of every event, the same for all argument types, so that
// loading, copying and validation can treat events alike.
class EventBase {
public:
    // The kind of the event's own value, which listeners without a constant
    // receive (a slider's float); None for an event without one.
    ArgumentKind valueKind() const { return valueKind_; }

    std::vector<PersistentListener>& persistentListeners() { return persistent_; }
    const std::vector<PersistentListener>& persistentListeners() const { return persistent_; }
    void addPersistentListener(PersistentListener listener) { persistent_.push_back(std::move(listener)); }

protected:
    explicit EventBase(ArgumentKind valueKind) : valueKind_(valueKind) {}

    // Calls every persistent listener whose target still exists. Listeners
    // written without a constant of their own receive `value` (a slider's
    // new value for a setter bound in data).
    void invokePersistent(const Argument& value) const;

private:
    ArgumentKind valueKind_;
    std::vector<PersistentListener> persistent_;
};

// An event with persistent listeners (from data) and run-time listeners
// (added by code, removable all at once). Copying an event copies only its
// persistent listeners: run-time ones belong to the code that added them.
template <class... Args>
class Event : public EventBase {
public:
    Event() : EventBase(valueKindOf<Args...>()) {}
    Event(const Event& other) : EventBase(other) {}
    Event& operator=(const Event& other) {
        EventBase::operator=(other);
        return *this;
    }

    void addListener(std::function<void(Args...)> listener) { runtime_.push_back(std::move(listener)); }
    void removeAllListeners() { runtime_.clear(); }

    // Persistent listeners first, then run-time ones in the order added. A
    // listener that adds listeners does not see them called this time.
    void invoke(Args... args) const {
        invokePersistent(eventValue(args...));
        auto listeners = runtime_;
        for (auto& listener : listeners) {
            listener(args...);
        }
    }

private:
    // A single bool, int, float or string is passed as it is, any other
    // single number as a float; several values or other types pass none.
    template <class... A>
    static constexpr ArgumentKind valueKindOf() {
        if constexpr (sizeof...(A) != 1) {
            return ArgumentKind::None;
        } else {
            using V = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            if constexpr (std::is_same_v<V, bool>) {
                return ArgumentKind::Bool;
            } else if constexpr (std::is_same_v<V, int>) {
                return ArgumentKind::Int;
            } else if constexpr (std::is_same_v<V, std::string>) {
                return ArgumentKind::String;
            } else if constexpr (std::is_arithmetic_v<V>) {
                return ArgumentKind::Float;
            } else {
                return ArgumentKind::None;
            }
        }
    }

    // The event's own value, when it has one a listener can take.
    static Argument eventValue(const Args&... values) {
        Argument a;
        if constexpr (valueKindOf<Args...>() == ArgumentKind::Float) {
            a.value = (static_cast<float>(values), ...);
        } else if constexpr (valueKindOf<Args...>() != ArgumentKind::None) {
            a.value = (values, ...);
        }
        return a;
    }

    std::vector<std::function<void(Args...)>> runtime_;
};

} // namespace engine
