#pragma once

#include <string>
#include <vector>

namespace engine {

class Reflector;

// The records an animator's state machine is written in.

enum class AnimatorParameterType { Bool, Int };

// A named value the game sets and the transitions test. Bools hold 0 or 1.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    int defaultValue = 0;
    void reflect(Reflector& r);
};

enum class AnimatorConditionMode { IsTrue, IsFalse, Equals, NotEqual, Greater, Less };

// One test of a parameter against a threshold (unused by the bool tests).
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    int threshold = 0;
    void reflect(Reflector& r);
};

// A state and what entering it does to the animator's object: children,
// by path below it, switched on or off, and the scene tweens on children
// (or on the object itself, ".") played again from their start, which is
// how a state moves or sways a picture.
struct AnimatorState {
    std::string name;
    std::vector<std::string> activate;
    std::vector<std::string> deactivate;
    std::vector<std::string> play;
    void reflect(Reflector& r);
};

// A way from one state to another, taken when every condition holds and,
// with an exit time, once the state has run that long. An empty `from`
// leaves any state (except the target itself).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Seconds in the state before the transition may be taken; negative for
    // none.
    float exitTime = -1;
    // Seconds the blend into the target lasts; the target is entered when it
    // begins and becomes the current state when it ends.
    float duration = 0;
    void reflect(Reflector& r);
};

} // namespace engine
