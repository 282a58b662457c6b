// Any text as the scene and prefab files are read: the game's own JSON
// reader must accept exactly what nlohmann's parser accepts and build the
// same document, apart from the nesting it refuses on purpose and a NUL byte
// (nlohmann's parser takes one for the end of the text; no JSON holds one).

#include "FuzzSupport.h"

#include "platform/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// How deep the text's lists and objects nest, counting brackets outside
// strings; enough to tell the reader's refusal of deep texts from a fault.
int nesting(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    const auto ours = engine::parseJsonText(text);
    const auto theirs = nlohmann::json::parse(text, nullptr, false);
    if (nesting(text) > engine::kMaxJsonDepth) {
        fuzz::require(!ours, "a text nested too deep is refused");
        return 0;
    }
    if (text.find('\0') != std::string_view::npos) {
        fuzz::require(!ours, "a text holding a NUL byte is refused");
        return 0;
    }
    fuzz::require(ours.has_value() == !theirs.is_discarded(), "both readers accept the same texts");
    if (ours) {
        // Compared as text, so that NaN-free floats and signed or unsigned
        // whole numbers must match in kind as well as value.
        fuzz::require(ours->dump() == theirs.dump(), "both readers build the same document");
    }
    return 0;
}
