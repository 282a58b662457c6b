#pragma once

#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The look of a stretch of text.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 36;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A stretch of text in one style, the unit the drawing side lays out.
struct TextRun {
    std::string text;
    TextStyle style;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits marked-up text into runs, starting from `base`. Tags: <b>, <i>,
// <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> and <size=N|N%> (N% of the
// enclosing size), each closed by its </...>; quotes round a value are
// allowed. A tag that cannot be read (unknown, malformed, or closing one
// that is not open) is shown as written, so a mistake in a text is seen
// rather than lost. Tags left open run to the end.
std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base);

} // namespace engine
