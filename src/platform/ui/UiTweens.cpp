/*
 * Builds tweens for interface components in two ways. The functions called from code capture a
 * component by reference and pass a getter and a setter to addValueTween, mostly through floatOf,
 * or to tweenText. registerUiTweenProperties instead registers named properties whose callbacks
 * receive an Object and look the component up on each call, so they hold no pointer to it. In both
 * ways the tween is given a target, normally the component, that says whom it belongs to.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/SceneTweenProperty.h"
#include "platform/tween/TextTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// A float tween owned by `owner`; the closures may hold `owner` itself, as
// they only run while it lives.
template <class C>
Tween floatOf(C& owner, std::function<float()> get, std::function<void(const float&)> set, float to,
              float duration) {
    return addValueTween<float>(TweenManager::forObject(owner.object()), TweenTarget::of(owner),
                                std::move(get), std::move(set), to, duration);
}

// What the scene property "alpha" animates on an object: its screen group
// when it has one, else its graphic.
ScreenGroup* groupOf(Object& o) {
    // Reading, writing and choosing the owner of "alpha" all ask for the group first. If one of
    // them used another order, a tween could start from the group's alpha and write to the
    // graphic's.
    return o.getComponent<ScreenGroup>();
}
Graphic* graphicOf(Object& o) {
    return o.getComponent<Graphic>();
}

// For an object named Bar without an image, the line reads "tween of fillAmount on Bar: it has no
// image".
void missing(const Object& o, const char* property, const char* needs) {
    logFor(o, std::string("tween of ") + property + " on " + o.name() + ": it has no " + needs);
}

// Adapts a single number to the vector callbacks of a scene property. The number travels in x, so
// 0.5 is read as (0.5, 0, 0), and writing ignores y and z.
SceneTweenProperty floatProperty(std::function<float(Object&)> read,
                                 std::function<void(Object&, float)> write,
                                 std::function<TweenTarget(Object&)> owner) {
    SceneTweenProperty p;
    p.readVector = [read](Object& o) { return Vec3{read(o), 0, 0}; };
    p.writeVector = [write](Object& o, Vec3 v) { write(o, v.x); };
    p.owner = std::move(owner);
    return p;
}

// Without the component the object itself becomes the target, so there is a valid owner even when
// there is nothing to animate.
template <class C> TweenTarget ownedBy(Object& o, C* component) {
    return component ? TweenTarget::of(*component) : TweenTarget::of(o);
}

} // namespace

Tween fade(Graphic& graphic, float to, float duration) {
    return floatOf(
        graphic, [&graphic] { return graphic.alpha(); }, [&graphic](const float& a) { graphic.setAlpha(a); },
        to, duration);
}

// The group's alpha is a plain field and is written directly, whereas a graphic's goes through
// setAlpha.
Tween fade(ScreenGroup& group, float to, float duration) {
    return floatOf(
        group, [&group] { return group.alpha; }, [&group](const float& a) { group.alpha = a; }, to, duration);
}

Tween tint(Graphic& graphic, Color to, float duration) {
    // Colours cannot go through floatOf, so this makes the same call with Color as the value type.
    // All of the colour is animated, alpha included, so a fade running on the same graphic would
    // write to the same alpha.
    return addValueTween<Color>(
        TweenManager::forObject(graphic.object()), TweenTarget::of(graphic),
        [&graphic] { return graphic.color; }, [&graphic](const Color& c) { graphic.color = c; }, to,
        duration);
}

Tween fillTo(Image& image, float to, float duration) {
    return floatOf(
        image, [&image] { return image.fillAmount(); }, [&image](const float& f) { image.setFillAmount(f); },
        to, duration);
}

Tween materialFloatTo(Graphic& graphic, std::string property, float to, float duration) {
    // Checked once, before the tween is made: without a material the problem is logged and an
    // empty Tween comes back. The closures below check again because the material may be gone by a
    // later step.
    if (!graphic.material) {
        missing(graphic.object(), property.c_str(), "material");
        return {};
    }
    // The material is looked up at each step: the graphic may take an
    // instance of it meanwhile.
    return floatOf(
        graphic,
        [&graphic, property] { return graphic.material ? graphic.material->getFloat(property) : 0.0f; },
        [&graphic, property](const float& v) {
            // With no material at this step the write is skipped and the tween is not stopped
            // here; the getter answers 0 in that case. Both closures keep their own copy of the
            // property name, since they run after this function has returned.
            if (Material* m = graphic.material.get()) {
                m->setFloat(property, v);
            }
        },
        to, duration);
}

Tween revealText(Text& text, std::string to, float duration, bool richText) {
    // tweenText needs the world itself, so a text whose object is in no world gets an empty Tween
    // and its content stays as it was.
    World* world = text.object().world();
    if (!world) {
        return {};
    }
    return tweenText(
        *world, TweenTarget::of(text), [&text] { return text.text; },
        [&text](const std::string& t) { text.text = t; }, std::move(to), duration, richText);
}

void registerUiTweenProperties(Services& services) {
    auto& properties = services.part<SceneTweenProperties>();
    // The three callbacks of "alpha" are independent and each finds the component anew.
    properties.add("alpha", floatProperty(
                                [](Object& o) {
                                    if (ScreenGroup* g = groupOf(o)) {
                                        return g->alpha;
                                    }
                                    if (Graphic* g = graphicOf(o)) {
                                        return g->alpha();
                                    }
                                    // Reading is where a missing component is logged. The 0
                                    // returned only gives the tween a start value.
                                    missing(o, "alpha", "screen group or graphic");
                                    return 0.0f;
                                },
                                [](Object& o, float a) {
                                    // Writing stays silent when there is neither group nor
                                    // graphic, so that a tween does not log at each step what
                                    // reading has already logged.
                                    if (ScreenGroup* g = groupOf(o)) {
                                        g->alpha = a;
                                    } else if (Graphic* g = graphicOf(o)) {
                                        g->setAlpha(a);
                                    }
                                },
                                [](Object& o) {
                                    // The group is the target when present. Otherwise ownedBy
                                    // picks the graphic, or the object if there is none either.
                                    ScreenGroup* g = groupOf(o);
                                    return g ? TweenTarget::of(*g) : ownedBy(o, graphicOf(o));
                                }));
    // The same pattern for images alone: reading logs a missing image and gives 0, writing skips
    // it, and the object stands in as owner.
    properties.add("fillAmount", floatProperty(
                                     [](Object& o) {
                                         if (Image* i = o.getComponent<Image>()) {
                                             return i->fillAmount();
                                         }
                                         missing(o, "fillAmount", "image");
                                         return 0.0f;
                                     },
                                     [](Object& o, float f) {
                                         if (Image* i = o.getComponent<Image>()) {
                                             i->setFillAmount(f);
                                         }
                                     },
                                     [](Object& o) { return ownedBy(o, o.getComponent<Image>()); }));
    // Built by hand because floatProperty only fills the vector callbacks. The kind is set to
    // Color to go with the colour pair filled in here.
    SceneTweenProperty color;
    color.kind = SceneTweenProperty::Kind::Color;
    color.readColor = [](Object& o) {
        if (Graphic* g = graphicOf(o)) {
            return g->color;
        }
        missing(o, "color", "graphic");
        // A default Color stands in as the start value, as 0 does for the number properties.
        return Color{};
    };
    color.writeColor = [](Object& o, Color c) {
        if (Graphic* g = graphicOf(o)) {
            g->color = c;
        }
    };
    color.owner = [](Object& o) { return ownedBy(o, graphicOf(o)); };
    properties.add("color", std::move(color));
}

} // namespace engine
