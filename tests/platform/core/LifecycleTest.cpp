#include <gtest/gtest.h>

#include "Recorder.h"

using engine::Object;
using Journal = std::vector<std::string>;

namespace {

// Destroys another object from its own destruction.
struct Chain : engine::Behaviour<Chain> {
    static constexpr const char* kTypeName = "Chain";
    engine::Handle<Object> next;
    void onDestroy() override { world().destroy(next.get()); }
};

} // namespace

TEST_F(WorldTest, HooksRunInOrderAcrossFrames) {
    auto* a = make("a");
    a->noteFixed = true;
    EXPECT_EQ(take(), (Journal{"a.awake", "a.enable"}));
    world.step(0.02);
    EXPECT_EQ(take(), (Journal{"a.start", "a.fixed", "a.update"}));
    world.destroy(&a->object());
    world.step(0.02);
    EXPECT_EQ(take(), (Journal{"a.fixed", "a.update", "a.disable", "a.destroy"}));
    world.step(0.02);
    EXPECT_TRUE(take().empty());
}

TEST_F(WorldTest, ObjectMadeDuringAFrameStartsBeforeItsFirstUpdateNextFrame) {
    auto* a = make("a");
    frame();
    take();
    a->onUpdate = [this](Recorder& self) {
        make("b");
        self.onUpdate = nullptr;
    };
    frame();
    EXPECT_EQ(take(), (Journal{"a.update", "b.awake", "b.enable"}));
    frame();
    EXPECT_EQ(take(), (Journal{"b.start", "a.update", "b.update"}));
}

TEST_F(WorldTest, InactiveObjectsWakeOnlyWhenActivated) {
    auto* parent = world.createObject("parent");
    parent->setActive(false);
    auto* child = make("child", parent);
    frame();
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    EXPECT_EQ(take(), (Journal{"child.awake", "child.enable"}));
    frame();
    EXPECT_EQ(take(), (Journal{"child.start", "child.update"}));
    parent->setActive(false);
    EXPECT_EQ(take(), (Journal{"child.disable"}));
    frame();
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    EXPECT_EQ(take(), (Journal{"child.enable"}));
    EXPECT_TRUE(child->isActiveAndEnabled());
}

