#pragma once

#include "platform/core/Result.h"

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound at the mixer's rate, so that playing it needs no conversion: either
// decoded whole, or (a long sound already at the mixer's rate, such as music)
// kept encoded and decoded as it plays, which spares a scene's start the
// decoding and the memory of minutes of samples. Clips are shared and never
// change once made.
class AudioClip {
public:
    // Sounds longer than this, at the mixer's rate, are decoded as they play.
    static constexpr double kStreamAfterSeconds = 15.0;

    // Decodes a WAV, Ogg/Vorbis or FLAC file whole and converts it to the
    // mixer's rate; the clip is named after the file without its extension.
    // Fails when the file cannot be read or has more than two channels.
    static Result<std::shared_ptr<const AudioClip>> load(const std::filesystem::path& file);
    // As load, but keeps a long sound at the mixer's rate encoded.
    static Result<std::shared_ptr<const AudioClip>> open(const std::filesystem::path& file);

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
    // Interleaved, frames() * channels() values; empty for a streamed clip.
    const std::vector<float>& samples() const { return samples_; }
    // Kept encoded and decoded as it plays (see ClipReader).
    bool streamed() const { return encoded_ != nullptr; }
    // The encoded file of a streamed clip.
    const std::shared_ptr<const std::vector<unsigned char>>& encoded() const { return encoded_; }
    // The first frame (left, right; a mono clip's one sample twice), which
    // tells whether the clip starts from silence.
    std::array<float, 2> firstFrame() const { return firstFrame_; }
    // Every sample, interleaved, decoding a streamed clip: for checks and
    // tools, not for playing.
    std::vector<float> decodeAll() const;

private:
    AudioClip() = default;
    static Result<std::shared_ptr<const AudioClip>> read(const std::filesystem::path& file, bool allowStreaming);

    std::string name_;
    int channels_ = 1;
    int sourceRate_ = 0;
    long long frames_ = 0;
    std::vector<float> samples_;
    std::shared_ptr<const std::vector<unsigned char>> encoded_;
    std::array<float, 2> firstFrame_{};
};

} // namespace engine
