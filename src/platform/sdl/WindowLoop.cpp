#include "platform/sdl/WindowLoop.h"

#include "platform/core/World.h"
#include "platform/program/FrameClock.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/FrameTimeLog.h"
#include "platform/sdl/InputMapping.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/services/Services.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Owns the SDL video state for one run, so every exit path releases it, and
// keeps the window's placement: where it opens, and what the next run finds.
class WindowSession {
public:
    explicit WindowSession(std::filesystem::path placementFile) : placementFile_(std::move(placementFile)) {}

    // `vsync`: presents wait for the display's refresh (off while frame times
    // are measured, so the display's rate does not pace them).
    bool open(const std::string& title, const std::optional<Vec2>& firstSize, bool vsync) {
        // SDL falls back to drivers that draw nowhere when there is no
        // display; a player would see nothing, so those count as no display
        // unless they were asked for by name.
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
            return false;
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            return false;
        }
        initialised_ = true;
        // SDL asks GL for a depth buffer of the window's size by default;
        // its 2D renderer never tests depth, so that memory would go unused.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (!asked && (driver == "offscreen" || driver == "dummy")) {
            SDL_SetError("only the %s video driver is available", driver.c_str());
            return false;
        }
        placement_ = firstPlacement(usableDisplays(), readPlacement(placementFile_), firstSize);
        const DesktopRect& at = placement_.window;
        window_ = SDL_CreateWindow(title.c_str(), at.x, at.y, at.width, at.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                       (placement_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!window_) {
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (!renderer_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_ && !vsync) {
            // Some renderers wait for the display unless told not to.
            SDL_RenderSetVSync(renderer_, 0);
        }
        return renderer_ != nullptr;
    }

    ~WindowSession() {
        if (window_ && !writePlacement(placementFile_, placement_)) {
            std::fprintf(stderr, "cannot keep the window's placement in %s\n",
                         placementFile_.string().c_str());
        }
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

    void toggleFullscreen() {
        placement_.fullscreen = !placement_.fullscreen;
        SDL_SetWindowFullscreen(window_, placement_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    // After the window moved or changed size: a window, not full screen,
    // is where the next run opens.
    void noteWindow() {
        if (placement_.fullscreen || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            return;
        }
        DesktopRect& at = placement_.window;
        SDL_GetWindowPosition(window_, &at.x, &at.y);
        SDL_GetWindowSize(window_, &at.width, &at.height);
    }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    static std::vector<DesktopRect> usableDisplays() {
        std::vector<DesktopRect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect area;
            if (SDL_GetDisplayUsableBounds(i, &area) == 0) {
                displays.push_back({area.x, area.y, area.w, area.h});
            }
        }
        return displays;
    }

    std::filesystem::path placementFile_;
    WindowPlacement placement_;
    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Turns window, pointer, key and controller events into the engine's.
// Returns false when the player closed the window.
bool pumpEvents(World& world, WindowSession& session, Renderer& renderer) {
    auto& input = InputRouter::of(world);
    auto canvas = [&](float x, float y) { return renderer.toCanvas(world, {x, y}); };
    const Vec2 output = renderer.outputSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            if (togglesFullscreen(event.key.keysym.sym, event.key.keysym.mod)) {
                if (!event.key.repeat) {
                    session.toggleFullscreen();
                }
            } else if (auto key = keyFor(event.key.keysym.sym); key && !event.key.repeat) {
                input.keyDown(*key);
            }
            break;
        case SDL_KEYUP:
            if (auto key = keyFor(event.key.keysym.sym)) {
                input.keyUp(*key);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto key = keyFor(static_cast<SDL_GameControllerButton>(event.cbutton.button))) {
                event.type == SDL_CONTROLLERBUTTONDOWN ? input.keyDown(*key) : input.keyUp(*key);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own below; SDL's copies of them as mouse
            // events would tap twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const Vec2 at =
                    canvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                event.type == SDL_MOUSEBUTTONDOWN ? input.pointerDown(at) : input.pointerUp(at);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.pointerMove(
                    canvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.pointerScroll(
                    canvas(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
                    {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 at = canvas(event.tfinger.x * output.x, event.tfinger.y * output.y);
            const int finger = static_cast<int>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                input.touchDown(finger, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input.touchMove(finger, at);
            } else {
                input.touchUp(finger, at);
            }
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer.forgetKeptLayers();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                input.applicationHidden(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                input.applicationHidden(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                input.applicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                input.applicationFocus(false);
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                session.noteWindow();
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

// What drew the frames a frame-time log holds: the renderer, whether its
// presents wait for the display, the output's size, and the last frame's
// pixels written per output pixel.
std::string describe(SDL_Renderer* sdl, const Renderer& renderer) {
    const Vec2 output = renderer.outputSize();
    const Renderer::FrameCost& cost = renderer.lastFrame();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    const bool waits = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "renderer %s, vsync %s, swap interval %d, output %dx%d, overdraw %.2f of the scene, "
                  "%.2f drawn, %zu of %zu draws in the kept layer, drawn %zu times",
                  info.name ? info.name : "?", waits ? "on" : "off", SDL_GL_GetSwapInterval(),
                  static_cast<int>(output.x), static_cast<int>(output.y), cost.scene, cost.drawn,
                  cost.layered, cost.draws, cost.layerBuilds);
    return line;
}

} // namespace

int runWindowed(World& world, const std::string& title, long long frames, std::optional<Vec2> firstSize,
                const std::filesystem::path& frameTimes) {
    WindowSession session(world.services().app.persistentDataPath() / kWindowPlacementFile);
    if (!session.open(title, firstSize, frameTimes.empty())) {
        std::fprintf(stderr,
                     "%s: no display to open a window on (%s); run with --headless to play without one\n",
                     title.c_str(), SDL_GetError());
        return 1;
    }
    // The device must close before the world goes; it lives inside this call.
    auto audio = AudioDevice::open(world);
    Renderer renderer(session.renderer(), world.services());
    std::optional<FrameTimeLog> times;
    if (!frameTimes.empty()) {
        times.emplace(frameTimes);
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    for (long long frame = 0; frames == 0 || frame < frames; ++frame) {
        Screen::of(world).setSize(renderer.outputSize());
        if (!pumpEvents(world, session, renderer)) {
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const std::clock_t processorAtStart = std::clock();
        world.step(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        if (world.services().app.quitRequested()) {
            break;
        }
        renderer.draw(world);
        SDL_RenderPresent(session.renderer());
        if (times) {
            times->note(static_cast<double>(SDL_GetPerformanceCounter() - now) /
                            static_cast<double>(frequency),
                        static_cast<double>(std::clock() - processorAtStart) / CLOCKS_PER_SEC);
        }

        // Keep to the target rate when vsync does not; after the last frame
        // asked for there is nothing to wait for.
        if (frames != 0 && frame + 1 == frames) {
            break;
        }
        const double budget = frameSeconds(world);
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        if (spent < budget) {
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    world.quit();
    if (times && !times->write(describe(session.renderer(), renderer))) {
        std::fprintf(stderr, "%s: cannot write the frame times to %s\n", title.c_str(),
                     frameTimes.string().c_str());
        return 1;
    }
    return 0;
}

} // namespace engine
