#pragma once

#include <memory>

namespace engine {

// A reference to a scene object or component that reads as empty once the
// target is destroyed. Code keeps handles across frames, never raw pointers;
// the raw pointer from get() is good for the current call only (destruction
// is deferred to the end of a frame, so it cannot vanish mid-call).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(std::weak_ptr<T> target) : target_(std::move(target)) {}
    Handle(T* raw) {
        if (raw) {
            target_ = std::static_pointer_cast<T>(raw->shared_from_this());
        }
    }

    T* get() const { return target_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !target_.expired(); }

    void reset() { target_.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }

private:
    std::weak_ptr<T> target_;
};

} // namespace engine
