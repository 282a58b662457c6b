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
