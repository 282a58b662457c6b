/*
 * Holds the parts of a component that need its object and world: switching it on and off, running
 * its routines and calling its operations by name. State changes are recorded in flags here, and
 * the world is told so that it can act on them.
 */
#include "platform/core/Component.h"

#include "platform/core/Argument.h"
#include "platform/core/Operation.h"
#include "platform/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::update() {
    noUpdate_ = true;
    world().stepListsStale();
}

void Component::fixedUpdate() {
    noFixedUpdate_ = true;
    world().stepListsStale();
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again ends here, so the world hears only of real changes.
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (object_ && object_->world()) {
        object_->world()->componentEnabled(*this, enabled);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->isLive() && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || !object_->isLive() || !object_->activeInHierarchy() || destroyed_) {
        // Without an object there is no name to log, so the refusal is silent.
        if (object_) {
            logFor(*object_, "routine not started: " + object_->name() + " is not active");
        }
        return {};
    }
    return RoutineHandle(world().startRoutine(*this, std::move(routine)));
}

void Component::stopRoutine(const RoutineHandle& routine) {
    // A task that is already gone fails to lock, so stopping it again does nothing; a live one is
    // only marked here.
    if (auto task = routine.task().lock()) {
        task->stopped = true;
    }
}

void Component::stopAllRoutines() {
    if (object_ && object_->world()) {
        object_->world()->stopRoutines(*this);
    }
}

bool Component::invokeOperation(std::string_view operation, const Argument& argument) {
    auto found = Operation::find(*this, operation);
    if (!found) {
        logFor(object(), "operation refused: " + Operation::unknown(typeName(), operation));
        return false;
    }
    return found->invoke(*this, argument);
}

} // namespace engine
