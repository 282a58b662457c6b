#include "audio/SoundManager.h"

#include "base/WellKnown.h"
#include "platform/audio/AudioTweens.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace gemsort {
namespace {

using engine::AudioSource;

// Every fade moves at an even pace and on real time: menus that stop the game
// clock still click, and a fade keeps step with the sound it shapes, which the
// mixer plays on real time too.
engine::Tween fade(AudioSource& player, float to, float seconds) {
    return engine::fadeVolume(player, to, seconds).setEase(engine::Ease::Linear).setUnscaled();
}

} // namespace

void SoundManager::awake() {
    // The manager object comes with the menu scene, so each return to the menu
    // brings a new copy; the one already kept wins.
    if (world().findAllWithTag(Tags::kMusic).size() > 1) {
        world().destroy(&object());
        return;
    }
    world().keepAcrossLoads(&object());
    AudioSourceObject = getComponent<AudioSource>();
}

AudioSource* SoundManager::musicPlayer() {
    AudioSourceObject = getComponent<AudioSource>();
    if (!AudioSourceObject) {
        services().log.line("SoundManager on " + object().name() + ": no music player");
    }
    return AudioSourceObject.get();
}

AudioSource* SoundManager::effectPlayer(std::size_t index) {
    AudioSource* player = index < SFXObjects.size() ? SFXObjects[index].get() : nullptr;
    if (!player) {
        services().log.line("SoundManager on " + object().name() + ": no effect player " +
                            std::to_string(index));
    }
    return player;
}

void SoundManager::crossOver(Clip clip, std::optional<float> startSeconds) {
    AudioSource* music = musicPlayer();
    if (!music) {
        return;
    }
    engine::Handle<SoundManager> self(this);
    fade(*music, kDipLevel, kMusicDipSeconds).onComplete([self, clip, startSeconds] {
        AudioSource* player = self ? self->musicPlayer() : nullptr;
        if (!player) {
            return;
        }
        player->stop();
        player->setClip(clip);
        if (startSeconds) {
            const double length = clip ? clip->length() : 0;
            player->setTime(*startSeconds > length ? 0 : *startSeconds);
        }
        player->play();
        fade(*player, kMusicLevel, kMusicRiseSeconds);
    });
}

void SoundManager::PlayMusic(Clip clip) {
    crossOver(std::move(clip), std::nullopt);
}

void SoundManager::PlayMusicRand(Clip clip, float randomtime) {
    crossOver(std::move(clip), randomtime);
}

void SoundManager::BGMStop() {
    AudioSource* music = musicPlayer();
    if (!music) {
        return;
    }
    engine::Handle<SoundManager> self(this);
    fade(*music, 0, kMusicStopSeconds).onComplete([self] {
        if (AudioSource* player = self ? self->musicPlayer() : nullptr) {
            player->stop();
        }
    });
}

void SoundManager::BGMSart() {
    AudioSource* music = musicPlayer();
    if (!music) {
        return;
    }
    engine::Handle<SoundManager> self(this);
    fade(*music, kMusicLevel, kMusicStartSeconds).onStart([self] {
        if (AudioSource* player = self ? self->musicPlayer() : nullptr) {
            player->play();
        }
    });
}

void SoundManager::PlaySFX(Clip clip) {
    AudioSource* free = nullptr;
    for (const auto& handle : SFXObjects) {
        if (AudioSource* player = handle.get(); player && !player->clip()) {
            free = player;
            break;
        }
    }
    if (!free) {
        return;
    }
    // The player takes the clip only once its dip is over; until then it still
    // counts as free.
    engine::Handle<AudioSource> target(free);
    fade(*free, kDipLevel, kEffectDipSeconds).onComplete([target, clip] {
        if (AudioSource* player = target.get()) {
            player->stop();
            player->setClip(clip);
            // The rise to the effect level is a step at the clip's first
            // sample: a knock, a tick or a plink is loudest in its first
            // milliseconds, and any gradual rise from the dip level takes
            // up to 10 dB off them. (A fade made here would first move a
            // frame later anyway.) The mixer's glide keeps the step from
            // clicking.
            player->setVolume(kEffectLevel);
            player->play();
        }
    });
}

void SoundManager::CheckPlayableSFX(Clip clip) {
    for (std::size_t i = 0; i < 4; ++i) {
        AudioSource* player = effectPlayer(i);
        if (!player) {
            return;
        }
        if (!player->isPlaying()) {
            // Every player before this one is playing and so holds a clip:
            // PlaySFX takes this one.
            player->setClip(nullptr);
            PlaySFX(std::move(clip));
            return;
        }
    }
    PrioritySfxPlay(std::move(clip));
}

void SoundManager::playAtOnce(std::size_t index, Clip clip) {
    if (AudioSource* player = effectPlayer(index)) {
        player->setClip(std::move(clip));
        player->play();
    }
}

void SoundManager::PrioritySfxPlay(Clip clip) {
    playAtOnce(0, std::move(clip));
}

void SoundManager::PrioritySfxPlayLast(Clip clip) {
    playAtOnce(3, std::move(clip));
}

void SoundManager::ResetSFX() {
    for (const auto& handle : SFXObjects) {
        if (AudioSource* player = handle.get()) {
            fade(*player, kDipLevel, kResetSeconds);
            player->stop();
            player->setClip(nullptr);
        }
    }
}

void SoundManager::PauseSound() {
    if (AudioSource* music = musicPlayer()) {
        music->pause();
    }
    for (const auto& handle : SFXObjects) {
        if (AudioSource* player = handle.get()) {
            player->pause();
        }
    }
}

void SoundManager::UnPauseSound() {
    if (AudioSource* music = musicPlayer()) {
        music->unpause();
    }
    for (const auto& handle : SFXObjects) {
        if (AudioSource* player = handle.get()) {
            player->unpause();
        }
    }
}

void SoundManager::reflect(engine::Reflector& r) {
    r.field("AudioSourceObject", AudioSourceObject);
    r.field("SFXObjects", SFXObjects);
    // The clip operations take clips, which data cannot pass; these can be
    // bound to controls.
    r.operation("BGMStop", &SoundManager::BGMStop);
    r.operation("BGMSart", &SoundManager::BGMSart);
    r.operation("ResetSFX", &SoundManager::ResetSFX);
    r.operation("PauseSound", &SoundManager::PauseSound);
    r.operation("UnPauseSound", &SoundManager::UnPauseSound);
}

} // namespace gemsort
