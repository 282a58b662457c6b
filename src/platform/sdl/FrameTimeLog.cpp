#include "platform/sdl/FrameTimeLog.h"

#include <cstdio>
#include <fstream>

namespace engine {

bool FrameTimeLog::write(const std::string& about) const {
    std::ofstream out(file_);
    out << "# " << about << '\n';
    char line[32];
    for (double seconds : seconds_) {
        std::snprintf(line, sizeof line, "%.4f\n", seconds * 1000.0);
        out << line;
    }
    out.flush();
    return static_cast<bool>(out);
}

} // namespace engine
