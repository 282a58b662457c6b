#pragma once

#include <memory>
#include <span>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace engine {

// Decodes a sound file held in memory, in order, with seeking: how a long
// clip is played without holding all of its samples decoded. One decoder per
// listener of the clip, since each reads at its own place.
class ClipDecoder {
public:
    // Opens the encoded bytes; an empty decoder when they cannot be read.
    explicit ClipDecoder(std::shared_ptr<const std::vector<unsigned char>> encoded);
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    bool ok() const { return sound_ != nullptr; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // The frame count the file declares.
    long long declaredFrames() const { return declaredFrames_; }
    // Moves to `frame`; false when the decoder cannot.
    bool seek(long long frame);
    // Reads up to out.size() / channels() frames; returns the frames read,
    // fewer at the end of the sound.
    long long read(std::span<float> out);

    // The bytes being read and the place reached, for the virtual file.
    struct Cursor {
        std::shared_ptr<const std::vector<unsigned char>> bytes;
        long long offset = 0;
    };

private:
    Cursor cursor_;
    SNDFILE* sound_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    long long declaredFrames_ = 0;
};

} // namespace engine
