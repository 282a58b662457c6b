/*
 * Checks how scene and prefab JSON becomes live objects and how validateAssets reports faults in
 * it. Loading tests go through a World that has SceneFiles installed, using the fixture assets or
 * a temporary folder. Tests of faults and bindings write one small file, run the validator on its
 * folder and compare the number of problems and the text. The component types Everything and Tally
 * carry the fields, events and operations that the files name. Loaded references are judged by
 * pointer identity, and loaded event bindings by raising the event.
 */
#include <gtest/gtest.h>

#include "FieldKinds.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Prefabs.h"
#include "platform/data/SceneFiles.h"
#include "platform/services/Application.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

using engine::Object;

namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files name components by type, so the types must be registered before anything is
        // loaded or validated.
        registerFieldKindTypes();
        engine::Prefabs::registerAssetLoader();
        engine::Prefabs::clear();
        // The data path is static and outlasts a test: one test below points it at a folder it
        // then deletes, so it is set again each time.
        engine::Application::setDataPath(std::string(GEMSORT_TEST_FIXTURES) + "/assets");
        engine::SceneFiles::install(world);
    }

    engine::World world;
};

} // namespace

TEST_F(SceneFileTest, EveryFieldKindIsRead) {
    world.loadSceneNow("Garden");
    Object* panel = world.roots().front()->find("Panel");
    ASSERT_NE(panel, nullptr);
    auto* e = panel->getComponent<Everything>();
    ASSERT_NE(e, nullptr);
    Object* counter = world.findByName("Counter");

    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -3);
    EXPECT_EQ(e->weight, 0.25f);
    EXPECT_EQ(e->label, "Hampi");
    EXPECT_EQ(e->offset, (engine::Vec2{1.5f, -2}));
    EXPECT_EQ(e->spot, (engine::Vec3{1, 2, 3}));
    // 0x2F is 47, so red is about 0.184; the tolerance allows for a float compared with a double.
    EXPECT_NEAR(e->tint.r, 0x2F / 255.0, 1e-6);
    EXPECT_NEAR(e->tint.a, 0x80 / 255.0, 1e-6);
    // Compares pointers: the reference must lead to the live object in this world, not to a copy
    // with the same name.
    EXPECT_EQ(e->target.get(), counter);
    EXPECT_EQ(e->tally.get(), counter->getComponent<Tally>());
    EXPECT_EQ(e->counts, (std::vector<int>{3, 0, 16}));
    ASSERT_EQ(e->marks.size(), 3u);
    EXPECT_EQ(e->marks[0].get(), world.roots().front().get());
    EXPECT_EQ(e->marks[1].get(), panel);
    // An empty reference keeps its place in the list, which is why the size above is 3.
    EXPECT_FALSE(e->marks[2]);
    EXPECT_EQ(e->shape, Shape::Pill);
    ASSERT_NE(e->swatch.get(), nullptr);
    EXPECT_EQ(e->swatch->name, "Ruby");
    ASSERT_EQ(e->lines.size(), 2u);
    EXPECT_EQ(e->lines[0].speaker, "Elder");
    EXPECT_EQ(e->lines[0].beats, (std::vector<int>{1, 2}));
    EXPECT_EQ(e->lines[1].speaker, "Child");

    // The listener is held by Panel and acts on Counter's Tally, so raising the event tests the
    // binding from end to end.
    e->onTap.invoke();
    EXPECT_EQ(counter->getComponent<Tally>()->total, 5);

    EXPECT_EQ(counter->tag(), "MenuManager");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->rect().pivot, (engine::Vec2{0, 1}));
    EXPECT_EQ(panel->rect().anchoredPosition, (engine::Vec2{10, -20}));
    EXPECT_EQ(panel->rect().localScale, (engine::Vec3{2, 2, 1}));
    EXPECT_EQ(panel->rect().z, 1);
}

