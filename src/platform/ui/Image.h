#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {

// How an image covers its rectangle: the sprite stretched, nine-sliced,
// tiled, or only the part its fill amount says (gauges, a bar filling up).
enum class ImageType { Simple, Sliced, Tiled, Filled };
// The way a filled image grows: along an axis, or sweeping round a corner,
// an edge or the centre.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

const std::vector<std::string>& imageTypeNames();
const std::vector<std::string>& fillMethodNames();

// A sprite shown in a rectangle, tinted by its colour and its material.
class Image : public Behaviour<Image, Graphic> {
public:
    static constexpr const char* kTypeName = "Image";

    Asset<Sprite> sprite;
    // Named so in files too: "type" is the component's own key there.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // The edge or corner the fill starts from (0 is left, bottom, or the
    // method's first corner).
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Draws the sprite at its own aspect ratio inside the rectangle.
    bool preserveAspect = false;

    // 0..1; values beyond are held at the ends.
    float fillAmount() const;
    void setFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixel size; nothing without one.
    void setNativeSize();

    // What is drawn: the material's texture when it has one, else the sprite.
    const Sprite* shownSprite() const;
    // The colour multiplied by the material's tint.
    Color tintedColor() const;

    void reflect(Reflector& r) override;

private:
    float fillAmount_ = 1;
};

} // namespace engine
