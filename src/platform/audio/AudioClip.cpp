/*
 * Builds clips by two routes. Raw samples go through fromSamples, which converts them to the
 * mixer's rate; files go through read, which either decodes them whole and passes them to
 * fromSamples or keeps the encoded bytes for playback. load and open differ only in whether they
 * permit the second route. A set encoded_ marks a clip as streamed, and its samples_ then stays
 * empty.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/ClipDecoder.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Resampler.h"

#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Reads until the decoder runs dry rather than trusting the frame count of
// the header, which compressed formats only estimate.
std::vector<float> decodeRest(ClipDecoder& decoder) {
    std::vector<float> samples;
    std::vector<float> chunk(static_cast<std::size_t>(4096 * decoder.channels()));
    while (true) {
        const long long got = decoder.read(chunk);
        if (got <= 0) {
            break;
        }
        // The decoder counts frames, the vector counts values: 100 stereo frames append 200
        // floats.
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * decoder.channels());
    }
    return samples;
}

// A file that cannot be opened gives null, which leaves the decoder empty, so read reports it with
// the same error as a file that cannot be decoded.
std::shared_ptr<const std::vector<unsigned char>> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    return std::make_shared<const std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
}

std::string unplayable(const std::string& name, int channels, int sampleRate) {
    return "audio clip " + name + ": " + std::to_string(channels) + " channels at " + std::to_string(sampleRate) +
           " Hz cannot be played";
}

} // namespace

double AudioClip::length() const {
    return static_cast<double>(frames_) / Mixer::kSampleRate;
}

Result<std::shared_ptr<const AudioClip>>
AudioClip::fromSamples(std::string name, int sampleRate, int channels, std::span<const float> interleaved) {
    if (channels < 1 || channels > 2 || sampleRate < 1) {
        return fail(unplayable(name, channels, sampleRate));
    }
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->sourceRate_ = sampleRate;
    clip->samples_ = resample(interleaved, channels, sampleRate, Mixer::kSampleRate);
    // Counted after resampling, so that frames and length are in the mixer's rate and not the
    // source's.
    clip->frames_ = static_cast<long long>(clip->samples_.size()) / channels;
    if (clip->frames_ > 0) {
        // Index channels - 1 is 0 for mono, which repeats the one sample, and 1 for stereo, which
        // is the right side.
        clip->firstFrame_ = {clip->samples_[0], clip->samples_[static_cast<std::size_t>(channels - 1)]};
    }
    return std::shared_ptr<const AudioClip>(std::move(clip));
}

Result<std::shared_ptr<const AudioClip>> AudioClip::load(const std::filesystem::path& file) {
    return read(file, false);
}

Result<std::shared_ptr<const AudioClip>> AudioClip::open(const std::filesystem::path& file) {
    return read(file, true);
}

Result<std::shared_ptr<const AudioClip>> AudioClip::read(const std::filesystem::path& file, bool allowStreaming) {
    auto bytes = fileBytes(file);
    ClipDecoder decoder(bytes);
    if (!decoder.ok()) {
        return fail("audio clip " + file.string() + " cannot be read");
    }
    // Streamed samples reach the player without resampling, so the rate must already match. A
    // sound of exactly kStreamAfterSeconds is still decoded whole, and an unsupported channel
    // count goes on to fromSamples, which rejects it with its own message.
    const bool stream = allowStreaming && decoder.sampleRate() == Mixer::kSampleRate && decoder.channels() >= 1 &&
                        decoder.channels() <= 2 &&
                        static_cast<double>(decoder.declaredFrames()) > kStreamAfterSeconds * Mixer::kSampleRate;
    if (!stream) {
        return fromSamples(file.stem().string(), decoder.sampleRate(), decoder.channels(), decodeRest(decoder));
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = file.stem().string();
    clip->channels_ = decoder.channels();
    clip->sourceRate_ = decoder.sampleRate();
    // This is the declared count, not a decoded one, so decodeAll and ClipReader fill up with
    // silence if the data ends sooner.
    clip->frames_ = decoder.declaredFrames();
    std::array<float, 2> first{};
    // The span is cut to one frame's values. Moving this decoder on does no harm, since each later
    // reader opens its own over the same bytes.
    if (decoder.read(std::span(first).first(static_cast<std::size_t>(clip->channels_))) == 1) {
        clip->firstFrame_ = {first[0], first[static_cast<std::size_t>(clip->channels_ - 1)]};
    }
    clip->encoded_ = std::move(bytes);
    return std::shared_ptr<const AudioClip>(std::move(clip));
}

std::vector<float> AudioClip::decodeAll() const {
    if (!streamed()) {
        return samples_;
    }
    ClipDecoder decoder(encoded_);
    auto all = decodeRest(decoder);
    // Cuts or pads with zeros to the declared length, so the result agrees with frames() *
    // channels().
    all.resize(static_cast<std::size_t>(frames_ * channels_));
    return all;
}

} // namespace engine