TEST_F(SceneFileTest, PrefabReferencesAreRelativeAndFollowCopies) {
    world.loadSceneNow("Garden");
    Object* board = world.findByName("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->rect().anchoredPosition, (engine::Vec2{5, 5}));
    auto* e = board->getComponent<Everything>();
    // Looked up from board itself, so a reference into the template or another copy would fail.
    EXPECT_EQ(e->target.get(), board->find("Left"));
    EXPECT_EQ(e->tally.get(), board->find("Right")->getComponent<Tally>());
    EXPECT_EQ(e->marks[0].get(), board);

    // Two copies of the same prefab point into themselves, never at each other
    // or at the template.
    auto tmpl = engine::Prefabs::load("Boards/Pair");
    ASSERT_TRUE(tmpl);
    Object* second = world.instantiate(*tmpl);
    EXPECT_EQ(second->getComponent<Everything>()->target.get(), second->find("Left"));
    // Backs up the check above: if both copies shared one Left, that check would prove nothing.
    EXPECT_NE(second->find("Left"), board->find("Left"));
    // Copying must leave the template's own references alone, or later copies would start from
    // wrong ones.
    EXPECT_EQ(tmpl->getComponent<Everything>()->target.get(), tmpl->find("Left"));
}

TEST_F(SceneFileTest, ShippedFixturesValidateClean) {
    std::ostringstream out;
    // The result is the number of problems, and the report is printed if it is not 0.
    EXPECT_EQ(engine::validateAssets(std::string(GEMSORT_TEST_FIXTURES) + "/assets", out), 0) << out.str();
}

TEST_F(SceneFileTest, MissingSceneFileLeavesTheSceneEmpty) {
    engine::Log::setQuiet(true);
    world.loadSceneNow("NotWrittenYet");
    // A name that climbs out of the scene folder ends like a missing file: no objects and no
    // exception.
    world.loadSceneNow("../Garden");
    engine::Log::setQuiet(false);
    EXPECT_TRUE(world.roots().empty());
}

struct BadFile {
    // Also used for the temporary folder and the test's name, so it must be unique and hold
    // letters and digits without spaces.
    const char* name;
    // A scene file (objects list) holding the fault.
    const char* scene;
    // What the one problem line must say.
    const char* expected;
};

// Builds on SceneFileTest for its registered types; without them a file naming Tally would report
// an unknown type instead of the fault meant.
class BadSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

namespace {

// An empty assets folder of the test's own, with its Scenes and Resources.
std::filesystem::path freshAssets(const std::string& name) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("gemsort-bad-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Scenes");
    std::filesystem::create_directories(root / "Resources/Boards");
    return root;
}

} // namespace

