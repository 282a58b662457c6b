#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <vector>

namespace gemsort {

// Draws the fog of war where the fog-of-war width puts it: each frame the
// fog's object (its pictures laid out inside it, west edge first) moves so
// that its west edge stands at the map x the width maps to. The mapping is
// piecewise linear over knots (width, x), held at the first and the last,
// so a level's solve that widens the area draws the fog back over the map.
class MapFog : public engine::Behaviour<MapFog> {
public:
    static constexpr const char* kTypeName = "MapFog";

    // The rectangle whose width is the fog-of-war width; the menu manager's
    // when unset.
    engine::Handle<engine::Object> FogArea;
    // (width, x) in rising width; x in map units from the map's west edge.
    std::vector<engine::Vec2> Knots;

    // The map x of the fog's west edge for a fog-of-war width.
    static float edgeFor(const std::vector<engine::Vec2>& knots, float width);

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;
};

} // namespace gemsort
