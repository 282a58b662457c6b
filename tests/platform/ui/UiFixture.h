#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// A headless world with its input router, and small builders of interface
// objects placed by their centre in canvas units (the canvas is 2340 x 1080).
class UiTest : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60;

    engine::Object& box(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                        engine::Object* parent = nullptr) {
        engine::Object& o = *world.createObject(name, parent);
        o.setSize(size);
        o.setWorldPosition({centre.x, centre.y, 0});
        return o;
    }
    // A box that catches the pointer.
    engine::Object& panel(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                          engine::Object* parent = nullptr) {
        engine::Object& o = box(name, centre, size, parent);
        o.addComponent<engine::Image>();
        return o;
    }
    void tap(engine::Vec2 at) {
        input.pointerDown(at);
        input.pointerUp(at);
    }
    void frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            world.step(seconds);
        }
    }

    engine::World world;
    engine::InputRouter& input = engine::InputRouter::of(world);
};

// Records the calls of its two number operations, "SetLevel" and "Mark".
class Probe : public engine::Behaviour<Probe> {
public:
    static constexpr const char* kTypeName = "Probe";

    struct Call {
        std::string operation;
        float number = 0;
    };
    std::vector<Call> calls;

    void reflect(engine::Reflector& r) override {
        r.operation("SetLevel", [](Probe& p, float level) { p.calls.push_back({"SetLevel", level}); });
        r.operation("Mark", [](Probe& p, float mark) { p.calls.push_back({"Mark", mark}); });
    }
};

} // namespace uitest
