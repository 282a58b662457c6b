/*
 * Words an argument's kind for messages and looks up the object an argument refers to.
 */
#include "platform/core/Argument.h"

#include "platform/core/Object.h"

namespace engine {

std::string describe(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None:
        return "no argument";
    case ArgumentKind::Bool:
        return "a bool";
    case ArgumentKind::Int:
        return "an int";
    case ArgumentKind::Float:
        return "a float";
    case ArgumentKind::String:
        return "a string";
    case ArgumentKind::Object:
        return "an object";
    }
    return "an unknown kind";
}

Object* Argument::asObject() const {
    // Any other alternative gives a null pointer here, so a number or a string falls through to
    // nullptr instead of throwing.
    if (auto* h = std::get_if<Handle<Object>>(&value)) {
        return h->get();
    }
    return nullptr;
}

} // namespace engine
