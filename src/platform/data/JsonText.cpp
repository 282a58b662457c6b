/*
 * Turns JSON text in memory into an nlohmann::json document by recursive descent. One cursor moves
 * forward through the text, and a method that meets malformed input returns false, which is handed
 * straight up and ends the parse. Values are written directly into their final slot, so a failed
 * parse leaves a half-built document behind, which parseJsonText drops. The nesting depth travels
 * down as an argument and is checked in the loop that objects and lists share.
 */
#include "platform/data/JsonText.h"

#include "platform/core/Utf8Append.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

// A recursive descent over the text, building each value in its place in
// the document; any fault ends the reading.
class JsonTextReader {
public:
    // The text is not copied, so it must outlive the reader. It need not end in a NUL either,
    // which is why reads test at_ against end_ first.
    explicit JsonTextReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool document(json& out) {
        // No JSON value begins with 0xEF, so such a text either starts with the whole mark EF BB
        // BF or is refused.
        if (end_ - at_ >= 1 && static_cast<unsigned char>(*at_) == 0xEF) {
            if (end_ - at_ < 3 || static_cast<unsigned char>(at_[1]) != 0xBB ||
                static_cast<unsigned char>(at_[2]) != 0xBF) {
                return false;
            }
            at_ += 3;
        }
        skipSpace();
        if (!value(out, 0)) {
            return false;
        }
        skipSpace();
        // Anything left after the one top-level value, such as a second value, makes the text
        // invalid.
        return at_ == end_;
    }

private:
    // These four are all the whitespace JSON allows; isspace would also let through vertical tabs
    // and form feeds.
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) {
            ++at_;
        }
    }

    // On a mismatch the cursor stays put, so callers can use this to test for an optional
    // character.
    bool take(char c) {
        if (at_ != end_ && *at_ == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool word(std::string_view w) {
        // The length is tested first, so the view compared never reaches past the end.
        if (static_cast<std::size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) {
            return false;
        }
        at_ += w.size();
        return true;
    }

    // The first byte decides the kind, so callers must have skipped whitespace already. `depth` is
    // the number of containers around this value. `out` is overwritten whole, whatever it held.
    bool value(json& out, int depth) {
        if (at_ == end_) {
            return false;
        }
        switch (*at_) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            // The slot becomes a string first so that string() can append into it in place,
            // without a temporary.
            out = std::string();
            return string(out.get_ref<std::string&>());
        }
        case 't':
            out = true;
            return word("true");
        case 'f':
            out = false;
            return word("false");
        case 'n':
            out = nullptr;
            return word("null");
        default:
            return number(out);
        }
    }

    // The members of an object or the items of a list, from its opening
    // bracket to `close`, each read by `element`, separated by commas.
    template <class Element>
    bool sequence(char close, int depth, Element&& element) {
        // The outermost container has depth 1, so 512 nested levels are read and the 513th is
        // refused before recursing further.
        if (depth > kMaxJsonDepth) {
            return false;
        }
        ++at_;
        skipSpace();
        // Only an empty container may close here. After a comma an element must follow, so "[1,]"
        // fails when the element reader meets the bracket.
        if (take(close)) {
            return true;
        }
        while (true) {
            if (!element()) {
                return false;
            }
            skipSpace();
            if (take(close)) {
                return true;
            }
            if (!take(',')) {
                return false;
            }
            skipSpace();
        }
    }

    bool object(json& out, int depth) {
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        std::string key;
        return sequence('}', depth, [&] {
            // The key is shared by all rounds and string() appends to it. It may still hold its
            // text when try_emplace found the key already present, so it must be emptied.
            key.clear();
            if (!string(key)) {
                return false;
            }
            skipSpace();
            if (!take(':')) {
                return false;
            }
            skipSpace();
            // A repeated key is read again into the same place: the last wins.
            return value(members.try_emplace(std::move(key)).first->second, depth);
        });
    }

    bool array(json& out, int depth) {
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        return sequence(']', depth, [&] {
            // A null is added and then filled in place. Reading a nested value does not grow this
            // list, so the reference to its last item holds until the next round.
            items.emplace_back();
            return value(items.back(), depth);
        });
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    // The four hex digits after "\u", or -1.
    int escapedUnit() {
        if (end_ - at_ < 4) {
            return -1;
        }
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(at_[i]);
            if (digit < 0) {
                return -1;
            }
            // Each digit shifts the earlier ones up by four bits: "00e9" gives 0, 0, 14, then 14 *
            // 16 + 9 = 233.
            unit = unit * 16 + digit;
        }
        at_ += 4;
        return unit;
    }

    // One escape after its backslash.
    bool escape(std::string& out) {
        if (at_ == end_) {
            return false;
        }
        const char c = *at_++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        const int unit = escapedUnit();
        // A low surrogate cannot come first, so it is refused along with malformed digits.
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) {
            return false;
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
            appendUtf8(out, static_cast<char32_t>(unit));
            return true;
        }
        // A high surrogate must be followed by an escaped low one.
        if (!word("\\u")) {
            return false;
        }
        // A malformed unit comes back as -1, which the range test below refuses too.
        const int low = escapedUnit();
        if (low < 0xDC00 || low > 0xDFFF) {
            return false;
        }
        // Each half carries ten bits. For D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 is 0xF600,
        // plus 0x10000 gives U+1F600.
        appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                            (static_cast<char32_t>(low) - 0xDC00));
        return true;
    }

    static bool continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return c >= low && c <= high;
    }

    // One character of two to four bytes, checked as RFC 3629 draws them (no
    // overlong forms, no surrogates, nothing past U+10FFFF); copied whole.
    bool multibyte(std::string& out) {
        const auto* p = reinterpret_cast<const unsigned char*>(at_);
        const std::ptrdiff_t left = end_ - at_;
        const unsigned char lead = p[0];
        std::ptrdiff_t length = 0;
        bool fits = false;
        // Lead bytes that match no branch leave `fits` false: 80 to BF are continuations without a
        // lead, C0 and C1 could only begin overlong forms, and F5 upward lies past U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            fits = left >= 2 && continuation(p[1]);
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0, a second byte below A0 would encode something under U+0800, which fits in
            // two bytes. After ED, one above 9F would encode a surrogate.
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            fits = left >= 3 && continuation(p[1], low, high) && continuation(p[2]);
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0, a second byte below 90 would encode something under U+10000; after F4, one
            // above 8F would pass U+10FFFF.
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            fits = left >= 4 && continuation(p[1], low, high) && continuation(p[2]) && continuation(p[3]);
        }
        if (!fits) {
            return false;
        }
        out.append(at_, static_cast<std::size_t>(length));
        at_ += length;
        return true;
    }

    // A string from its opening quote, appended to `out`.
    bool string(std::string& out) {
        if (!take('"')) {
            return false;
        }
        while (true) {
            // Plain ASCII is scanned as a run and appended in one call. The run stops at a quote,
            // a backslash, a control character or the first byte of a multibyte character.
            const char* run = at_;
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
                    break;
                }
                ++at_;
            }
            out.append(run, static_cast<std::size_t>(at_ - run));
            if (at_ == end_) {
                return false;
            }
            // The byte that stopped the run decides what follows. JSON wants control characters
            // escaped, so a raw one is refused.
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                ++at_;
                if (!escape(out)) {
                    return false;
                }
            } else if (c < 0x20 || !multibyte(out)) {
                return false;
            }
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // A number as JSON writes it; whole numbers that fit are kept whole.
    bool number(json& out) {
        // The grammar is checked first and the conversion then works on start to at_, so forms
        // that from_chars knows but JSON lacks, such as "inf", never reach it.
        const char* start = at_;
        const bool negative = take('-');
        if (at_ == end_ || !digit(*at_)) {
            return false;
        }
        // A leading zero ends the integer part. "012" reads as 0 and leaves "12", which the caller
        // then refuses.
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ != end_ && digit(*at_)) {
                ++at_;
            }
        }
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (at_ == end_ || !digit(*at_)) {
                return false;
            }
            while (at_ != end_ && digit(*at_)) {
                ++at_;
            }
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            // At most one sign is taken, and either may be absent.
            if (!take('+')) {
                take('-');
            }
            if (at_ == end_ || !digit(*at_)) {
                return false;
            }
            while (at_ != end_ && digit(*at_)) {
                ++at_;
            }
        }
        // -5 is stored signed and 5 unsigned. A whole number too big for its type, such as
        // 18446744073709551616, falls through and is read as a double.
        if (whole && negative) {
            std::int64_t n = 0;
            if (std::from_chars(start, at_, n).ec == std::errc()) {
                out = n;
                return true;
            }
        } else if (whole) {
            std::uint64_t n = 0;
            if (std::from_chars(start, at_, n).ec == std::errc()) {
                out = n;
                return true;
            }
        }
        double real = 0;
        const auto [end, ec] = std::from_chars(start, at_, real);
        // This code covers both ends of the range, so strtod settles which it was: 1e-400 gives 0,
        // 1e400 gives infinity. It needs a terminated string, hence the copy.
        if (ec == std::errc::result_out_of_range) {
            // Too small reads as the nearest float, as strtod gives it; too
            // large is refused below.
            real = std::strtod(std::string(start, at_).c_str(), nullptr);
        } else if (ec != std::errc() || end != at_) {
            return false;
        }
        if (!std::isfinite(real)) {
            return false;
        }
        out = real;
        return true;
    }

    const char* at_;
    const char* end_;
};

} // namespace

std::optional<json> parseJsonText(std::string_view text) {
    json document;
    if (!JsonTextReader(text).document(document)) {
        return std::nullopt;
    }
    return document;
}

} // namespace engine
