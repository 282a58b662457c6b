/*
 * Runs tweens on an image, a text and a screen group, stepping the world in frames of 1/60 second
 * and reading the properties back. The tweens are started in two ways: by direct calls such as
 * fade, tint and fillTo, or by SceneTween components that name their property as a string. The
 * latter tests call registerUiTweenProperties before playing. Frame counts are chosen to match
 * durations, so 30 frames make up a tween of 0.5 seconds.
 */
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/tween/SceneTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace uitest {
namespace {

using engine::Color;
using engine::Image;
using engine::ScreenGroup;

// Fades, tints and fills land on their value after exactly their duration
// (linear, so the midpoint is exact too).
class Tweens : public UiTest {
public:
    // The three targets sit on separate root objects, so the group does not dim the image or the
    // text.
    Tweens() {
        image = panel("image", {500, 500}, {100, 100}).getComponent<Image>();
        text = box("text", {500, 500}, {100, 100}).addComponent<engine::Text>();
        group = box("screen", {500, 500}, {100, 100}).addComponent<ScreenGroup>();
    }
    Image* image = nullptr;
    engine::Text* text = nullptr;
    ScreenGroup* group = nullptr;
};

TEST_F(Tweens, FadesOfImagesTextsAndGroups) {
    image->setAlpha(0);
    engine::fade(*image, 1, 0.5f).setEase(engine::Ease::Linear);
    engine::fade(*text, 0, 0.5f).setEase(engine::Ease::Linear);
    engine::fade(*group, 0.5f, 0.5f).setEase(engine::Ease::Linear);
    // 15 frames are 0.25 s, half of each fade. The group runs from 1 to 0.5, so its midpoint is
    // 0.75.
    frames(15);
    EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(text->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.75f, 1e-4f);
    frames(15);
    // Compared exactly: a finished tween must leave the target value itself, whatever rounding the
    // summed frame times carry.
    EXPECT_EQ(image->alpha(), 1);
    EXPECT_EQ(text->alpha(), 0);
    EXPECT_EQ(group->alpha, 0.5f);
}

TEST_F(Tweens, TintKeepsItsOwnAlphaPath) {
    image->color = {1, 1, 1, 1};
    engine::tint(*image, Color{0.5f, 0.5f, 0.5f, 0.7f}, 0.2f);
    frames(12);
    EXPECT_EQ(image->color, (Color{0.5f, 0.5f, 0.5f, 0.7f}));
}

TEST_F(Tweens, FillAmountIsHeldInRange) {
    image->imageType = engine::ImageType::Filled;
    image->setFillAmount(0);
    engine::fillTo(*image, 0.7f, 1.5f);
    frames(90);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.7f);
    // OutBack runs past its target before settling. From 0.7 to 1 it would peak at about 1.03, so
    // the amount has to be held at 1 on the way.
    engine::fillTo(*image, 1, 0.5f).setEase(engine::Ease::OutBack);
    // Stepping one frame at a time catches the overshoot, which a check at the end alone would
    // miss.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_LE(image->fillAmount(), 1);
    }
}

// A river's cut-off rises on the shared material, for every image using it.
TEST_F(Tweens, MaterialFloatOfASharedMaterial) {
    auto shared = std::make_shared<engine::Material>();
    shared->setFloat("_Cutoff", 0);
    image->material = engine::Asset<engine::Material>(shared, "River");
    auto* other = panel("other", {0, 0}, {1, 1}).getComponent<Image>();
    // Both images now hold the same material, so a tween started through one is read back through
    // the other.
    other->material = image->material;
    engine::materialFloatTo(*image, "_Cutoff", 1, 1).setEase(engine::Ease::Linear);
    frames(30);
    EXPECT_NEAR(other->material->getFloat("_Cutoff"), 0.5f, 1e-4f);
    frames(30);
    EXPECT_EQ(other->material->getFloat("_Cutoff"), 1);
}

TEST_F(Tweens, MaterialFloatWithoutAMaterialDoesNothing) {
    services.log.startCapture();
    // The image has no material here. The call still returns a tween, but an inactive one, and
    // logs a single line.
    const auto tween = engine::materialFloatTo(*image, "_Cutoff", 1, 1);
    const auto lines = services.log.stopCapture();
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(Tweens, TextRevealWritesCharacterByCharacter) {
    text->text = "";
    engine::revealText(*text, "<b>Hi</b>!", 0.3f, true);
    // 18 frames are the full 0.3 s, after which the text equals the whole string, tags included.
    frames(18);
    EXPECT_EQ(text->text, "<b>Hi</b>!");
}

// A tween belongs to its component: it stops when the component's object
// goes, and answers per-target control on the component.
TEST_F(Tweens, TweensBelongToTheirComponent) {
    engine::fade(*image, 0, 1);
    EXPECT_TRUE(engine::isTweening(*image));
    // Completing returns how many tweens were finished and puts the alpha at its end value at
    // once, with no frame run.
    EXPECT_EQ(engine::completeTweens(*image), 1);
    EXPECT_EQ(image->alpha(), 0);
    engine::fade(*group, 0, 1);
    world.destroy(&group->object());
    frames(2);
    // The image's tween was completed above, so only the group's could still be counted here.
    EXPECT_EQ(engine::TweenManager::of(world).activeCount(), 0u);
}

// Scene-configured tweens reach the interface's properties by name.
TEST_F(Tweens, SceneTweensOfAlphaColourAndFill) {
    engine::registerUiTweenProperties(services);
    auto addTween = [&](engine::Object& o, const char* property) {
        auto* t = o.addComponent<engine::SceneTween>();
        t->property = property;
        t->duration = 0.5f;
        // Both end values are filled in so that one helper serves all three: fillAmount and alpha
        // end at the first number of to, color at toColor.
        t->to = {0.25f, 0, 0};
        t->toColor = {0, 0, 1, 1};
        return t;
    };
    image->imageType = engine::ImageType::Filled;
    auto* fill = addTween(image->object(), "fillAmount");
    auto* tint = addTween(text->object(), "color");
    auto* alpha = addTween(group->object(), "alpha");
    fill->play();
    tint->play();
    alpha->play();
    frames(30);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(text->color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}

// Alpha on an object with both a group and a graphic fades the group, which
// dims everything below it.
TEST_F(Tweens, SceneAlphaPrefersTheGroup) {
    engine::registerUiTweenProperties(services);
    auto& o = panel("popup", {500, 500}, {100, 100});
    auto* g = o.addComponent<ScreenGroup>();
    auto* t = o.addComponent<engine::SceneTween>();
    t->property = "alpha";
    t->duration = 0.1f;
    t->play();
    frames(6);
    EXPECT_EQ(g->alpha, 0);
    // The image keeps its own alpha of 1; only the shown colour takes in the group's 0.
    EXPECT_EQ(o.getComponent<Image>()->alpha(), 1);
    EXPECT_EQ(o.getComponent<Image>()->shownColor().a, 0);
}

} // namespace
} // namespace uitest
