#include "audio/AudioPlayer.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/core/Reflect.h"

namespace gemsort {

void AudioPlayer::fixedUpdate() {
    if (!SoundManage) {
        SoundManage = taggedMusicManager(world());
    }
    // Without a sound manager the flags wait for one: a player in a scene
    // opened on its own plays once the persistent manager is there.
    SoundManager* sound = SoundManage.get();
    if (!sound) {
        return;
    }
    if (Autoplay) {
        play(*sound);
    }
    if (Stop) {
        stop(*sound);
    }
}

void AudioPlayer::play(SoundManager& sound) {
    if (!SfxOnly) {
        sound.PlayMusic(Source.shared());
    } else {
        if (Reset) {
            sound.ResetSFX();
            Reset = false;
        }
        sound.PlaySFX(Source.shared());
    }
    Autoplay = false;
}

void AudioPlayer::stop(SoundManager& sound) {
    if (SfxOnly) {
        sound.ResetSFX();
    } else {
        sound.BGMStop();
    }
    Stop = false;
}

void AudioPlayer::reflect(engine::Reflector& r) {
    r.field("Autoplay", Autoplay);
    r.field("SfxOnly", SfxOnly);
    r.field("Reset", Reset);
    r.field("Source", Source);
    r.field("Stop", Stop);
    r.field("SoundManage", SoundManage);
}

} // namespace gemsort
