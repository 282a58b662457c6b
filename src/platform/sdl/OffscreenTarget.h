#pragma once

#include "platform/core/Math.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace engine {

class Log;
class Renderer;
class Services;
class World;

// A picture in memory that the renderer draws on with SDL's software
// renderer: what headless runs show, and what their screenshots save.
class OffscreenTarget {
public:
    // Draws with the fonts of `services` and logs there.
    OffscreenTarget(int width, int height, Services& services);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    Vec2 size() const;
    // Draws the world as it is now and saves the picture as a PNG. False,
    // after a log line, when the file cannot be written.
    bool screenshot(World& world, const std::string& file);
    // Draws the world as it is now.
    void draw(World& world);
    SDL_Surface* surface() const { return surface_; }

private:
    Log& log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine
