#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class Reflector;

// How a graphic is drawn beyond its colour: named numbers ("_Cutoff", how
// much of a revealed picture shows), named colours (the "_Color" tint), a picture
// that replaces the graphic's own, so that one material can re-dress every
// image that uses it (a themed backdrop), and a reveal mask. A
// material named in data is one shared asset: changing it changes every
// graphic that uses it, which is how a whole set of pictures changes at once. A graphic
// that needs its own values takes an instance (Graphic::instanceMaterial).
class Material {
public:
    struct FloatProperty {
        std::string name;
        float value = 0;
        void reflect(Reflector& r);
    };
    struct ColorProperty {
        std::string name;
        Color value;
        void reflect(Reflector& r);
    };

    std::string name;
    // Drawn in place of the image's own sprite when set.
    Asset<Sprite> texture;
    // A grey picture of the image's size that says when each pixel shows: a
    // pixel is drawn while the mask's value there is at or below "_Cutoff",
    // so raising the cut-off from 0 to 1 reveals the picture along the
    // mask's ramp (water running down its river). Without a mask the
    // cut-off changes nothing.
    Asset<Sprite> mask;

    // 0 / white for a property the material does not have.
    float getFloat(std::string_view property) const;
    Color getColor(std::string_view property) const;
    bool hasFloat(std::string_view property) const;
    bool hasColor(std::string_view property) const;
    // Adds the property when it is new.
    void setFloat(std::string_view property, float value);
    void setColor(std::string_view property, Color value);
    // The "_Color" tint the image's colour is multiplied by (white when unset).
    Color tint() const { return getColor("_Color"); }

    // Lists the properties as a file holds them:
    // {"texture": "sprite:Sky", "mask": "sprite:River_0_1_Flow",
    //  "floats": [{"name": "_Cutoff", "value": 0}],
    //  "colors": [{"name": "_Color", "value": "#ffffffff"}]}; each key may be left out.
    void reflect(Reflector& r);

    // Reads assets/Materials/<name>.json, its texture named against
    // `assets`; empty (after lines in `log` naming the faults) when the file
    // cannot be read or holds anything else.
    static std::shared_ptr<Material> fromFile(const std::filesystem::path& file, AssetLoaders& assets,
                                              Log& log);

private:
    std::vector<FloatProperty> floats_;
    std::vector<ColorProperty> colors_;
};

template <> struct AssetTraits<Material> { static constexpr AssetKind kind = AssetKind::Material; };

} // namespace engine
