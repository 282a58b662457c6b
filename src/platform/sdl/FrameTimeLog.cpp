/*
 * Writes the frame times held in memory as text, turning seconds into milliseconds: 0.0167 becomes
 * 16.7000.
 */
#include "platform/sdl/FrameTimeLog.h"

#include <cstdio>
#include <fstream>

namespace engine {

bool FrameTimeLog::write(const std::string& about) const {
    std::ofstream out(file_);
    out << "# " << about << '\n';
    char line[64];
    for (const Frame& frame : frames_) {
        std::snprintf(line, sizeof line, "%.4f %.4f\n", frame.seconds * 1000.0,
                      frame.processorSeconds * 1000.0);
        out << line;
    }
    // Buffered output is pushed out first, so a failed write shows in the result.
    out.flush();
    return static_cast<bool>(out);
}

} // namespace engine
