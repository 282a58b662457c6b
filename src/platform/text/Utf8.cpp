/*
 * Decodes UTF-8 by hand and repairs text that breaks its rules. nextCodePoint does the checking;
 * validUtf8 runs it from the first byte to the last and copies or replaces what each step covered.
 * lowerAscii works on bytes alone and needs no decoding, since multi-byte sequences hold no byte
 * below 0x80.
 */
#include "platform/text/Utf8.h"

#include "platform/core/Utf8Append.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    // Reads without a bounds check, so callers must keep `at` below text.size().
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so overlong forms are turned
    // away here.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return value;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t begin = at;
        const char32_t c = nextCodePoint(text, at);
        // A U+FFFD already in the text spans three bytes; only a step of one byte marks a failed
        // read.
        if (c == kReplacement && at - begin == 1) {
            appendUtf8(out, c);
        } else {
            out.append(text.substr(begin, at - begin));
        }
    }
    return out;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace engine
