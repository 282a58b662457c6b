/*
 * Moves an object's world position along a straight line with parabolic hops added to y. capture
 * fixes both ends of the path, and apply then places the object for the eased progress it is
 * given. jumpTo hands the tween to the object's manager, or returns an empty Tween when there is
 * none.
 */
#include "platform/tween/Jump.h"

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

class JumpTween final : public TweenCore {
public:
    JumpTween(TweenTarget target, Object* object, Vec3 end, float height, int jumps, float duration)
        : TweenCore(std::move(target), duration), object_(object), to_(end), height_(height),
          jumps_(std::max(jumps, 1)) {}

private:
    Abilities abilities() const override { return {.relative = true}; }

    void capture() override {
        from_ = object_->worldPosition();
        end_ = relative() ? from_ + to_ : to_;
    }

    void apply(float eased) override {
        if (eased == 1) {
            object_->setWorldPosition(end_);
            return;
        }
        const float hop = eased * static_cast<float>(jumps_);
        // floor keeps the phase in 0..1 even when an easing dips below 0: hop -0.2 gives 0.8.
        const float phase = hop - std::floor(hop);
        Vec3 p = lerp(from_, end_, eased);
        // With two jumps, eased 0.25 gives phase 0.5, and 4 * 0.5 * 0.5 = 1 lifts y by the full
        // height.
        p.y += height_ * 4 * phase * (1 - phase);
        object_->setWorldPosition(p);
    }

    Object* object_;
    Vec3 to_;
    float height_;
    int jumps_;
    Vec3 from_{};
    Vec3 end_{};
};

} // namespace

Tween jumpTo(Object& object, Vec3 end, float height, int jumps, float duration) {
    auto* manager = TweenManager::forObject(object);
    if (!manager) {
        return {};
    }
    return manager->add(
        std::make_shared<JumpTween>(TweenTarget::of(object), &object, end, height, jumps, duration));
}

} // namespace engine
