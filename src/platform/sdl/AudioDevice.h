#pragma once

#include <memory>

namespace engine {

class Mixer;
class World;

// The system's audio output, pulling the world's mix from its own thread while
// it is open. The frame loop stops pulling meanwhile and starts again once the
// device closes, which must happen before the world goes.
class AudioDevice {
public:
    // Opens the default output at the mixer's rate and layout (the system
    // converts if it must). Empty, after a log line, when there is no audio
    // output; the world then keeps its sound clocked by the frame loop.
    static std::unique_ptr<AudioDevice> open(World& world);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice(World& world, std::shared_ptr<Mixer> mixer) : world_(world), mixer_(std::move(mixer)) {}
    static void pull(void* self, unsigned char* stream, int bytes);

    World& world_;
    // Shared so that the device thread never outlives the mixer it reads.
    std::shared_ptr<Mixer> mixer_;
    unsigned int device_ = 0;
};

} // namespace engine
