/*
 * Checks how picture sizes are read from SVG and PNG data, how asset folders map names to files,
 * and how sprites and materials behave once an image uses them. The size and folder tests call the
 * engine directly; most others go through loaders that a fixture registers first, so a name given
 * to services.assets leads to a file. A load that fails gives an empty asset, and the tests for it
 * capture the log around the attempt.
 */
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiAssets.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace uitest {
namespace {

using engine::Asset;
using engine::AssetKind;
using engine::Material;
using engine::Sprite;
using engine::Vec2;

// An empty size means that svgSize must give no answer, not a zero size.
struct SvgCase {
    const char* name;
    const char* text;
    std::optional<Vec2> size;
};

class SvgSizes : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSizes, FromTheRootElement) {
    EXPECT_EQ(engine::svgSize(GetParam().text), GetParam().size);
}

// Lengths become pixels at 96 to the inch: 72pt is 72 / 72 * 96 = 96, and 0.5in is 48. Where width
// and height are missing or percentages, the third and fourth viewBox numbers count, so
// "10,10,40,20" gives 40 by 20. A zero width gives no size at all. Longer names such as
// stroke-width and svgx must not match.
INSTANTIATE_TEST_SUITE_P(
    Files, SvgSizes,
    ::testing::Values(
        SvgCase{"Pixels", R"(<svg width="120" height="80px">)", Vec2{120, 80}},
        SvgCase{"SingleQuotesAndSpaces", "<svg\n  height = '8' width='12.5'>", Vec2{12.5f, 8}},
        SvgCase{"Points", R"(<svg width="72pt" height="36pt">)", Vec2{96, 48}},
        SvgCase{"Inches", R"(<svg width="1in" height="0.5in">)", Vec2{96, 48}},
        SvgCase{"ViewBoxWhenNoSize", R"(<svg viewBox="0 0 300 150">)", Vec2{300, 150}},
        SvgCase{"ViewBoxWithCommas", R"(<svg viewBox="10,10,40,20">)", Vec2{40, 20}},
        SvgCase{"ViewBoxWhenPercent", R"(<svg width="100%" height="100%" viewBox="0 0 64 32">)",
                Vec2{64, 32}},
        SvgCase{"StrokeWidthIsNotWidth", R"(<svg stroke-width="3" viewBox="0 0 5 6">)", Vec2{5, 6}},
        SvgCase{"AfterProlog", "<?xml version=\"1.0\"?><!-- svg --><svg width=\"4\" height=\"2\"/>",
                Vec2{4, 2}},
        SvgCase{"SvgPrefixedElementSkipped", R"(<svgx width="1" height="1"><svg width="9" height="3">)",
                Vec2{9, 3}},
        SvgCase{"NoSize", R"(<svg width="100%">)", std::nullopt},
        SvgCase{"NotSvg", R"(<html width="5" height="5">)", std::nullopt},
        SvgCase{"ZeroWidth", R"(<svg width="0" height="5">)", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight signature bytes, four of chunk length and the IHDR tag put the width at byte 16 and the
// height at 20, both big-endian: 0x012c is 300 and 0x96 is 150. The length 24 is passed because
// the literal holds zero bytes, which would otherwise end the string.
TEST(PngSizes, FromTheHeader) {
    const std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x96", 24);
    EXPECT_EQ(engine::pngSize(header), (Vec2{300, 150}));
    // Cutting at byte 20 drops the height; the next line keeps the length at 24 and spoils only
    // the signature.
    EXPECT_EQ(engine::pngSize(header.substr(0, 20)), std::nullopt);
    EXPECT_EQ(engine::pngSize("GIF89a" + header.substr(6)), std::nullopt);
}

// Two files of one name in different folders: the first in path order is
// the asset, whatever order the file system lists them in.
TEST(AssetFolders, FirstInPathOrderWinsADuplicate) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("gemsort-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "b");
    std::filesystem::create_directories(root / "a");
    // b is written first so that creation order disagrees with path order; c.txt has an extension
    // the folder is not asked for.
    for (const char* file : {"b/x.svg", "a/x.svg", "c.txt"}) {
        std::ofstream(root / file) << "<svg/>";
    }
    engine::Log log;
    log.startCapture();
    const engine::AssetFolder folder(root, {".svg"}, log);
    const auto lines = log.stopCapture();
    // The folder was listed in the constructor, so find still answers after the files are gone.
    std::filesystem::remove_all(root);
    EXPECT_EQ(folder.find("x"), root / "a/x.svg");
    EXPECT_EQ(folder.find("c"), std::nullopt);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("b/x.svg"), std::string::npos);
}

// The loaders over a folder of fixtures: Sprites/ and Materials/.
class Assets : public UiTest {
public:
    Assets() { engine::registerUiAssetLoaders(services, GEMSORT_TEST_FIXTURES); }
};

struct SpriteCase {
    const char* name;
    const char* sprite;
    Vec2 size;
    engine::SpriteFormat format;
};

class Sprites : public Assets, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(Sprites, FoundByNameWithTheirSize) {
    const auto& c = GetParam();
    EXPECT_TRUE(services.assets.exists(AssetKind::Sprite, c.sprite));
    Asset<Sprite> sprite(c.sprite, services.assets);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, c.sprite);
    EXPECT_EQ(sprite->size, c.size);
    EXPECT_EQ(sprite->format, c.format);
    EXPECT_TRUE(sprite->file.string().starts_with(GEMSORT_TEST_FIXTURES "/Sprites/"));
}

// The name is the file name alone: a sprite in a subfolder is found without its folder.
INSTANTIATE_TEST_SUITE_P(Fixtures, Sprites,
                         ::testing::Values(SpriteCase{"Svg", "Gem", {120, 80}, engine::SpriteFormat::Svg},
                                           SpriteCase{"Png", "Icon", {32, 16}, engine::SpriteFormat::Png},
                                           SpriteCase{"InASubfolderWithASpace",
                                                      "River bend",
                                                      {300, 150},
                                                      engine::SpriteFormat::Svg}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Assets, MissingAndUnreadableSprites) {
    EXPECT_FALSE(services.assets.exists(AssetKind::Sprite, "Nothing"));
    EXPECT_FALSE(Asset<Sprite>("Nothing", services.assets));
    // Capture starts after the missing name, so only Broken is counted. Its file is there, so
    // exists says yes, yet it cannot be loaded; two attempts give one line, so the failure is not
    // reported again.
    services.log.startCapture();
    EXPECT_TRUE(services.assets.exists(AssetKind::Sprite, "Broken"));
    EXPECT_FALSE(Asset<Sprite>("Broken", services.assets));
    EXPECT_FALSE(Asset<Sprite>("Broken", services.assets));
    const auto lines = services.log.stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Broken.svg"), std::string::npos);
}

// Every sprite the game ships states the size its images take at native
// size; the validator only sees that the file exists.
TEST(ShippedSprites, EveryOneStatesItsSize) {
    engine::Log log;
    const engine::AssetFolder folder(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "Sprites",
                                     {".svg", ".png"}, log);
    for (const auto& [name, file] : folder.files()) {
        const auto sprite = Sprite::fromFile(file);
        ASSERT_TRUE(sprite) << sprite.error();
        EXPECT_GT(sprite.value()->size.x, 0) << file;
        EXPECT_GT(sprite.value()->size.y, 0) << file;
    }
}

// An image sized to its sprite takes the sprite's pixel size in canvas units.
TEST_F(Assets, NativeSizeIsTheSpritesSize) {
    auto* image = panel("portrait", {500, 500}, {10, 10}).getComponent<engine::Image>();
    image->sprite = Asset<Sprite>("Gem", services.assets);
    // The panel starts at 10 by 10, so 120 by 80 can only come from the sprite.
    image->setNativeSize();
    EXPECT_EQ(image->object().size(), (Vec2{120, 80}));
}

// A material named in data is one asset shared by all its users; an
// instance is a graphic's own copy.
TEST_F(Assets, MaterialsAreSharedUntilInstanced) {
    auto* a = panel("a", {0, 0}, {1, 1}).getComponent<engine::Image>();
    auto* b = panel("b", {0, 0}, {1, 1}).getComponent<engine::Image>();
    a->material = Asset<Material>("River", services.assets);
    b->material = Asset<Material>("River", services.assets);
    ASSERT_TRUE(a->material);
    EXPECT_FLOAT_EQ(a->material->getFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(a->material->getColor("_Color"), (engine::Color{1, 0, 0, 128.0f / 255}));
    // Written through a and read through b: both handles reach one material, so the change shows
    // in both.
    a->material->setFloat("_Cutoff", 0.5f);
    EXPECT_FLOAT_EQ(b->material->getFloat("_Cutoff"), 0.5f);

    // From here b has a copy of its own, so 0.9 does not reach a. A second call returns the same
    // copy, and the asset name stays River.
    Material& own = b->instanceMaterial();
    own.setFloat("_Cutoff", 0.9f);
    EXPECT_FLOAT_EQ(a->material->getFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(&b->instanceMaterial(), &own);
    EXPECT_EQ(b->material.name(), "River");

    // A copy of the instanced image shares its instance until it takes one.
    auto* copy = world.instantiate(b->object())->getComponent<engine::Image>();
    EXPECT_EQ(copy->material.get(), &own);
    EXPECT_NE(&copy->instanceMaterial(), &own);
}

// A material can exist and still fail to load, so exists is no promise of a usable asset; the log
// must name the file.
TEST_F(Assets, MaterialFileWithAFaultLoadsNothing) {
    EXPECT_TRUE(services.assets.exists(AssetKind::Material, "Bad"));
    services.log.startCapture();
    EXPECT_FALSE(Asset<Material>("Bad", services.assets));
    const auto lines = services.log.stopCapture();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Bad.json"), std::string::npos);
}

// A material with a texture re-dresses every image that uses it, and its
// "_Color" tints the image's own colour; taking the material away restores
// the image's sprite.
TEST_F(Assets, MaterialTextureAndTintReplaceTheImagesLook) {
    auto* image = panel("sky", {0, 0}, {1, 1}).getComponent<engine::Image>();
    image->sprite = Asset<Sprite>("Icon", services.assets);
    image->color = {0.5f, 1, 1, 1};
    image->material = Asset<Material>("Dusk", services.assets);
    ASSERT_NE(image->shownSprite(), nullptr);
    EXPECT_EQ(image->shownSprite()->name, "Gem");
    // The colours are multiplied channel by channel: red stays 0.5, and the image's ones take the
    // material's 128/255, 0 and 128/255.
    EXPECT_EQ(image->tintedColor(), (engine::Color{0.5f, 128.0f / 255, 0, 128.0f / 255}));

    // River carries a tint but no texture, so the image's own sprite shows again.
    image->material = Asset<Material>("River", services.assets);
    EXPECT_EQ(image->shownSprite()->name, "Icon");
    image->material = Asset<Material>();
    EXPECT_EQ(image->shownSprite()->name, "Icon");
    EXPECT_EQ(image->tintedColor(), image->color);
}

// The whole material is refused, not loaded without its picture, and the first log line names the
// sprite that is missing.
TEST_F(Assets, MaterialNamingAMissingTextureLoadsNothing) {
    services.log.startCapture();
    EXPECT_FALSE(Asset<Material>("NoPicture", services.assets));
    const auto lines = services.log.stopCapture();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Nothing"), std::string::npos);
}

// Registering again forgets what was loaded: a changed shared material comes
// back as its file says.
TEST_F(Assets, RegisteringAgainStartsAfresh) {
    // Changes the shared asset in memory, not its file; if the second registration kept it, the
    // last line would read 1 and not 0.25.
    Asset<Material>("River", services.assets)->setFloat("_Cutoff", 1);
    engine::registerUiAssetLoaders(services, GEMSORT_TEST_FIXTURES);
    EXPECT_FLOAT_EQ(Asset<Material>("River", services.assets)->getFloat("_Cutoff"), 0.25f);
}

} // namespace
} // namespace uitest
