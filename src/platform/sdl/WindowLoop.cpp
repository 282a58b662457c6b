#include "platform/sdl/WindowLoop.h"

#include "platform/core/World.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/services/Application.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Owns the SDL video state for one run, so every exit path releases it.
class WindowSession {
public:
    bool open(const std::string& title) {
        // SDL falls back to drivers that draw nowhere when there is no
        // display; a player would see nothing, so those count as no display
        // unless they were asked for by name.
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
            return false;
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            return false;
        }
        initialised_ = true;
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (!asked && (driver == "offscreen" || driver == "dummy")) {
            SDL_SetError("only the %s video driver is available", driver.c_str());
            return false;
        }
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 591,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        return renderer_ != nullptr;
    }

    ~WindowSession() {
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        if (initialised_) {
            SDL_Quit();
        }
    }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Turns window events into the world's application events. Returns false
// when the player closed the window.
bool pumpEvents(World& world, SDL_Window* window) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11) {
                const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                world.applicationPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                world.applicationPause(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                world.applicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                world.applicationFocus(false);
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace

int runWindowed(World& world, const std::string& title, long long frames) {
    WindowSession session;
    if (!session.open(title)) {
        std::fprintf(stderr, "gemsort: no display to open a window on (%s); run with --headless to play without one\n",
                     SDL_GetError());
        return 1;
    }
    // The device must close before the world goes; it lives inside this call.
    auto audio = AudioDevice::open(world);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    for (long long frame = 0; frames == 0 || frame < frames; ++frame) {
        if (!pumpEvents(world, session.window())) {
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        world.step(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        if (Application::quitRequested()) {
            break;
        }
        // Sandstone until the scene drawing arrives.
        SDL_SetRenderDrawColor(session.renderer(), 0xE8, 0xC0, 0x7A, 0xFF);
        SDL_RenderClear(session.renderer());
        SDL_RenderPresent(session.renderer());

        // Keep to the target rate when vsync does not.
        const double budget = 1.0 / std::max(1, world.time().targetFrameRate);
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        if (spent < budget) {
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    world.quit();
    return 0;
}

} // namespace engine
