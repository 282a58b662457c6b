/*
 * Places the fog each frame by passing the width of the fog area through the Knots table and
 * writing the result to the object's anchored x.
 */
#include "menu/MapFog.h"

#include "menu/FogOfWar.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"

namespace gemsort {

// With knots (100, 0) and (200, 50), a width of 150 gives 0 + 50 * 50 / 100 = 25, 80 gives 0 and
// 300 gives 50.
float MapFog::edgeFor(const std::vector<engine::Vec2>& knots, float width) {
    if (knots.empty()) {
        return 0;
    }
    if (width <= knots.front().x) {
        return knots.front().y;
    }
    for (std::size_t i = 1; i < knots.size(); ++i) {
        const engine::Vec2 a = knots[i - 1];
        const engine::Vec2 b = knots[i];
        if (width <= b.x) {
            return b.x > a.x ? a.y + (b.y - a.y) * (width - a.x) / (b.x - a.x) : b.y;
        }
    }
    return knots.back().y;
}

void MapFog::update() {
    // Tried again each frame until the menu manager exists.
    if (!FogArea) {
        if (const MainMenuManager* manager = MainMenuManager::of(world())) {
            FogArea = manager->ContentToControl;
        }
    }
    if (const engine::Object* area = FogArea.get()) {
        object().rect().anchoredPosition.x = edgeFor(Knots, fogWidth(*area));
    }
}

void MapFog::reflect(engine::Reflector& r) {
    r.field("FogArea", FogArea);
    r.field("Knots", Knots);
}

} // namespace gemsort