TEST_P(BadSceneTest, ValidatorNamesFileObjectAndFault) {
    const auto& c = GetParam();
    const auto root = freshAssets(c.name);
    // The temporary stream closes at the end of this statement, so the whole text is written out
    // before the validator reads it.
    std::ofstream(root / "Scenes/Bad.json") << c.scene;
    std::ostringstream out;
    const int problems = engine::validateAssets(root, out);
    // Removed before the checks, so a failing check cannot leave the folder behind.
    std::filesystem::remove_all(root);
    // Exactly one: a fault must not set off further complaints about the same file.
    EXPECT_EQ(problems, 1) << out.str();
    EXPECT_NE(out.str().find("Bad.json"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(c.expected), std::string::npos) << out.str();
}

// Each file has a single fault. Listeners are counted from 0, so laterListenerIsIndexed, whose
// first listener fits, must report onTap[1]. A listener without an argument gets the event's
// value: onSlide passes a float, which Add refuses because it takes an int, while onTap passes
// nothing, so Add lacks its argument. In wrongComponentType the part after # names a component
// that A does have but that does not fit a field wanting a Tally. Some expected texts leave out
// the object's name, since they are searched for as part of the report.
INSTANTIATE_TEST_SUITE_P(
    EachFault, BadSceneTest,
    ::testing::Values(
        BadFile{"unknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "A: unknown component type \"Nope\""},
        BadFile{"unknownField", R"({"objects": [{"name": "A", "components": [{"type": "Tally", "totl": 1}]}]})",
                "A: Tally: unknown field \"totl\""},
        BadFile{"wrongKind", R"({"objects": [{"name": "A", "components": [{"type": "Tally", "total": "1"}]}]})",
                "A: Tally.total: expected a 32-bit whole number"},
        BadFile{"unresolvedReference",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "target": "A/B"}]}]})",
                "Everything.target: no object at \"A/B\""},
        BadFile{"wrongComponentType",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "tally": "A#Everything"}]}]})",
                "Everything.tally: no fitting Everything"},
        BadFile{"missingAsset",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "swatch": "sprite:Opal"}]}]})",
                "Everything.swatch: missing sprite \"Opal\""},
        BadFile{"assetOfAnotherKind",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "swatch": "clip:Ruby"}]}]})",
                "Everything.swatch: expected \"sprite:Name\""},
        BadFile{"badEnum",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "shape": "Oval"}]}]})",
                "Everything.shape: expected one of Round, Square, Pill"},
        BadFile{"badListElement",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "counts": [1, true]}]}]})",
                "Everything.counts[1]: expected a 32-bit whole number"},
        BadFile{"badRecordField",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "lines": [{"speakr": "x"}]}]}]})",
                "Everything.lines[0]: unknown field \"speakr\""},
        BadFile{"listenerWithoutTarget",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "onTap": [{"target": "Z#Tally", "operation": "Add"}]}]}]})",
                "Everything.onTap[0]: no object at \"Z\""},
        BadFile{"unknownOperation",
                R"({"objects": [{"name": "A", "components": [{"type": "Tally"}, {"type": "Everything", "onTap": [{"target": "A#Tally", "operation": "Ad"}]}]}]})",
                "A: Everything.onTap[0]: Tally has no operation \"Ad\""},
        BadFile{"laterListenerIsIndexed",
                R"({"objects": [{"name": "A", "components": [{"type": "Tally"}, {"type": "Everything", "onTap": [{"target": "A#Tally", "operation": "Clear"}, {"target": "A#Tally", "operation": "Add", "argument": "3"}]}]}]})",
                "Everything.onTap[1]: Tally.Add takes an int, given a string"},
        BadFile{"constantForAnOperationTakingNothing",
                R"({"objects": [{"name": "A", "components": [{"type": "Tally"}, {"type": "Everything", "onTap": [{"target": "A#Tally", "operation": "Clear", "argument": 1}]}]}]})",
                "Everything.onTap[0]: Tally.Clear takes no argument, given an int"},
        BadFile{"missingConstant",
                R"({"objects": [{"name": "A", "components": [{"type": "Tally"}, {"type": "Everything", "onTap": [{"target": "A#Tally", "operation": "Add"}]}]}]})",
                "Everything.onTap[0]: Tally.Add takes an int, given no argument"},
        BadFile{"eventValueOfAnotherKind",
                R"({"objects": [{"name": "A", "components": [{"type": "Tally"}, {"type": "Everything", "onSlide": [{"target": "A#Tally", "operation": "Add"}]}]}]})",
                "Everything.onSlide[0]: Tally.Add takes an int, given a float"},
        BadFile{"objectWithoutTheComponent",
                R"({"objects": [{"name": "A", "components": [{"type": "Tally"}, {"type": "Everything", "onTap": [{"target": "A#Tally", "operation": "Absorb", "argument": {"object": "B"}}]}]}, {"name": "B"}]})",
                "Everything.onTap[0]: Tally.Absorb takes an object with a Tally, \"B\" has none"},
        BadFile{"argumentObjectMissing",
                R"({"objects": [{"name": "A", "components": [{"type": "Tally"}, {"type": "Everything", "onTap": [{"target": "A#Tally", "operation": "Absorb", "argument": {"object": "C"}}]}]}]})",
                "Everything.onTap[0]: no object at \"C\""},
        BadFile{"badRect", R"({"objects": [{"name": "A", "rect": {"pivot": [1]}}]})", "A: rect.pivot: expected [x, y]"},
        BadFile{"unknownObjectField", R"({"objects": [{"name": "A", "colour": 1}]})",
                "unknown object field \"colour\""},
        BadFile{"missingPrefab", R"({"objects": [{"prefab": "Boards/Nowhere"}]})", "missing prefab"},
        BadFile{"notJson", R"({"objects": [)", "is not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every way a listener may fit: a constant of the operation's kind, a whole
// number for a float, an object holding the component taken, the event's
// own value, and an operation taking nothing on an event with a value.
TEST_F(SceneFileTest, BindingsThatFitValidateClean) {
    const auto root = freshAssets("fitting");
    // onTap has no value of its own, so Scale gets the constant 2, a whole number accepted where a
    // float is taken. On onSlide the same operation gets the event's float, and Clear ignores it.
    // A holds a Tally, so it may be the object given to Absorb.
    std::ofstream(root / "Scenes/Fits.json") << R"({"objects": [{"name": "A", "components": [
        {"type": "Tally"},
        {"type": "Everything",
         "onTap": [{"target": "A#Tally", "operation": "Add", "argument": 3},
                   {"target": "A#Tally", "operation": "Clear"},
                   {"target": "A#Tally", "operation": "Scale", "argument": 2},
                   {"target": "A#Tally", "operation": "Absorb", "argument": {"object": "A"}}],
         "onSlide": [{"target": "A#Tally", "operation": "Scale"},
                     {"target": "A#Tally", "operation": "Clear"}]}]}]})";
    std::ostringstream out;
    const int problems = engine::validateAssets(root, out);
    std::filesystem::remove_all(root);
    EXPECT_EQ(problems, 0) << out.str();
}

