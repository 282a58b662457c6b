#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A run's log: plain lines to stderr and, when a folder is given, to log.txt
// there. Each run (and each test) has its own, owned by its Services, so
// what one test provokes is never read by another.
// Lines may be written from any thread (the analytics check writes from its
// worker); captured() is for the main thread once writers are done.
class Log {
public:
    // With a folder, lines also go to `folder`/log.txt from the start;
    // without one, to stderr only until openFile.
    explicit Log(const std::filesystem::path& folder = {});
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Writes one line (a trailing newline is added). Log lines carry text
    // from data files, so control characters and bytes that are not UTF-8
    // are written as escapes ("\n", "\x1b", "\u009b"): no text can forge a
    // line of its own or steer the terminal.
    void line(std::string_view text);

    // Starts appending to `folder`/log.txt; earlier lines stay on stderr only.
    void openFile(const std::filesystem::path& folder);
    void closeFile();

    // Keeps every line in memory as well, so tests can read what was logged.
    void startCapture();
    std::vector<std::string> stopCapture();
    const std::vector<std::string>& captured() const { return lines_; }

    // Silences stderr (the file and the capture still receive lines); tests
    // that provoke many log lines keep their output readable with it.
    void setQuiet(bool quiet);

private:
    std::mutex mutex_;
    std::ofstream file_;
    bool capturing_ = false;
    bool quiet_ = false;
    std::vector<std::string> lines_;
};

} // namespace engine
