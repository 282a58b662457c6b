/*
 * Turns the mixer's float samples into 16-bit PCM through libsndfile; the handle that create opens
 * belongs to the recorder until the destructor closes it.
 */
#include "platform/audio/WavRecorder.h"

#include "platform/audio/Mixer.h"

#include <sndfile.h>

namespace engine {

Result<std::unique_ptr<WavRecorder>> WavRecorder::create(const std::filesystem::path& file) {
    SF_INFO info{};
    info.samplerate = Mixer::kSampleRate;
    info.channels = Mixer::kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound) {
        // The failed open left no handle to ask, so the null one fetches the library's last open
        // error.
        return fail("cannot write the audio to " + file.string() + ": " + sf_strerror(nullptr));
    }
    // Clip rather than wrap around when the mix goes past full scale.
    sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_command(sound, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    return std::unique_ptr<WavRecorder>(new WavRecorder(sound));
}

WavRecorder::~WavRecorder() {
    sf_close(file_);
}

void WavRecorder::write(std::span<const float> interleaved) {
    // The count is in frames, not samples: 960 floats make 480 stereo frames.
    sf_writef_float(file_, interleaved.data(),
                    static_cast<sf_count_t>(interleaved.size() / Mixer::kChannels));
}

} // namespace engine
