#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Resources by path under the assets folder's Resources/, named without an
// extension ("Language/English", "Boards/Pair"). Paths come from data
// and from stored settings, so a path that could leave the folder is refused.
class Resources {
public:
    // False for a path holding "..", a leading "/", a backslash or a NUL byte
    // (and for an empty path).
    static bool isSafePath(std::string_view path);

    // The file for `path` with the first of `extensions` that exists ("" for
    // the name as it stands). A refused path logs a line and finds nothing.
    static std::optional<std::filesystem::path> find(std::string_view path,
                                                     const std::vector<std::string>& extensions);

    // The bytes of a text resource (".txt", ".json" or no extension).
    static std::optional<std::string> loadText(std::string_view path);

    // Resources/ inside the assets folder.
    static std::filesystem::path root();
};

} // namespace engine
