/*
 * Keeps a tree of objects consistent and turns anchored rectangles into world positions.
 * Reordering and reparenting both edit the list that siblingList resolves to, then tell the world
 * that the tree changed. The active state is derived by walking up parent_, and the world hears of
 * it only when the derived state flips. Layout is computed on demand from rect_ and the ancestors,
 * with nothing cached, so a parent's change shows in the next query.
 */
#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Object> Object::createTemplate(std::string name) {
    // The constructor is private, so make_shared could not reach it.
    return std::shared_ptr<Object>(new Object(std::move(name)));
}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void Object::setTag(std::string tag) {
    tag_ = std::move(tag);
    if (world_) {
        world_->treeChanged();
    }
}

void Object::setActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    // Compares the effective state rather than the flag: under an inactive parent both reads are
    // false, so the flag changes without the world being told.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (world_ && was != now) {
        if (now) {
            world_->objectActivated(*this);
        } else {
            world_->objectDeactivated(*this);
        }
    }
}

Object* Object::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<std::shared_ptr<Object>>* Object::siblingList() const {
    if (parent_) {
        return &parent_->children_;
    }
    return world_ ? &world_->roots_ : nullptr;
}

int Object::siblingIndex() const {
    const auto* list = siblingList();
    if (!list) {
        return 0;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Object::setSiblingIndex(int index) {
    auto* list = siblingList();
    if (!list) {
        return;
    }
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == this; });
    if (it == list->end()) {
        return;
    }
    // This copy keeps the object alive while the list holds no reference to it.
    auto self = *it;
    list->erase(it);
    // Clamped after the erase, so the index counts positions without this object: in [a, b, c],
    // moving a to 1 gives [b, a, c].
    const auto clamped = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + clamped, std::move(self));
    if (world_) {
        world_->treeChanged();
    }
}

// The huge index is clamped to the end of the list.
void Object::setAsLastSibling() { setSiblingIndex(1 << 30); }

// An empty path yields this object. Among children of the same name the first is taken, with no
// return to a later one if the rest of the path fails below it.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

bool Object::isAncestorOf(const Object& other) const {
    for (const Object* o = &other; o; o = o->parent_) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
    // isAncestorOf counts the object itself, so this also refuses parenting to itself and any move
    // that would close a cycle.
    if (parent == parent_ || (parent && isAncestorOf(*parent))) {
        return;
    }
    // Read before parent_ changes, since all three values depend on the old ancestors.
    const Vec3 worldPos = worldPosition();
    const Vec3 worldScl = worldScale();
    const bool wasActive = activeInHierarchy();

    // Leaving the old list may drop the last owning reference. A template moved to the top joins
    // no new list, so its caller must hold a reference of its own.
    std::shared_ptr<Object> self = shared_from_this();
    if (auto* list = siblingList()) {
        list->erase(std::remove(list->begin(), list->end(), self), list->end());
    }
    // siblingList follows parent_, so the old list had to be edited before this line and the new
    // one after it.
    parent_ = parent;
    if (auto* list = siblingList()) {
        list->push_back(self);
    }
    if (world_) {
        world_->treeChanged();
    }

    if (keepWorldPosition) {
        // Scale first: world scale 2 under a parent of scale 4 becomes local 0.5. A zero parent
        // scale cannot be divided out, so the world value is then used as the local one.
        const Vec3 parentScale = parent ? parent->worldScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        rect_.localScale = {safeDiv(worldScl.x, parentScale.x), safeDiv(worldScl.y, parentScale.y),
                            safeDiv(worldScl.z, parentScale.z)};
        setWorldPosition(worldPos);
    }

    const bool nowActive = activeInHierarchy();
    if (world_ && wasActive != nowActive) {
        if (nowActive) {
            world_->objectActivated(*this);
        } else {
            world_->objectDeactivated(*this);
        }
    }
}

Component* Object::addComponent(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
}

void Object::attach(std::shared_ptr<Component> component) {
    // Set before the world is told, so that the component can already reach its object then.
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (world_) {
        world_->componentAttached(ref);
    }
}

