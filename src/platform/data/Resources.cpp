/*
 * Turns extensionless resource names into files under the assets folder's Resources. find checks
 * the name before touching the disk, then tries the extensions in the caller's order; loadText
 * builds on it and returns the raw bytes.
 */
#include "platform/data/Resources.h"

#include "platform/core/Log.h"
#include "platform/services/Application.h"

#include <fstream>
#include <sstream>

namespace engine {

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Refuses two dots anywhere, so "a..b" fails as well as "../a".
    return path.find("..") == std::string_view::npos;
}

std::filesystem::path Resources::root() const {
    return app_.dataPath() / "Resources";
}

std::optional<std::filesystem::path> Resources::find(std::string_view path,
                                                     const std::vector<std::string>& extensions) const {
    if (!isSafePath(path)) {
        // Writes a NUL as the two characters \0, so it shows in the log.
        std::string shown;
        for (char c : path) {
            shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        }
        log_.line("resources: refused the path \"" + shown + "\"");
        return std::nullopt;
    }
    const auto base = root() / std::filesystem::path(std::string(path));
    std::error_code ec;
    for (const auto& ext : extensions) {
        auto candidate = base;
        // Appends instead of replacing an extension: "v1.2" with ".json" becomes "v1.2.json".
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    // With several matches ".txt" wins over ".json", and the bare name comes last.
    auto file = find(path, {".txt", ".json", ""});
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace engine
