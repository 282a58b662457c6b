#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application;
class Log;

// Resources by path under the assets folder's Resources/, named without an
// extension ("Language/English", "Boards/Pair"). Paths come from data
// and from stored settings, so a path that could leave the folder is refused.
// It reads the assets folder of its run's application and writes refusals to
// that run's log.
class Resources {
public:
    Resources(const Application& app, Log& log) : app_(app), log_(log) {}

    // False for a path holding "..", a leading "/", a backslash or a NUL byte
    // (and for an empty path).
    static bool isSafePath(std::string_view path);

    // The file for `path` with the first of `extensions` that exists ("" for
    // the name as it stands). A refused path logs a line and finds nothing.
    std::optional<std::filesystem::path> find(std::string_view path,
                                              const std::vector<std::string>& extensions) const;

    // The bytes of a text resource (".txt", ".json" or no extension).
    std::optional<std::string> loadText(std::string_view path) const;

    // Resources/ inside the assets folder.
    std::filesystem::path root() const;

private:
    const Application& app_;
    Log& log_;
};

} // namespace engine
