#pragma once

#include "platform/core/Math.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// A rectangle of the desktop in screen coordinates, y down.
struct DesktopRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DesktopRect&) const = default;
};

// Where a window stood, how big it was when not full screen, and whether it
// was full screen: what a run keeps so the next opens the same way.
struct WindowPlacement {
    DesktopRect window;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The file in the data folder that keeps the placement between runs.
inline constexpr const char* kWindowPlacementFile = "window.txt";

// A placement written by writePlacement; empty when there is none or it
// cannot be read.
std::optional<WindowPlacement> readPlacement(const std::filesystem::path& file);
// Plain lines of a name and a number: x, y, width, height, fullscreen.
bool writePlacement(const std::filesystem::path& file, const WindowPlacement& placement);

// The largest 16:9 size, in whole multiples of 16 x 9, within 80 % of a
// usable desktop area.
Vec2 fittedWindowSize(const DesktopRect& usable);

// Where a window opens. `displays` are the usable areas of the desktop's
// displays, the main one first. A size asked for (the --size option) opens a
// window of that size on the main display's centre; else the last run's
// placement, when it still stands on a display (made to fit it); else the
// fitted size on the main display's centre.
WindowPlacement firstPlacement(const std::vector<DesktopRect>& displays,
                               const std::optional<WindowPlacement>& remembered,
                               const std::optional<Vec2>& asked);

} // namespace engine
