#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <optional>
#include <vector>

namespace engine {
class Object;
}

namespace gemsort {

// An upright box on the canvas, in canvas units.
struct CanvasBox {
    engine::Vec2 min;
    engine::Vec2 max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    engine::Vec2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    bool overlaps(const CanvasBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    // The smallest box holding both.
    CanvasBox joined(const CanvasBox& other) const;
};

// The board's layout rule: the board takes the part of the canvas the
// controls leave free, whatever the screen's shape, so no pillar, count or
// lifted heap of gems lies under a control and every pillar can be tapped.
class BoardFit {
public:
    // Room kept round the board, the controls and the canvas's edges.
    static constexpr float kMargin = 16;
    // Where the gems lifted over a pillar may go, from its hover point, in
    // widths of the pillar: sixteen risen and bobbing reach 0.42 to either
    // side and from 0.04 to 0.78 above it on the shipped grids.
    static constexpr float kHeapHalfWidth = 0.5f;
    static constexpr float kHeapBelow = 0;
    static constexpr float kHeapAbove = 0.9f;

    // The box a board must keep inside: every pillar of `board` (each object
    // with a pillar's ButtonInfo) with its count and the room of its lifted
    // heap; nothing for a board without pillars.
    static std::optional<CanvasBox> footprint(const engine::Object& board);
    // What a control covers: the box round its object and its active
    // descendants that draw (an empty holder with buttons covers its buttons).
    static std::optional<CanvasBox> covered(const engine::Object& control);
    // The free box of the canvas in which a board of `size` can be largest,
    // clear of `obstacles` and the canvas's edges by kMargin; the one nearest
    // the canvas's centre among equals. Empty when no box is free.
    static std::optional<CanvasBox> clearBox(engine::Vec2 canvas, const std::vector<CanvasBox>& obstacles,
                                             engine::Vec2 size);
    // Scales and moves `board` so that its footprint fills the clear box as
    // far as its layout size allows (never larger than the layout makes it),
    // centred there. Returns whether the board was placed.
    static bool fit(engine::Object& board, const std::vector<engine::Handle<engine::Object>>& controls,
                    engine::Vec2 canvas);
    // How much scenery drawn for the reference canvas must be enlarged to
    // cover `canvas`: 1 on any canvas it already covers.
    static float coverScale(engine::Vec2 canvas);
};

} // namespace gemsort
