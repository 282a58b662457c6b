#include "platform/core/Log.h"

#include <iostream>

namespace engine {

Log::Log(const std::filesystem::path& folder) {
    if (!folder.empty()) {
        openFile(folder);
    }
}

void Log::line(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (!quiet_) {
        std::cerr << text << '\n';
    }
    if (file_.is_open()) {
        file_ << text << '\n';
        file_.flush();
    }
    if (capturing_) {
        lines_.emplace_back(text);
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
