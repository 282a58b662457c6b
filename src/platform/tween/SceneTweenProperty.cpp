/*
 * Maps the property names used by scene files to functions that read and write the property on an
 * object. The constructor fills the table with five layout properties, add puts in or replaces
 * entries, and find hands out pointers into the map. Values travel as Vec3, so the rect's two-axis
 * properties are widened on reading and narrowed on writing.
 */
#include "platform/tween/SceneTweenProperty.h"

namespace engine {
namespace {

// Leaves `kind` at Vector and the colour functions and `owner` empty.
SceneTweenProperty vector(std::function<Vec3(Object&)> read, std::function<void(Object&, Vec3)> write) {
    SceneTweenProperty p;
    p.readVector = std::move(read);
    p.writeVector = std::move(write);
    return p;
}

Vec3 flat(Vec2 v) {
    return {v.x, v.y, 0};
}
// Drops z, so a z given for anchoredPosition or sizeDelta never reaches the rect.
Vec2 flat(Vec3 v) {
    return {v.x, v.y};
}

} // namespace

SceneTweenProperties::SceneTweenProperties()
    : properties_{
          {"localPosition", vector([](Object& o) { return o.localPosition(); },
                                   [](Object& o, Vec3 v) { o.setLocalPosition(v); })},
          {"worldPosition", vector([](Object& o) { return o.worldPosition(); },
                                   [](Object& o, Vec3 v) { o.setWorldPosition(v); })},
          {"anchoredPosition", vector([](Object& o) { return flat(o.rect().anchoredPosition); },
                                      [](Object& o, Vec3 v) { o.rect().anchoredPosition = flat(v); })},
          {"localScale",
           vector([](Object& o) { return o.localScale(); }, [](Object& o, Vec3 v) { o.setLocalScale(v); })},
          {"sizeDelta", vector([](Object& o) { return flat(o.rect().sizeDelta); },
                               [](Object& o, Vec3 v) { o.rect().sizeDelta = flat(v); })},
      } {
}

void SceneTweenProperties::add(std::string name, SceneTweenProperty property) {
    // Map nodes stay put, so a pointer from find outlives later additions; replacing its name
    // changes what it points to.
    properties_.insert_or_assign(std::move(name), std::move(property));
}

const SceneTweenProperty* SceneTweenProperties::find(std::string_view name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : &it->second;
}

} // namespace engine
