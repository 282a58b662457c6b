#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/SceneTweenProperty.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"

#include <string>

namespace engine {

// A tween prepared in a scene: which property of which object it animates,
// from where (or from the value it finds) to where, how long, eased and
// looped how. Code or data plays, completes or restarts it; `onComplete`
// fires at the end of each run.
class SceneTween : public Behaviour<SceneTween> {
public:
    static constexpr const char* kTypeName = "SceneTween";

    // The object animated; this component's object when empty.
    Handle<Object> target;
    // A property name known to findSceneTweenProperty.
    std::string property = "localPosition";
    Vec3 from{};
    Vec3 to{};
    Color fromColor{};
    Color toColor{};
    // Start from `from` / `fromColor` rather than the value found when the
    // first run starts.
    bool useFrom = false;
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    // Play when the component starts.
    bool autoplay = false;
    Event<> onComplete;

    // Starts a run, or resumes a paused one. A run after the first starts
    // from where the first one started.
    void play();
    // Jumps the running tween to its end (starting a run first when none is
    // going), firing onComplete.
    void complete();
    // Puts the property back to its start and plays again.
    void restart();
    bool isPlaying() const { return run_.tween.isPlaying(); }

    void reflect(Reflector& r) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    // The tween of the current run and the start value of the first one.
    // Copies of the component start with none.
    struct Run {
        Tween tween;
        bool recorded = false;
        Vec3 vector{};
        Color color{};

        Run() = default;
        Run(const Run&) {}
        Run& operator=(const Run&) = delete;
    };

    Object* animated() const;
    const SceneTweenProperty* resolve() const;
    void record(const SceneTweenProperty& p, Object& o);
    void writeStart(const SceneTweenProperty& p, Object& o) const;
    Tween begin(const SceneTweenProperty& p, Object& o);

    Run run_;
};

} // namespace engine
