#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <optional>
#include <vector>

namespace gemsort {

// Plays the game's music and nearly all of its effects. It sits on the
// persistent manager object (tag "music") so that music can fade across scene
// loads; callers hand it the clips. Volumes here are the players' own, 0..1;
// the mixer's levels act on top of them.
class SoundManager : public engine::Behaviour<SoundManager> {
public:
    static constexpr const char* kTypeName = "SoundManager";
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The level a player fades to before its clip is replaced, and the effect
    // level after ResetSFX.
    static constexpr float kDipLevel = 0.3f;
    // The music volume after a fade-in.
    static constexpr float kMusicLevel = 0.7f;
    // The effect volume a pooled effect starts at.
    static constexpr float kEffectLevel = 1.0f;

    // Fade lengths, in seconds of real time. A pooled effect's rise to the
    // effect level is a step, so it has none.
    static constexpr float kMusicDipSeconds = 0.5f;
    static constexpr float kMusicRiseSeconds = 1.0f;
    static constexpr float kMusicStopSeconds = 0.5f;
    static constexpr float kMusicStartSeconds = 0.5f;
    static constexpr float kEffectDipSeconds = 0.2f;
    static constexpr float kResetSeconds = 0.5f;

    // The music player: the audio source on this object itself.
    engine::Handle<engine::AudioSource> AudioSourceObject;
    // The effect players in their fixed order; at least four.
    std::vector<engine::Handle<engine::AudioSource>> SFXObjects;

    // Music cross-over to `clip` from its start.
    void PlayMusic(Clip clip);
    // Music cross-over to `clip`, `randomtime` seconds into it (its start when
    // that lies past its end).
    void PlayMusicRand(Clip clip, float randomtime);
    // Fades the music out and stops it.
    void BGMStop();
    // Starts the music player and fades it in.
    void BGMSart();

    // Plays `clip` on the first effect player without a clip, after a short
    // dip; nothing happens when every player holds one.
    void PlaySFX(Clip clip);
    // Plays `clip` on the first of players 0 to 3 that is not playing, or with
    // first priority when all four are.
    void CheckPlayableSFX(Clip clip);
    // Plays `clip` at once on effect player 0 (PrioritySfxPlayLast: player 3),
    // cutting what it played, at the player's current volume.
    void PrioritySfxPlay(Clip clip);
    void PrioritySfxPlayLast(Clip clip);
    // Stops and clears every effect player; their volume moves to the dip level.
    void ResetSFX();

    // Pause and resume the music player, then every effect player.
    void PauseSound();
    void UnPauseSound();

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;

private:
    // The audio source on this object, taken again before every music
    // operation; null (logged) when there is none.
    engine::AudioSource* musicPlayer();
    // Effect player `index`; null (logged) when the list has no live player there.
    engine::AudioSource* effectPlayer(std::size_t index);
    void crossOver(Clip clip, std::optional<float> startSeconds);
    void playAtOnce(std::size_t index, Clip clip);
};

} // namespace gemsort
