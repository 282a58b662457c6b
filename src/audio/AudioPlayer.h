#pragma once

#include "platform/audio/ClipAssets.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace gemsort {

class SoundManager;

// Plays or stops one clip through the sound manager when its flags say so:
// the scene sets them, and so do animations, so a scene object can start a
// tune or an effect without code of its own. The flags are read every
// physics step and each is cleared once acted on.
class AudioPlayer : public engine::Behaviour<AudioPlayer> {
public:
    static constexpr const char* kTypeName = "AudioPlayer";

    // Play Source at the next physics step.
    bool Autoplay = true;
    // Source is an effect; otherwise it is music.
    bool SfxOnly = false;
    // Clear every effect player before playing an effect.
    bool Reset = false;
    engine::ClipAsset Source;
    // Stop at the next physics step: the effects, or the music.
    bool Stop = false;
    // Taken from the object tagged "music" whenever unset.
    engine::Handle<SoundManager> SoundManage;

    void reflect(engine::Reflector& r) override;

protected:
    void fixedUpdate() override;

private:
    void play(SoundManager& sound);
    void stop(SoundManager& sound);
};

} // namespace gemsort
