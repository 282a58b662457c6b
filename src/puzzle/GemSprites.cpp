/*
 * Classifies a sprite name as gem, glow or neither from a lower-cased copy, so letter case never
 * matters. The two fixed names are tried first, then the prefixed form, whose middle part must be
 * a colour word.
 */
#include "puzzle/GemSprites.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace gemsort {
namespace {

// A colour word: one or more letters, nothing else.
bool isColourWord(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

} // namespace

GemPart gemPartOf(std::string_view spriteName) {
    const std::string name = engine::lowerAscii(spriteName);
    if (name == "gem") {
        return GemPart::Gem;
    }
    if (name == "gem's outer glow") {
        return GemPart::Glow;
    }
    constexpr std::string_view prefix = "gem_";
    constexpr std::string_view glowSuffix = "_glow";
    if (!name.starts_with(prefix)) {
        return GemPart::None;
    }
    std::string_view rest = std::string_view(name).substr(prefix.size());
    // The suffix goes first because an underscore is not a letter: "gem_red_glow" leaves "red" and
    // is a Glow, while "gem_red_2" is None.
    if (rest.ends_with(glowSuffix)) {
        rest.remove_suffix(glowSuffix.size());
        return isColourWord(rest) ? GemPart::Glow : GemPart::None;
    }
    return isColourWord(rest) ? GemPart::Gem : GemPart::None;
}

} // namespace gemsort
