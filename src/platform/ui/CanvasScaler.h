#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Fits the canvas to the screen. The canvas keeps the screen's aspect ratio
// and is measured in reference units: matching the width (0) keeps 2340
// units across and lets the height follow, matching the height (1) keeps
// 1080 units up. Values between blend the two scale factors in log space,
// so that 0.5 treats a screen twice too wide like one twice too tall.
class CanvasScaler : public Behaviour<CanvasScaler> {
public:
    static constexpr const char* kTypeName = "CanvasScaler";

    float matchWidthOrHeight() const { return match_; }
    // Clamped to 0..1; takes effect at once.
    void setMatchWidthOrHeight(float match);

    // The canvas size, in reference units, for a screen of `pixels`.
    static Vec2 canvasSizeFor(Vec2 pixels, float match);

    void reflect(Reflector& r) override;

protected:
    void onEnable() override { apply(); }
    // Follows the screen as the window is resized. The world has one canvas
    // size: with several scalers active, the last in hierarchy order wins.
    void update() override { apply(); }

private:
    void apply();

    float match_ = 0;
};

} // namespace engine
