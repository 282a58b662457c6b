#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipReader.h"

#include <memory>
#include <mutex>

namespace engine {

// The mixer groups a voice can feed. Every group feeds the master group; a
// voice on Master feeds it directly.
enum class MixerGroup { Master, Effects, Music, VoiceOver, Interface };

// The playing state of one audio source, shared between the source on the
// main thread and the mixer, which may run on the audio device's thread. Every
// member locks, so either side sees a whole change.
class Voice {
public:
    // Replacing the clip stops the voice and rewinds it, even for the same clip.
    void setClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip() const;

    void setVolume(float volume);
    void setLoop(bool loop);
    void setGroup(MixerGroup group);
    MixerGroup group() const;

    // The play position in frames at the mixer's rate, kept within the clip.
    void setPosition(long long frame);
    long long position() const;

    // Plays on from the current position, and lifts a pause.
    void play();
    // Stops and rewinds.
    void stop();
    void pause();
    void unpause();
    // Started and not paused; a voice held by the global pause still counts as
    // playing.
    bool isPlaying() const;

    // Adds `frames` frames of this voice to the stereo buffer `out` and moves
    // on. `busGain` is the product of its group's and the master's gain. Its
    // level never jumps: a change glides over a few milliseconds, and a sound
    // that is stopped, replaced or paused fades out over as long, so nothing
    // clicks. A clip that starts from silence, started from its beginning,
    // is at its level from its first sample: it cannot click, and keeps its
    // attack.
    void mixInto(float* out, long long frames, float busGain, bool globallyPaused);

private:
    // The last moments of a sound that was cut off, played on while they fade.
    struct Tail {
        ClipReader reader;
        long long position = 0;
        float gain = 0;
        bool loop = false;
    };

    // Hands what is sounding now to the tail and starts the next sound from
    // silence. Called with the lock held.
    void cutOff();
    static void mixTail(Tail& tail, float* out, long long frames);

    mutable std::mutex mutex_;
    std::shared_ptr<const AudioClip> clip_;
    // Reads clip_'s frames for the mix.
    ClipReader reader_;
    float volume_ = 1;
    bool loop_ = false;
    MixerGroup group_ = MixerGroup::Master;
    long long position_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    // The gain the last mixed frame had: the start of the next glide.
    float lastGain_ = 0;
    // Started from the beginning of a clip that starts from silence: the next
    // mix plays it at its level at once.
    bool onset_ = false;
    Tail tail_;
};

} // namespace engine
