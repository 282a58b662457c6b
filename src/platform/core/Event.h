#pragma once

#include "platform/core/Argument.h"
#include "platform/core/Handle.h"

#include <functional>
#include <string>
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
    std::vector<PersistentListener>& persistentListeners() { return persistent_; }
    const std::vector<PersistentListener>& persistentListeners() const { return persistent_; }
    void addPersistentListener(PersistentListener listener) { persistent_.push_back(std::move(listener)); }

protected:
    // Calls every persistent listener whose target still exists. Listeners
    // written without a constant of their own receive `value` (a slider's
    // new value for a setter bound in data).
    void invokePersistent(const Argument& value) const;

private:
    std::vector<PersistentListener> persistent_;
};

// An event with persistent listeners (from data) and run-time listeners
// (added by code, removable all at once). Copying an event copies only its
// persistent listeners: run-time ones belong to the code that added them.
template <class... Args>
class Event : public EventBase {
public:
    Event() = default;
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
    // The event's own value, when it has one a listener can take.
    static Argument eventValue() { return {}; }
    template <class V>
    static Argument eventValue(const V& value) {
        Argument a;
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                      std::is_same_v<V, std::string>) {
            a.value = value;
        } else if constexpr (std::is_arithmetic_v<V>) {
            a.value = static_cast<float>(value);
        }
        return a;
    }
    template <class V, class W, class... More>
    static Argument eventValue(const V&, const W&, const More&...) {
        return {};
    }

    std::vector<std::function<void(Args...)>> runtime_;
};

} // namespace engine
