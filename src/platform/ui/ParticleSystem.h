#pragma once

#include "platform/core/Component.h"

namespace engine {

// An effect of many small sprites. Only its playing state exists so far:
// what it emits is the drawing side's, later.
class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    static constexpr const char* kTypeName = "ParticleSystem";

    bool playOnAwake = true;
    bool loop = true;
    // Seconds of game time one run lasts when it does not loop.
    float duration = 5;

    // From the start.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    void reflect(Reflector& r) override;
    // "play", "stop".

protected:
    void awake() override;
    void update() override;

private:
    bool playing_ = false;
    double elapsed_ = 0;
};

} // namespace engine
