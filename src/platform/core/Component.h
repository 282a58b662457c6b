#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string_view>

namespace engine {

class Reflector;
class Services;
struct Argument;

// The base of every behaviour placed on a scene object. The world calls the
// hooks in this order: awake (the object is live and active for the first
// time), onEnable, start (before the first frame step), update (every frame),
// fixedUpdate (every physics step), the application hooks, and onDisable /
// onDestroy when the object goes.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    // A copy carries the field values only: never the owner, the life-cycle
    // state or the routines. Templates are copied this way.
    Component(const Component& other)
        : std::enable_shared_from_this<Component>(), enabled_(other.enabled_), noUpdate_(other.noUpdate_),
          noFixedUpdate_(other.noFixedUpdate_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& object() const { return *object_; }
    // The world of a live component, and its run's services (log, store,
    // folders, assets, clients): services().prefs.getInt(...).
    World& world() const;
    Services& services() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on a live object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const { return object_->getComponent<T>(); }

    // Starts a routine that runs now until its first wait, then resumes from
    // the frame loop. It stops with stopAllRoutines, and when the object is
    // destroyed or deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& routine);
    void stopAllRoutines();

    // The type's name as the scene files spell it.
    virtual std::string_view typeName() const = 0;
    // A copy of this component's fields, not yet attached to any object.
    virtual std::shared_ptr<Component> clone() const = 0;
    // Lists the fields and the operations data may bind, once: loading,
    // copying, validation and calls by name all use it.
    virtual void reflect(Reflector&) {}
    // Runs an operation reflect() lists, by name. False, with a log line,
    // when the type has no such operation or the argument does not fit it.
    bool invokeOperation(std::string_view operation, const Argument& argument);

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The base steps do nothing but tell the world so, which then leaves the
    // component out of that step's pass; so an override must not call them.
    virtual void update();
    virtual void fixedUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    // The type has no update (fixed update) of its own, found on the first
    // call; a copy is of the same type, so it keeps these.
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
};

// Gives a component type its copy and its name. Derive as
// `class Spinner : public Behaviour<Spinner> { ... static constexpr auto kTypeName = "Spinner"; }`.
template <class Derived, class Base = Component> class Behaviour : public Base {
public:
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    std::string_view typeName() const override { return Derived::kTypeName; }
};

} // namespace engine