TEST_F(WorldTest, DisabledComponentGetsNoFrameSteps) {
    auto* a = make("a");
    frame();
    take();
    a->setEnabled(false);
    EXPECT_EQ(take(), (Journal{"a.disable"}));
    frame();
    EXPECT_TRUE(take().empty());
    a->setEnabled(true);
    frame();
    EXPECT_EQ(take(), (Journal{"a.enable", "a.update"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* a = make("a");
    auto* b = make("b");
    engine::Handle<Object> handle(&b->object());
    engine::Handle<Recorder> componentHandle(b);
    frame();
    take();
    a->onUpdate = [&](Recorder&) {
        world.destroy(&b->object());
        // Still there for the rest of this frame.
        EXPECT_TRUE(handle);
        EXPECT_EQ(handle->name(), "b");
    };
    frame();
    EXPECT_EQ(take(), (Journal{"a.update", "b.update", "b.disable", "b.destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(world.findByName("b"), nullptr);
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildrenAndOnlyTheComponentWhenAsked) {
    auto* parent = make("parent");
    auto* child = make("child", &parent->object());
    Recorder::nextLabel() = "extra";
    auto* extra = parent->object().addComponent<Recorder>();
    Recorder::nextLabel() = "r";
    frame();
    take();
    engine::Handle<Recorder> extraHandle(extra);
    world.destroy(extra);
    frame();
    EXPECT_EQ(take(),
              (Journal{"parent.update", "extra.update", "child.update", "extra.disable", "extra.destroy"}));
    EXPECT_FALSE(extraHandle);
    EXPECT_NE(parent->object().getComponent<Recorder>(), nullptr);

    engine::Handle<Recorder> childHandle(child);
    world.destroy(&parent->object());
    frame();
    take();
    EXPECT_FALSE(childHandle);
}

TEST_F(WorldTest, DestroyFromAnOnDestroyHookIsHandledInTheSameFrame) {
    auto* a = make("a");
    auto* b = make("b");
    engine::Handle<Recorder> bh(b);
    frame();
    a->object().addComponent<Chain>()->next = engine::Handle<Object>(&b->object());
    world.destroy(&a->object());
    frame();
    EXPECT_FALSE(bh);
}

TEST_F(WorldTest, PhysicsStepsFollowGameTime) {
    make("a")->noteFixed = true;
    world.step(0.02);
    take();
    // A long frame runs several physics steps, then one frame step.
    world.step(0.1);
    EXPECT_EQ(take(), (Journal{"a.fixed", "a.fixed", "a.fixed", "a.fixed", "a.fixed", "a.update"}));
    // At 60 fps, a second of frames holds fifty physics steps.
    for (int i = 0; i < 60; ++i) {
        world.step(1.0 / 60.0);
    }
    const auto journal = take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.fixed"), 50);
    // Frozen time runs no physics.
    world.time().timeScale = 0;
    world.step(0.1);
    EXPECT_EQ(take(), (Journal{"a.update"}));
}

// A stall (a slow load, a debugger's pause) is cut to a third of a second of
// game time, so one long frame cannot run hundreds of physics steps; real
// time still counts the whole of it.
TEST_F(WorldTest, AFrameLongerThanAThirdOfASecondIsCutToIt) {
    make("a")->noteFixed = true;
    world.step(0.02);
    take();
    const double before = world.time().time;
    const double realBefore = world.time().unscaledTime;
    world.step(10.0);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 3.0f);
    EXPECT_NEAR(world.time().time - before, 1.0 / 3.0, 1e-6);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 10.0f);
    EXPECT_DOUBLE_EQ(world.time().unscaledTime - realBefore, 10.0);
    // A third of a second holds sixteen whole physics steps of 0.02 s.
    const auto journal = take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.fixed"), 16);
    // The cut comes before the time scale: half speed makes it a sixth.
    world.time().timeScale = 0.5f;
    world.step(10.0);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 6.0f);
    // A frame just short of the cap is left whole.
    world.time().timeScale = 1;
    world.step(0.3);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.3f);
}

TEST_F(WorldTest, ApplicationHooksReachActiveComponents) {
    make("a");
    auto* off = make("off");
    frame();
    off->object().setActive(false);
    take();
    world.applicationPause(true);
    world.applicationPause(false);
    world.quit();
    EXPECT_EQ(take(), (Journal{"a.pause", "a.resume", "a.quit"}));
}

// Whether an object is active in the hierarchy follows its own flag and every
// ancestor's through each way the tree changes, down to the grandchildren,
// and its components' hooks with it.
TEST_F(WorldTest, ActiveInHierarchyFollowsEveryChangeOfTheTree) {
    auto* off = world.createObject("off");
    off->setActive(false);
    auto* on = world.createObject("on");
    auto* child = make("child", on);
    auto* grandchild = world.createObject("grandchild", &child->object());
    frame();
    take();
    const auto states = [&] {
        return std::vector<bool>{child->object().activeInHierarchy(), grandchild->activeInHierarchy(),
                                 child->isActiveAndEnabled()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true}));

    child->object().setParent(off);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(take(), (Journal{"child.disable"}));
    EXPECT_FALSE(world.createObject("born off", grandchild)->activeInHierarchy());

    off->setActive(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(take(), (Journal{"child.enable"}));

    on->setActive(false);
    off->setActive(false);
    child->object().setParent(on);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    on->setActive(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true}));

    // A copy of an object under a switched-off parent, placed under an active
    // one, is active; a copy of a switched-off object is not.
    child->object().setParent(off);
    const Object* copy = world.instantiate(child->object(), on);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(copy->child(0)->activeInHierarchy());
    EXPECT_FALSE(world.instantiate(*off, on)->activeInHierarchy());
    EXPECT_FALSE(world.instantiate(*off, on)->child(0)->activeInHierarchy());
}
