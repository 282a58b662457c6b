/*
 * Decides what an image draws and in which colour, letting its material override the sprite and
 * tint the colour, and keeps the fill amount within 0 to 1. The name tables follow the order of
 * their enumerators.
 */
#include "platform/ui/Image.h"

#include "platform/core/Reflect.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& imageTypeNames() {
    static const std::vector<std::string> names{"Simple", "Sliced", "Tiled", "Filled"};
    return names;
}

const std::vector<std::string>& fillMethodNames() {
    static const std::vector<std::string> names{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                "Radial360"};
    return names;
}

float Image::fillAmount() const {
    // Clamped on reading too, because reflect binds the stored field directly and so bypasses the
    // setter.
    return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    if (const Sprite* s = sprite.get()) {
        object().setSize(s->size);
    }
}

const Sprite* Image::shownSprite() const {
    const Material* look = material.get();
    // A material without a texture leaves the sprite in place; the result is null when there is
    // neither.
    const Sprite* replaced = look ? look->texture.get() : nullptr;
    return replaced ? replaced : sprite.get();
}

Color Image::tintedColor() const {
    const Material* look = material.get();
    // Starts from the plain colour, not shownColor, so the alpha of the screen groups is not
    // included.
    return look ? color * look->tint() : color;
}

void Image::reflect(Reflector& r) {
    reflectGraphic(r);
    r.field("sprite", sprite);
    r.field("imageType", imageType, imageTypeNames());
    r.field("fillMethod", fillMethod, fillMethodNames());
    r.field("fillOrigin", fillOrigin);
    r.field("fillClockwise", fillClockwise);
    r.field("fillAmount", fillAmount_);
    r.field("preserveAspect", preserveAspect);
}

} // namespace engine
