#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Component;
class World;
struct RoutineTask;

// What a suspended routine waits for before the frame loop resumes it.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, UnscaledSeconds, Condition, EndOfFrame };
    Kind kind = Kind::NextFrame;
    // The clock reading (scaled or unscaled) at which a timed wait is over.
    double until = 0;
    // The frame in which the routine suspended: no wait ends in that frame's
    // routine pass, so every wait lasts at least to the next frame.
    long long frame = 0;
    // The resume pass it suspended in (-1: outside any), so a routine that
    // waits again while being resumed is not resumed twice in one pass.
    int pass = -1;
    std::function<bool()> condition;
};

// The result type of a routine: a C++20 coroutine that spans frames.
//   Routine blink(...) { co_await seconds(0.5f); ...; co_await other(); }
// Awaiting another Routine runs it at once and goes on when it has finished.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        RoutineTask* task = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine from another one runs it nested.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// A running top-level routine and its owner, kept by the world's scheduler.
struct RoutineTask {
    Routine::Handle root;
    Routine::Handle leaf;
    std::weak_ptr<Component> owner;
    // The world that runs it: its waits read that world's clocks.
    World* world = nullptr;
    RoutineWait wait;
    bool finished = false;
    bool stopped = false;
    bool running = false;

    ~RoutineTask();
};

// Returned by Component::startRoutine, to stop that one routine later.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    // Still running (not finished and not stopped).
    bool isRunning() const;
    const std::weak_ptr<RoutineTask>& task() const { return task_; }

private:
    std::weak_ptr<RoutineTask> task_;
};

// The waits a routine can await.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Resume in the next frame.
WaitAwaiter nextFrame();
// Resume once this much game time has passed; frozen while the time scale is 0.
WaitAwaiter seconds(double duration);
// Resume once this much real time has passed, whatever the time scale.
WaitAwaiter unscaledSeconds(double duration);
// Resume in the first later frame in which `condition` holds.
WaitAwaiter until(std::function<bool()> condition);
// Resume at the end of this frame, after every frame step and tween.
WaitAwaiter endOfFrame();

} // namespace engine
