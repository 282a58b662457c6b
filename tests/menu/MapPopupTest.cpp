#include "base/PrefKeys.h"
#include "localisation/LanguageReader.h"
#include "localisation/TextObjectFinder.h"
#include "menu/MapSceneManager.h"
#include "menu/VillageInfo.h"
#include "platform/core/Argument.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace gemsort {
namespace {

constexpr double kFrame = 1.0 / 60;

// The village popup over the shipped English texts: the persistent manager
// object with its reader, and the popup with its description.
class VillagePopup : public ::testing::Test {
protected:
    VillagePopup() {
        PrefKeys::language.set(services.prefs, "English");
        engine::Object* manager = world.createObject("SoundAndLanguageManager");
        manager->setTag("music");
        reader = manager->addComponent<LanguageReader>();
        engine::Object* popupObject = world.createObject("MapPopup");
        group = popupObject->addComponent<engine::ScreenGroup>();
        description = world.createObject("Description", popupObject)->addComponent<engine::Text>();
        popup = popupObject->addComponent<MapSceneManager>();
        popup->PopUp = engine::Handle<engine::ScreenGroup>(group);
        popup->Description = engine::Handle<engine::Text>(description);
        frames(2);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(kFrame);
        }
    }
    std::string joined(const std::vector<std::string>& ids) const {
        std::string text;
        for (const auto& id : ids) {
            text += (text.empty() ? "" : "\n\n") + reader->textOr(id, "?");
        }
        return text;
    }

    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS}};
    engine::World world{services};
    LanguageReader* reader = nullptr;
    engine::ScreenGroup* group = nullptr;
    engine::Text* description = nullptr;
    MapSceneManager* popup = nullptr;
};

// The popup starts hidden and ignores input until it opens.
TEST_F(VillagePopup, StartsHidden) {
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksInput);
    ASSERT_TRUE(reader->readFinished);
}

// Each village's description is its paragraphs joined by an empty line; a
// name is matched by the village name it contains. "Ramsagar" is not
// "Ramasagar": the map's button passes the popup's own spelling.
struct DescriptionCase {
    const char* name;
    friend void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }
    std::vector<std::string> ids;
};

class Descriptions : public VillagePopup, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(Descriptions, JoinTheVillagesParagraphs) {
    popup->OpenPopUp(GetParam().name);
    const std::string expected = GetParam().ids.empty() ? "text not found" : joined(GetParam().ids);
    EXPECT_EQ(description->text, expected);
    EXPECT_EQ(description->text.find("  "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Villages, Descriptions,
                         ::testing::Values(DescriptionCase{"Hosapete", {"241", "242"}},
                                           DescriptionCase{"Huligi", {"243", "244"}},
                                           DescriptionCase{"Anegundi", {"247", "248", "249"}},
                                           DescriptionCase{"Ramasagar", {"253", "254", "255"}},
                                           DescriptionCase{"Village 8 Hampi", {"259", "260", "261"}},
                                           DescriptionCase{"Ramsagar", {}}, DescriptionCase{"Kamalapur", {}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

// Opening fades in over 0.5 s and takes input at once; closing lets go of
// input at once, while it still fades out.
TEST_F(VillagePopup, OpensAndClosesWithInputAtOnce) {
    popup->OpenPopUp("Huligi");
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksInput);
    frames(15);
    EXPECT_GT(group->alpha, 0.1f);
    EXPECT_LT(group->alpha, 1);
    frames(16);
    EXPECT_EQ(group->alpha, 1);
    popup->ClosePopUp();
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksInput);
    frames(2);
    EXPECT_GT(group->alpha, 0.5f);
    frames(30);
    EXPECT_EQ(group->alpha, 0);
}

// The map's information button finds the popup and opens it on its village.
TEST_F(VillagePopup, InformationButtonOpensItsVillage) {
    auto* info = world.createObject("Info Ramasagar")->addComponent<VillageInfo>();
    info->VillageName = "Ramasagar";
    frames(1);
    EXPECT_TRUE(info->invokeOperation("OpenPopUp", {}));
    EXPECT_EQ(description->text, joined({"253", "254", "255"}));
    EXPECT_TRUE(group->interactable);
}

} // namespace
} // namespace gemsort
