#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The picture files the drawing side can read.
enum class SpriteFormat { Svg, Png };

// A picture an image shows, named after its file under assets/Sprites
// without the extension ("Star", "star's outer glow"). Its size in pixels is
// its native size in canvas units.
class Sprite {
public:
    std::string name;
    Vec2 size{};
    std::filesystem::path file;
    SpriteFormat format = SpriteFormat::Png;

    // Reads the size from an .svg or .png file; fails when the file cannot
    // be read or states no size.
    static Result<std::shared_ptr<Sprite>> fromFile(const std::filesystem::path& file);
    // A sprite made in code, with no file behind it.
    static std::shared_ptr<Sprite> make(std::string name, Vec2 size);
};

// The pixel size a PNG's header gives.
std::optional<Vec2> pngSize(std::string_view bytes);
// The size an SVG's root element gives in its width and height (in px, or
// in pt, pc, mm, cm or in at 96 per inch), else in its viewBox.
std::optional<Vec2> svgSize(std::string_view text);

template <> struct AssetTraits<Sprite> { static constexpr AssetKind kind = AssetKind::Sprite; };

} // namespace engine
