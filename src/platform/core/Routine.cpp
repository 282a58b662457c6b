/*
 * Drives routines from the coroutine side: how control moves between nested routines, and how a
 * wait is handed to the world. A nested routine shares its parent's RoutineTask, so whichever
 * coroutine is innermost records itself as the task's leaf together with its RoutineWait. The
 * scheduler later resumes that leaf directly. When a nested routine ends, control goes straight
 * back to the one awaiting it; when the outermost ends, the task is marked finished.
 */
#include "platform/core/Routine.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"

#include <exception>
#include <string>

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        return promise.continuation;
    }
    if (promise.task) {
        // Without a continuation this is the outermost routine. Its frame stays suspended here
        // until RoutineTask's destructor destroys it.
        promise.task->finished = true;
    }
    return std::noop_coroutine();
}

// The coroutine still goes on to its final suspend after this, so a parent awaiting a routine that
// threw resumes as if it had ended normally.
void Routine::promise_type::unhandled_exception() {
    std::string why = "routine stopped by an unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        why = std::string("routine stopped by an error: ") + e.what();
    } catch (...) {
    }
    // Every routine a world runs has its task, and so the world's log.
    if (task && task->world) {
        task->world->services().log.line(why);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& promise = handle_.promise();
    promise.continuation = parent;
    // Set before the child first runs, because its own waits find the task through its promise.
    promise.task = parent.promise().task;
    return handle_;
}

RoutineTask::~RoutineTask() {
    // Nested routines live in the frames of those awaiting them, so destroying the root takes them
    // along.
    if (root) {
        root.destroy();
    }
}

bool RoutineHandle::isRunning() const {
    auto task = task_.lock();
    return task && !task->finished && !task->stopped;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) {
        return;
    }
    task->leaf = h;
    task->wait = wait;
    if (task->world) {
        task->world->suspended(task->wait);
    }
}

namespace {

WaitAwaiter make(RoutineWait::Kind kind, double duration = 0, std::function<bool()> condition = {}) {
    RoutineWait wait;
    wait.kind = kind;
    // Holds the plain duration until World::suspended adds the clock reading.
    wait.until = duration;
    wait.condition = std::move(condition);
    return WaitAwaiter{std::move(wait)};
}

} // namespace

WaitAwaiter nextFrame() { return make(RoutineWait::Kind::NextFrame); }
WaitAwaiter seconds(double duration) { return make(RoutineWait::Kind::ScaledSeconds, duration); }
WaitAwaiter unscaledSeconds(double duration) { return make(RoutineWait::Kind::UnscaledSeconds, duration); }
WaitAwaiter until(std::function<bool()> condition) {
    return make(RoutineWait::Kind::Condition, 0, std::move(condition));
}
WaitAwaiter endOfFrame() { return make(RoutineWait::Kind::EndOfFrame); }

} // namespace engine
