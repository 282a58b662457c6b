#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipAssets.h"
#include "platform/core/World.h"
#include "platform/data/FieldReader.h"
#include "platform/services/Services.h"

#include <nlohmann/json.hpp>

// A source written in data names its clip; the clip comes from assets/Audio
// when the source joins the world, and a missing clip is a load problem.
TEST(ClipAssets, SourcesTakeTheirClipFromData) {
    engine::Services services({.dataPath = GEMSORT_SOURCE_ASSETS});
    engine::registerClipAssets(services);
    engine::World world{services};
    auto tmpl = engine::Object::createTemplate("Speaker");
    auto* source = tmpl->addComponent<engine::AudioSource>();
    engine::LoadProblems problems;
    engine::FieldReader reader([](const std::string&) { return nullptr; }, problems, services.assets);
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

// Decoded clips belong to the run that decoded them: a fresh run decodes
// again, and a cleared one forgets them.
TEST(ClipAssets, DecodedClipsAreKeptPerRun) {
    const auto decoded = [](engine::Services& services) {
        return services.assets.isCached(engine::AssetKind::Clip, "Sfx_Button");
    };
    engine::Services first({.dataPath = GEMSORT_SOURCE_ASSETS});
    engine::registerClipAssets(first);
    const engine::ClipAsset clip("Sfx_Button", first.assets);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(decoded(first));
    EXPECT_EQ(engine::ClipAsset("Sfx_Button", first.assets).get(), clip.get());

    engine::Services second({.dataPath = GEMSORT_SOURCE_ASSETS});
    engine::registerClipAssets(second);
    EXPECT_FALSE(decoded(second));
    const engine::ClipAsset again("Sfx_Button", second.assets);
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), clip.get());

    first.assets.clear();
    EXPECT_FALSE(decoded(first));
}
