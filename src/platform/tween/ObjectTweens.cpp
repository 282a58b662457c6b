/*
 * Builds tweens of an object's position, scale and rectangle out of pairs of closures, one reading
 * the property and one writing it. The public functions choose the pair, and onObject ties it to
 * the object's manager and to the object as target. Single-axis moves go through oneAxis, which
 * wraps a three-axis property as a float. Local and world moves differ only in the accessors they
 * pass.
 */
#include "platform/tween/ObjectTweens.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace engine {
namespace {

template <class T>
Tween onObject(Object& object, typename ValueTween<T>::Getter get, typename ValueTween<T>::Setter set, T to,
               float duration) {
    // forObject may give null; it is passed on unchecked, which leaves that case to addValueTween.
    return addValueTween<T>(TweenManager::forObject(object), TweenTarget::of(object), std::move(get),
                            std::move(set), to, duration);
}

// A float tween of one axis of a three-axis property.
template <class Read, class Write>
Tween oneAxis(Object& object, float Vec3::*axis, Read read, Write write, float to, float duration) {
    // The closures run after this call has returned, so they copy the pointer, the axis and the
    // accessors and refer to no locals.
    Object* o = &object;
    return onObject<float>(
        object, [o, axis, read] { return read(*o).*axis; },
        [o, axis, read, write](const float& v) {
            // The whole position is read afresh for each write, so the other axes keep what
            // anything else has set: writing x = 7 when the position has become (5, 9, 0) gives
            // (7, 9, 0).
            Vec3 p = read(*o);
            p.*axis = v;
            write(*o, p);
        },
        to, duration);
}

Vec3 readLocal(const Object& o) {
    return o.localPosition();
}
void writeLocal(Object& o, Vec3 p) {
    o.setLocalPosition(p);
}
Vec3 readWorld(const Object& o) {
    return o.worldPosition();
}
void writeWorld(Object& o, Vec3 p) {
    o.setWorldPosition(p);
}

} // namespace

Tween moveLocal(Object& object, Vec3 to, float duration) {
    Object* o = &object;
    return onObject<Vec3>(
        object, [o] { return readLocal(*o); }, [o](const Vec3& p) { writeLocal(*o, p); }, to, duration);
}

Tween moveLocalX(Object& object, float x, float duration) {
    return oneAxis(object, &Vec3::x, readLocal, writeLocal, x, duration);
}

Tween moveLocalY(Object& object, float y, float duration) {
    return oneAxis(object, &Vec3::y, readLocal, writeLocal, y, duration);
}

Tween moveWorld(Object& object, Vec3 to, float duration) {
    Object* o = &object;
    return onObject<Vec3>(
        object, [o] { return readWorld(*o); }, [o](const Vec3& p) { writeWorld(*o, p); }, to, duration);
}

Tween moveWorldX(Object& object, float x, float duration) {
    return oneAxis(object, &Vec3::x, readWorld, writeWorld, x, duration);
}

Tween moveWorldY(Object& object, float y, float duration) {
    return oneAxis(object, &Vec3::y, readWorld, writeWorld, y, duration);
}

Tween moveAnchored(Object& object, Vec2 to, float duration) {
    Object* o = &object;
    // rect() is called anew for each read and write, so no reference into the object is kept
    // between them.
    return onObject<Vec2>(
        object, [o] { return o->rect().anchoredPosition; },
        [o](const Vec2& p) { o->rect().anchoredPosition = p; }, to, duration);
}

Tween scaleTo(Object& object, Vec3 to, float duration) {
    Object* o = &object;
    return onObject<Vec3>(
        object, [o] { return o->localScale(); }, [o](const Vec3& s) { o->setLocalScale(s); }, to, duration);
}

Tween scaleTo(Object& object, float to, float duration) {
    // A `to` of 2 becomes (2, 2, 2) and runs as one tween, not three.
    return scaleTo(object, Vec3{to, to, to}, duration);
}

Tween sizeDeltaTo(Object& object, Vec2 to, float duration) {
    Object* o = &object;
    return onObject<Vec2>(
        object, [o] { return o->rect().sizeDelta; }, [o](const Vec2& s) { o->rect().sizeDelta = s; }, to,
        duration);
}

} // namespace engine
