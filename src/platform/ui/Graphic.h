#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Material.h"

namespace engine {

// What images and texts share: a colour, a material, and whether the
// pointer can land on them. The input router finds what lies under the
// pointer among these.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    Asset<Material> material;

    float alpha() const { return color.a; }
    void setAlpha(float alpha) { color.a = alpha; }
    // The colour as drawn: its alpha multiplied by the screen groups above.
    Color shownColor() const;

    // This graphic's own copy of its material (made from the shared one on
    // the first call, or empty when it has none), so that changing it
    // leaves the other users of the shared material alone.
    Material& instanceMaterial();

protected:
    void reflectGraphic(Reflector& r);

private:
    // The instance this graphic made. A copy of the graphic shares the
    // original's material, instance or not, and makes its own when asked.
    struct Instance {
        const Material* made = nullptr;
        Instance() = default;
        Instance(const Instance&) {}
        Instance& operator=(const Instance&) = delete;
    };
    Instance instance_;
};

} // namespace engine
