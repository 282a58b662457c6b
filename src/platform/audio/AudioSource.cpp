/*
 * Puts a scene object's sound settings and playback calls through to a Voice that the world's
 * mixer renders. Volume, loop and output are kept here as well as in the voice, because loading
 * writes only the fields; join copies them across when the source first wakes or plays on a live
 * object. The source owns the voice and the mixer holds it weakly, so the sound leaves the mix
 * with its source.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const std::vector<std::string> kGroupNames{"Master", "Effects", "Music", "VoiceOver", "Interface"};

} // namespace

AudioSource::AudioSource() : voice_(std::make_shared<Voice>()) {
}

// joined_ is left false, so the copy enters the mixer with its own voice, and its volume, loop and
// output reach that voice in join. The clip is passed on here because it may have been set in code
// and not be named in clipAsset_.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other), voice_(std::make_shared<Voice>()), clipAsset_(other.clipAsset_),
      volume_(other.volume_),
      loop_(other.loop_), output_(other.output_) {
    voice_->setClip(other.clip());
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    voice_->setClip(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioSource::clip() const {
    return voice_->clip();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    voice_->setVolume(volume_);
}

void AudioSource::setTime(double seconds) {
    // Negative times count as the start; the rest are rounded to the nearest frame.
    voice_->setPosition(std::llround(std::max(0.0, seconds) * Mixer::kSampleRate));
}

double AudioSource::time() const {
    return static_cast<double>(voice_->position()) / Mixer::kSampleRate;
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    voice_->setLoop(loop);
}

void AudioSource::setOutput(MixerGroup group) {
    output_ = group;
    voice_->setGroup(group);
}

void AudioSource::play() {
    // Playing may come before awake, so the loaded settings and clip must reach the voice first.
    join();
    voice_->play();
}

void AudioSource::stop() {
    voice_->stop();
}
void AudioSource::pause() {
    voice_->pause();
}
void AudioSource::unpause() {
    voice_->unpause();
}
bool AudioSource::isPlaying() const {
    return voice_->isPlaying();
}

void AudioSource::reflect(Reflector& r) {
    r.field("clip", clipAsset_);
    r.field("volume", volume_);
    r.field("loop", loop_);
    r.field("output", output_, kGroupNames);
}

void AudioSource::awake() {
    join();
}

// A source on a switched-off object falls silent, as the object does.
void AudioSource::onDisable() {
    voice_->stop();
}

void AudioSource::join() {
    // The mixer does not look for duplicates, so a second join would mix the same voice twice.
    if (joined_ || !object().isLive()) {
        return;
    }
    joined_ = true;
    // Fields loaded from data were written past the setters.
    setVolume(volume_);
    setLoop(loop_);
    setOutput(output_);
    // A clip already given in code wins over the one named in data.
    if (!clipAsset_.empty() && !clip()) {
        setClip(clipAsset_.shared());
    }
    world().subsystem<AudioSystem>().mixer().add(voice_);
}

} // namespace engine
