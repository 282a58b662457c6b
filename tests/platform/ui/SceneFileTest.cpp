/*
 * Loads interface scenes from JSON text and checks what comes out, in three steps: the fields as
 * read, the controls once they run, and the reports for values that cannot be read. The fixture
 * registers the interface's components, then load() parses the text, lets an ObjectReader build
 * the root objects and hands them to the world. Whatever the reader objects to gathers in
 * problems, which the tests inspect after loading. The first two tests share one settings screen,
 * whose components refer to each other by path.
 */
#include "UiFixture.h"

#include "platform/data/ObjectReader.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/UiRegistration.h"

#include <nlohmann/json.hpp>

namespace uitest {
namespace {

// A settings screen written as a scene file: the interface's components
// read through their field lists by the scene loader, and working once live.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas",
   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "components": [{"type": "CanvasScaler", "matchWidthOrHeight": 0.5}],
   "children": [
     {"name": "Settings", "rect": {"size": [1200, 800]},
      "components": [{"type": "ScreenGroup", "alpha": 1, "interactable": true, "blocksInput": true},
                     {"type": "Image", "sprite": "sprite:Gem", "color": "#20304080", "imageType": "Filled",
                      "fillMethod": "Horizontal", "fillAmount": 0.5, "material": "material:River"}],
      "children": [
        {"name": "Close", "rect": {"position": [500, 300], "size": [100, 100]},
         "components": [{"type": "Image"},
                        {"type": "Button",
                         "onClick": [{"target": "Canvas/Settings#ScreenGroup", "operation": "hide"}]}]},
        {"name": "Title", "rect": {"position": [0, 300], "size": [600, 100]},
         "components": [{"type": "Text", "text": "<b>Settings</b>", "fontRole": "Title", "fontSize": 48,
                         "fontStyle": "Bold", "alignment": "TopRight", "rightToLeft": true,
                         "font": "font:Title"}]},
        {"name": "Music", "rect": {"size": [600, 60]},
         "components": [{"type": "Image"},
                        {"type": "Slider", "minValue": -80, "maxValue": 0, "value": 12}]},
        {"name": "Language", "rect": {"position": [0, -200], "size": [600, 80]},
         "components": [{"type": "Dropdown", "options": ["English", "Tamil"], "value": 1,
                         "captionText": "Canvas/Settings/Title#Text"}]},
        {"name": "Map", "rect": {"position": [0, -300], "size": [600, 100]},
         "components": [{"type": "ScrollView", "content": "Canvas/Settings/Map/Content", "vertical": false,
                         "decelerationRate": 0.2}],
         "children": [{"name": "Content", "rect": {"size": [1800, 100]}}]},
        {"name": "Credits",
         "components": [{"type": "Animator", "speed": 0,
                         "parameters": [{"name": "play", "type": "Bool", "defaultValue": 0}],
                         "states": [{"name": "Still"}, {"name": "Rolling", "activate": ["Names"]}],
                         "transitions": [{"from": "Still", "to": "Rolling",
                                          "conditions": [{"parameter": "play", "mode": "IsTrue"}]}]}],
         "children": [{"name": "Names", "active": false}]}
      ]}
   ]}
]})";

class SceneFiles : public UiTest {
public:
    // Registration has to come before any load, because the reader is given the same services and
    // looks up component types and assets through them.
    SceneFiles() { engine::registerUi(services, GEMSORT_TEST_FIXTURES); }
    // Each root is moved into the world, which owns it from then on. The reader lives only for
    // this call, while its reports stay behind in problems.
    void load(const std::string& text) {
        engine::ObjectReader reader("settings.json", problems, services);
        for (auto& root : reader.readScene(nlohmann::json::parse(text))) {
            world.adopt(std::move(root));
        }
    }
    // The path starts below the canvas, as in "Settings/Title", while the references inside the
    // scene text start with "Canvas". It must name an object the loaded scene has.
    template <class T> T* at(const char* path) {
        return world.findByName("Canvas")->find(path)->getComponent<T>();
    }
    engine::LoadProblems problems;
};

