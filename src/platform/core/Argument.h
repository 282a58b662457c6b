#pragma once

#include "platform/core/Handle.h"

#include <string>
#include <variant>

namespace engine {

class Object;

// What an argument holds, in the order of Argument's alternatives. An
// operation takes one kind; an event's own value is one kind.
enum class ArgumentKind { None, Bool, Int, Float, String, Object };

// "an int", "no argument": for problem and log lines.
std::string describe(ArgumentKind kind);

// The optional constant a listener bound in data passes to its operation
// (a button's click bound to Select with 3, say).
struct Argument {
    std::variant<std::monostate, bool, int, float, std::string, Handle<Object>> value;

    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    ArgumentKind kind() const { return static_cast<ArgumentKind>(value.index()); }
    // The object it holds; nullptr when it holds another kind or the
    // object is gone.
    Object* asObject() const;
};

} // namespace engine
