#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <random>

namespace engine {
class Animator;
} // namespace engine

namespace gemsort {

// Keeps an idle villager from repeating itself: each time its animator heads
// back to "Idle", the next little movement (the integer "ClipNumber", 1 to 3)
// is drawn at random.
class CapeAnimControl : public engine::Behaviour<CapeAnimControl> {
public:
    static constexpr const char* kTypeName = "CapeAnimControl";

    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kClipNumber = "ClipNumber";
    static constexpr int kClips = 3;

    // The animator of this object, taken at start.
    engine::Handle<engine::Animator> anim;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;

private:
    std::mt19937 random_{std::random_device{}()};
};

} // namespace gemsort
