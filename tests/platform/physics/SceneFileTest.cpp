/*
 * Loads a small scene from JSON text and checks that its physics components take the values
 * written there and act on them. PhysicsScene reads the text into the fixture's world before each
 * test, which leaves a ledge and an inactive ball. The tests then compare fields, or copy the
 * ball, activate the copies and run the clock until they rest.
 */
#include "PhysicsFixture.h"

#include "platform/data/ObjectReader.h"
#include "platform/physics/PhysicsComponents.h"

#include <nlohmann/json.hpp>

namespace physicstest {
namespace {

// A ledge and a template ball, written as a scene file.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ledge", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "position": [500, 150]},
   "components": [{"type": "Rigidbody", "bodyType": "Static"},
                  {"type": "BoxCollider", "size": [6, 1], "friction": 0.9, "restitution": 0.25}]},
  {"name": "Ball", "active": false,
   "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "position": [500, 600]},
   "components": [{"type": "Rigidbody", "gravityScale": 0.5, "mass": 2},
                  {"type": "CircleCollider", "radius": 0.3, "offset": [0, 0.1], "isTrigger": false}]}
]})";

// Positions in the file are canvas units, 100 to the metre, while sizes, radii and offsets are
// metres: the ledge at 150 with height 1 has its top at 1.5 + 0.5 = 2 m.
class PhysicsScene : public PhysicsTest {
protected:
    void SetUp() override {
        engine::registerPhysicsComponents(services);
        engine::ObjectReader reader("physics.json", problems, services);
        for (auto& root : reader.readScene(nlohmann::json::parse(kScene))) {
            world.adopt(std::move(root));
        }
    }
    // The inactive ball, which lookups by name do not find.
    const engine::Object* templateBall() const {
        for (const auto& root : world.roots()) {
            if (root->name() == "Ball") {
                return root.get();
            }
        }
        // The ASSERT_ macros return no value and cannot be used here; this one marks the test
        // failed and goes on.
        ADD_FAILURE() << "no Ball in the scene";
        return nullptr;
    }
    engine::LoadProblems problems;
};

TEST_F(PhysicsScene, ReadsEveryField) {
    EXPECT_TRUE(problems.lines.empty());
    const auto* ledgeBody = world.findByName("Ledge")->getComponent<engine::Rigidbody>();
    EXPECT_EQ(ledgeBody->bodyType(), engine::BodyType::Static);
    const auto* box = world.findByName("Ledge")->getComponent<engine::BoxCollider>();
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(box->size, (engine::Vec2{6, 1}));
    EXPECT_FLOAT_EQ(box->friction, 0.9f);
    EXPECT_FLOAT_EQ(box->restitution, 0.25f);
    const engine::Object* ball = templateBall();
    const auto* disc = ball->getComponent<engine::CircleCollider>();
    EXPECT_FLOAT_EQ(disc->radius, 0.3f);
    EXPECT_EQ(disc->offset, (engine::Vec2{0, 0.1f}));
    EXPECT_FALSE(disc->isTrigger);
    EXPECT_FLOAT_EQ(ball->getComponent<engine::Rigidbody>()->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(ball->getComponent<engine::Rigidbody>()->mass(), 2);
}

// Copies of the inactive template are bodies of their own, each where its
// copy is put, falling onto the ledge read from the file.
TEST_F(PhysicsScene, CopiesOfATemplateAreBodiesOfTheirOwn) {
    const engine::Object* original = templateBall();
    std::vector<engine::Rigidbody*> copies;
    for (float x : {300.0f, 700.0f}) {
        engine::Object* copy = world.instantiate(*original);
        // Placed before it is activated, so that its body starts at x and not at the template's 5
        // m.
        copy->setWorldPosition({x, 600, 0});
        copy->setActive(true);
        copies.push_back(copy->getComponent<engine::Rigidbody>());
    }
    seconds(4);
    for (const auto* copy : copies) {
        // The ledge's top is at 2 m; the disc's centre 0.1 m above the pivot.
        EXPECT_NEAR(copy->position().y, 2 + 0.3f - 0.1f, 0.02f);
    }
    EXPECT_NEAR(copies[0]->position().x, 3, 1e-3);
    EXPECT_NEAR(copies[1]->position().x, 7, 1e-3);
    EXPECT_FLOAT_EQ(original->getComponent<engine::Rigidbody>()->position().y, 6) << "the template stays";
}

// The first copy stays at 5 m and the second goes to 7 m, so they do not touch. At half gravity,
// 0.5 s covers about 0.6 m of the 3.8 m fall, so the first is destroyed in mid-air.
TEST_F(PhysicsScene, DestroyingABodyLeavesTheOthersFalling) {
    const engine::Object* original = templateBall();
    engine::Object* first = world.instantiate(*original);
    first->setActive(true);
    engine::Object* second = world.instantiate(*original);
    second->setWorldPosition({700, 600, 0});
    second->setActive(true);
    seconds(0.5);
    world.destroy(first);
    seconds(3);
    EXPECT_NEAR(second->getComponent<engine::Rigidbody>()->position().y, 2.2f, 0.02f);
}

} // namespace
} // namespace physicstest
