#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace gemsort {

// Moves a decoration from one marker to another over and over: a round boat
// drifting down a reach of the river, a flock crossing the sky. Each trip
// but the first starts at the start marker; the first starts where the
// decoration stands in the scene.
class AnimationAnchors : public engine::Behaviour<AnimationAnchors> {
public:
    static constexpr const char* kTypeName = "AnimationAnchors";

    // Siblings of the decoration, by their local positions.
    engine::Handle<engine::Object> startMarker;
    engine::Handle<engine::Object> endMarker;
    // Units a second; with UseTween, the seconds of one pass.
    float speed = 1;
    // Loop a tween of the local x instead of stepping along the line.
    bool UseTween = false;
    engine::Vec3 StartPosition{};
    float startTime = 0;
    float journeyLength = 0;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void fixedUpdate() override;
};

} // namespace gemsort
