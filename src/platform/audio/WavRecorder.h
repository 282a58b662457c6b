#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <span>

// libsndfile's file handle, declared here so that users of the recorder do not
// include sndfile.h.
struct sf_private_tag;

namespace engine {

// Writes a stereo stream at the mixer's rate to a 16-bit WAV file. The header
// is brought up to date after every write, so the file stays readable even if
// the process is killed.
class WavRecorder {
public:
    // Fails when the file cannot be made.
    static Result<std::unique_ptr<WavRecorder>> create(const std::filesystem::path& file);
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // Interleaved stereo samples; values beyond full scale are clipped.
    void write(std::span<const float> interleaved);

private:
    explicit WavRecorder(sf_private_tag* file) : file_(file) {}
    sf_private_tag* file_;
};

} // namespace engine
