#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound, held at the mixer's rate so that playing it needs no
// conversion. Clips are shared and never change once made.
class AudioClip {
public:
    // Decodes a WAV, Ogg/Vorbis or FLAC file and converts it to the mixer's
    // rate; the clip is named after the file without its extension. Fails
    // when the file cannot be read or has more than two channels.
    static Result<std::shared_ptr<const AudioClip>> load(const std::filesystem::path& file);

    // A clip from interleaved samples (one or two channels) at `sampleRate`.
    // Fails for another channel count or a rate below 1.
    static Result<std::shared_ptr<const AudioClip>>
    fromSamples(std::string name, int sampleRate, int channels, std::span<const float> interleaved);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // The rate the sound came at; the samples are at the mixer's rate.
    int sourceRate() const { return sourceRate_; }
    // Frames at the mixer's rate.
    long long frames() const { return frames_; }
    // Seconds.
    double length() const;
    // Interleaved, frames() * channels() values.
    const std::vector<float>& samples() const { return samples_; }

private:
    AudioClip() = default;

    std::string name_;
    int channels_ = 1;
    int sourceRate_ = 0;
    long long frames_ = 0;
    std::vector<float> samples_;
};

} // namespace engine
