/*
 * Makes sprites from picture files by reading only the size each one states; no pixels are
 * decoded. Sprite::fromFile loads the whole file into memory, hands the bytes to svgSize or
 * pngSize depending on the extension, and passes the size to Sprite::make. For an SVG the path
 * runs from svgTag, which cuts out the root's start tag, through attribute to length or
 * viewBoxSize. The helpers pass views into the loaded content, so it must outlive them, and an
 * empty optional at any step means no usable size.
 */
#include "platform/ui/Sprite.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::optional<std::string> readFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as stored. The PNG signature holds both CR LF and a lone LF,
    // which a text mode that translates line ends would alter.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The caller must make sure that at + 4 bytes exist. Bytes 00 00 01 00 give 256; the cast to an
// unsigned byte keeps values from 0x80 up from being sign-extended over the bits already gathered.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return v;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of attribute `name` inside one start tag, unquoted.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && isSpace(tag[i])) {
            ++i;
        }
        const std::size_t nameBegin = i;
        while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '=') {
            ++i;
        }
        const std::string_view attributeName = tag.substr(nameBegin, i - nameBegin);
        while (i < tag.size() && isSpace(tag[i])) {
            ++i;
        }
        // A name with no value is passed over. This also covers the slash left at the end of a
        // self-closing tag.
        if (i >= tag.size() || tag[i] != '=') {
            continue;
        }
        ++i;
        while (i < tag.size() && isSpace(tag[i])) {
            ++i;
        }
        // An unquoted value, as in width=24, ends the whole search, even if the wanted attribute
        // comes later in the tag.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) {
            return std::nullopt;
        }
        const char quote = tag[i++];
        const std::size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        if (attributeName == name) {
            return tag.substr(i, end - i);
        }
        // Jumping past the closing quote keeps text inside a value from being taken for a name: in
        // id="width" width="24" the first match is the second attribute.
        i = end + 1;
    }
    return std::nullopt;
}

// A length in pixels: a number with no unit or an absolute unit. Percentages
// and font-relative units give nothing.
std::optional<float> length(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || value <= 0) {
        return std::nullopt;
    }
    // Whatever follows the number is the unit, so "12 px" leaves " px" with its inner space, which
    // matches no entry below.
    std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    while (!unit.empty() && isSpace(unit.back())) {
        unit.remove_suffix(1);
    }
    struct Unit {
        std::string_view name;
        float pixels;
    };
    // Unit names are matched exactly and in lower case. "72pt" gives 72 * 96 / 72 = 96 pixels, the
    // same as "1in" or "2.54cm".
    constexpr Unit kUnits[] = {{"", 1},
                               {"px", 1},
                               {"pt", 96.0f / 72},
                               {"pc", 16},
                               {"in", 96},
                               {"cm", 96.0f / 2.54f},
                               {"mm", 9.6f / 2.54f}};
    for (const auto& u : kUnits) {
        if (u.name == unit) {
            return value * u.pixels;
        }
    }
    return std::nullopt;
}

// The width and height of a viewBox "min-x min-y width height".
std::optional<Vec2> viewBoxSize(std::string_view text) {
    float numbers[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (float& n : numbers) {
        // Commas and white space both separate the numbers, so "0 0 24 12" and "0,0,24,12" each
        // give 24 by 12. The first two numbers must parse but do not affect the size.
        while (at < end && (isSpace(*at) || *at == ',')) {
            ++at;
        }
        const auto result = std::from_chars(at, end, n);
        if (result.ec != std::errc{}) {
            return std::nullopt;
        }
        at = result.ptr;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0) {
        return std::nullopt;
    }
    return Vec2{numbers[2], numbers[3]};
}

// The start tag of the root <svg> element, without "<svg" and ">".
std::optional<std::string_view> svgTag(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find("<svg", at)) != std::string_view::npos) {
        const std::size_t after = at + 4;
        // The name must end right after "<svg", so a longer name that merely starts that way is
        // skipped and the search goes on behind it.
        if (after < text.size() && (isSpace(text[after]) || text[after] == '>' || text[after] == '/')) {
            const std::size_t close = text.find('>', after);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            return text.substr(after, close - after);
        }
        at = after;
    }
    return std::nullopt;
}

} // namespace

std::optional<Vec2> pngSize(std::string_view bytes) {
    // Signature, then the IHDR chunk: length, type, width, height.
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes cover everything read here: 8 of signature, 4 of chunk length, 4 of type and 4 each
    // for width and height. The length check comes first so that the later reads stay in bounds.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const auto width = bigEndian32(bytes, 16);
    const auto height = bigEndian32(bytes, 20);
    if (width == 0 || height == 0) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Vec2> svgSize(std::string_view text) {
    const auto tag = svgTag(text);
    if (!tag) {
        return std::nullopt;
    }
    const auto width = attribute(*tag, "width");
    const auto height = attribute(*tag, "height");
    if (width && height) {
        const auto w = length(*width);
        const auto h = length(*height);
        // Both lengths must be usable or neither is taken. With width="100%" and height="50" the
        // size comes from the viewBox instead of mixing the two sources.
        if (w && h) {
            return Vec2{*w, *h};
        }
    }
    if (const auto box = attribute(*tag, "viewBox")) {
        return viewBoxSize(*box);
    }
    return std::nullopt;
}

Result<std::shared_ptr<Sprite>> Sprite::fromFile(const std::filesystem::path& file) {
    const auto content = readFile(file);
    if (!content) {
        return fail("sprite: cannot read " + file.string());
    }
    // The comparison is exact, so a file with any other extension, ".SVG" included, is read as a
    // PNG and fails if the signature is not there.
    const bool svg = file.extension() == ".svg";
    const auto size = svg ? svgSize(*content) : pngSize(*content);
    if (!size) {
        return fail("sprite: " + file.string() + " states no size");
    }
    auto sprite = make(file.stem().string(), *size);
    sprite->file = file;
    sprite->format = svg ? SpriteFormat::Svg : SpriteFormat::Png;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::make(std::string name, Vec2 size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = size;
    return sprite;
}

} // namespace engine
