#pragma once

#include "platform/core/Component.h"
#include "platform/ui/AnimatorStates.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A small state machine written in data that the game drives through named
// parameters: "isSolved" true moves a level button from its locked look to
// its solved one. One layer. Animators step once a frame on game time,
// after every component's frame step, so a parameter set anywhere in a
// frame is seen in that frame.
class Animator : public Behaviour<Animator> {
public:
    static constexpr const char* kTypeName = "Animator";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // The first state when empty.
    std::string defaultState;
    // 0 freezes the state's clock and any blend; transitions still start.
    float speed = 1;

    // Setting or reading a parameter the animator does not declare changes
    // nothing (and reads 0), with one log line per name. Values set before
    // the animator first steps are kept.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // The state layer 0 is in, and the one it is blending into (empty when
    // none).
    const std::string& currentState() const;
    const std::string& nextState() const { return run_.next; }
    bool isInTransition() const { return !run_.next.empty(); }
    // Seconds of the animator's clock since the current state began.
    float currentStateTime() const { return run_.time; }

    // Jumps to `state` at once, leaving any blend.
    void play(std::string_view state);
    // Back to the default state and the parameters' defaults, as if new.
    void rebind();

    // One step of `seconds` of game time; the world's animators are stepped
    // by AnimatorSystem.
    void advance(float seconds);

    void reflect(Reflector& r) override;
    // "play" with a state name, "rebind".

protected:
    void onEnable() override;

private:
    // Parameter values, filled from the declarations on first use so that
    // values set before the object first wakes are kept.
    std::map<std::string, int, std::less<>>& values() const;
    const std::string& defaultName() const;
    int* parameter(std::string_view name) const;
    // Logs a fault of the data once per animator.
    void warn(const std::string& fault) const;
    const AnimatorState* findState(std::string_view name) const;
    bool holds(const AnimatorCondition& condition) const;
    const AnimatorTransition* firing() const;
    void begin(const AnimatorTransition& transition);
    void enter(std::string_view state);

    // Where the machine stands. A copy of the animator starts afresh, as a
    // new one would.
    struct Run {
        std::map<std::string, int, std::less<>> values;
        bool valuesReady = false;
        std::set<std::string, std::less<>> warned;
        bool entered = false;
        std::string current;
        std::string next;
        float time = 0;
        float nextTime = 0;
        float blend = 0;
        float blendDuration = 0;

        Run() = default;
        Run(const Run&) {}
        Run& operator=(const Run&) = delete;
    };
    mutable Run run_;
};

} // namespace engine
