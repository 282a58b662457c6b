/*
 * Exercises copying of object templates, lookups by tag, name and path, sibling order, scene
 * loading and events, all through a World. Two small components stand in for game code: Clicker
 * holds references that a copy has to redirect, and Counter offers an operation that events can
 * call by name. TemplateTest builds a two-object template before each test. Order is checked
 * through the journal that Recorder components fill; take() hands over what has gathered since the
 * last call, so tests call it to drop entries they do not care about.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

using engine::Handle;
using engine::Object;
using Journal = std::vector<std::string>;

namespace {

// A component whose click event is bound in data to another component.
struct Clicker : engine::Behaviour<Clicker> {
    static constexpr const char* kTypeName = "Clicker";
    engine::Event<> onClick;
    std::vector<Handle<Object>> marks;
    // Both fields that hold references are shown to the reflector; the copy test below checks that
    // each one ends up pointing into the copy.
    void reflect(engine::Reflector& r) override {
        r.field("onClick", onClick);
        r.field("marks", marks);
    }
};

// Counts calls of its one operation, by the argument it was given.
struct Counter : engine::Behaviour<Counter> {
    static constexpr const char* kTypeName = "Counter";
    int total = 0;
    // Adds up rather than overwrites, so a listener called twice shows as a larger total.
    void Add(int amount) { total += amount; }
    // Listeners name the operation by this string, so it must match the "Add" they are given in
    // the tests.
    void reflect(engine::Reflector& r) override { r.operation("Add", &Counter::Add); }
};

} // namespace

class TemplateTest : public WorldTest {
protected:
    // A template: root with a recorder pointing at its own child, and at an
    // object outside the template.
    void SetUp() override {
        // The override replaces the base fixture's set-up, so that has to be called by hand, ahead
        // of the first use of the world.
        WorldTest::SetUp();
        outside = world.createObject("outside");
        tmpl = Object::createTemplate("Board");
        auto child = Object::createTemplate("Pillar");
        rootRecorder = tmpl->addComponent<Recorder>();
        childRecorder = child->addComponent<Recorder>();
        rootRecorder->label = "tmpl";
        childRecorder->label = "pillar";
        // Three kinds of reference are covered: to an object inside the template, to a component
        // inside it, and to an object beyond it.
        rootRecorder->target = Handle<Object>(child.get());
        rootRecorder->peer = Handle<Recorder>(childRecorder);
        childRecorder->target = Handle<Object>(outside);
        // The local pointer to the child ends with this function. The tests still reach the child
        // through tmpl, so it must hang under the root before then.
        child->setParent(tmpl.get(), false);
    }

    Object* outside = nullptr;
    std::shared_ptr<Object> tmpl;
    // Plain pointers into the template, usable as long as tmpl holds it.
    Recorder* rootRecorder = nullptr;
    Recorder* childRecorder = nullptr;
};

TEST_F(TemplateTest, TemplatesStayDataUntilCopied) {
    // A whole frame passes, so a template that was wrongly in the world would have left hooks in
    // the journal.
    frame();
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(tmpl->isLive());
}

TEST_F(TemplateTest, CopyRemapsInternalReferencesAndKeepsOuterOnes) {
    Object* copy = world.instantiate(*tmpl);
    // No frame has run yet: the copies wake inside instantiate, the parent's hooks before the
    // child's. The labels were set on the template, so their presence here also shows that plain
    // fields are copied.
    EXPECT_EQ(take(), (Journal{"tmpl.awake", "tmpl.enable", "pillar.awake", "pillar.enable"}));
    auto* r = copy->getComponent<Recorder>();
    Object* pillar = copy->find("Pillar");
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(copy->name(), "Board");
    EXPECT_EQ(r->target.get(), pillar);
    EXPECT_EQ(r->peer.get(), pillar->getComponent<Recorder>());
    EXPECT_EQ(pillar->getComponent<Recorder>()->target.get(), outside);
    // The template itself is untouched.
    EXPECT_EQ(rootRecorder->peer.get(), childRecorder);
}

TEST_F(TemplateTest, CopyRemapsEventTargetsAndListsOfReferences) {
    auto* clicker = tmpl->addComponent<Clicker>();
    auto* counter = tmpl->find("Pillar")->addComponent<Counter>();
    // The braces give the target component, the operation's name and a constant argument, here 3.
    clicker->onClick.addPersistentListener({Handle<engine::Component>(counter), "Add", {3}});
    clicker->marks = {Handle<Object>(tmpl->find("Pillar")), Handle<Object>(outside)};
    int runtimeCalls = 0;
    // Added to the template's event before the copy is made, so it would be carried over if
    // copying took run-time listeners along.
    clicker->onClick.addListener([&] { ++runtimeCalls; });

    Object* copy = world.instantiate(*tmpl);
    auto* copiedClicker = copy->getComponent<Clicker>();
    auto* copiedCounter = copy->find("Pillar")->getComponent<Counter>();
    copiedClicker->onClick.invoke();
    // The call must reach the copied counter with the stored 3; a target left unmapped would have
    // raised the template's counter instead.
    EXPECT_EQ(copiedCounter->total, 3);
    EXPECT_EQ(counter->total, 0);
    // Run-time listeners belong to the code that added them, not to copies.
    EXPECT_EQ(runtimeCalls, 0);
    EXPECT_EQ(copiedClicker->marks[0].get(), copy->find("Pillar"));
    EXPECT_EQ(copiedClicker->marks[1].get(), outside);
}

TEST_F(TemplateTest, CopyKeepsLocalLayoutOrWorldPositionAsAsked) {
    auto* holder = world.createObject("holder");
    holder->rect().anchoredPosition = {200, 100};
    // The scale of 2 makes the two ways of copying differ: keeping the local layout lets the
    // holder move and enlarge the copy, keeping the world position must undo both.
    holder->setLocalScale({2, 2, 1});
    auto* live = world.instantiate(*tmpl);
    live->rect().anchoredPosition = {-300, 50};
    const auto worldBefore = live->worldPosition();

    auto* keptLocal = world.instantiate(*live, holder, false);
    EXPECT_EQ(keptLocal->rect().anchoredPosition, live->rect().anchoredPosition);
    EXPECT_EQ(keptLocal->parent(), holder);

    auto* keptWorld = world.instantiate(*live, holder, true);
    const auto after = keptWorld->worldPosition();
    EXPECT_NEAR(after.x, worldBefore.x, 1e-3);
    EXPECT_NEAR(after.y, worldBefore.y, 1e-3);
    // Under a parent scaled by 2, a world scale of 1 means the copy's own scale was brought down
    // to one half.
    EXPECT_NEAR(keptWorld->worldScale().x, 1.0f, 1e-6);
}

TEST_F(TemplateTest, InactiveTemplateCopiesSleepUntilActivated) {
    // The copy takes over the switched-off flag, so its hooks wait for setActive(true) and then
    // run at once, without a frame in between.
    tmpl->setActive(false);
    Object* copy = world.instantiate(*tmpl);
    EXPECT_TRUE(take().empty());
    copy->setActive(true);
    EXPECT_EQ(take(), (Journal{"tmpl.awake", "tmpl.enable", "pillar.awake", "pillar.enable"}));
}

TEST_F(WorldTest, LookupsByTagNameAndPath) {
    auto* menu = world.createObject("Menu");
    menu->setTag("MenuManager");
    auto* panel = world.createObject("Panel", menu);
    auto* button = world.createObject("Play", panel);
    button->setTag("Button");
    auto* hidden = world.createObject("Hidden", panel);
    hidden->setTag("Button");
    // Switched off but still in the tree, which is where the lookups below part ways.
    hidden->setActive(false);

    EXPECT_EQ(world.findWithTag("MenuManager"), menu);
    EXPECT_EQ(world.findByName("Play"), button);
    // Searches over the whole world pass over inactive objects, while a path from a known object,
    // as with "Panel/Hidden" below, still reaches them.
    EXPECT_EQ(world.findByName("Hidden"), nullptr);
    EXPECT_EQ(world.findAllWithTag("Button"), (std::vector<Object*>{button}));
    EXPECT_EQ(menu->find("Panel/Play"), button);
    EXPECT_EQ(menu->find("Panel/Hidden"), hidden);
    EXPECT_EQ(menu->find("Panel/Nope"), nullptr);

    hidden->addComponent<Counter>();
    button->addComponent<Counter>();
    // Inactive objects are left out unless the argument asks for them, so the count goes from 1 to
    // 2.
    EXPECT_EQ(menu->getComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(menu->getComponentsInChildren<Counter>(true).size(), 2u);
    // The search starts at the object itself rather than at its parent, and here it works from an
    // inactive object.
    EXPECT_EQ(hidden->getComponentInParent<Counter>(), hidden->getComponent<Counter>());
}

// Tag lookups keep up with every change of the tree between them: a tag
// given or taken, an object switched off and on, moved, destroyed or added,
// with the answers in hierarchy order throughout.
TEST_F(WorldTest, TagLookupsFollowTheTreeAsItChanges) {
    auto* first = world.createObject("First");
    auto* second = world.createObject("Second");
    auto* a = world.createObject("A", first);
    auto* b = world.createObject("B", second);
    a->setTag("Gem");
    b->setTag("Gem");
    using Found = std::vector<Object*>;
    // Asked before the first change, so that any answer remembered by the lookup would be out of
    // date in the steps that follow.
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{a, b}));

    a->setTag("Stone");
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{b}));
    EXPECT_EQ(world.findWithTag("Stone"), a);
    a->setTag("Gem");

    first->setActive(false);
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{b}));
    first->setActive(true);
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{a, b}));

    a->setParent(second, false);
    // Moved under Second, A comes after B, which was already there.
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{b, a}));

    auto* c = world.createObject("C", first);
    c->setTag("Gem");
    // C was tagged last but is listed first, because First precedes Second among the roots.
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{c, b, a}));

    auto tmpl = Object::createTemplate("Copy");
    tmpl->setTag("Gem");
    first->setActive(false);
    // Made under a switched-off parent, the copy is tagged but not found until First is active
    // again; then it follows C, its older sibling.
    auto* copy = world.instantiate(*tmpl, first);
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{b, a}));
    first->setActive(true);
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{c, copy, b, a}));

    world.destroy(b);
    // A destroyed object leaves the lookups at once, before the step that ends the frame, and the
    // step must not change the answer.
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{c, copy, a}));
    world.step(0.016);
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{c, copy, a}));
    world.destroy(first);
    world.step(0.016);
    // C and the copy go with their parent; A stays because it was moved away earlier.
    EXPECT_EQ(world.findAllWithTag("Gem"), (Found{a}));
    EXPECT_EQ(world.findWithTag("Nothing"), nullptr);
}

TEST_F(WorldTest, SiblingOrderCanBeChanged) {
    auto* parent = world.createObject("p");
    auto* a = world.createObject("a", parent);
    auto* b = world.createObject("b", parent);
    auto* c = world.createObject("c", parent);
    // The order is now c, a, b; sending a to the end makes it c, b, a, which puts b at index 1.
    c->setSiblingIndex(0);
    EXPECT_EQ(parent->child(0), c);
    a->setAsLastSibling();
    EXPECT_EQ(parent->child(2), a);
    EXPECT_EQ(b->siblingIndex(), 1);
    b->setParent(nullptr);
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(WorldTest, SceneLoadsReplaceObjectsAndKeepPersistentOnes) {
    int built = 0;
    world.registerScene("Menu", [&](engine::World& w) {
        ++built;
        w.createObject("MenuRoot");
    });
    world.registerScene("Level", [&](engine::World& w) { w.createObject("LevelRoot"); });
    world.loadSceneNow("Menu");
    auto* keeper = make("keeper");
    // Named by object, not by component: it is the object that outlives the load.
    world.keepAcrossLoads(&keeper->object());
    auto* scenery = make("scenery");
    frame();
    take();

    world.loadScene("Level");
    // loadScene only asks for the change, so the old scene is still whole until the frame has run.
    EXPECT_NE(world.findByName("MenuRoot"), nullptr);
    frame();
    EXPECT_EQ(world.activeSceneName(), "Level");
    EXPECT_EQ(world.findByName("MenuRoot"), nullptr);
    EXPECT_NE(world.findByName("LevelRoot"), nullptr);
    EXPECT_NE(world.findByName("keeper"), nullptr);
    (void)scenery;
    // Both old objects get their update before the switch, and then just the one not marked to be
    // kept is disabled and destroyed.
    EXPECT_EQ(take(), (Journal{"keeper.update", "scenery.update", "scenery.disable", "scenery.destroy"}));
    EXPECT_EQ(world.loadedSceneCount(), 1);
}

TEST_F(WorldTest, AsyncLoadIsDoneAfterAtLeastOneFrame) {
    world.registerScene("Level", [](engine::World& w) { w.createObject("LevelRoot"); });
    world.loadSceneNow("Menu");
    auto* r = make("r");
    frame();
    std::shared_ptr<engine::SceneLoad> load;
    // The load is asked for from inside an update, so the test can tell the frame of the request
    // from the one after it.
    r->onUpdate = [&](Recorder& self) {
        load = world.loadSceneAsync("Level");
        self.onUpdate = nullptr;
    };
    frame();
    ASSERT_TRUE(load);
    // The frame that made the request ends with the old scene still active; the next one completes
    // the load.
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(world.activeSceneName(), "Menu");
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world.activeSceneName(), "Level");
    EXPECT_NE(world.findByName("LevelRoot"), nullptr);
}

TEST_F(WorldTest, UnknownSceneLoadsEmptyWithALogLine) {
    make("old");
    services.log.startCapture();
    // Quiet mode must not stop the capture, since one line is still expected in it below.
    services.log.setQuiet(true);
    world.loadSceneNow("Nowhere");
    services.log.setQuiet(false);
    const auto lines = services.log.stopCapture();
    EXPECT_EQ(world.activeSceneName(), "Nowhere");
    // The load still goes through: the old object is gone, and the unknown name becomes the active
    // scene's.
    EXPECT_TRUE(world.roots().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nowhere"), std::string::npos);
}

TEST_F(WorldTest, EventsKeepPersistentListenersWhenRuntimeOnesAreRemoved) {
    auto* counter = world.createObject("c")->addComponent<Counter>();
    engine::Event<int> event;
    event.addPersistentListener({Handle<engine::Component>(counter), "Add", {5}});
    int seen = 0;
    event.addListener([&](int v) { seen += v; });
    event.invoke(2);
    event.removeAllListeners();
    event.invoke(2);
    // The stored 5 takes the place of the event's own 2, and both invocations count: 5 + 5 = 10.
    // The run-time listener heard just the first, hence 2.
    EXPECT_EQ(counter->total, 10);
    EXPECT_EQ(seen, 2);

    // A listener written without a constant takes the event's own value.
    engine::Event<int> change;
    change.addPersistentListener({Handle<engine::Component>(counter), "Add", {}});
    change.invoke(7);
    // The empty argument list lets the 7 through, on top of the earlier 10.
    EXPECT_EQ(counter->total, 17);
}
