#pragma once

#include "platform/core/Asset.h"

#include <filesystem>
#include <string>

namespace engine {

// A font as an interface text names it ("font:NotoSansTamil"). The text
// side registers the loader from its font table and shapes and draws with
// the font; here it is only a name and the file of its regular face.
struct Font {
    std::string name;
    std::filesystem::path file;
};

template <> struct AssetTraits<Font> { static constexpr AssetKind kind = AssetKind::Font; };

} // namespace engine
