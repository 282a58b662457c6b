#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Operation.h"

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class EventBase;
class Object;
class Reflector;

// A component reference field of any component type, seen without its type.
class ComponentSlot {
public:
    virtual ~ComponentSlot() = default;
    virtual Component* get() const = 0;
    // False (and no change) when `component` is not of the field's type.
    virtual bool set(Component* component) = 0;
};

// A list field of any element type, seen without its type.
class ListSlot {
public:
    virtual ~ListSlot() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t size) = 0;
    // Visits element `index` as a field named `name`.
    virtual void visitElement(Reflector& reflector, std::size_t index, const char* name) = 0;
};

// A field that is a plain record with a reflect() of its own (a dialogue
// line, say), seen without its type.
class StructSlot {
public:
    virtual ~StructSlot() = default;
    virtual void reflect(Reflector& reflector) = 0;
};

// An enumeration field, seen as its integer value and the names of its values.
class EnumSlot {
public:
    virtual ~EnumSlot() = default;
    virtual int get() const = 0;
    virtual void set(int value) = 0;
    virtual const std::vector<std::string>& names() const = 0;
};

// Visits the fields and operations a component lists in reflect(). Loading
// from files, remapping references in copies, validation and finding an
// operation to call are each one Reflector; a visitor overrides the kinds it
// cares about and ignores the rest.
class Reflector {
public:
    virtual ~Reflector() = default;

    virtual void visit(const char*, bool&) {}
    virtual void visit(const char*, int&) {}
    virtual void visit(const char*, float&) {}
    virtual void visit(const char*, std::string&) {}
    virtual void visit(const char*, Vec2&) {}
    virtual void visit(const char*, Vec3&) {}
    virtual void visit(const char*, Color&) {}
    virtual void visitObject(const char*, Handle<Object>&) {}
    virtual void visitComponent(const char*, ComponentSlot&) {}
    virtual void visitList(const char*, ListSlot&) {}
    virtual void visitEnum(const char*, EnumSlot&) {}
    virtual void visitEvent(const char*, EventBase&) {}
    virtual void visitAsset(const char*, AssetSlot&) {}
    virtual void visitStruct(const char*, StructSlot&) {}
    virtual void visitOperation(const Operation&) {}

    // The one call a component's reflect() makes per field.
    template <class T>
    void field(const char* name, T& value);
    template <class E>
    void field(const char* name, E& value, const std::vector<std::string>& names);
    // The one call per operation data may bind, beside the fields:
    // `r.operation("Reset", &Counter::Reset)`. The argument kind comes from
    // the function's signature (see Operation).
    template <class F>
    void operation(const char* name, F function) {
        visitOperation(Operation(name, function));
    }
};

template <class T>
class TypedComponentSlot final : public ComponentSlot {
public:
    explicit TypedComponentSlot(Handle<T>& handle) : handle_(handle) {}
    Component* get() const override { return handle_.get(); }
    bool set(Component* component) override {
        if (!component) {
            handle_.reset();
            return true;
        }
        auto* typed = dynamic_cast<T*>(component);
        if (!typed) {
            return false;
        }
        handle_ = Handle<T>(typed);
        return true;
    }

private:
    Handle<T>& handle_;
};

template <class T>
class TypedListSlot final : public ListSlot {
public:
    explicit TypedListSlot(std::vector<T>& list) : list_(list) {}
    std::size_t size() const override { return list_.size(); }
    void resize(std::size_t size) override { list_.resize(size); }
    void visitElement(Reflector& reflector, std::size_t index, const char* name) override {
        if constexpr (std::is_same_v<T, bool>) {
            // vector<bool> has no element references; go through a copy.
            bool value = list_[index];
            reflector.field(name, value);
            list_[index] = value;
        } else {
            reflector.field(name, list_[index]);
        }
    }

private:
    std::vector<T>& list_;
};

template <class E>
class TypedEnumSlot final : public EnumSlot {
public:
    TypedEnumSlot(E& value, const std::vector<std::string>& names) : value_(value), names_(names) {}
    int get() const override { return static_cast<int>(value_); }
    void set(int value) override { value_ = static_cast<E>(value); }
    const std::vector<std::string>& names() const override { return names_; }

private:
    E& value_;
    const std::vector<std::string>& names_;
};

template <class T>
class TypedStructSlot final : public StructSlot {
public:
    explicit TypedStructSlot(T& value) : value_(value) {}
    void reflect(Reflector& reflector) override { value_.reflect(reflector); }

private:
    T& value_;
};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void Reflector::field(const char* name, T& value) {
    if constexpr (IsHandle<T>::value) {
        using Target = typename IsHandle<T>::Target;
        if constexpr (std::is_same_v<Target, Object>) {
            visitObject(name, value);
        } else {
            TypedComponentSlot<Target> slot(value);
            visitComponent(name, slot);
        }
    } else if constexpr (IsAsset<T>::value) {
        TypedAssetSlot<typename IsAsset<T>::Target> slot(value);
        visitAsset(name, slot);
    } else if constexpr (IsVector<T>::value) {
        TypedListSlot<typename T::value_type> slot(value);
        visitList(name, slot);
    } else if constexpr (std::is_base_of_v<EventBase, T>) {
        visitEvent(name, value);
    } else if constexpr (requires { value.reflect(*this); }) {
        TypedStructSlot<T> slot(value);
        visitStruct(name, slot);
    } else {
        visit(name, value);
    }
}

template <class E>
void Reflector::field(const char* name, E& value, const std::vector<std::string>& names) {
    TypedEnumSlot<E> slot(value, names);
    visitEnum(name, slot);
}

} // namespace engine
