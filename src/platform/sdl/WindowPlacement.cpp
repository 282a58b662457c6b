/*
 * Decides where the window opens and stores its placement between runs as a text file of name and
 * number pairs. An asked size wins, then the remembered window if its centre is still on a
 * display, then a 16:9 size fitted to the first display.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

namespace engine {
namespace {

// The share of the usable desktop a window opens at when nothing says more.
constexpr double kDesktopShare = 0.8;

// Capping the size first keeps the margins from going negative. A 1280 wide window on a 1920 wide
// display at 0 starts at 320.
DesktopRect centredOn(const DesktopRect& display, int width, int height) {
    const int w = std::min(width, display.width);
    const int h = std::min(height, display.height);
    return {display.x + (display.width - w) / 2, display.y + (display.height - h) / 2, w, h};
}

// The right and bottom edges are outside, so a point on the border of two adjoining displays
// belongs to one of them.
bool contains(const DesktopRect& area, int x, int y) {
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

} // namespace

std::optional<WindowPlacement> readPlacement(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::map<std::string, int> values;
    std::string name;
    int value = 0;
    // Pairs may come in any order, and a repeated name takes its last value. Reading ends at the
    // first pair that does not parse; a file that cannot be opened yields none and so no
    // placement.
    while (in >> name >> value) {
        values[name] = value;
    }
    for (const char* needed : {"x", "y", "width", "height", "fullscreen"}) {
        if (!values.contains(needed)) {
            return std::nullopt;
        }
    }
    if (values["width"] <= 0 || values["height"] <= 0) {
        return std::nullopt;
    }
    return WindowPlacement{{values["x"], values["y"], values["width"], values["height"]},
                           values["fullscreen"] != 0};
}

bool writePlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
    std::ofstream out(file);
    out << "x " << placement.window.x << "\ny " << placement.window.y << "\nwidth " << placement.window.width
        << "\nheight " << placement.window.height << "\nfullscreen " << (placement.fullscreen ? 1 : 0)
        << '\n';
    return static_cast<bool>(out);
}

// Whole steps of 16 by 9 keep the ratio exact. A 1366x768 desktop allows a width of about 1092,
// which is 68 steps: 1088x612.
Vec2 fittedWindowSize(const DesktopRect& usable) {
    const double width = std::min(usable.width * kDesktopShare, usable.height * kDesktopShare * 16 / 9);
    const int steps = std::max(1, static_cast<int>(width / 16));
    return {static_cast<float>(16 * steps), static_cast<float>(9 * steps)};
}

WindowPlacement firstPlacement(const std::vector<DesktopRect>& displays,
                               const std::optional<WindowPlacement>& remembered,
                               const std::optional<Vec2>& asked) {
    // With no display reported, a 1280x720 area at the origin stands in.
    const DesktopRect main = displays.empty() ? DesktopRect{0, 0, 1280, 720} : displays.front();
    if (asked) {
        return {centredOn(main, static_cast<int>(asked->x), static_cast<int>(asked->y)), false};
    }
    if (remembered) {
        const DesktopRect& was = remembered->window;
        for (const DesktopRect& display : displays) {
            if (contains(display, was.x + was.width / 2, was.y + was.height / 2)) {
                DesktopRect fits = was;
                fits.width = std::min(was.width, display.width);
                fits.height = std::min(was.height, display.height);
                // The size was capped above, so the upper bound is never below the lower, as
                // std::clamp requires. A 1600 wide window at 600 on a 1920 wide display moves to
                // 320.
                fits.x = std::clamp(was.x, display.x, display.x + display.width - fits.width);
                fits.y = std::clamp(was.y, display.y, display.y + display.height - fits.height);
                return {fits, remembered->fullscreen};
            }
        }
    }
    // Also reached when the remembered window's centre is on none of the present displays.
    const Vec2 size = fittedWindowSize(main);
    return {centredOn(main, static_cast<int>(size.x), static_cast<int>(size.y)), false};
}

} // namespace engine
