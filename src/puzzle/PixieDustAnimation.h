#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

#include <vector>

namespace gemsort {

// Motes of gold dust drifting up over the board: each fades out over and
// over, and reappears somewhere new every time it has faded.
class PixieDustAnimation : public engine::Behaviour<PixieDustAnimation> {
public:
    static constexpr const char* kTypeName = "PixieDustAnimation";

    // Seconds one fade-out of a mote takes.
    static constexpr float kFadeSeconds = 5;
    // Longest wait before a mote starts fading, so they are out of step.
    static constexpr float kMostDelay = 3;

    // How fast the motes rise (the share of a rise step taken per second).
    float speed = 100;
    // The motes: the active images of this object and its children, taken
    // when it starts.
    std::vector<engine::Handle<engine::Image>> dust;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;
};

} // namespace gemsort
