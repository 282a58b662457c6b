#include "platform/ui/ParticleSystem.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"

namespace engine {

void ParticleSystem::play() {
    playing_ = true;
    elapsed_ = 0;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::awake() {
    if (playOnAwake) {
        play();
    }
}

void ParticleSystem::update() {
    if (!playing_ || loop) {
        return;
    }
    elapsed_ += world().time().deltaTime;
    // The slack keeps a run of a round duration, stepped by float frame
    // times, from lasting one frame more.
    constexpr double kSlack = 1e-5;
    if (elapsed_ + kSlack >= duration) {
        playing_ = false;
    }
}

void ParticleSystem::reflect(Reflector& r) {
    r.field("playOnAwake", playOnAwake);
    r.field("loop", loop);
    r.field("duration", duration);
    r.operation("play", &ParticleSystem::play);
    r.operation("stop", &ParticleSystem::stop);
}

} // namespace engine
