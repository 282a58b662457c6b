#include <gtest/gtest.h>

#include "Recorder.h"

#include <functional>

using engine::Object;
using Journal = std::vector<std::string>;

namespace {

// The updates one frame makes, after a change to a settled tree of
//   a, b (with child c), d
// made between two frames. The pass keeps its list of components from one
// frame to the next, so each change must reach the next frame's order.
struct TreeChange {
    const char* name;
    std::function<void(Object& a, Object& b, Object& c, Object& d)> change;
    Journal updates;
};

void PrintTo(const TreeChange& change, std::ostream* out) {
    *out << change.name;
}

class UpdateOrderTest : public WorldTest, public ::testing::WithParamInterface<TreeChange> {};

const TreeChange kChanges[] = {
    {"nothing", [](Object&, Object&, Object&, Object&) {}, {"a.update", "b.update", "c.update", "d.update"}},
    {"last sibling",
     [](Object& a, Object&, Object&, Object&) { a.setAsLastSibling(); },
     {"b.update", "c.update", "d.update", "a.update"}},
    {"first sibling",
     [](Object&, Object&, Object&, Object& d) { d.setSiblingIndex(0); },
     {"d.update", "a.update", "b.update", "c.update"}},
    {"reparented",
     [](Object&, Object&, Object& c, Object& d) { c.setParent(&d); },
     {"a.update", "b.update", "d.update", "c.update"}},
    {"to the root",
     [](Object&, Object&, Object& c, Object&) { c.setParent(nullptr); },
     {"a.update", "b.update", "d.update", "c.update"}},
    {"switched off",
     [](Object&, Object& b, Object&, Object&) { b.setActive(false); },
     {"a.update", "d.update"}},
    {"destroyed",
     [](Object& a, Object&, Object&, Object&) { a.world()->destroy(&a); },
     {"b.update", "c.update", "d.update"}},
    {"component removed",
     [](Object&, Object&, Object& c, Object&) { c.world()->destroy(c.getComponent<Recorder>()); },
     {"a.update", "b.update", "d.update"}},
};

} // namespace

TEST_P(UpdateOrderTest, TheNextFrameFollowsTheTree) {
    auto* a = make("a");
    auto* b = make("b");
    auto* c = make("c", &b->object());
    auto* d = make("d");
    frame();
    frame();
    take();
    GetParam().change(a->object(), b->object(), c->object(), d->object());
    frame(); // a destroy lands at the end of this frame
    frame();
    Journal updates;
    for (const auto& entry : take()) {
        if (entry.ends_with(".update")) {
            updates.push_back(entry);
        }
    }
    // The last frame's updates alone.
    const auto perFrame = updates.size() - GetParam().updates.size();
    EXPECT_EQ(Journal(updates.begin() + static_cast<long>(perFrame), updates.end()), GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(Changes, UpdateOrderTest, ::testing::ValuesIn(kChanges), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, ' ');
    return name;
});

// Switched back on, and a component added to an object already in the list,
// take their place in the tree's order from the next frame.
TEST_F(WorldTest, ComponentsComingBackOrAddedJoinInTreeOrder) {
    auto* a = make("a");
    auto* b = make("b");
    frame();
    b->object().setActive(false);
    frame();
    b->object().setActive(true);
    Recorder::nextLabel() = "a2";
    a->object().addComponent<Recorder>();
    Recorder::nextLabel() = "r";
    frame();
    take();
    frame();
    EXPECT_EQ(take(), (Journal{"a.update", "a2.update", "b.update"}));
}

