/*
 * Places a puzzle board in the part of the canvas that its controls leave free. BoardFit::fit
 * measures the board with footprint and each active control with covered, passes the boxes to
 * clearBox, then scales and moves the board so that its footprint is centred in the box it gets
 * back. The boxes share the canvas's coordinates, with y growing upward. No state is kept between
 * calls, so a fit starts from wherever the board stands.
 */
#include "puzzle/BoardFit.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "puzzle/ButtonInfo.h"

#include <algorithm>
#include <cmath>

namespace gemsort {
namespace {

// Corners 0 and 2 serve as minimum and maximum, so the object must stand upright and unmirrored.
CanvasBox boxOf(const engine::Object& object) {
    const auto corners = object.worldCorners();
    return {corners[0], corners[2]};
}

// An empty `into` means nothing was met yet; starting from a zero box instead would stretch the
// result to the origin.
void join(std::optional<CanvasBox>& into, const CanvasBox& box) {
    into = into ? into->joined(box) : box;
}

CanvasBox grown(const CanvasBox& box, float by) {
    return {{box.min.x - by, box.min.y - by}, {box.max.x + by, box.max.y + by}};
}

float distanceSquared(engine::Vec2 a, engine::Vec2 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

} // namespace

CanvasBox CanvasBox::joined(const CanvasBox& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
}

std::optional<CanvasBox> BoardFit::footprint(const engine::Object& board) {
    std::optional<CanvasBox> all;
    for (const ButtonInfo* info : board.getComponentsInChildren<ButtonInfo>()) {
        const engine::Object& pillar = info->object();
        join(all, boxOf(pillar));
        if (const engine::Image* count = info->numberSprite.get()) {
            join(all, boxOf(count->object()));
        }
        // The room is measured in pillar widths, so it scales with the board. With w = 100 and the
        // hover point at (300, 500) it spans x 250 to 350 and y 500 to 590.
        if (const engine::Object* hover = info->center.get()) {
            const engine::Vec3 at = hover->worldPosition();
            const float w = pillar.size().x * pillar.worldScale().x;
            join(all, {{at.x - kHeapHalfWidth * w, at.y - kHeapBelow * w},
                       {at.x + kHeapHalfWidth * w, at.y + kHeapAbove * w}});
        }
    }
    return all;
}

// Hidden parts count too (a focus ring is shown only while its control is
// selected), so that the board does not move as the selection does.
std::optional<CanvasBox> BoardFit::covered(const engine::Object& control) {
    std::optional<CanvasBox> all;
    control.forEachInTree(true, [&](const engine::Object& part) {
        if (part.getComponent<engine::Graphic>()) {
            join(all, boxOf(part));
        }
    });
    return all;
}

// The largest free box has each edge on the canvas's edge or on an
// obstacle's, so trying every such combination finds it.
std::optional<CanvasBox> BoardFit::clearBox(engine::Vec2 canvas, const std::vector<CanvasBox>& obstacles,
                                            engine::Vec2 size) {
    // Both sides are divisors in the scale below.
    if (size.x <= 0 || size.y <= 0) {
        return std::nullopt;
    }
    std::vector<CanvasBox> kept;
    std::vector<float> lefts{kMargin}, rights{canvas.x - kMargin}, bottoms{kMargin}, tops{canvas.y - kMargin};
    for (const CanvasBox& o : obstacles) {
        // Growing the obstacle turns the margin rule into a plain overlap test: one spanning x 0
        // to 100 becomes -16 to 116, so a box may start at 116. Since overlaps is strict, a box
        // that only touches this edge passes.
        const CanvasBox g = grown(o, kMargin);
        kept.push_back(g);
        lefts.push_back(g.max.x);
        rights.push_back(g.min.x);
        bottoms.push_back(g.max.y);
        tops.push_back(g.min.y);
    }
    const engine::Vec2 middle{canvas.x / 2, canvas.y / 2};
    std::optional<CanvasBox> best;
    float bestScale = 0;
    // With n obstacles this tries (n + 1)^4 boxes, 625 for four controls, and checks each against
    // every obstacle, so the list must stay short.
    for (float l : lefts) {
        for (float r : rights) {
            for (float b : bottoms) {
                for (float t : tops) {
                    const CanvasBox box{{l, b}, {r, t}};
                    if (l < kMargin || r > canvas.x - kMargin || b < kMargin || t > canvas.y - kMargin ||
                        box.width() <= 0 || box.height() <= 0 ||
                        std::any_of(kept.begin(), kept.end(),
                                    [&](const CanvasBox& o) { return o.overlaps(box); })) {
                        continue;
                    }
                    // The tighter side decides: a free box of 800 by 600 takes a size of 400 by
                    // 200 at min(2, 3) = 2.
                    const float scale = std::min(box.width() / size.x, box.height() / size.y);
                    // Scales within 0.01% count as equal, so rounding does not choose between
                    // boxes limited by the same side; the distance to the middle does.
                    const bool larger = scale > bestScale * 1.0001f;
                    const bool asLarge = !larger && scale >= bestScale * 0.9999f;
                    if (larger ||
                        (asLarge && best &&
                         distanceSquared(box.centre(), middle) < distanceSquared(best->centre(), middle))) {
                        best = box;
                        bestScale = scale;
                    }
                }
            }
        }
    }
    return best;
}

float BoardFit::coverScale(engine::Vec2 canvas) {
    const engine::Vec2 art = engine::World::kReferenceSize;
    // The larger ratio covers both axes: 1.2 times the reference width and 0.9 times its height
    // give 1.2.
    return std::max({1.0f, canvas.x / art.x, canvas.y / art.y});
}

bool BoardFit::fit(engine::Object& board, const std::vector<engine::Handle<engine::Object>>& controls,
                   engine::Vec2 canvas) {
    const std::optional<CanvasBox> now = footprint(board);
    const engine::Vec3 local = board.localScale();
    const engine::Vec3 world = board.worldScale();
    if (!now || local.x <= 0 || world.x <= 0) {
        return false;
    }
    std::vector<CanvasBox> obstacles;
    for (const auto& control : controls) {
        if (const engine::Object* o = control.get(); o && o->activeInHierarchy()) {
            if (const auto box = covered(*o)) {
                obstacles.push_back(*box);
            }
        }
    }
    const std::optional<CanvasBox> room = clearBox(canvas, obstacles, {now->width(), now->height()});
    if (!room) {
        return false;
    }
    // The footprint grows by `k` about the board's own position.
    const float fill = std::min(room->width() / now->width(), room->height() / now->height());
    // The second term keeps the local scale at 1 or below: from 0.5 with a fill of 3, k is 2
    // rather than 3.
    const float k = std::min(fill, 1 / local.x);
    const engine::Vec3 at = board.worldPosition();
    const engine::Vec2 from = now->centre();
    const engine::Vec2 to = room->centre();
    // Scaling also moves the footprint's centre relative to the board's position. With the board
    // at x 100, the centre at 120, k = 0.5 and a target of 300, the board goes to 290 and the
    // centre lands on 300.
    const engine::Vec3 placed{to.x - (from.x - at.x) * k, to.y - (from.y - at.y) * k, at.z};
    // Differences of rounding size are skipped here and below, so fitting a settled board again
    // leaves it untouched.
    if (std::abs(k - 1) > 1e-5f) {
        board.setLocalScale({local.x * k, local.y * k, local.z});
    }
    if (std::abs(placed.x - at.x) > 1e-3f || std::abs(placed.y - at.y) > 1e-3f) {
        board.setWorldPosition(placed);
    }
    return true;
}

} // namespace gemsort
