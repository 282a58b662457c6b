#pragma once

#include "platform/core/Argument.h"
#include "platform/core/Handle.h"

#include <functional>
#include <string>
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
    // Calls every persistent listener whose target still exists.
    void invokePersistent() const;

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
    std::size_t runtimeListenerCount() const { return runtime_.size(); }

    // Persistent listeners first, then run-time ones in the order added. A
    // listener that adds listeners does not see them called this time.
    void invoke(Args... args) const {
        invokePersistent();
        auto listeners = runtime_;
        for (auto& listener : listeners) {
            listener(args...);
        }
    }

private:
    std::vector<std::function<void(Args...)>> runtime_;
};

} // namespace engine
