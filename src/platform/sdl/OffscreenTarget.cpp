/*
 * Draws the world in memory through a software renderer whose target is a surface, and saves that
 * surface as a PNG. Each construction step needs the one before, so a failure leaves renderer_
 * null, is logged once, and makes draw and screenshot do nothing.
 */
#include "platform/sdl/OffscreenTarget.h"

#include "platform/core/Log.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/Services.h"

#include <SDL_image.h>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height, Services& services)
    : log_(services.log),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
      sdl_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
      renderer_(sdl_ ? std::make_unique<Renderer>(sdl_, services) : nullptr) {
    if (!renderer_) {
        log_.line(std::string("headless drawing is not available: ") + SDL_GetError());
    }
}

OffscreenTarget::~OffscreenTarget() {
    // The reverse of construction: the Renderer uses sdl_, and sdl_ draws on surface_, so each
    // goes before what it stands on.
    renderer_.reset();
    if (sdl_) {
        SDL_DestroyRenderer(sdl_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

Vec2 OffscreenTarget::size() const {
    return surface_ ? Vec2{static_cast<float>(surface_->w), static_cast<float>(surface_->h)} : Vec2{};
}

void OffscreenTarget::draw(World& world) {
    if (renderer_) {
        renderer_->draw(world);
        SDL_RenderPresent(sdl_);
    }
}

bool OffscreenTarget::screenshot(World& world, const std::string& file) {
    if (!renderer_) {
        return false;
    }
    draw(world);
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        log_.line("cannot write the screenshot " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
