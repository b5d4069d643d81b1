#include "tools/bundlegen/kit/TileStrip.h"

#include <cmath>

namespace bundlegen {

void TileStrip::wrapped(double left, double right, const std::function<void(double dx)>& draw) const {
    // Copies from far left to far right, so an element wider than the strip still covers it.
    double first = -std::ceil(right / _width) * _width;
    for (double dx = first; left + dx < _width; dx += _width)
        if (right + dx > 0) draw(dx);
}

}  // namespace bundlegen
