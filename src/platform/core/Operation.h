#pragma once

#include "platform/core/Argument.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// An operation a component lets data bind (a button's click calling a
// counter's "Reset"): its scene-facing name, the kind of argument it takes,
// read from the signature of the function bound, and the call.
// Components list theirs in reflect() with Reflector::operation, so
// dispatch, copying and validation read one list.
//
// A function bound takes nothing, a bool, an int, a float, a string
// (std::string, const std::string& or std::string_view), an object
// (Object& / Object*) or a component (T& / T*), which is taken from the
// object argument. It is a member function of the component, a static
// function, or a callable taking the component first (for an adapter: a
// routine started, an overload chosen).
class Operation {
public:
    template <class C, class R, class... P>
    Operation(const char* name, R (C::*method)(P...)) : name_(name) {
        static_assert(std::is_void_v<R>, "an operation returns nothing");
        bind<C, P...>([method](C& self, P... value) { (self.*method)(std::forward<P>(value)...); });
    }
    template <class R, class... P>
    Operation(const char* name, R (*function)(P...)) : name_(name) {
        static_assert(std::is_void_v<R>, "an operation returns nothing");
        bind<Component, P...>([function](Component&, P... value) { function(std::forward<P>(value)...); });
    }
    template <class F>
    Operation(const char* name, F function) : name_(name) {
        bindCallable(function, &F::operator());
    }

    const char* name() const { return name_; }
    ArgumentKind kind() const { return kind_; }
    // The component type taken from the object argument; empty when the
    // operation takes the object itself, or no object.
    std::string_view componentType() const { return componentType_; }

    // What is wrong with calling it on a component of type `type` with
    // `argument` ("Counter.Reset takes no argument, given an int"); empty
    // when it fits. An int fits a float.
    std::string refusal(std::string_view type, const Argument& argument) const;
    // The same for a value of `kind` not known yet (an event's own value).
    std::string refusal(std::string_view type, ArgumentKind kind) const;
    // "Counter has no operation \"Rest\"".
    static std::string unknown(std::string_view type, std::string_view name);

    // Calls it on `target`, the component that listed it. When the argument
    // does not fit, or `target` is of another type, logs why and calls
    // nothing.
    bool invoke(Component& target, const Argument& argument) const;

    // The operation `name` in `component`'s reflect() list.
    static std::optional<Operation> find(Component& component, std::string_view name);

private:
    template <class P>
    using Target = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;
    // Objects and components are passed by reference or pointer.
    template <class P>
    static constexpr bool kByObject =
        (std::is_lvalue_reference_v<P> || std::is_pointer_v<std::remove_cvref_t<P>>) &&
        (std::is_same_v<Target<P>, Object> || std::is_base_of_v<Component, Target<P>>);

    template <class P>
    static constexpr ArgumentKind kindOf() {
        using D = std::remove_cvref_t<P>;
        if constexpr (std::is_same_v<D, bool>) {
            return ArgumentKind::Bool;
        } else if constexpr (std::is_same_v<D, int>) {
            return ArgumentKind::Int;
        } else if constexpr (std::is_same_v<D, float>) {
            return ArgumentKind::Float;
        } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
            return ArgumentKind::String;
        } else {
            static_assert(kByObject<P>, "an operation takes a bool, int, float, string, object or component");
            return ArgumentKind::Object;
        }
    }

    // The argument as parameter type P, once refusal() has found it fits.
    template <class P>
    static P read(const Argument& argument) {
        using D = std::remove_cvref_t<P>;
        if constexpr (std::is_same_v<D, float>) {
            const int* whole = std::get_if<int>(&argument.value);
            return whole ? static_cast<float>(*whole) : std::get<float>(argument.value);
        } else if constexpr (kindOf<P>() != ArgumentKind::Object) {
            using Held = std::conditional_t<std::is_same_v<D, std::string_view>, std::string, D>;
            return std::get<Held>(argument.value);
        } else {
            Object* object = argument.asObject();
            if constexpr (std::is_same_v<Target<P>, Object>) {
                if constexpr (std::is_pointer_v<D>) {
                    return object;
                } else {
                    return *object;
                }
            } else if constexpr (std::is_pointer_v<D>) {
                return object->getComponent<Target<P>>();
            } else {
                return *object->getComponent<Target<P>>();
            }
        }
    }

    template <class C, class... P, class Call>
    void bind(Call call) {
        static_assert(sizeof...(P) <= 1, "an operation takes at most one argument");
        (takes<P>(), ...);
        call_ = [call](Component& target, const Argument& argument) {
            auto* self = dynamic_cast<C*>(&target);
            if (!self) {
                return false;
            }
            call(*self, read<P>(argument)...);
            return true;
        };
    }

    template <class P>
    void takes() {
        kind_ = kindOf<P>();
        if constexpr (kindOf<P>() == ArgumentKind::Object && !std::is_same_v<Target<P>, Object>) {
            using Wanted = Target<P>;
            componentType_ = Wanted::kTypeName;
            carries_ = [](const Object& object) { return object.getComponent<Wanted>() != nullptr; };
        }
    }

    template <class F, class R, class C, class... P>
    void bindCallable(const F& function, R (F::*)(C&, P...) const) {
        static_assert(std::is_void_v<R>, "an operation returns nothing");
        bind<C, P...>(function);
    }

    const char* name_;
    ArgumentKind kind_ = ArgumentKind::None;
    std::string_view componentType_;
    // Whether an object holds the component the operation takes.
    bool (*carries_)(const Object&) = nullptr;
    // False when the target is not of the type that listed the operation.
    std::function<bool(Component&, const Argument&)> call_;
};

} // namespace engine
