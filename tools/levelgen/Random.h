#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

// The generator's only source of chance. Written out here rather than taken
// from <random>, whose distributions differ between standard libraries, so the
// same seed gives the same levels on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // A whole number from lo to hi, both included.
    int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }

    bool percent(int chance) { return between(1, 100) <= chance; }

    template <class T> void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[next() % i]);
        }
    }

private:
    uint64_t state_;
};

} // namespace levelgen
