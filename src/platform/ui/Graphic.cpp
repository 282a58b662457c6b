/*
 * Works out a graphic's drawn colour and gives it a private material on request; the stored colour
 * is left unchanged by the group alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Reflect.h"
#include "platform/ui/ScreenGroup.h"

namespace engine {

Color Graphic::shownColor() const {
    Color c = color;
    c.a *= ScreenGroup::alphaAt(object());
    return c;
}

Material& Graphic::instanceMaterial() {
    // The copy is reused only while the material still points at it. After another material is
    // assigned, or in a copied graphic, whose record starts empty, the next call copies again.
    if (!instance_.made || material.get() != instance_.made) {
        const Material* shared = material.get();
        auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        material = Asset<Material>(copy, material.name());
        instance_.made = copy.get();
    }
    return *material.get();
}

void Graphic::reflectGraphic(Reflector& r) {
    r.field("color", color);
    r.field("raycastTarget", raycastTarget);
    r.field("material", material);
}

} // namespace engine
