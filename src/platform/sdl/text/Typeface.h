#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// One face inside a font file: collections hold several (the CJK collection
// has one per language), picked by index.
struct FontFace {
    std::string file;
    int index = 0;

    bool empty() const { return file.empty(); }
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Everything a font asset stands for: its faces per style, the language its
// glyph forms are drawn for, and the fonts that supply characters it lacks.
// Plain data, so interface code can hold it without the text machinery.
struct Typeface {
    std::string name;
    FontFace regular;
    FontFace bold;
    FontFace italic;
    FontFace boldItalic;
    // A BCP 47 tag handed to the shaper ("ja", "zh-Hans"), or empty.
    std::string language;
    // Tried in order for characters none of this font's faces has; their own
    // fallbacks are not followed.
    std::vector<std::shared_ptr<const Typeface>> fallback;

    // The face a style is drawn with, and whether it still needs a slant
    // because the font has no italic of that weight.
    struct Choice {
        const FontFace* face;
        bool slant;
    };
    Choice face(bool wantBold, bool wantItalic) const {
        const FontFace& upright = wantBold && !bold.empty() ? bold : regular;
        if (!wantItalic) {
            return {&upright, false};
        }
        const FontFace& sloped = wantBold ? boldItalic : italic;
        return sloped.empty() ? Choice{&upright, true} : Choice{&sloped, false};
    }
};

} // namespace engine
