// Prints the level of a stretch of a recorded WAV file, in dBFS RMS over all
// its channels, so whole-program tests can say what was heard when.
//   wav_level FILE FROM_SECONDS TO_SECONDS
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: wav_level FILE FROM_SECONDS TO_SECONDS\n");
        return 2;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(argv[1], SFM_READ, &info);
    if (!file) {
        std::fprintf(stderr, "wav_level: cannot read %s\n", argv[1]);
        return 2;
    }
    const auto first = static_cast<sf_count_t>(std::atof(argv[2]) * info.samplerate);
    const auto last = std::min(info.frames, static_cast<sf_count_t>(std::atof(argv[3]) * info.samplerate));
    std::vector<float> frames(
        static_cast<std::size_t>(std::max<sf_count_t>(0, last - first) * info.channels));
    sf_seek(file, first, SEEK_SET);
    const sf_count_t read = sf_readf_float(file, frames.data(), last - first);
    sf_close(file);
    double sum = 0;
    for (sf_count_t i = 0; i < read * info.channels; ++i) {
        sum += static_cast<double>(frames[static_cast<std::size_t>(i)]) * frames[static_cast<std::size_t>(i)];
    }
    const double rms = read > 0 ? std::sqrt(sum / static_cast<double>(read * info.channels)) : 0;
    std::printf("%.1f\n", 20 * std::log10(std::max(rms, 1e-7)));
    return 0;
}
