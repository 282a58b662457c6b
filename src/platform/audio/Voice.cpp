#include "platform/audio/Voice.h"

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The fastest a voice's gain may move per frame: from silence to full in
// 10 ms, quick enough to follow any fade and slow enough not to click. A rate
// rather than a glide length keeps the result the same whatever block sizes
// the device asks for.
constexpr float kGainSlew = 100.0f / Mixer::kSampleRate;
// A clip whose first sample is no louder than this (-48 dBFS) starts from
// silence: its own first samples shape its onset, so it is played at its
// level from the start, where the glide would blunt the attack of a click or
// a plink by several decibels.
constexpr float kSilentStart = 0.004f;

bool startsSilent(const AudioClip& clip) {
    const auto first = clip.firstFrame();
    return clip.frames() == 0 || (std::abs(first[0]) <= kSilentStart && std::abs(first[1]) <= kSilentStart);
}

// Adds frame `at` of a clip at `gain` to frame `i` of the stereo buffer; a mono
// clip feeds both sides.
void addFrame(float* out, long long i, ClipReader& reader, long long at, float gain) {
    const float* frame = reader.frame(at);
    out[2 * i] += frame[0] * gain;
    out[2 * i + 1] += frame[reader.clip()->channels() - 1] * gain;
}

} // namespace

void Voice::setClip(std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    cutOff();
    clip_ = std::move(clip);
    reader_ = clip_ ? ClipReader(clip_) : ClipReader();
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

std::shared_ptr<const AudioClip> Voice::clip() const {
    std::lock_guard lock(mutex_);
    return clip_;
}

void Voice::setVolume(float volume) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Voice::setLoop(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
}

void Voice::setGroup(MixerGroup group) {
    std::lock_guard lock(mutex_);
    group_ = group;
}

MixerGroup Voice::group() const {
    std::lock_guard lock(mutex_);
    return group_;
}

void Voice::setPosition(long long frame) {
    std::lock_guard lock(mutex_);
    position_ = clip_ ? std::clamp(frame, 0LL, clip_->frames()) : 0;
}

long long Voice::position() const {
    std::lock_guard lock(mutex_);
    return position_;
}

void Voice::play() {
    std::lock_guard lock(mutex_);
    onset_ = onset_ || (!playing_ && position_ == 0 && clip_ && startsSilent(*clip_));
    playing_ = true;
    paused_ = false;
}

void Voice::stop() {
    std::lock_guard lock(mutex_);
    cutOff();
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void Voice::pause() {
    std::lock_guard lock(mutex_);
    cutOff();
    paused_ = playing_;
}

void Voice::unpause() {
    std::lock_guard lock(mutex_);
    paused_ = false;
}

bool Voice::isPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_ && !paused_;
}

void Voice::cutOff() {
    if (clip_ && playing_ && !paused_ && lastGain_ > 0) {
        // The tail takes the reader where it stands; the voice opens another
        // if it plays on.
        tail_ = Tail{std::move(reader_), position_, lastGain_, loop_};
        reader_ = ClipReader(clip_);
    }
    lastGain_ = 0;
    // Whatever comes next starts mid-clip, unless it starts the clip.
    onset_ = onset_ && position_ == 0;
}

void Voice::mixTail(Tail& tail, float* out, long long frames) {
    const long long length = tail.reader.clip()->frames();
    for (long long i = 0; i < frames && tail.gain > 0; ++i) {
        if (tail.position >= length) {
            if (!tail.loop) {
                tail.gain = 0;
                break;
            }
            tail.position = 0;
        }
        tail.gain = std::max(0.0f, tail.gain - kGainSlew);
        addFrame(out, i, tail.reader, tail.position++, tail.gain);
    }
    if (tail.gain <= 0) {
        tail = {};
    }
}

void Voice::mixInto(float* out, long long frames, float busGain, bool globallyPaused) {
    std::lock_guard lock(mutex_);
    if (globallyPaused) {
        // Held where it is: only a copy of the position fades out.
        cutOff();
    }
    if (tail_.reader.clip()) {
        mixTail(tail_, out, frames);
    }
    if (!clip_ || !playing_ || paused_ || globallyPaused || clip_->frames() == 0) {
        lastGain_ = 0;
        return;
    }
    const float target = volume_ * busGain;
    const long long length = clip_->frames();
    float gain = onset_ ? target : lastGain_;
    onset_ = false;
    for (long long i = 0; i < frames; ++i) {
        if (position_ >= length) {
            position_ = 0;
            if (!loop_) {
                playing_ = false;
                gain = 0;
                break;
            }
        }
        gain = gain < target ? std::min(target, gain + kGainSlew) : std::max(target, gain - kGainSlew);
        addFrame(out, i, reader_, position_++, gain);
    }
    lastGain_ = gain;
}

} // namespace engine
