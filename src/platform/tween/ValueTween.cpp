/*
 * Creates value tweens and compiles their template code for float, Vec2, Vec3 and Color. The
 * world-based functions look up the world's manager and go through addValueTween, which builds the
 * tween and hands it to that manager. The caller gets back a handle, while the manager holds the
 * core and steps it.
 */
#include "platform/tween/ValueTween.h"

#include "platform/tween/TweenManager.h"

namespace engine {

// The header declares these extern, so other files rely on the code generated here; a further type
// needs a line in both places.
template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

template <class T>
Tween addValueTween(TweenManager* manager, TweenTarget target, typename ValueTween<T>::Getter get,
                    typename ValueTween<T>::Setter set, T to, float duration) {
    // An object without a world has no manager; the getter and setter are then dropped uncalled.
    if (!manager) {
        return {};
    }
    // No start value is read here: ValueTween takes it in capture(), once any delay is over.
    return manager->add(
        std::make_shared<ValueTween<T>>(std::move(target), std::move(get), std::move(set), to, duration));
}

// The template's body is visible only here, so callers elsewhere link against these
// instantiations.
template Tween addValueTween<float>(TweenManager*, TweenTarget, ValueTween<float>::Getter,
                                    ValueTween<float>::Setter, float, float);
template Tween addValueTween<Vec2>(TweenManager*, TweenTarget, ValueTween<Vec2>::Getter,
                                   ValueTween<Vec2>::Setter, Vec2, float);
template Tween addValueTween<Vec3>(TweenManager*, TweenTarget, ValueTween<Vec3>::Getter,
                                   ValueTween<Vec3>::Setter, Vec3, float);
template Tween addValueTween<Color>(TweenManager*, TweenTarget, ValueTween<Color>::Getter,
                                    ValueTween<Color>::Setter, Color, float);

// of() makes the manager on first use, so the null branch above is not taken from here.
Tween tweenFloat(World& world, TweenTarget target, std::function<float()> get,
                 std::function<void(const float&)> set, float to, float duration) {
    return addValueTween<float>(&TweenManager::of(world), std::move(target), std::move(get), std::move(set),
                                to, duration);
}

Tween tweenVec2(World& world, TweenTarget target, std::function<Vec2()> get,
                std::function<void(const Vec2&)> set, Vec2 to, float duration) {
    return addValueTween<Vec2>(&TweenManager::of(world), std::move(target), std::move(get), std::move(set),
                               to, duration);
}

Tween tweenVec3(World& world, TweenTarget target, std::function<Vec3()> get,
                std::function<void(const Vec3&)> set, Vec3 to, float duration) {
    return addValueTween<Vec3>(&TweenManager::of(world), std::move(target), std::move(get), std::move(set),
                               to, duration);
}

Tween tweenColor(World& world, TweenTarget target, std::function<Color()> get,
                 std::function<void(const Color&)> set, Color to, float duration) {
    return addValueTween<Color>(&TweenManager::of(world), std::move(target), std::move(get), std::move(set),
                                to, duration);
}

} // namespace engine
