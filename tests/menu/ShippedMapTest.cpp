#include "menu/LevelButtonInfo.h"
#include "menu/MapSceneManager.h"
#include "story/CutSceneHolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace gemsort {
namespace {

using Json = nlohmann::json;

Json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

const std::filesystem::path kAssets = GEMSORT_SOURCE_ASSETS;

// The village map as shipped: its prefab, read as data, against the layout
// and the unlock graph it is made from.
class ShippedMap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefab = readJson(kAssets / "Resources/Map/VillageMap.json");
        layout = readJson(kAssets / "Data/MapLayout.json");
        graph = readJson(kAssets / "Data/LevelGraph.json");
    }
    static const Json* child(const Json& parent, const std::string& name) {
        if (!parent.contains("children")) {
            return nullptr;
        }
        for (const auto& c : parent["children"]) {
            if (c.value("name", "") == name) {
                return &c;
            }
        }
        return nullptr;
    }
    // The object at a prefab path ("Content/Villages"), or null.
    static const Json* at(const std::string& path) {
        const Json* o = &prefab;
        std::size_t from = 0;
        while (o && from <= path.size()) {
            const std::size_t slash = std::min(path.find('/', from), path.size());
            o = child(*o, path.substr(from, slash - from));
            from = slash + 1;
        }
        return o;
    }
    static const Json* component(const Json& object, const std::string& type) {
        if (!object.contains("components")) {
            return nullptr;
        }
        for (const auto& c : object["components"]) {
            if (c.value("type", "") == type) {
                return &c;
            }
        }
        return nullptr;
    }
    // The object a reference "path#Type" names.
    static const Json* referenced(const std::string& reference) {
        return at(reference.substr(0, reference.find('#')));
    }
    static int levelOf(const std::string& reference) {
        const Json* o = referenced(reference);
        const Json* info = o ? component(*o, "LevelButtonInfo") : nullptr;
        return info ? info->value("levelNumber", -1) : -1;
    }
    static std::vector<int> levelsOf(const Json& references) {
        std::vector<int> out;
        for (const auto& r : references) {
            out.push_back(levelOf(r.get<std::string>()));
        }
        return out;
    }

    static inline Json prefab;
    static inline Json layout;
    static inline Json graph;
};

// The map's root is the scroller the buttons and the menu find by its tag.
TEST_F(ShippedMap, RootIsTheTaggedScroller) {
    EXPECT_EQ(prefab.value("tag", ""), "Mapscroll");
    EXPECT_TRUE(component(prefab, "ScrollPositionFinder"));
    EXPECT_TRUE(component(prefab, "ScrollView"));
}

// One group per village, in river order, each named with its village's name
// and holding its levels' buttons, named "Level <n>" so that the scroller's
// selection following knows them.
TEST_F(ShippedMap, VillageGroupsHoldTheirButtons) {
    const Json* villages = at("Content/Villages");
    ASSERT_TRUE(villages);
    const auto& groups = (*villages)["children"];
    ASSERT_EQ(groups.size(), layout["villages"].size());
    int next = 0;
    for (std::size_t v = 0; v < groups.size(); ++v) {
        const std::string name = groups[v]["name"];
        EXPECT_NE(name.find(layout["villages"][v]["name"].get<std::string>()), std::string::npos) << name;
        const Json* list = component(groups[v], "VillageLevelButtons");
        ASSERT_TRUE(list) << name;
        EXPECT_EQ((*list)["levelButtonInfos"].size(), groups[v]["children"].size());
        for (const auto& button : groups[v]["children"]) {
            EXPECT_EQ(button["name"], "Level" + std::to_string(next + 1));
            const Json* info = component(button, "LevelButtonInfo");
            ASSERT_TRUE(info);
            EXPECT_EQ((*info)["levelNumber"], next);
            EXPECT_EQ((*info)["villageNumber"], static_cast<int>(v));
            ++next;
        }
    }
    EXPECT_EQ(next, 100);
}

// Each village's first level asks for that village's cutscene by its
// group's name, and each information button passes a name the popup knows:
// Ramasagar's group carries both spellings.
TEST_F(ShippedMap, GroupNamesFindTheirCutsceneAndDescription) {
    const auto& groups = (*at("Content/Villages"))["children"];
    const auto& table = LevelButtonInfo::villageCutscenes();
    for (std::size_t v = 0; v < groups.size(); ++v) {
        const std::string name = groups[v]["name"];
        std::string first;
        for (const auto& entry : table) {
            if (name.find(entry.village) != std::string::npos) {
                first = CutSceneHolders::villageClick(entry.number);
                break;
            }
        }
        EXPECT_EQ(first, "Village_" + std::to_string(v + 1) + "_click") << name;
    }
    const auto& buttons = (*at("Content/Information"))["children"];
    ASSERT_EQ(buttons.size(), groups.size());
    for (std::size_t v = 0; v < buttons.size(); ++v) {
        const std::string village = (*component(buttons[v], "VillageInfo"))["VillageName"];
        const auto& known = MapSceneManager::descriptions();
        ASSERT_LT(v, known.size());
        EXPECT_EQ(village, known[v].name);
    }
}

