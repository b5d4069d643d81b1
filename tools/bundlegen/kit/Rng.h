#pragma once
#include <cstdint>

namespace bundlegen {

// The art's own deterministic random numbers (splitmix64). Every drawing that scatters
// things takes an Rng with a fixed seed of its own, so adding art elsewhere never
// changes an existing picture.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}

    uint64_t nextRaw();
    // Uniform in [0, 1).
    double next();
    // Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * next(); }
    // Uniform whole number in [lo, hi], both included.
    int range(int lo, int hi);
    bool chance(double p) { return next() < p; }

private:
    uint64_t _state;
};

}  // namespace bundlegen