TEST_F(SceneFileTest, PrefabBindingsAreCheckedToo) {
    const auto root = freshAssets("prefab");
    // In a prefab "." stands for its own root, so ".#Tally" is found and the unknown operation is
    // left as the one fault.
    std::ofstream(root / "Resources/Boards/Odd.json") << R"({"name": "Odd", "components": [
        {"type": "Tally"},
        {"type": "Everything", "onTap": [{"target": ".#Tally", "operation": "Subtract", "argument": 1}]}]})";
    std::ostringstream out;
    const int problems = engine::validateAssets(root, out);
    std::filesystem::remove_all(root);
    EXPECT_EQ(problems, 1) << out.str();
    EXPECT_NE(out.str().find("Odd.json: Odd: Everything.onTap[0]: Tally has no operation \"Subtract\""),
              std::string::npos)
        << out.str();
}

// Loading logs the same line and keeps the listener, which is refused when
// the event is raised.
TEST_F(SceneFileTest, LoadingLogsABindingFaultAndTheCallIsRefused) {
    const auto root = freshAssets("loading");
    // The argument 1 would suit Add, so the operation's name is the one thing wrong.
    std::ofstream(root / "Scenes/Typo.json") << R"({"objects": [{"name": "A", "components": [
        {"type": "Tally"},
        {"type": "Everything", "onTap": [{"target": "A#Tally", "operation": "Ad", "argument": 1}]}]}]})";
    // loadSceneNow takes no folder, so the data path has to lead to this test's files.
    engine::Application::setDataPath(root);
    engine::Log::startCapture();
    world.loadSceneNow("Typo");
    world.findByName("A")->getComponent<Everything>()->onTap.invoke();
    const auto logged = engine::Log::stopCapture();
    std::filesystem::remove_all(root);
    // Fatal, because both lines are indexed below. The capture spans the load and the raised
    // event, which give one line each, in that order.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("Typo.json: A: Everything.onTap[0]: Tally has no operation \"Ad\""),
              std::string::npos)
        << logged[0];
    // Compared whole, unlike the first line: when the event is raised, neither the file nor the
    // field is named.
    EXPECT_EQ(logged[1], "operation refused: Tally has no operation \"Ad\"");
}
