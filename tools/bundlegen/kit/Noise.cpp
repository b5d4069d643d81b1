/*
 * Fills a grid with random values from a seed and blends between neighbouring grid points. The
 * one-dimensional form reads along row 0, and fractal layers several rows at rising frequencies.
 * The grid is fixed after construction, so equal arguments always give equal noise.
 */
#include "tools/bundlegen/kit/Noise.h"

#include <cmath>

#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

namespace {

// Has zero slope at 0 and 1, so neighbouring cells join without a crease.
double smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

Noise::Noise(uint64_t seed, double period, int cells) : _period(period), _cells(cells < 1 ? 1 : cells) {
    Rng rng(seed);
    _values.resize(static_cast<size_t>(_cells) * ROWS);
    for (double& v : _values) v = rng.uniform(-1, 1);
}

double Noise::_lattice(int ix, int iy) const {
    // The remainder of a negative number is negative in C++, hence the second step: with 8 cells,
    // -1 becomes 7. This wrap also joins the last cell to the first.
    int x = ((ix % _cells) + _cells) % _cells;
    int y = ((iy % ROWS) + ROWS) % ROWS;
    return _values[static_cast<size_t>(y) * _cells + x];
}

double Noise::at(double x) const { return at(x, 0.0); }

double Noise::at(double x, double y) const {
    double fx = x / _period * _cells;
    double fy = y / _period * _cells;
    double x0 = std::floor(fx);
    double y0 = std::floor(fy);
    double tx = smooth(fx - x0);
    double ty = smooth(fy - y0);
    int ix = static_cast<int>(x0);
    int iy = static_cast<int>(y0);
    double top = _lattice(ix, iy) + (_lattice(ix + 1, iy) - _lattice(ix, iy)) * tx;
    double bottom = _lattice(ix, iy + 1) + (_lattice(ix + 1, iy + 1) - _lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::fractal(double x, int octaves) const {
    double sum = 0;
    double amplitude = 1;
    double total = 0;
    double frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // Whole-number frequencies keep every octave periodic; the row offset decorrelates them.
        sum += amplitude * at(x * frequency, 7.0 * i * _period / _cells);
        total += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    // Divides by the sum of the weights, 1.75 for three octaves; no octaves gives 0.
    return total > 0 ? sum / total : 0;
}

}  // namespace bundlegen
