#pragma once

#include <string_view>

namespace gemsort {

// What an image under a pillar's gem holder is, told by its sprite's name.
enum class GemPart { None, Gem, Glow };

// "gem" and "gem's outer glow" in any case, and the coloured art's
// "Gem_<Colour>" and "Gem_<Colour>_Glow".
GemPart gemPartOf(std::string_view spriteName);

} // namespace gemsort
