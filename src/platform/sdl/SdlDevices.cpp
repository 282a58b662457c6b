#include "platform/sdl/SdlDevices.h"

#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/WindowLoop.h"

#include <SDL.h>

namespace engine {
namespace {

// SDL's own state for a headless run (no video or audio device is opened),
// released when the run ends.
struct SdlSession {
    SdlSession() { SDL_Init(0); }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

// A headless run's picture, with SDL initialised for as long as it lives.
class OffscreenDisplay : public HeadlessDisplay {
public:
    OffscreenDisplay(int width, int height, Services& services) : target_(width, height, services) {}
    Vec2 size() const override { return target_.size(); }
    bool screenshot(World& world, const std::string& file) override {
        return target_.screenshot(world, file);
    }

private:
    SdlSession session_;
    OffscreenTarget target_;
};

} // namespace

Devices sdlDevices() {
    return {registerEngineComponents, runWindowed,
            [](int width, int height, Services& services) -> std::unique_ptr<HeadlessDisplay> {
                return std::make_unique<OffscreenDisplay>(width, height, services);
            }};
}

} // namespace engine
