/*
 * Hands the members of each animator record to a Reflector under fixed string keys. Records refer
 * to one another by name rather than by pointer: a transition's ends are state names, and a
 * condition carries a parameter name.
 */
#include "platform/ui/AnimatorStates.h"

#include "platform/core/Reflect.h"

namespace engine {

void AnimatorParameter::reflect(Reflector& r) {
    static const std::vector<std::string> types{"Bool", "Int"};
    r.field("name", name);
    r.field("type", type, types);
    r.field("defaultValue", defaultValue);
}

void AnimatorCondition::reflect(Reflector& r) {
    // The names stand in the order of AnimatorConditionMode's enumerators, so a name's index is
    // its value: "Equals" is 2. A new mode needs its name at the same place here.
    static const std::vector<std::string> modes{"IsTrue", "IsFalse", "Equals", "NotEqual", "Greater", "Less"};
    r.field("parameter", parameter);
    r.field("mode", mode, modes);
    r.field("threshold", threshold);
}

void AnimatorState::reflect(Reflector& r) {
    r.field("name", name);
    r.field("activate", activate);
    r.field("deactivate", deactivate);
    r.field("play", play);
}

void AnimatorTransition::reflect(Reflector& r) {
    r.field("from", from);
    r.field("to", to);
    r.field("conditions", conditions);
    r.field("exitTime", exitTime);
    r.field("duration", duration);
}

} // namespace engine
