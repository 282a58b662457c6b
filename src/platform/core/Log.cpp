#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    // Lines may come from a worker thread (the analytics check) as well.
    std::mutex mutex;
    std::ofstream file;
    bool capturing = false;
    bool quiet = false;
    std::vector<std::string> lines;
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void Log::line(std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        std::cerr << text << '\n';
    }
    if (s.file.is_open()) {
        s.file << text << '\n';
        s.file.flush();
    }
    if (s.capturing) {
        s.lines.emplace_back(text);
    }
}

void Log::openFile(const std::filesystem::path& folder) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    s.file.open(folder / "log.txt", std::ios::app);
}

void Log::closeFile() {
    std::lock_guard lock(state().mutex);
    state().file.close();
}

void Log::startCapture() {
    std::lock_guard lock(state().mutex);
    state().capturing = true;
    state().lines.clear();
}

std::vector<std::string> Log::stopCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
    return std::move(s.lines);
}

const std::vector<std::string>& Log::captured() { return state().lines; }

void Log::setQuiet(bool quiet) { state().quiet = quiet; }

} // namespace engine
