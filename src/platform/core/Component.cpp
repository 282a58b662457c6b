#include "platform/core/Component.h"

#include "platform/core/Argument.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace engine {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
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
        // Only a component in a world has a log to say so in.
        if (object_ && object_->world()) {
            object_->world()->services().log.line("routine not started: " + object_->name() +
                                                  " is not active");
        }
        return {};
    }
    return RoutineHandle(world().startRoutine(*this, std::move(routine)));
}

void Component::stopRoutine(const RoutineHandle& routine) {
    if (auto task = routine.task().lock()) {
        task->stopped = true;
    }
}

void Component::stopAllRoutines() {
    if (object_ && object_->world()) {
        object_->world()->stopRoutines(*this);
    }
}

bool Component::invokeOperation(std::string_view, const Argument&) { return false; }

} // namespace engine
