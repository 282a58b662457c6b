#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Each frame's time from the start of its update to the end of its present,
// kept in memory while a run lasts (writing as it goes would cost the frames
// it measures) and written when the run ends, for a benchmark to read.
class FrameTimeLog {
public:
    explicit FrameTimeLog(std::filesystem::path file) : file_(std::move(file)) {}

    void note(double seconds) { seconds_.push_back(seconds); }
    // `about` as a first line starting with "# " (what drew the frames), then
    // one frame a line in milliseconds. False when the file cannot be written.
    bool write(const std::string& about) const;

private:
    std::filesystem::path file_;
    std::vector<double> seconds_;
};

} // namespace engine
