/*
 * Keeps a set of images rising while endless fades run on them. At the start it collects the
 * images and gives each a looping tween whose step callback moves it to a random place. Every
 * frame then raises the same images, so both paths write anchoredPosition, and both draw from the
 * tween manager's random source.
 */
#include "puzzle/PixieDustAnimation.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <climits>
#include <random>

namespace gemsort {

void PixieDustAnimation::start() {
    dust.clear();
    for (engine::Image* image : object().getComponentsInChildren<engine::Image>(false)) {
        dust.emplace_back(image);
    }
    auto& tweens = engine::TweenManager::of(world());
    std::uniform_real_distribution<float> delay(0, kMostDelay);
    for (const auto& mote : dust) {
        const engine::Handle<engine::Image> placed = mote;
        engine::World* home = &world();
        engine::fade(*mote, 0, kFadeSeconds)
            .setLoops(INT_MAX, engine::LoopType::Restart)
            .setDelay(delay(tweens.random()))
            .onStepComplete([placed, home] {
                // The fade loops on without a practical end, so the image is looked up through its
                // handle each time and skipped once it is gone.
                engine::Image* image = placed.get();
                if (!image) {
                    return;
                }
                auto& random = engine::TweenManager::of(*home).random();
                std::uniform_real_distribution<float> x(-1700, 1700);
                std::uniform_int_distribution<int> y(-900, 899);
                const float across = x(random);
                image->object().rect().anchoredPosition = {across, static_cast<float>(y(random))};
            });
    }
}

void PixieDustAnimation::update() {
    auto& random = engine::TweenManager::of(world()).random();
    std::uniform_int_distribution<int> rise(100, 199);
    // Capped at 1 so that a long frame cannot overshoot the rise. At speed 100 a frame of 0.004 s
    // gives 0.4, so a rise of 150 moves 60; from 0.01 s on the whole rise is taken.
    const float step = std::min(1.0f, world().time().deltaTime * speed);
    for (const auto& mote : dust) {
        if (engine::Image* image = mote.get()) {
            engine::Vec2& at = image->object().rect().anchoredPosition;
            const engine::Vec2 above{at.x, at.y + static_cast<float>(rise(random))};
            at = engine::lerp(at, above, step);
        }
    }
}

void PixieDustAnimation::reflect(engine::Reflector& r) {
    r.field("speed", speed);
    r.field("dust", dust);
}

} // namespace gemsort
