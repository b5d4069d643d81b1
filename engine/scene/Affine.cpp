#include "engine/scene/Affine.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine Affine::inverse() const {
    double det = this->det();
    // A collapsed matrix (scale 0) has no inverse; mapping everything far away keeps hit tests false.
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, INFINITY, INFINITY};
    double inv = 1 / det;
    double ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::compose(Vec2 loc, double rotDeg, Vec2 scl, Vec2 piv) {
    double r = rotDeg * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    Affine m{cs * scl.x, sn * scl.x, -sn * scl.y, cs * scl.y, 0, 0};
    m.tx = loc.x - (m.a * piv.x + m.c * piv.y);
    m.ty = loc.y - (m.b * piv.x + m.d * piv.y);
    return m;
}

}  // namespace engine
