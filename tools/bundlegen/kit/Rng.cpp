/*
 * Advances a 64-bit state by a fixed step and scrambles it, so equal seeds give equal sequences.
 */
#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

uint64_t Rng::nextRaw() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
double Rng::next() { return static_cast<double>(nextRaw() >> 11) * 0x1.0p-53; }

int Rng::range(int lo, int hi) {
    // Returns without drawing, so the sequence does not advance.
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(nextRaw() % span);
}

}  // namespace bundlegen
