#include "puzzle/BannerText.h"

namespace gemsort {
namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";
constexpr const char* kWordJoiner = "\xE2\x81\xA0";

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte where the code point ending just before `end` begins.
std::size_t previousCodePoint(const std::string& text, std::size_t end) {
    std::size_t at = end;
    while (at > 0 && continuation(text[--at])) {
    }
    return at;
}

} // namespace

std::string withLastWordsTogether(std::string text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    if (const std::size_t space = text.rfind(' ', end == 0 ? 0 : end - 1);
        space != std::string::npos && space > 0 && space + 1 < end) {
        text.replace(space, 1, kNoBreakSpace);
        return text;
    }
    // No space, as in scripts whose lines may break between characters: the
    // last character, and the mark after it if any, stay with the one before.
    // A run of ASCII letters never breaks inside, so it needs no joiner.
    std::size_t last = previousCodePoint(text, end);
    if (last > 0) {
        last = previousCodePoint(text, last);
    }
    if (last > 0 && static_cast<unsigned char>(text[last]) >= 0x80) {
        text.insert(last, kWordJoiner);
    }
    return text;
}

} // namespace gemsort
