#pragma once

#include "platform/core/Handle.h"

#include <string>
#include <variant>

namespace engine {

class Object;

// The optional constant a listener bound in data passes to its operation
// (a pillar button's click bound to OnSlotClick with 3, say).
struct Argument {
    std::variant<std::monostate, bool, int, float, std::string, Handle<Object>> value;

    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    // The value as an int (0 when it holds none or another kind).
    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    std::string asString() const;
    Object* asObject() const;
};

} // namespace engine