// Every button carries its level's place in the unlock graph.
TEST_F(ShippedMap, ButtonsCarryTheUnlockGraph) {
    for (const auto& level : graph["levels"]) {
        const int k = level["level"];
        const Json* button = nullptr;
        for (const auto& group : (*at("Content/Villages"))["children"]) {
            if (const Json* b = child(group, "Level" + std::to_string(k + 1))) {
                button = b;
            }
        }
        ASSERT_TRUE(button) << k;
        const Json& info = *component(*button, "LevelButtonInfo");
        EXPECT_EQ(levelsOf(info["unlockConditions"]), level["unlockConditions"].get<std::vector<int>>()) << k;
        EXPECT_EQ(levelsOf(info["nextLevelsToUnlock"]), level["nextLevelsToUnlock"].get<std::vector<int>>())
            << k;
        EXPECT_EQ(info["isStartOfVillage"], level["isStartOfVillage"]) << k;
        EXPECT_EQ(info["isEndOfVillage"], level["isEndOfVillage"]) << k;
        EXPECT_EQ(info["AffectsFogOfWar"], level["AffectsFogOfWar"]) << k;
        EXPECT_FLOAT_EQ(info["MultiplierOfEffect"].get<float>(), level["MultiplierOfEffect"].get<float>())
            << k;
    }
}

// A level's rivers are the layout's rivers from it, in order, each with a
// river reveal of its own material, whose mask is the river's flow mask and
// which starts dry. The last level leads on to no river; its solve still
// has scenery to wait for.
TEST_F(ShippedMap, RiversHaveTheirOwnMaterialAndMask) {
    std::map<int, std::vector<Json>> rivers;
    for (const auto& r : layout["rivers"]) {
        rivers[r["fromLevel"]].push_back(r);
    }
    std::map<std::string, int> materialUsers;
    for (const auto& group : (*at("Content/Villages"))["children"]) {
        for (const auto& button : group["children"]) {
            const Json& info = *component(button, "LevelButtonInfo");
            const int k = info["levelNumber"];
            const auto& mine = rivers[k];
            ASSERT_EQ(info["riverFlowObjects"].size(), mine.size()) << k;
            ASSERT_EQ(info["RiverUnlockValue"].size(), mine.size()) << k;
            for (std::size_t i = 0; i < mine.size(); ++i) {
                const Json* river = referenced(info["riverFlowObjects"][i]);
                ASSERT_TRUE(river) << k;
                EXPECT_EQ((*river)["name"], mine[i]["sprite"]);
                const Json* reveal = component(*river, "MaskAnimater");
                ASSERT_TRUE(reveal) << k;
                EXPECT_TRUE((*reveal)["Animateriver"].get<bool>());
                const std::string material = (*reveal)["RiverMaterial"];
                EXPECT_EQ((*component(*river, "Image"))["material"], material);
                ++materialUsers[material];
                const Json file = readJson(kAssets / "Materials" / (material.substr(9) + ".json"));
                EXPECT_EQ(file["mask"], "sprite:" + mine[i]["mask"].get<std::string>());
                EXPECT_EQ(file["floats"][0]["value"], 0);
            }
            if (mine.empty()) {
                EXPECT_EQ(k, 99);
                EXPECT_FALSE(info["BackgroundObjects"].empty());
            }
        }
    }
    EXPECT_EQ(materialUsers.size(), layout["rivers"].size());
    for (const auto& [material, users] : materialUsers) {
        EXPECT_EQ(users, 1) << material;
    }
}

// A level's solve grows the scenery the layout gives it, to the scale it
// gives, from nothing.
TEST_F(ShippedMap, SolvesGrowTheirScenery) {
    for (const auto& level : layout["levels"]) {
        const int k = level["level"];
        const Json* button = nullptr;
        for (const auto& group : (*at("Content/Villages"))["children"]) {
            if (const Json* b = child(group, "Level" + std::to_string(k + 1))) {
                button = b;
            }
        }
        const Json& info = *component(*button, "LevelButtonInfo");
        std::size_t scenery = 0;
        for (std::size_t i = 0; i < info["BackgroundObjects"].size(); ++i) {
            const Json* grown = referenced(info["BackgroundObjects"][i]);
            ASSERT_TRUE(grown) << k;
            EXPECT_EQ((*grown)["rect"]["scale"], Json::array({0, 0, 1})) << k;
            const Json* reveal = component(*grown, "MaskAnimater");
            ASSERT_TRUE(reveal);
            EXPECT_EQ((*reveal)["ScaleToAnimate"], info["BackgroundUnlockValue"][i]);
            if ((*grown)["name"].get<std::string>().starts_with("Scenery")) {
                EXPECT_EQ(info["BackgroundUnlockValue"][i], level["scenery"][scenery]["scale"]) << k;
                ++scenery;
            }
        }
        EXPECT_EQ(scenery, level["scenery"].size()) << k;
    }
}

// The fog is placed by the layout's knots, from the fog-of-war area whose
// width starts at the graph's.
TEST_F(ShippedMap, FogFollowsTheLayoutsKnots) {
    const Json* fog = at("Content/Fog");
    ASSERT_TRUE(fog);
    EXPECT_EQ((*component(*fog, "MapFog"))["Knots"], layout["fog"]["knots"]);
    const Json* area = at("FogOfWar");
    ASSERT_TRUE(area);
    EXPECT_EQ((*area)["rect"]["size"][0], graph["fogOfWarStartWidth"]);
}

} // namespace
} // namespace gemsort
