#include "platform/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace engine {
namespace {

// Zero crossings of the sinc on each side at the input rate; 16 keeps the
// pass band flat to within a fraction of a decibel up to the cut-off.
constexpr int kZeroCrossings = 16;
// The cut-off as a share of the lower Nyquist frequency, leaving the filter a
// transition band below it.
constexpr double kCutoff = 0.95;
// Kaiser's beta: about 80 dB of stop-band rejection.
constexpr double kBeta = 8.0;

// The modified Bessel function of the first kind, order 0, by its series.
double besselI0(double x) {
    double sum = 1;
    double term = 1;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-12) {
            break;
        }
    }
    return sum;
}

double sinc(double x) {
    if (std::abs(x) < 1e-12) {
        return 1;
    }
    return std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

// The filter taps for every distinct fractional offset. Output frame j lies at
// input position j * step / phases, so its offset repeats every `phases`
// frames and each offset's taps are worked out once.
struct Kernel {
    long long phases = 0;
    long long step = 0;
    int halfWidth = 0;
    std::vector<float> taps; // phases rows of 2 * halfWidth taps

    Kernel(int fromRate, int toRate) {
        const long long g = std::gcd(fromRate, toRate);
        phases = toRate / g;
        step = fromRate / g;
        // Below 1 when the rate goes down: the filter then narrows its pass
        // band and widens in input samples to match.
        const double scale = std::min(1.0, static_cast<double>(toRate) / fromRate);
        const double cutoff = kCutoff * scale;
        halfWidth = static_cast<int>(std::ceil(kZeroCrossings / cutoff));
        const int width = 2 * halfWidth;
        taps.resize(static_cast<std::size_t>(phases * width));
        const double norm = besselI0(kBeta);
        for (long long p = 0; p < phases; ++p) {
            const double frac = static_cast<double>(p) / static_cast<double>(phases);
            float* row = &taps[static_cast<std::size_t>(p * width)];
            double sum = 0;
            for (int k = 0; k < width; ++k) {
                const double t = (k - halfWidth + 1) - frac;
                const double x = t / halfWidth;
                const double window = std::abs(x) >= 1 ? 0 : besselI0(kBeta * std::sqrt(1 - x * x)) / norm;
                const double h = cutoff * sinc(cutoff * t) * window;
                row[k] = static_cast<float>(h);
                sum += h;
            }
            // Unity gain at DC for every offset, so a steady level stays steady.
            for (int k = 0; k < width; ++k) {
                row[k] = static_cast<float>(row[k] / sum);
            }
        }
    }
};

} // namespace

long long resampledLength(long long frames, int fromRate, int toRate) {
    return (frames * toRate + fromRate / 2) / fromRate;
}

std::vector<float> resample(std::span<const float> interleaved, int channels, int fromRate, int toRate) {
    if (fromRate == toRate) {
        return {interleaved.begin(), interleaved.end()};
    }
    const long long inFrames = static_cast<long long>(interleaved.size()) / channels;
    const long long outFrames = resampledLength(inFrames, fromRate, toRate);
    const Kernel kernel(fromRate, toRate);
    const int width = 2 * kernel.halfWidth;
    std::vector<float> out(static_cast<std::size_t>(outFrames * channels));
    const float* in = interleaved.data();
    float* dst = out.data();
    for (long long j = 0; j < outFrames; ++j) {
        const long long position = j * kernel.step;
        const long long base = position / kernel.phases;
        const long long phase = position % kernel.phases;
        // Taps that fall outside the clip read silence.
        const long long first = base - kernel.halfWidth + 1;
        const long long kBegin = std::max(0LL, -first);
        const long long kEnd = std::min<long long>(width, inFrames - first);
        const float* row = kernel.taps.data() + phase * width + kBegin;
        for (int c = 0; c < channels; ++c) {
            const float* src = in + (first + kBegin) * channels + c;
            float acc = 0;
            for (long long k = 0; k < kEnd - kBegin; ++k) {
                acc += row[k] * src[k * channels];
            }
            *dst++ = acc;
        }
    }
    return out;
}

} // namespace engine
