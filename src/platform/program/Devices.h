#pragma once

#include "platform/core/Math.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Services;
class World;

// A picture in memory that a headless run draws on: the screen's size, and
// what the world shows, saved as a file.
class HeadlessDisplay {
public:
    virtual ~HeadlessDisplay() = default;
    virtual Vec2 size() const = 0;
    // Draws the world as it is now and saves the picture as a PNG. False,
    // after a log line, when the file cannot be written.
    virtual bool screenshot(World& world, const std::string& file) = 0;
};

// What the program needs of the device layer, which it does not link: the
// program stays free of any device, the device layer hands these in.
struct Devices {
    // Registers with the run's services the engine's component types and
    // asset loaders, the drawn ones included; before the game registers its
    // own.
    std::function<void(Services&)> registerComponents;
    // Runs the world in a window titled `title` until it closes, the game
    // quits or `frames` frames have passed (0: no limit), opening it at
    // `firstSize` when one was asked for, writing each frame's time to
    // `frameTimes` when it is named; the exit code.
    std::function<int(World& world, const std::string& title, long long frames, std::optional<Vec2> firstSize,
                      const std::filesystem::path& frameTimes)>
        runWindowed;
    // A headless display of `width` x `height` pixels, drawing with the
    // fonts of the run's services and logging there.
    std::function<std::unique_ptr<HeadlessDisplay>(int width, int height, Services& services)> openHeadless;
};

} // namespace engine
