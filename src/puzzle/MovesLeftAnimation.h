#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace gemsort {

// The moves-left gauge: a bar whose height drains with the share of moves
// left.
class MovesLeftAnimation : public engine::Behaviour<MovesLeftAnimation> {
public:
    static constexpr const char* kTypeName = "MovesLeftAnimation";

    // The bar.
    engine::Handle<engine::Object> Liquid;
    // The move limit, set by the puzzle driver when it builds the board.
    float TotalMoves = 0;
    // Moves left, set by the puzzle driver after each legal move.
    float MovesLeft = 0;
    // The bar's height when the gauge starts: the full bar.
    float StartHeight = 0;
    // A request from data: animate in the next frame.
    bool calculate = false;
    // Set once the bar has been animated.
    bool animateStart = false;
    // The bar's last target size.
    engine::Vec2 NewHeight{};

    // Tweens the bar to the share of moves left over 1 s; nothing while the
    // limit is 0.
    void Animate();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;
};

} // namespace gemsort
