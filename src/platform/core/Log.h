#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform log: plain lines to stderr and, once a folder is known, to
// log.txt there. Game code writes the few diagnostics it has through this.
// Lines may be written from any thread (the analytics check writes from its
// worker); captured() is for the main thread once writers are done.
class Log {
public:
    // Writes one line (a trailing newline is added).
    static void line(std::string_view text);

    // Starts appending to `folder`/log.txt; earlier lines stay on stderr only.
    static void openFile(const std::filesystem::path& folder);
    static void closeFile();

    // Keeps every line in memory as well, so tests can read what was logged.
    static void startCapture();
    static std::vector<std::string> stopCapture();
    static const std::vector<std::string>& captured();

    // Silences stderr (the file and the capture still receive lines); tests
    // that provoke many log lines keep their output readable with it.
    static void setQuiet(bool quiet);
};

} // namespace engine
