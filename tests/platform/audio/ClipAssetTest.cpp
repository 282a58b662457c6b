#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipAssets.h"
#include "platform/core/World.h"
#include "platform/data/FieldReader.h"
#include "platform/services/Application.h"

#include <nlohmann/json.hpp>

// A source written in data names its clip; the clip comes from assets/Audio
// when the source joins the world, and a missing clip is a load problem.
TEST(ClipAssets, SourcesTakeTheirClipFromData) {
    engine::Application::setDataPath(GEMSORT_SOURCE_ASSETS);
    engine::registerClipAssets();
    engine::World world;
    auto tmpl = engine::Object::createTemplate("Speaker");
    auto* source = tmpl->addComponent<engine::AudioSource>();
    engine::LoadProblems problems;
    engine::FieldReader reader([](const std::string&) { return nullptr; }, problems);
    reader.read(*source, nlohmann::json::parse(R"({"clip": "clip:Sfx_Button", "loop": true})"), "test");
    EXPECT_TRUE(problems.lines.empty());

    auto* live = world.instantiate(*tmpl)->getComponent<engine::AudioSource>();
    ASSERT_TRUE(live->clip());
    EXPECT_EQ(live->clip()->name(), "Sfx_Button");
    EXPECT_TRUE(live->loop());

    reader.read(*source, nlohmann::json::parse(R"({"clip": "clip:Sfx_Nothing"})"), "test");
    ASSERT_EQ(problems.lines.size(), 1u);
    EXPECT_NE(problems.lines[0].find("missing clip \"Sfx_Nothing\""), std::string::npos);
}
