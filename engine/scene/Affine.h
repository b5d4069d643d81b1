#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr double det() const { return a * d - b * c; }
    Affine inverse() const;
    // loc * rot(degrees, counter-clockwise) * scale * translate(-pivot)
    static Affine compose(Vec2 loc, double rotDeg, Vec2 scl, Vec2 piv);
};

}  // namespace engine
