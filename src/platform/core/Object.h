#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class World;

// A node of a scene: name, tag, active flag, rectangle, components and
// ordered children. Objects in a world are "live" and their components go
// through the life cycle; objects outside one are templates (prefabs) whose
// components are only data until a copy is made.
class Object : public std::enable_shared_from_this<Object> {
public:
    // Templates are made here; live objects come from World::createObject.
    static std::shared_ptr<Object> createTemplate(std::string name);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // A live object's new tag reaches the world's index of tags.
    void setTag(std::string tag);

    // The own flag, and whether this and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Live objects belong to a world; templates do not.
    World* world() const { return world_; }
    bool isLive() const { return world_ != nullptr; }
    // Destroy has been asked for; the object goes at the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }

    Object* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: the top of its scene), last in
    // the child order. With keepWorldPosition the world position and scale are
    // kept, else the local layout is.
    void setParent(Object* parent, bool keepWorldPosition = true);
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t index) const;
    // Position among the siblings (for top-level objects, among the scene's
    // top-level objects).
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    // A descendant by path of names, "a/b/c"; inactive objects included.
    Object* find(std::string_view path) const;
    // Whether `other` is this object or lies below it.
    bool isAncestorOf(const Object& other) const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    // Attaches a component made elsewhere (by the type registry, say).
    Component* addComponent(std::shared_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // This object and its descendants in hierarchy order; inactive objects are
    // skipped unless asked for.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachInTree(includeInactive, [&](const Object& o) {
            for (const auto& c : o.components_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
        });
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_) {
            if (auto* t = o->getComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Layout. World space is the canvas's reference space: x right, y up, the
    // canvas's lower-left corner at the origin.
    Rect& rect() { return rect_; }
    const Rect& rect() const { return rect_; }
    Vec2 size() const;
    void setSize(Vec2 size);
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position);
    Vec3 localScale() const { return rect_.localScale; }
    void setLocalScale(Vec3 scale) { rect_.localScale = scale; }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 position);
    Vec3 worldScale() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> worldCorners() const;

    Handle<Object> handle() { return Handle<Object>(this); }

    // Visits this object and its descendants, parents before children.
    template <class F>
    void forEachInTree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeSelf_) {
            return;
        }
        visit(*this);
        for (const auto& c : children_) {
            c->forEachInTree(includeInactive, visit);
        }
    }

private:
    friend class World;
    friend class Component;
    explicit Object(std::string name) : name_(std::move(name)) {}

    void attach(std::shared_ptr<Component> component);
    // The parent's rectangle in its own local frame (origin at its pivot).
    void parentFrame(Vec2& min, Vec2& size) const;
    Vec3 worldOrigin() const;
    // The list this object sits in: its parent's children or the world's
    // top-level objects (none for a template's root).
    std::vector<std::shared_ptr<Object>>* siblingList() const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    World* world_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Rect rect_;
};

} // namespace engine
