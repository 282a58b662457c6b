#include "platform/sdl/AudioDevice.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

#include <SDL.h>

#include <span>
#include <string>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::open(World& world) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        world.services().log.line(std::string("no audio output: ") + SDL_GetError());
        return nullptr;
    }
    auto& system = world.subsystem<AudioSystem>();
    std::unique_ptr<AudioDevice> device(new AudioDevice(world, system.sharedMixer()));
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    // About 21 ms per pull: short enough for effects to follow a tap closely.
    want.samples = 1024;
    want.callback = &AudioDevice::pull;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: the system converts to whatever the hardware wants,
    // so the callback always sees the mixer's own format.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->device_ == 0) {
        world.services().log.line(std::string("no audio output: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    system.setPulledByDevice(true);
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    world_.subsystem<AudioSystem>().setPulledByDevice(false);
}

void AudioDevice::pull(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    device->mixer_->render(
        std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

} // namespace engine
