#pragma once

#include <memory>

namespace engine {

// What a tween animates: a liveness token that empties once the target is
// destroyed (the tween is then dropped without any action) and the address
// that names the target for per-target complete and kill. A tween without a
// target runs until it ends, across scene loads.
class TweenTarget {
public:
    TweenTarget() = default;

    // Any object owned by a shared pointer: scene objects, components.
    template <class T> static TweenTarget of(const T& owner) {
        TweenTarget target;
        target.life_ = owner.weak_from_this();
        target.key_ = keyOf(owner);
        target.bound_ = true;
        return target;
    }

    // The address per-target operations know `owner` by, the same whatever
    // static type the caller holds it as; null for an object no shared pointer
    // owns.
    template <class T> static const void* keyOf(const T& owner) {
        return static_cast<const void*>(owner.weak_from_this().lock().get());
    }

    bool alive() const { return !bound_ || !life_.expired(); }
    const void* key() const { return key_; }

private:
    std::weak_ptr<const void> life_;
    const void* key_ = nullptr;
    bool bound_ = false;
};

} // namespace engine
