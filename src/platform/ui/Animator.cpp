/*
 * Steps a state machine over named integer parameters and shows a state by switching child objects
 * on and off and restarting tweens. advance() enters the default state on its first step, then
 * either moves a running blend on or lets firing() pick a transition for begin() to start. Both
 * begin() and play() go through enter(), which applies the state's lists. Progress sits in run_,
 * which is mutable so that const readers can fill the values and record warnings.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/SceneTween.h"
#include "platform/ui/AnimatorSystem.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Blends of a round duration stepped by float frame times end on the frame
// they should, not one later.
constexpr float kSlack = 1e-5f;

} // namespace

// Bools are stored as 0 or 1, so a default of 5 becomes 1 and Equals can compare it with 1. A name
// declared twice keeps its last default.
std::map<std::string, int, std::less<>>& Animator::values() const {
    if (!run_.valuesReady) {
        run_.valuesReady = true;
        run_.values.clear();
        for (const auto& p : parameters) {
            run_.values[p.name] =
                p.type == AnimatorParameterType::Bool ? (p.defaultValue != 0) : p.defaultValue;
        }
    }
    return run_.values;
}

int* Animator::parameter(std::string_view name) const {
    auto& all = values();
    auto it = all.find(name);
    if (it != all.end()) {
        return &it->second;
    }
    warn("no parameter " + std::string(name));
    return nullptr;
}

void Animator::warn(const std::string& fault) const {
    // insert() reports true only for text not seen before, so a fault met every frame logs one
    // line.
    if (run_.warned.insert(fault).second) {
        services().log.line("Animator on " + object().name() + ": " + fault);
    }
}

void Animator::setBool(std::string_view name, bool value) {
    if (int* v = parameter(name)) {
        *v = value ? 1 : 0;
    }
}

bool Animator::getBool(std::string_view name) const {
    const int* v = parameter(name);
    return v && *v != 0;
}

void Animator::setInteger(std::string_view name, int value) {
    if (int* v = parameter(name)) {
        *v = value;
    }
}

int Animator::getInteger(std::string_view name) const {
    const int* v = parameter(name);
    return v ? *v : 0;
}

const std::string& Animator::defaultName() const {
    // Static, so the returned reference outlives the call when there are no states.
    static const std::string none;
    if (!defaultState.empty()) {
        return defaultState;
    }
    return states.empty() ? none : states.front().name;
}

const std::string& Animator::currentState() const {
    return run_.entered ? run_.current : defaultName();
}

const AnimatorState* Animator::findState(std::string_view name) const {
    auto it =
        std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == name; });
    return it == states.end() ? nullptr : &*it;
}

bool Animator::holds(const AnimatorCondition& c) const {
    const int* v = parameter(c.parameter);
    // An undeclared parameter fails the condition in every mode, IsFalse and NotEqual included.
    if (!v) {
        return false;
    }
    switch (c.mode) {
    case AnimatorConditionMode::IsTrue:
        return *v != 0;
    case AnimatorConditionMode::IsFalse:
        return *v == 0;
    case AnimatorConditionMode::Equals:
        return *v == c.threshold;
    case AnimatorConditionMode::NotEqual:
        return *v != c.threshold;
    case AnimatorConditionMode::Greater:
        return *v > c.threshold;
    case AnimatorConditionMode::Less:
        return *v < c.threshold;
    }
    return false;
}

// Transitions from any state are tried before those of the current state,
// each list in the order written.
const AnimatorTransition* Animator::firing() const {
    auto fires = [&](const AnimatorTransition& t) {
        // A negative exitTime means no wait. With exitTime 0.5, a clock at 0.499995 already passes
        // thanks to the slack.
        if (t.exitTime >= 0 && run_.time + kSlack < t.exitTime) {
            return false;
        }
        // all_of is true for an empty list, so a transition without conditions fires on time
        // alone.
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [&](const AnimatorCondition& c) { return holds(c); });
    };
    for (const auto& t : transitions) {
        // Skipping the current state keeps a condition that stays true from re-entering it each
        // step.
        if (t.from.empty() && t.to != run_.current && fires(t)) {
            return &t;
        }
    }
    for (const auto& t : transitions) {
        if (!t.from.empty() && t.from == run_.current && fires(t)) {
            return &t;
        }
    }
    return nullptr;
}

void Animator::enter(std::string_view state) {
    const AnimatorState* s = findState(state);
    if (!s) {
        warn("no state " + std::string(state));
        return;
    }
    auto apply = [&](const std::vector<std::string>& paths, bool active) {
        for (const auto& path : paths) {
            if (Object* child = object().find(path)) {
                child->setActive(active);
            } else {
                warn("no child " + path);
            }
        }
    };
    // Deactivation comes second, so a path in both lists ends inactive; tweens restart after both.
    apply(s->activate, true);
    apply(s->deactivate, false);
    for (const auto& path : s->play) {
        Object* target = path == "." ? &object() : object().find(path);
        if (!target) {
            warn("no child " + path);
            continue;
        }
        for (const auto& component : target->components()) {
            if (auto* tween = dynamic_cast<SceneTween*>(component.get())) {
                tween->restart();
            }
        }
    }
}

void Animator::begin(const AnimatorTransition& t) {
    if (!findState(t.to)) {
        warn("no state " + t.to);
        return;
    }
    // The new state's look applies as the blend starts, though run_.current keeps the old name
    // until it ends.
    enter(t.to);
    if (t.duration <= 0) {
        run_.current = t.to;
        run_.time = 0;
        return;
    }
    run_.next = t.to;
    run_.nextTime = 0;
    run_.blend = 0;
    run_.blendDuration = t.duration;
}

void Animator::advance(float seconds) {
    values();
    if (!run_.entered) {
        run_.entered = true;
        run_.current = defaultName();
        run_.time = 0;
        if (!run_.current.empty()) {
            enter(run_.current);
        }
    }
    const float dt = seconds * speed;
    if (isInTransition()) {
        run_.blend += dt;
        run_.nextTime += dt;
        // With blendDuration 0.25 and steps of 0.1 the blend ends on the third step, and the new
        // state starts with 0.3 on its clock. No transition is tested until the next step.
        if (run_.blend + kSlack >= run_.blendDuration) {
            run_.current = std::exchange(run_.next, {});
            run_.time = run_.nextTime;
        }
        return;
    }
    run_.time += dt;
    if (const AnimatorTransition* t = firing()) {
        begin(*t);
    }
}

void Animator::play(std::string_view state) {
    if (!findState(state)) {
        warn("no state " + std::string(state));
        return;
    }
    // Marking the machine entered keeps the next advance() from entering the default state over
    // this one.
    run_.entered = true;
    run_.next.clear();
    run_.current = std::string(state);
    run_.time = 0;
    enter(state);
}

void Animator::rebind() {
    // Defaults are reloaded at the next parameter access, and the default state is entered at the
    // next advance(). Warnings already logged stay recorded.
    run_.valuesReady = false;
    run_.entered = false;
    run_.next.clear();
    run_.time = 0;
}

void Animator::onEnable() {
    world().subsystem<AnimatorSystem>().add(*this);
}

// Only the authored settings are listed; run_ stays out.
void Animator::reflect(Reflector& r) {
    r.field("parameters", parameters);
    r.field("states", states);
    r.field("transitions", transitions);
    r.field("defaultState", defaultState);
    r.field("speed", speed);
    r.operation("play", &Animator::play);
    r.operation("rebind", &Animator::rebind);
}

} // namespace engine
