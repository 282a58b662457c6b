/*
 * Checks how named operations on components are declared, called with an Argument, refused, and
 * raised by events. Switchboard binds the operations and journals its calls as text, so a test
 * compares strings to learn which function ran and with what value. A refused call must return
 * false, leave that journal empty and log one reason. Events reach the same operations through
 * persistent listeners, and the last test follows such listeners into copies of a template.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Operation.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"

#include <string>
#include <vector>

using engine::Argument;
using engine::ArgumentKind;
using engine::Handle;
using engine::Object;

namespace {

// The component an operation may take from its object argument.
struct Gauge : engine::Behaviour<Gauge> {
    static constexpr const char* kTypeName = "Gauge";
    // Written into the text of Link and LinkTo, so a journal entry tells which gauge the call
    // reached.
    int reading = 0;
};

// Binds one operation of every signature an operation may have, and notes
// each call as "<operation> <argument>".
struct Switchboard : engine::Behaviour<Switchboard> {
    static constexpr const char* kTypeName = "Switchboard";
    // Grows until a test clears it; a fresh fixture starts with it empty.
    std::vector<std::string> calls;
    // What the static operation was given, for the one test that calls it.
    static inline int tallied = 0;

    void Ring() { calls.push_back("Ring"); }
    void SetLit(bool lit) { calls.push_back(std::string("SetLit ") + (lit ? "true" : "false")); }
    void Add(int amount) { calls.push_back("Add " + std::to_string(amount)); }
    // std::to_string writes six decimals, so 2.5 is noted as "2.500000".
    void Scale(float factor) { calls.push_back("Scale " + std::to_string(factor)); }
    void Rename(const std::string& name) { calls.push_back("Rename " + name); }
    void Say(std::string_view words) { calls.push_back("Say " + std::string(words)); }
    void Point(Object& at) { calls.push_back("Point " + at.name()); }
    void PointAt(Object* at) { calls.push_back("PointAt " + at->name()); }
    void Link(Gauge& gauge) { calls.push_back("Link " + std::to_string(gauge.reading)); }
    // Reads through the pointer without a null test. It can do so because an empty argument is
    // refused before the call, as the refusal table below checks.
    void LinkTo(Gauge* gauge) { calls.push_back("LinkTo " + std::to_string(gauge->reading)); }
    // Has no instance whose journal it could write to, so it adds to the static count instead.
    static void Tally(int amount) { tallied += amount; }

    // The order of these calls is the order in which OperationList collects its entries, so a new
    // operation also needs its row at the same place in the signature test.
    void reflect(engine::Reflector& r) override {
        r.operation("Ring", &Switchboard::Ring);
        r.operation("SetLit", &Switchboard::SetLit);
        r.operation("Add", &Switchboard::Add);
        r.operation("Scale", &Switchboard::Scale);
        r.operation("Rename", &Switchboard::Rename);
        r.operation("Say", &Switchboard::Say);
        r.operation("Point", &Switchboard::Point);
        r.operation("PointAt", &Switchboard::PointAt);
        r.operation("Link", &Switchboard::Link);
        r.operation("LinkTo", &Switchboard::LinkTo);
        r.operation("Tally", &Switchboard::Tally);
        // An adapter receives the component first and the data's argument second. Only the second
        // counts towards the argument kind, so Twice is listed as taking an int.
        r.operation("Twice", [](Switchboard& s, int amount) {
            s.Add(amount);
            s.Add(amount);
        });
    }
};

// An event raised in data, bound to operations of other components.
struct Clicker : engine::Behaviour<Clicker> {
    static constexpr const char* kTypeName = "Clicker";
    engine::Event<> onClick;
    void reflect(engine::Reflector& r) override { r.field("onClick", onClick); }
};

// Lists the operations a type declares, with what each takes.
class OperationList final : public engine::Reflector {
public:
    struct Entry {
        std::string name;
        ArgumentKind kind;
        std::string component;
        // Compares name, kind and component together, which lets a test check the whole list with
        // one EXPECT_EQ.
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    void visitOperation(const engine::Operation& o) override {
        // The component type is empty unless the function takes a component, as Link and LinkTo
        // do; their kind is still Object, because data names the object and the component is
        // looked up on it.
        entries.push_back({o.name(), o.kind(), std::string(o.componentType())});
    }
};

// Three objects cover the cases of an object argument: board holds the operations, dial has a
// Gauge reading 42, and plain has no component to offer. The pointers are borrowed from the world.
class OperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        board = world.createObject("board")->addComponent<Switchboard>();
        dial = world.createObject("dial");
        dial->addComponent<Gauge>()->reading = 42;
        plain = world.createObject("plain");
    }

    // Wraps the object in a handle, not a bare pointer, so the argument can outlive its object and
    // still be recognised as gone.
    static Argument objectArgument(Object* object) { return Argument{Handle<Object>(object)}; }

    engine::World world;
    Switchboard* board = nullptr;
    Object* dial = nullptr;
    Object* plain = nullptr;
};

} // namespace

TEST_F(OperationTest, TheArgumentKindComesFromTheSignature) {
    using E = OperationList::Entry;
    OperationList list;
    // Handing the list straight to reflect collects the declarations without running an operation.
    board->reflect(list);
    EXPECT_EQ(list.entries, (std::vector<E>{
                                {"Ring", ArgumentKind::None, ""},
                                {"SetLit", ArgumentKind::Bool, ""},
                                {"Add", ArgumentKind::Int, ""},
                                {"Scale", ArgumentKind::Float, ""},
                                {"Rename", ArgumentKind::String, ""},
                                {"Say", ArgumentKind::String, ""},
                                {"Point", ArgumentKind::Object, ""},
                                {"PointAt", ArgumentKind::Object, ""},
                                {"Link", ArgumentKind::Object, "Gauge"},
                                {"LinkTo", ArgumentKind::Object, "Gauge"},
                                {"Tally", ArgumentKind::Int, ""},
                                {"Twice", ArgumentKind::Int, ""},
                            }));
}

TEST_F(OperationTest, EachKindIsCalledWithItsArgument) {
    struct Case {
        const char* operation;
        Argument argument;
        const char* call;
    };
    const Case cases[] = {
        {"Ring", {}, "Ring"},
        {"SetLit", {true}, "SetLit true"},
        {"Add", {3}, "Add 3"},
        {"Scale", {2.5f}, "Scale 2.500000"},
        // A whole number written in data fits a float.
        {"Scale", {2}, "Scale 2.000000"},
        {"Rename", {std::string("Ruby")}, "Rename Ruby"},
        {"Say", {std::string("hello")}, "Say hello"},
        {"Point", objectArgument(plain), "Point plain"},
        {"PointAt", objectArgument(dial), "PointAt dial"},
        {"Link", objectArgument(dial), "Link 42"},
        {"LinkTo", objectArgument(dial), "LinkTo 42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Cleared for each case, so the comparison below proves that exactly one call was made and
        // not merely that the expected one is among them.
        board->calls.clear();
        EXPECT_TRUE(board->invokeOperation(c.operation, c.argument));
        EXPECT_EQ(board->calls, std::vector<std::string>{c.call});
    }
}

TEST_F(OperationTest, StaticFunctionsAndAdaptersAreOperationsToo) {
    // The count is static and outlives the fixture, so it starts from zero here whatever ran
    // before.
    Switchboard::tallied = 0;
    EXPECT_TRUE(board->invokeOperation("Tally", {4}));
    EXPECT_EQ(Switchboard::tallied, 4);
    EXPECT_TRUE(board->invokeOperation("Twice", {5}));
    // The two entries come from Twice alone: Tally ran on the same board but leaves no entry.
    EXPECT_EQ(board->calls, (std::vector<std::string>{"Add 5", "Add 5"}));
}

TEST_F(OperationTest, AnArgumentThatDoesNotFitIsRefusedWithAReason) {
    struct Case {
        const char* operation;
        Argument argument;
        const char* reason;
    };
    Object* gone = world.createObject("gone");
    // The handle is taken while the object still lives. The destroy only lands during the step
    // that follows, so without that step the argument would still name an existing object.
    const Argument goneArgument = objectArgument(gone);
    world.destroy(gone);
    world.step(0.02);
    const Case cases[] = {
        {"Ring", {1}, "Switchboard.Ring takes no argument, given an int"},
        {"Add", {std::string("3")}, "Switchboard.Add takes an int, given a string"},
        // Only whole numbers widen: a fraction never becomes an int.
        {"Add", {2.5f}, "Switchboard.Add takes an int, given a float"},
        {"SetLit", {1}, "Switchboard.SetLit takes a bool, given an int"},
        {"Rename", {}, "Switchboard.Rename takes a string, given no argument"},
        {"Point", {std::string("plain")}, "Switchboard.Point takes an object, given a string"},
        {"Point", goneArgument, "Switchboard.Point takes an object, given one that is gone"},
        {"Link", objectArgument(plain), "Switchboard.Link takes an object with a Gauge, \"plain\" has none"},
        {"LinkTo", {}, "Switchboard.LinkTo takes an object with a Gauge, given no argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        engine::Log::startCapture();
        EXPECT_FALSE(board->invokeOperation(c.operation, c.argument));
        const auto logged = engine::Log::stopCapture();
        // Asserted, not expected, because the next line reads the first entry.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.reason), std::string::npos) << logged[0];
        // The journal is not cleared in this loop: a refused operation that ran anyway would fail
        // its own case and those after it.
        EXPECT_TRUE(board->calls.empty());
    }
}

TEST_F(OperationTest, AnUnknownNameOrAnotherTypesOperationIsRefused) {
    engine::Log::startCapture();
    // Names are matched by case, so "ring" does not find Ring.
    EXPECT_FALSE(board->invokeOperation("ring", {}));
    // An operation found on one type does not run on another.
    const auto add = engine::Operation::find(*board, "Add");
    // The operation is dereferenced next, so a failed lookup must end the test here.
    ASSERT_TRUE(add);
    // The argument 1 would fit Add. The refusal therefore comes from the component's type alone,
    // and the logged line names Gauge, not the type the operation was found on.
    EXPECT_FALSE(add->invoke(*dial->getComponent<Gauge>(), {1}));
    const auto logged = engine::Log::stopCapture();
    EXPECT_EQ(logged, (std::vector<std::string>{"operation refused: Switchboard has no operation \"ring\"",
                                                "operation refused: Gauge has no operation \"Add\""}));
    EXPECT_TRUE(board->calls.empty());
    EXPECT_FALSE(engine::Operation::find(*dial->getComponent<Gauge>(), "Add"));
}

// A listener without a constant passes the event's value, which an operation
// taking nothing ignores; one with a constant passes its constant.
TEST_F(OperationTest, EventsPassTheirValueUnlessTheListenerHasAConstant) {
    engine::Event<bool> toggled;
    const Handle<engine::Component> target(board);
    // Empty braces mean no constant, so SetLit receives the event's true. The third listener holds
    // 7 and calls Add with it, although a bool would not fit an int. The journal also shows that
    // listeners run in the order they were added.
    toggled.addPersistentListener({target, "SetLit", {}});
    toggled.addPersistentListener({target, "Ring", {}});
    toggled.addPersistentListener({target, "Add", {7}});
    toggled.invoke(true);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"SetLit true", "Ring", "Add 7"}));

    // The event's value of the wrong kind is refused like any other.
    board->calls.clear();
    engine::Event<float> slid;
    slid.addPersistentListener({target, "Add", {}});
    slid.addPersistentListener({target, "Scale", {}});
    engine::Log::startCapture();
    // 0.5 does not fit Add, which logs the one refusal. The next listener still runs and notes
    // "Scale 0.500000", so one refusal does not end the event.
    slid.invoke(0.5f);
    const auto logged = engine::Log::stopCapture();
    EXPECT_EQ(board->calls, std::vector<std::string>{"Scale 0.500000"});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Switchboard.Add takes an int, given a float"), std::string::npos) << logged[0];
}

TEST_F(OperationTest, EventsTellTheKindOfTheirValue) {
    EXPECT_EQ(engine::Event<>().valueKind(), ArgumentKind::None);
    EXPECT_EQ(engine::Event<bool>().valueKind(), ArgumentKind::Bool);
    EXPECT_EQ(engine::Event<int>().valueKind(), ArgumentKind::Int);
    EXPECT_EQ(engine::Event<float>().valueKind(), ArgumentKind::Float);
    EXPECT_EQ(engine::Event<double>().valueKind(), ArgumentKind::Float);
    EXPECT_EQ(engine::Event<std::string>().valueKind(), ArgumentKind::String);
    // An Argument holds a single value, so an event with two has none to offer and reports None.
    EXPECT_EQ((engine::Event<int, int>().valueKind()), ArgumentKind::None);
    const engine::Event<float> original;
    // The kind must survive copying.
    const engine::Event<float> copied(original);
    EXPECT_EQ(copied.valueKind(), ArgumentKind::Float);
}

// A template whose click calls operations of its own child, one with an
// object of the template as argument: each copy calls its own.
TEST_F(OperationTest, CopiesCallTheOperationsOfTheirOwnParts) {
    auto tmpl = Object::createTemplate("Panel");
    auto* clicker = tmpl->addComponent<Clicker>();
    auto child = Object::createTemplate("Board");
    auto* tmplBoard = child->addComponent<Switchboard>();
    auto meter = Object::createTemplate("Meter");
    meter->addComponent<Gauge>()->reading = 7;
    child->setParent(tmpl.get(), false);
    meter->setParent(tmpl.get(), false);
    // Both the target and the object argument point into the template. Copied as they stand, they
    // would make a click on either copy call the template's board, which the last check rules out.
    const Handle<engine::Component> target(tmplBoard);
    clicker->onClick.addPersistentListener({target, "Add", {3}});
    // Meter is looked up by name under the panel, so it must already have been parented.
    clicker->onClick.addPersistentListener({target, "Link", objectArgument(tmpl->find("Meter"))});

    Object* first = world.instantiate(*tmpl);
    Object* second = world.instantiate(*tmpl);
    // Sets the two meters apart: the first copy keeps the 7 it was copied with and the second
    // reads 9. "Link 7" and "Link 9" then show that the argument, and not only the target, was
    // moved to each copy's own part.
    second->find("Meter")->getComponent<Gauge>()->reading = 9;
    first->getComponent<Clicker>()->onClick.invoke();
    second->getComponent<Clicker>()->onClick.invoke();

    EXPECT_EQ(first->find("Board")->getComponent<Switchboard>()->calls,
              (std::vector<std::string>{"Add 3", "Link 7"}));
    EXPECT_EQ(second->find("Board")->getComponent<Switchboard>()->calls,
              (std::vector<std::string>{"Add 3", "Link 9"}));
    EXPECT_TRUE(tmplBoard->calls.empty());
}
