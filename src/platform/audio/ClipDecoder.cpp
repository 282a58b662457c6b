/*
 * Lets libsndfile read a sound from memory through a table of callbacks. Each callback works on
 * the decoder's own Cursor, whose address is handed over at opening, so the cursor must stay in
 * place and hold the bytes until sf_close. If opening fails, the decoder stays empty: seek returns
 * false and read returns 0 frames.
 */
#include "platform/audio/ClipDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

using Cursor = ClipDecoder::Cursor;

sf_count_t byteLength(void* data) {
    return static_cast<sf_count_t>(static_cast<Cursor*>(data)->bytes->size());
}

sf_count_t seekBytes(sf_count_t offset, int whence, void* data) {
    auto& c = *static_cast<Cursor*>(data);
    const auto size = static_cast<long long>(c.bytes->size());
    long long to = offset;
    if (whence == SEEK_CUR) {
        to += c.offset;
    } else if (whence == SEEK_END) {
        to += size;
    }
    // Keeping the offset within 0 and size means that readBytes never computes a negative
    // remainder.
    c.offset = std::clamp(to, 0LL, size);
    return c.offset;
}

sf_count_t readBytes(void* out, sf_count_t count, void* data) {
    auto& c = *static_cast<Cursor*>(data);
    const auto size = static_cast<long long>(c.bytes->size());
    // Near the end only what is left is copied: at offset 900 of 1000 bytes, a request for 200
    // yields 100.
    const long long n = std::clamp<long long>(count, 0, size - c.offset);
    std::memcpy(out, c.bytes->data() + c.offset, static_cast<std::size_t>(n));
    c.offset += n;
    return n;
}

// The sound is opened for reading only, so this entry just fills the table's write slot.
sf_count_t writeNothing(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t tellBytes(void* data) {
    return static_cast<Cursor*>(data)->offset;
}

SF_VIRTUAL_IO kMemoryFile{byteLength, seekBytes, readBytes, writeNothing, tellBytes};

} // namespace

ClipDecoder::ClipDecoder(std::shared_ptr<const std::vector<unsigned char>> encoded) {
    if (!encoded) {
        return;
    }
    // Must be set before opening, since libsndfile already calls the callbacks while it reads the
    // header.
    cursor_.bytes = std::move(encoded);
    SF_INFO info{};
    sound_ = sf_open_virtual(&kMemoryFile, SFM_READ, &info, &cursor_);
    if (sound_) {
        channels_ = info.channels;
        sampleRate_ = info.samplerate;
        declaredFrames_ = info.frames;
    }
}

ClipDecoder::~ClipDecoder() {
    if (sound_) {
        sf_close(sound_);
    }
}

bool ClipDecoder::seek(long long frame) {
    return sound_ && sf_seek(sound_, frame, SEEK_SET) == frame;
}

long long ClipDecoder::read(std::span<float> out) {
    if (!sound_ || channels_ < 1) {
        return 0;
    }
    // sf_readf_float counts frames, not values: a span of 8192 floats asks for 4096 stereo frames.
    const auto got = sf_readf_float(sound_, out.data(), static_cast<sf_count_t>(out.size()) / channels_);
    return std::max<sf_count_t>(0, got);
}

} // namespace engine
