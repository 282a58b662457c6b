/*
 * Turns marked-up text into runs of one style each. splitText cuts the text into pieces, the style
 * stack tries each piece marked as a tag, and whatever it does not accept is appended as text in
 * the style then in force. The runs own copies of their text, while the parsing helpers work on
 * views into the input.
 */
#include "platform/ui/RichText.h"

#include "platform/tween/TextPieces.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"green", {0, 1, 0, 1}},
    {"orange", {1, 0.5f, 0, 1}},
    {"purple", {0.627f, 0.125f, 0.941f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
};

std::optional<unsigned> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", or a colour name.
std::optional<Color> readColor(std::string_view value) {
    // Names must match exactly, so "Red" is not found and, having no '#', is refused below.
    for (const auto& named : kNamedColors) {
        if (named.name == value) {
            return named.color;
        }
    }
    if (value.empty() || value[0] != '#') {
        return std::nullopt;
    }
    const std::string_view digits = value.substr(1);
    // Up to four digits means one per channel, more means two. Five digits give width 2, which
    // fits neither 6 nor 8, and a lone "#" has 0 digits where 3 or 4 are needed, so both are
    // refused.
    const std::size_t width = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 * width && digits.size() != 4 * width) {
        return std::nullopt;
    }
    // Alpha stays 1 when only three channels are written.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * width < digits.size(); ++i) {
        unsigned v = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const auto d = hexDigit(digits[i * width + k]);
            if (!d) {
                return std::nullopt;
            }
            v = v * 16 + *d;
        }
        // Dividing by the largest value of each width makes "f" and "ff" both exactly 1; "#f80"
        // gives 1, 8/15 and 0.
        channels[i] = width == 1 ? static_cast<float>(v) / 15.0f : static_cast<float>(v) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// "40" (absolute) or "150%" (of `enclosing`).
std::optional<float> readSize(std::string_view value, float enclosing) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) {
        value.remove_suffix(1);
    }
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must use up the whole value, so "40px" is refused. An empty value or a lone "%"
    // already fails in from_chars.
    if (error != std::errc{} || end != value.data() + value.size() || number <= 0) {
        return std::nullopt;
    }
    return percent ? enclosing * number / 100 : number;
}

// Strips one matching pair of quotes. A single or mismatched quote stays in and makes the colour
// or size reader refuse the value.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The styles in force, each tag kind a stack of its own so that closing one
// kind never undoes another.
class StyleStack {
public:
    explicit StyleStack(const TextStyle& base) : base_(base) {}

    TextStyle current() const {
        TextStyle s = base_;
        // Tags can only add weight or slant: a base that is already bold stays bold whatever is
        // closed.
        s.bold = base_.bold || bold_ > 0;
        s.italic = base_.italic || italic_ > 0;
        if (!colors_.empty()) {
            s.color = colors_.back();
        }
        if (!sizes_.empty()) {
            s.size = sizes_.back();
        }
        return s;
    }

    // Applies one tag ("b", "/color", "size=40"); false when it is not one
    // this text understands.
    bool apply(std::string_view tag) {
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) {
            tag.remove_prefix(1);
        }
        const auto equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : unquote(tag.substr(equals + 1));
        // A closing tag carries no value, so "/color=red" is refused.
        if (closing) {
            return equals == std::string_view::npos && close(name);
        }
        if (name == "b" && equals == std::string_view::npos) {
            ++bold_;
        } else if (name == "i" && equals == std::string_view::npos) {
            ++italic_;
        } else if (name == "color") {
            // The value is read before anything is pushed, so a refused tag leaves the stacks as
            // they were.
            const auto c = readColor(value);
            if (!c) {
                return false;
            }
            colors_.push_back(*c);
        } else if (name == "size") {
            // current() includes the size tags already open, so percentages compound: on a base of
            // 36, two nested "150%" give 54 and then 81.
            const auto s = readSize(value, current().size);
            if (!s) {
                return false;
            }
            sizes_.push_back(*s);
        } else {
            return false;
        }
        return true;
    }

private:
    bool close(std::string_view name) {
        if (name == "b" && bold_ > 0) {
            --bold_;
        } else if (name == "i" && italic_ > 0) {
            --italic_;
        } else if (name == "color" && !colors_.empty()) {
            colors_.pop_back();
        } else if (name == "size" && !sizes_.empty()) {
            sizes_.pop_back();
        } else {
            return false;
        }
        return true;
    }

    TextStyle base_;
    // Depths rather than flags, so with nested bold tags the text stays bold until the last one is
    // closed.
    int bold_ = 0;
    int italic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
};

} // namespace

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    StyleStack styles(base);
    auto append = [&](std::string_view piece) {
        const TextStyle style = styles.current();
        // Merging here means a refused tag joins the text around it, and a tag that changes
        // nothing does not split a run.
        if (!runs.empty() && runs.back().style == style) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::string(piece), style});
        }
    };
    for (const auto& piece : splitText(text, true)) {
        const std::string_view written = text.substr(piece.begin, piece.end - piece.begin);
        // The first and last characters, the angle brackets, are cut off before apply sees the
        // tag.
        if (piece.tag && styles.apply(written.substr(1, written.size() - 2))) {
            continue;
        }
        append(written);
    }
    return runs;
}

} // namespace engine
