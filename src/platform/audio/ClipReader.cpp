/*
 * Serves single frames from a clip's samples or, for a streamed clip, from a block that is
 * refilled whenever the wanted frame lies outside it. For a streamed clip, the returned pointer
 * holds only until the next refill.
 */
#include "platform/audio/ClipReader.h"

#include <algorithm>

namespace engine {
namespace {

// About 85 ms at the mixer's rate: a few device buffers per decode.
constexpr long long kBlockFrames = 4096;

} // namespace

ClipReader::ClipReader(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
}

const float* ClipReader::frame(long long at) {
    if (!clip_->streamed()) {
        return clip_->samples().data() + at * clip_->channels();
    }
    // blockFrames_ starts at 0, so the first request always fills.
    if (at < blockStart_ || at >= blockStart_ + blockFrames_) {
        fill(at);
    }
    return block_.data() + (at - blockStart_) * clip_->channels();
}

void ClipReader::fill(long long at) {
    const int channels = clip_->channels();
    if (!decoder_) {
        decoder_ = std::make_unique<ClipDecoder>(clip_->encoded());
        decoderAt_ = 0;
    }
    if (at != decoderAt_) {
        // After a failed seek, -1 matches no frame: the block stays silent and the next fill seeks
        // again.
        decoderAt_ = decoder_->seek(at) ? at : -1;
    }
    blockStart_ = at;
    // The last block is shorter: at frame 8192 of 9000 it holds 808.
    blockFrames_ = std::min(kBlockFrames, clip_->frames() - at);
    block_.assign(static_cast<std::size_t>(blockFrames_ * channels), 0.0f);
    if (decoderAt_ == at) {
        const long long got = decoder_->read(block_);
        decoderAt_ = at + got;
    }
}

} // namespace engine
