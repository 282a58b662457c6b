#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipDecoder.h"

#include <memory>
#include <vector>

namespace engine {

// Hands a player the frames of a clip by position: straight from the samples
// of a decoded clip, or from a block decoded ahead for a streamed one (read
// in order, seeking only when the player jumps). Each player of a clip has its
// own reader.
class ClipReader {
public:
    ClipReader() = default;
    explicit ClipReader(std::shared_ptr<const AudioClip> clip);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // The samples of frame `at` (0 <= at < frames), channels() values; silence
    // where a streamed clip's decoder falls short of its declared length.
    const float* frame(long long at);

private:
    // Decodes the block that holds `at`.
    void fill(long long at);

    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<ClipDecoder> decoder_;
    std::vector<float> block_;
    long long blockStart_ = 0;
    long long blockFrames_ = 0;
    // Where the decoder stands: the frame the next read returns.
    long long decoderAt_ = 0;
};

} // namespace engine
