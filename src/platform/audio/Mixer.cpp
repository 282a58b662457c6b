/*
 * Sums the registered voices into one stereo buffer, each scaled by its group's level, then limits
 * the sum and hands it to an optional tap. Levels, pauses and voices can be changed while another
 * thread renders, so the public calls here take mutex_ before touching that state. Voices are held
 * weakly, and render drops those whose owners are gone.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Parameter names in the order of MixerGroup.
constexpr std::array<std::string_view, 5> kParameters{"MasterVolume", "SFXVolume", "MusicVolume", "VOVolume",
                                                      "UIAudio"};

// The index found here also fits decibels_, which is indexed by MixerGroup, so the names must keep
// that order.
std::optional<std::size_t> parameterIndex(std::string_view parameter) {
    const auto* it = std::find(kParameters.begin(), kParameters.end(), parameter);
    if (it == kParameters.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - kParameters.begin());
}

} // namespace

float Mixer::decibelsToGain(float decibels) {
    // The formula never quite reaches 0, so the lowest level is made true silence. Otherwise 0 dB
    // gives 1 and -20 dB gives 0.1.
    if (decibels <= kSilentDecibels) {
        return 0;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

bool Mixer::setLevel(std::string_view parameter, float decibels) {
    const auto index = parameterIndex(parameter);
    if (!index) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Values out of range are clamped, not refused, so level may return something other than what
    // was passed in.
    decibels_[*index] = std::clamp(decibels, kSilentDecibels, kLoudestDecibels);
    return true;
}

std::optional<float> Mixer::level(std::string_view parameter) const {
    const auto index = parameterIndex(parameter);
    if (!index) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    return decibels_[*index];
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Mixer::setPaused(MixerGroup group, bool paused) {
    std::lock_guard lock(mutex_);
    groupPaused_[static_cast<std::size_t>(group)] = paused;
}

bool Mixer::paused(MixerGroup group) const {
    std::lock_guard lock(mutex_);
    return groupPaused_[static_cast<std::size_t>(group)];
}

void Mixer::add(const std::shared_ptr<Voice>& voice) {
    std::lock_guard lock(mutex_);
    voices_.push_back(voice);
}

// Takes no lock itself; render calls it with mutex_ held.
float Mixer::busGain(MixerGroup group) const {
    const float master = decibelsToGain(decibels_[static_cast<std::size_t>(MixerGroup::Master)]);
    // A voice sent straight to Master must not have the master level applied twice. For other
    // groups the gains multiply: -10 dB on both comes to 0.1.
    if (group == MixerGroup::Master) {
        return master;
    }
    return master * decibelsToGain(decibels_[static_cast<std::size_t>(group)]);
}

void Mixer::render(std::span<float> out) {
    std::lock_guard lock(mutex_);
    // Voices add to what the buffer holds, so it must start silent. This also silences a leftover
    // value that makes no whole frame.
    std::fill(out.begin(), out.end(), 0.0f);
    const auto frames = static_cast<long long>(out.size() / kChannels);
    std::erase_if(voices_, [](const std::weak_ptr<Voice>& v) { return v.expired(); });
    for (const auto& weak : voices_) {
        // The lock can still fail after the sweep above, since an owner on another thread may let
        // go in between.
        if (auto voice = weak.lock()) {
            const MixerGroup group = voice->group();
            voice->mixInto(out.data(), frames, busGain(group),
                           paused_ || groupPaused_[static_cast<std::size_t>(group)]);
        }
    }
    // The limiter has to see the finished sum, as voices that are quiet alone can exceed the
    // ceiling together. The tap comes after it and so gets the limited mix.
    limiter_.process(out.first(static_cast<std::size_t>(frames * kChannels)));
    rendered_ += frames;
    if (tap_) {
        // Runs with mutex_ held, so a slow tap delays both the render and callers changing the
        // mixer.
        tap_(out.first(static_cast<std::size_t>(frames * kChannels)));
    }
}

long long Mixer::renderedFrames() const {
    std::lock_guard lock(mutex_);
    return rendered_;
}

void Mixer::setTap(Tap tap) {
    std::lock_guard lock(mutex_);
    tap_ = std::move(tap);
}

} // namespace engine