TEST_F(SceneFiles, FieldsReadFromTheFile) {
    load(kScene);
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the reported lines.
    EXPECT_EQ(problems.lines, std::vector<std::string>{});
    const auto* image = at<engine::Image>("Settings");
    ASSERT_TRUE(image->sprite);
    // This size belongs to the sprite found under the name Gem; the scene gives the object itself
    // 1200 by 800.
    EXPECT_EQ(image->sprite->size, (engine::Vec2{120, 80}));
    // The colour text #20304080 is read as red, green, blue and alpha, two hex digits each, scaled
    // so that 255 becomes 1.
    EXPECT_EQ(image->color, (engine::Color{0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f, 0x80 / 255.0f}));
    EXPECT_EQ(image->imageType, engine::ImageType::Filled);
    EXPECT_EQ(image->fillMethod, engine::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    ASSERT_TRUE(image->material);
    // The cutoff is not written in the scene, so the right value shows that the name River led to
    // a real material.
    EXPECT_FLOAT_EQ(image->material->getFloat("_Cutoff"), 0.25f);
    const auto* title = at<engine::Text>("Settings/Title");
    EXPECT_EQ(title->fontRole, engine::FontRole::Title);
    EXPECT_EQ(title->fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(title->alignment, engine::TextAlignment::TopRight);
    EXPECT_TRUE(title->rightToLeft);
    EXPECT_EQ(title->font.name(), "Title");
    EXPECT_FLOAT_EQ(world.findByName("Canvas")->getComponent<engine::CanvasScaler>()->matchWidthOrHeight(),
                    0.5f);
    const auto* scroll = at<engine::ScrollView>("Settings/Map");
    EXPECT_FALSE(scroll->vertical);
    EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.2f);
    // Compares the objects themselves, not their names. The scroll view names its content by path,
    // and that object is written further down in the file, as a child of the view.
    EXPECT_EQ(scroll->content.get(), world.findByName("Canvas")->find("Settings/Map/Content"));
}

// Once live, the loaded controls behave: values are held in range, the
// caption shows the entry, a bound click hides the screen, the animator
// follows its parameters.
TEST_F(SceneFiles, LoadedControlsWork) {
    load(kScene);
    // The file asks for 12 in a range of -80 to 0, so the value is held at the upper end.
    EXPECT_FLOAT_EQ(at<engine::Slider>("Settings/Music")->value(), 0);
    // The dropdown uses the title as its caption, so entry 1 of English and Tamil, counted from 0,
    // replaces the title's own text. This holds before any frame has run.
    EXPECT_EQ(at<engine::Text>("Settings/Title")->text, "Tamil");
    frames(1);
    // The first frame ran with the parameter at its default of 0, which leaves the animator in
    // Still. Setting it meets the condition, and the next frame moves to Rolling even though the
    // speed is 0.
    at<engine::Animator>("Settings/Credits")->setBool("play", true);
    frames(1);
    // Names is inactive in the file; entering Rolling, which lists it under activate, is what
    // switches it on.
    EXPECT_TRUE(world.findByName("Canvas")->find("Settings/Credits/Names")->activeSelf());
    const auto corners = world.findByName("Canvas")->find("Settings/Close")->worldCorners();
    // The midpoint of two opposite corners is the centre of the button. Taking it from the world
    // corners keeps the tap right whatever scale and position the canvas gives it.
    tap((corners[0] + corners[2]) * 0.5f);
    // The click is bound in the file to the hide operation of the group on Settings, and hiding
    // shows as an alpha of 0.
    EXPECT_EQ(at<engine::ScreenGroup>("Settings")->alpha, 0);
}

// Names the file does not know are reported with the field they are in.
TEST_F(SceneFiles, WrongValuesAreReported) {
    // Three values are wrong across two components. One bad value must not end the reading, or the
    // later ones would go unreported.
    load(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Text", "alignment": "Middle"},
        {"type": "Image", "sprite": "sprite:Nothing", "fillMethod": "Radial45"}]}]})");
    // Stops the test on a wrong count, since the lines below index into the list. The reports are
    // expected in the order in which the fields stand in the text.
    ASSERT_EQ(problems.lines.size(), 3u);
    EXPECT_NE(problems.lines[0].find("alignment"), std::string::npos);
    EXPECT_NE(problems.lines[1].find("missing sprite \"Nothing\""), std::string::npos);
    EXPECT_NE(problems.lines[2].find("fillMethod"), std::string::npos);
}

} // namespace
} // namespace uitest
