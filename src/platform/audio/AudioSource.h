#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipAssets.h"
#include "platform/audio/Voice.h"
#include "platform/core/Component.h"

#include <memory>

namespace engine {

// A player of one clip at a time on a scene object, feeding one mixer group.
// It keeps its clip after the clip has finished, so the same sound can be
// played again.
class AudioSource : public Behaviour<AudioSource> {
public:
    static constexpr const char* kTypeName = "AudioSource";

    AudioSource();
    // A copy has the same clip and settings and a voice of its own, stopped.
    AudioSource(const AudioSource& other);

    // Giving a clip stops the source and rewinds it, even for the same clip.
    void setClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip() const;

    // 0 (silent) to 1 (full), linear; values beyond are clamped.
    void setVolume(float volume);
    float volume() const { return volume_; }

    // The play position in seconds, within the clip.
    void setTime(double seconds);
    double time() const;

    void setLoop(bool loop);
    bool loop() const { return loop_; }

    void setOutput(MixerGroup group);
    MixerGroup output() const { return output_; }

    // Plays on from the current position (the start after stop, or once the
    // clip has ended); lifts a pause.
    void play();
    // Stops and rewinds.
    void stop();
    void pause();
    void unpause();
    // Started, not paused, not yet at the end of a clip that does not loop.
    bool isPlaying() const;

    void reflect(Reflector& r) override;

protected:
    void awake() override;
    void onDisable() override;

private:
    // Puts the voice in the world's mixer once, with the settings loaded.
    void join();

    std::shared_ptr<Voice> voice_;
    // The clip named in data, given to the voice when the source joins.
    ClipAsset clipAsset_;
    float volume_ = 1;
    bool loop_ = false;
    MixerGroup output_ = MixerGroup::Master;
    bool joined_ = false;
};

} // namespace engine
