#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Each frame's time from the start of its update to the end of its present,
// on the clock and in processor time of all the program's threads (a
// software rasteriser's among them), kept in memory while a run lasts (writing as it goes would cost the
// frames it measures) and written when the run ends, for a benchmark to read.
class FrameTimeLog {
public:
    explicit FrameTimeLog(std::filesystem::path file) : file_(std::move(file)) {}

    void note(double seconds, double processorSeconds) { frames_.push_back({seconds, processorSeconds}); }
    // `about` as a first line starting with "# " (what drew the frames), then
    // one frame a line: its time and its processor time in milliseconds.
    // False when the file cannot be written.
    bool write(const std::string& about) const;

private:
    std::filesystem::path file_;
    struct Frame {
        double seconds;
        double processorSeconds;
    };
    std::vector<Frame> frames_;
};

} // namespace engine