namespace {

// A change `a` makes to the tree from inside its own update, in a frame
// after every object has started, and the updates of that frame and the next.
struct ChangeDuringPass {
    const char* name;
    std::function<void(Recorder& a, Recorder& b, engine::World& world)> change;
    Journal thisFrame;
    Journal nextFrame;
};

void PrintTo(const ChangeDuringPass& change, std::ostream* out) {
    *out << change.name;
}

class ChangeDuringPassTest : public WorldTest, public ::testing::WithParamInterface<ChangeDuringPass> {};

const ChangeDuringPass kDuringPass[] = {
    {"component disabled",
     [](Recorder&, Recorder& b, engine::World&) { b.setEnabled(false); },
     {"a.update", "b.disable"},
     {"a.update"}},
    {"object switched off",
     [](Recorder&, Recorder& b, engine::World&) { b.object().setActive(false); },
     {"a.update", "b.disable"},
     {"a.update"}},
    // Removal waits for the end of the frame, so b still has this update.
    {"object destroyed",
     [](Recorder&, Recorder& b, engine::World& world) { world.destroy(&b.object()); },
     {"a.update", "b.update", "b.disable", "b.destroy"},
     {"a.update"}},
    // A new component starts before its first update, on the next frame.
    {"component added",
     [](Recorder& a, Recorder&, engine::World&) {
         Recorder::nextLabel() = "n";
         a.object().addComponent<Recorder>();
     },
     {"a.update", "n.awake", "n.enable", "b.update"},
     {"n.start", "a.update", "n.update", "b.update"}},
    // Replaced at once: b is gone (and freed) before the pass reaches it.
    {"scene replaced at once",
     [](Recorder&, Recorder&, engine::World& world) { world.loadSceneNow("Empty"); },
     {"a.update", "a.disable", "a.destroy", "b.disable", "b.destroy"},
     {}},
};

} // namespace

TEST_P(ChangeDuringPassTest, ReachesTheRestOfThePassAndTheNextFrame) {
    world.registerScene("Empty", [](engine::World&) {});
    auto* a = make("a");
    auto* b = make("b");
    frame();
    take();
    a->onUpdate = [this, b](Recorder& self) {
        // Taken out first: clearing the hook ends this closure.
        const auto& change = GetParam().change;
        auto& w = world;
        Recorder& other = *b;
        self.onUpdate = nullptr;
        change(self, other, w);
    };
    frame();
    EXPECT_EQ(take(), GetParam().thisFrame);
    frame();
    EXPECT_EQ(take(), GetParam().nextFrame);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeDuringPassTest, ::testing::ValuesIn(kDuringPass),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

namespace {

// A component with neither step of its own, and one with a fixed step only.
struct Still : engine::Behaviour<Still> {
    static constexpr const char* kTypeName = "Still";
};
struct FixedOnly : engine::Behaviour<FixedOnly> {
    static constexpr const char* kTypeName = "FixedOnly";
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

} // namespace

// Components without an update of their own drop out of the update pass, and
// those without a fixed update out of the physics pass; the others in the
// same objects keep both, frame after frame, and a copy of one that dropped
// out is no different.
TEST_F(WorldTest, ComponentsWithoutAStepLeaveOnlyThatPass) {
    auto* a = make("a");
    a->noteFixed = true;
    a->object().addComponent<Still>();
    auto* fixed = a->object().addComponent<FixedOnly>();
    Recorder::nextLabel() = "a2";
    a->object().addComponent<Recorder>();
    for (int i = 0; i < 3; ++i) {
        world.step(0.02);
    }
    EXPECT_EQ(fixed->steps, 3);
    // The copy carries the count it was copied with.
    auto* copied = world.instantiate(a->object())->getComponent<FixedOnly>();
    ASSERT_EQ(copied->steps, 3);
    for (int i = 0; i < 2; ++i) {
        world.step(0.02);
    }
    EXPECT_EQ(fixed->steps, 5);
    EXPECT_EQ(copied->steps, 5);
    Journal last;
    for (const auto& entry : take()) {
        if (entry.ends_with(".update") || entry.ends_with(".fixed")) {
            last.push_back(entry);
        }
    }
    // The last frame: a, its copy's recorders, then their updates.
    const Journal lastFrame(last.end() - 6, last.end());
    EXPECT_EQ(lastFrame, (Journal{"a.fixed", "a.fixed", "a.update", "a2.update", "a.update", "a2.update"}));
}
