#pragma once
#include <cstdint>

namespace engine {

// The program's one random generator. Seeded from the clock at start-up, or by --seed.
class Random {
public:
    void seed(uint64_t s);
    // Uniform in [0, 1).
    double next();
    // Uniform whole number in [lo, hi], both included.
    int range(int lo, int hi);
    // Uniform real in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint64_t _state = 0x853c49e6748fea9bULL;
    uint64_t _nextRaw();
};

}  // namespace engine
