#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

#include <functional>
#include <string>
#include <vector>

// A component that writes each hook it receives into a shared journal as
// "<label>.<hook>", and can run an action from any hook, so tests can build
// frames in which objects are created, activated and destroyed.
class Recorder : public engine::Behaviour<Recorder> {
public:
    static constexpr const char* kTypeName = "Recorder";
    static std::vector<std::string>& journal() {
        static std::vector<std::string> entries;
        return entries;
    }

    // The label a new recorder takes, so that its awake is already labelled.
    static std::string& nextLabel() {
        static std::string label = "r";
        return label;
    }

    std::string label = nextLabel();
    // Physics steps are frequent; only recorders that ask note them.
    bool noteFixed = false;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    engine::Handle<engine::Object> target;
    engine::Handle<Recorder> peer;

    void reflect(engine::Reflector& r) override {
        r.field("label", label);
        r.field("target", target);
        r.field("peer", peer);
    }

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override {
        note("start");
        if (onStart) {
            onStart(*this);
        }
    }
    void update() override {
        note("update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void fixedUpdate() override {
        if (noteFixed) {
            note("fixed");
        }
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

private:
    void note(const char* hook) { journal().push_back(label + "." + hook); }
};

// Clears the journal before each test and steps frames of exact length.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::journal().clear(); }

    Recorder* make(const std::string& name, engine::Object* parent = nullptr) {
        auto* o = world.createObject(name, parent);
        Recorder::nextLabel() = name;
        auto* r = o->addComponent<Recorder>();
        Recorder::nextLabel() = "r";
        return r;
    }
    // The journal since the last call.
    std::vector<std::string> take() {
        auto out = Recorder::journal();
        Recorder::journal().clear();
        return out;
    }
    void frame(double seconds = 1.0 / 60.0) { world.step(seconds); }

    engine::Services services;
    engine::World world{services};
};
