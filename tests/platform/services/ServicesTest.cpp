#include "TempFolder.h"

#include "platform/core/Object.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Services;

// Two runs side by side (two tests, or a test beside the game) share
// nothing: not their stored keys, not their log lines, not their quit
// request, not their component types.
TEST(Services, SideBySideTheyShareNoState) {
    Services a;
    Services b;
    a.prefs.setInt("curLevel", 7);
    a.log.setQuiet(true);
    a.log.startCapture();
    b.log.startCapture();
    a.log.line("only in a");
    a.app.quit();
    a.components.add("Thing", [] { return nullptr; });
    a.social.init({});

    EXPECT_FALSE(b.prefs.hasKey("curLevel"));
    EXPECT_EQ(a.prefs.getInt("curLevel"), 7);
    EXPECT_TRUE(b.log.stopCapture().empty());
    EXPECT_EQ(a.log.stopCapture(), std::vector<std::string>{"only in a"});
    EXPECT_FALSE(b.app.quitRequested());
    EXPECT_FALSE(b.social.isInitialized());
    a.analytics.setCollectionEnabled(true);
    EXPECT_FALSE(b.analytics.collectionEnabled());
}

// A run kept on disk writes its log and its store in its data folder; one in
// memory (tests, the asset check) leaves the folder as it was.
TEST(Services, OnlyARunOnDiskWritesItsLogAndStore) {
    servicestest::TempFolder folder;
    {
        Services memory({.persistentPath = folder.path() / "memory"});
        memory.log.setQuiet(true);
        memory.log.line("kept in memory");
        memory.prefs.setInt("k", 1);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "memory"));
    {
        Services disk({.persistentPath = folder.path() / "disk", .onDisk = true});
        disk.log.setQuiet(true);
        disk.log.line("kept on disk");
        disk.prefs.setInt("k", 2);
    }
    Services again({.persistentPath = folder.path() / "disk", .onDisk = true});
    EXPECT_EQ(again.prefs.getInt("k"), 2);
    std::ifstream log(folder.path() / "disk" / "log.txt");
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, "kept on disk");
}

// Templates are kept by the services that read them: a fresh run reads the
// file again and sees what it holds now.
TEST(Services, AFreshRunSeesNoTemplateReadByAnEarlierOne) {
    servicestest::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Resources");
    const auto write = [&](const char* name) {
        std::ofstream(folder.path() / "Resources" / "Box.json") << R"({"name": ")" << name << R"("})";
    };
    write("First");
    {
        Services first({.dataPath = folder.path()});
        first.prefabs.registerAssetLoader();
        ASSERT_NE(first.prefabs.load("Box"), nullptr);
        EXPECT_TRUE(first.prefabs.isCached("Box"));
        EXPECT_NE(first.assets.load(engine::AssetKind::Prefab, "Box"), nullptr);
        EXPECT_TRUE(first.assets.isCached(engine::AssetKind::Prefab, "Box"));
        write("Second");
        // Within the run the template read first stays.
        EXPECT_EQ(first.prefabs.load("Box")->name(), "First");
    }
    Services second({.dataPath = folder.path()});
    second.prefabs.registerAssetLoader();
    EXPECT_FALSE(second.prefabs.isCached("Box"));
    EXPECT_FALSE(second.assets.isCached(engine::AssetKind::Prefab, "Box"));
    ASSERT_NE(second.prefabs.load("Box"), nullptr);
    EXPECT_EQ(second.prefabs.load("Box")->name(), "Second");
    // Clearing forgets both the templates and the prefab assets.
    second.assets.load(engine::AssetKind::Prefab, "Box");
    second.prefabs.clear();
    EXPECT_FALSE(second.prefabs.isCached("Box"));
    EXPECT_FALSE(second.assets.isCached(engine::AssetKind::Prefab, "Box"));
}

// The run's pieces of the layers above, one of each kind per run.
struct Counter : engine::ServicePart {
    int count = 0;
};

TEST(Services, PartsAreMadeOncePerRun) {
    Services a;
    Services b;
    ++a.part<Counter>().count;
    ++a.part<Counter>().count;
    EXPECT_EQ(a.part<Counter>().count, 2);
    EXPECT_EQ(b.part<Counter>().count, 0);
}

} // namespace
