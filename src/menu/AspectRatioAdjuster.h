#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace gemsort {

// Fits one layout element to a wide screen, once at start: wider than the
// reference aspect ratio by more than a tenth short of it, the element may
// drop to a lower place, its canvas match the height, or narrow; and on a
// device held landscape-right it may step aside from the camera cut-out.
class AspectRatioAdjuster : public engine::Behaviour<AspectRatioAdjuster> {
public:
    static constexpr const char* kTypeName = "AspectRatioAdjuster";

    // A screen counts as wide above this share of the reference ratio.
    static constexpr float kWideShare = 0.9f;
    static constexpr float kWidePositionY = -200;
    static constexpr float kWideWidth = 97;
    // How far the landscape-right shift moves the element to the left.
    static constexpr float kRightShift = 20;

    // The reference aspect ratio, width to height.
    engine::Vec2 TargetAspectratio{195, 90};
    bool position = false;
    bool canvas = false;
    bool DeltaSize = false;
    bool UIudjuster = false;
    // The landscape-right shift has been applied.
    bool done = false;

    // The screen's aspect ratio over the reference one.
    float ratio() const;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;

private:
    bool landscapeRight() const;
    void shiftRight();
};

} // namespace gemsort
