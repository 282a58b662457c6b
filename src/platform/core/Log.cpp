#include "platform/core/Log.h"

#include <iostream>

namespace engine {
namespace {

// The length of a lead byte's UTF-8 sequence; 0 for a byte that cannot lead.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xC2) {
        return 0;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    return lead < 0xF5 ? 4 : 0;
}

// The length of the well-formed UTF-8 sequence at the start of `text` and
// its code point, or 0 when the sequence is cut, overlong or a surrogate.
std::size_t utf8Length(std::string_view text, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = sequenceLength(lead);
    if (length == 0 || text.size() < length) {
        return 0;
    }
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

// The text with every control character and every byte that is not part of
// well-formed UTF-8 written as an escape, so that text taken from data files
// can neither start a log line of its own nor steer a terminal.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t length = utf8Length(text, c);
        if (length == 0) {
            appendHex(out, "\\x", static_cast<unsigned char>(text[0]), 2);
            text.remove_prefix(1);
            continue;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            appendHex(out, "\\x", static_cast<unsigned>(c), 2);
        } else if (c >= 0x80 && c < 0xA0) {
            appendHex(out, "\\u", static_cast<unsigned>(c), 4);
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

} // namespace

Log::Log(const std::filesystem::path& folder) {
    if (!folder.empty()) {
        openFile(folder);
    }
}

void Log::line(std::string_view raw) {
    const std::string text = escaped(raw);
    std::lock_guard lock(mutex_);
    if (!quiet_) {
        std::cerr << text << '\n';
    }
    if (file_.is_open()) {
        file_ << text << '\n';
        file_.flush();
    }
    if (capturing_) {
        lines_.push_back(text);
    }
}

void Log::openFile(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    file_.close();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    file_.open(folder / "log.txt", std::ios::app);
}

void Log::closeFile() {
    std::lock_guard lock(mutex_);
    file_.close();
}

void Log::startCapture() {
    std::lock_guard lock(mutex_);
    capturing_ = true;
    lines_.clear();
}

std::vector<std::string> Log::stopCapture() {
    std::lock_guard lock(mutex_);
    capturing_ = false;
    return std::move(lines_);
}

void Log::setQuiet(bool quiet) {
    std::lock_guard lock(mutex_);
    quiet_ = quiet;
}

} // namespace engine
