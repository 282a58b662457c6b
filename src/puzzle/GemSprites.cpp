#include "puzzle/GemSprites.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace gemsort {
namespace {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A colour word: one or more letters, nothing else.
bool isColourWord(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

} // namespace

GemPart gemPartOf(std::string_view spriteName) {
    const std::string name = lowerCase(spriteName);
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
    if (rest.ends_with(glowSuffix)) {
        rest.remove_suffix(glowSuffix.size());
        return isColourWord(rest) ? GemPart::Glow : GemPart::None;
    }
    return isColourWord(rest) ? GemPart::Gem : GemPart::None;
}

} // namespace gemsort
