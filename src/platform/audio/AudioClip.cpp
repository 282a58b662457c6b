#include "platform/audio/AudioClip.h"

#include "platform/audio/Mixer.h"
#include "platform/audio/Resampler.h"

#include <sndfile.h>

namespace engine {

double AudioClip::length() const {
    return static_cast<double>(frames_) / Mixer::kSampleRate;
}

Result<std::shared_ptr<const AudioClip>>
AudioClip::fromSamples(std::string name, int sampleRate, int channels, std::span<const float> interleaved) {
    if (channels < 1 || channels > 2 || sampleRate < 1) {
        return fail("audio clip " + name + ": " + std::to_string(channels) + " channels at " +
                    std::to_string(sampleRate) + " Hz cannot be played");
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->sourceRate_ = sampleRate;
    clip->samples_ = resample(interleaved, channels, sampleRate, Mixer::kSampleRate);
    clip->frames_ = static_cast<long long>(clip->samples_.size()) / channels;
    return std::shared_ptr<const AudioClip>(std::move(clip));
}

Result<std::shared_ptr<const AudioClip>> AudioClip::load(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) {
        return fail("audio clip " + file.string() + " cannot be read: " + sf_strerror(nullptr));
    }
    // Read until the decoder runs dry rather than trusting the frame count
    // of the header, which compressed formats only estimate.
    std::vector<float> samples;
    std::vector<float> chunk(static_cast<std::size_t>(4096 * std::max(1, info.channels)));
    while (true) {
        const sf_count_t got = sf_readf_float(sound, chunk.data(), 4096);
        if (got <= 0) {
            break;
        }
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    sf_close(sound);
    return fromSamples(file.stem().string(), info.samplerate, info.channels, samples);
}

} // namespace engine
