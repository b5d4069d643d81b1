#include "engine/core/Random.h"

namespace engine {

namespace {
// SplitMix64 spreads any seed (0, 1, 2...) over the whole state space.
uint64_t splitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

void Random::seed(uint64_t s) {
    _state = splitMix(s);
    if (_state == 0) _state = 0x853c49e6748fea9bULL;  // xorshift never leaves zero
}

// xorshift64*: small, fast and good enough for gameplay.
uint64_t Random::_nextRaw() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return _state * 0x2545f4914f6cdd1dULL;
}

double Random::next() { return static_cast<double>(_nextRaw() >> 11) * 0x1.0p-53; }

int Random::range(int lo, int hi) {
    if (hi < lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Multiply-shift maps the top 32 bits onto the span without a modulo's bias towards low values.
    uint64_t pick = ((_nextRaw() >> 32) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(pick));
}

}  // namespace engine
