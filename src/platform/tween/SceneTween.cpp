/*
 * Turns the settings of a scene component into a running tween. play looks up the animated object
 * and the named property, and begin builds a vector or colour tween from them and hooks up its
 * start and completion. The run state links the runs: it holds the current tween and the start
 * value of the first one, which later runs and restart go back to. Its handle also decides whether
 * play resumes or begins anew.
 */
#include "platform/tween/SceneTween.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace engine {

Object* SceneTween::animated() const {
    return target ? target.get() : &object();
}

const SceneTweenProperty* SceneTween::resolve() const {
    const auto* p = findSceneTweenProperty(property);
    if (!p) {
        // An unknown name is logged and yields null, on which play and restart skip their work on
        // the property.
        Log::line("SceneTween on " + object().name() + ": no property named " + property);
    }
    return p;
}

void SceneTween::record(const SceneTweenProperty& p, Object& o) {
    // Only the first start is recorded; a later one would store wherever the previous run left the
    // property.
    if (run_.recorded || useFrom) {
        return;
    }
    run_.recorded = true;
    if (p.kind == SceneTweenProperty::Kind::Vector) {
        run_.vector = p.readVector(o);
    } else {
        run_.color = p.readColor(o);
    }
}

void SceneTween::writeStart(const SceneTweenProperty& p, Object& o) const {
    // Until a first run has started there is no value to go back to, so the property is left as it
    // is.
    if (!useFrom && !run_.recorded) {
        return;
    }
    if (p.kind == SceneTweenProperty::Kind::Vector) {
        p.writeVector(o, useFrom ? from : run_.vector);
    } else {
        p.writeColor(o, useFrom ? fromColor : run_.color);
    }
}

Tween SceneTween::begin(const SceneTweenProperty& p, Object& o) {
    TweenManager* manager = TweenManager::forObject(o);
    // A property may name an owner of its own; otherwise the tween belongs to the animated object.
    TweenTarget owner = p.owner ? p.owner(o) : TweenTarget::of(o);
    Object* at = &o;
    Tween tween;
    if (p.kind == SceneTweenProperty::Kind::Vector) {
        tween = addValueTween<Vec3>(
            manager, owner, [at, read = p.readVector] { return read(*at); },
            [at, write = p.writeVector](const Vec3& v) { write(*at, v); }, to, duration);
        // Pins later runs to the first start: after a move from 0 to 10, the next run goes from 0
        // again and not from 10. `from` wins when useFrom is set.
        if (useFrom || run_.recorded) {
            tween.setFrom(useFrom ? from : run_.vector);
        }
    } else {
        tween = addValueTween<Color>(
            manager, owner, [at, read = p.readColor] { return read(*at); },
            [at, write = p.writeColor](const Color& c) { write(*at, c); }, toColor, duration);
        if (useFrom || run_.recorded) {
            tween.setFrom(useFrom ? fromColor : run_.color);
        }
    }
    tween.setDelay(delay).setEase(ease).setLoops(loops, loopType).setRelative(relative);
    if (unscaled) {
        tween.setUnscaled();
    }
    // The actions hold a handle: the component may go before its tween.
    Handle<SceneTween> self(this);
    tween.onStart([self, p, at] {
        if (auto* s = self.get()) {
            s->record(p, *at);
        }
    });
    tween.onComplete([self] {
        if (auto* s = self.get()) {
            s->onComplete.invoke();
        }
    });
    return tween;
}

void SceneTween::play() {
    // A tween still active is resumed, so two runs never compete for the property.
    if (run_.tween.isActive()) {
        run_.tween.play();
        return;
    }
    Object* o = animated();
    const auto* p = resolve();
    if (o && p) {
        run_.tween = begin(*p, *o);
    }
}

void SceneTween::complete() {
    if (!run_.tween.isActive()) {
        play();
    }
    run_.tween.complete(true);
}

void SceneTween::restart() {
    // The kill comes first, since play would merely resume a run that is still active and the old
    // tween could write over the restored start.
    run_.tween.kill();
    Object* o = animated();
    if (const auto* p = resolve(); o && p) {
        writeStart(*p, *o);
    }
    play();
}

void SceneTween::start() {
    if (autoplay) {
        play();
    }
}

void SceneTween::onDestroy() {
    // The tween is owned by its target, which may be another object, so it would not end with this
    // component by itself.
    run_.tween.kill();
}

void SceneTween::reflect(Reflector& r) {
    r.field("target", target);
    r.field("property", property);
    r.field("from", from);
    r.field("to", to);
    r.field("fromColor", fromColor);
    r.field("toColor", toColor);
    r.field("useFrom", useFrom);
    r.field("duration", duration);
    r.field("delay", delay);
    r.field("ease", ease, easeNames());
    r.field("loops", loops);
    r.field("loopType", loopType, loopTypeNames());
    r.field("relative", relative);
    r.field("unscaled", unscaled);
    r.field("autoplay", autoplay);
    r.field("onComplete", onComplete);
    r.operation("play", &SceneTween::play);
    r.operation("complete", &SceneTween::complete);
    r.operation("restart", &SceneTween::restart);
}

} // namespace engine
