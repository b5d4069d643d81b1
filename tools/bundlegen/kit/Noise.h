#pragma once
#include <cstdint>
#include <vector>

namespace bundlegen {

// Smooth value noise that repeats every `period` units along x, so ridges, snow banks
// and cloud edges drawn with it continue across the seam of a tiling strip.
// Values lie in [-1, 1].
class Noise {
public:
    // period: the repeat length along x in the caller's units; cells: lattice points per period.
    Noise(uint64_t seed, double period, int cells);

    double at(double x) const;
    // Sum of `octaves` layers, each at twice the frequency and half the amplitude,
    // scaled back into [-1, 1]. Still periodic in x.
    double fractal(double x, int octaves) const;
    // Two-dimensional variant, periodic in x only.
    double at(double x, double y) const;

private:
    double _lattice(int ix, int iy) const;

    double _period;
    int _cells;
    std::vector<double> _values;
    static constexpr int ROWS = 64;
};

}  // namespace bundlegen