// Valid only while attached to a live object, because a template has no world to dereference.
World& Component::world() const { return *object_->world(); }
Services& Component::services() const {
    return world().services();
}

// ---- Layout ---------------------------------------------------------------

void Object::parentFrame(Vec2& min, Vec2& size) const {
    if (parent_) {
        size = parent_->size();
        // The frame's origin is the pivot, so a parent 200 wide with pivot 0.5 starts at -100.
        min = parent_->rect_.pivot * -1.0f * size;
        return;
    }
    // Top-level objects lie in the canvas, whose pivot is its centre.
    size = world_ ? world_->canvasSize() : World::kReferenceSize;
    min = size * -0.5f;
}

Vec2 Object::size() const {
    Vec2 pmin;
    Vec2 psize;
    parentFrame(pmin, psize);
    // Anchors 0 to 1 in a parent 200 wide with a sizeDelta of -20 give 180.
    return psize * (rect_.anchorMax - rect_.anchorMin) + rect_.sizeDelta;
}

void Object::setSize(Vec2 size) {
    Vec2 pmin;
    Vec2 psize;
    parentFrame(pmin, psize);
    rect_.sizeDelta = size - psize * (rect_.anchorMax - rect_.anchorMin);
}

Vec3 Object::localPosition() const {
    Vec2 pmin;
    Vec2 psize;
    parentFrame(pmin, psize);
    // The pivot picks the point between the anchors from which anchoredPosition is measured.
    const Vec2 anchor = rect_.anchorMin + (rect_.anchorMax - rect_.anchorMin) * rect_.pivot;
    const Vec2 reference = pmin + psize * anchor;
    const Vec2 p = reference + rect_.anchoredPosition;
    return {p.x, p.y, rect_.z};
}

void Object::setLocalPosition(Vec3 position) {
    const Vec3 current = localPosition();
    // Moves by the difference, which leaves the anchors and the size untouched.
    rect_.anchoredPosition = rect_.anchoredPosition + Vec2{position.x - current.x, position.y - current.y};
    rect_.z = position.z;
}

Vec3 Object::worldOrigin() const {
    if (parent_) {
        // Local positions count from the parent's pivot, which is where its world position lies.
        return parent_->worldPosition();
    }
    const Vec2 canvas = world_ ? world_->canvasSize() : World::kReferenceSize;
    return {canvas.x * 0.5f, canvas.y * 0.5f, 0};
}

Vec3 Object::worldScale() const {
    Vec3 s = rect_.localScale;
    for (const Object* o = parent_; o; o = o->parent_) {
        s = s * o->rect_.localScale;
    }
    return s;
}

Vec3 Object::worldPosition() const {
    const Vec3 parentScale = parent_ ? parent_->worldScale() : Vec3{1, 1, 1};
    // Only the ancestors' scales apply; the object's own scale stretches it around its pivot
    // without moving it.
    return worldOrigin() + localPosition() * parentScale;
}

void Object::setWorldPosition(Vec3 position) {
    const Vec3 parentScale = parent_ ? parent_->worldScale() : Vec3{1, 1, 1};
    const Vec3 offset = position - worldOrigin();
    // On an axis where the parent's scale is zero no local value has any effect, so 0 is stored.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    setLocalPosition({safeDiv(offset.x, parentScale.x), safeDiv(offset.y, parentScale.y),
                      safeDiv(offset.z, parentScale.z)});
}

std::array<Vec2, 4> Object::worldCorners() const {
    const Vec3 p = worldPosition();
    const Vec3 s = worldScale();
    const Vec2 sz = size();
    // A negative scale mirrors the rectangle; the corners stay in their order.
    const Vec2 a{p.x - rect_.pivot.x * sz.x * s.x, p.y - rect_.pivot.y * sz.y * s.y};
    const Vec2 b{a.x + sz.x * s.x, a.y + sz.y * s.y};
    // With scale -1, width 100 and a centred pivot at 0, a.x is 50 and b.x is -50; sorting
    // restores left and right.
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {Vec2{lo.x, lo.y}, Vec2{lo.x, hi.y}, Vec2{hi.x, hi.y}, Vec2{hi.x, lo.y}};
}

} // namespace engine
