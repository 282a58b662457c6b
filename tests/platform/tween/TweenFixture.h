#pragma once

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/TextTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tweentest {

// A headless world stepped at 60 frames a second, with its tween manager.
class TweenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(kFrame);
        }
    }
    engine::Object& object(const std::string& name = "o") { return *world.createObject(name); }

    engine::Services services;
    engine::World world{services};
    engine::TweenManager& manager = engine::TweenManager::of(world);
};

// Stands in for the image and text components of the interface: an alpha,
// a colour and a text behind setters, tweened the way those components
// will tween theirs.
class FakeImage : public engine::Behaviour<FakeImage> {
public:
    static constexpr const char* kTypeName = "FakeImage";

    engine::Tween fade(float to, float duration) {
        return engine::tweenFloat(
            world(), engine::TweenTarget::of(*this), [this] { return alpha; },
            [this](const float& a) { alpha = a; }, to, duration);
    }
    engine::Tween tint(engine::Color to, float duration) {
        return engine::tweenColor(
            world(), engine::TweenTarget::of(*this), [this] { return color; },
            [this](const engine::Color& c) { color = c; }, to, duration);
    }
    engine::Tween reveal(std::string to, float duration, bool richText) {
        return engine::tweenText(
            world(), engine::TweenTarget::of(*this), [this] { return text; },
            [this](const std::string& t) {
                text = t;
                writes.push_back(t);
            },
            std::move(to), duration, richText);
    }

    float alpha = 0;
    engine::Color color{};
    std::string text;
    // Every text the reveal wrote, in order.
    std::vector<std::string> writes;
};

// Runs an action once, in its next frame step.
class OnUpdate : public engine::Behaviour<OnUpdate> {
public:
    static constexpr const char* kTypeName = "OnUpdate";
    std::function<void()> action;

protected:
    void update() override {
        if (auto run = std::exchange(action, nullptr)) {
            run();
        }
    }
};

} // namespace tweentest
