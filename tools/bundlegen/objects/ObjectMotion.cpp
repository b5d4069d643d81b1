/*
 * Turns a few numbers about a motion into a list of keys in rising time order. The functions keep
 * no state, so a caller can pass a result straight to an animation. Those that start at t0 first
 * add a key at 0 when t0 is later, which holds the starting value until then.
 */
#include "tools/bundlegen/objects/ObjectMotion.h"

#include <algorithm>
#include <cmath>

namespace bundlegen {

// Needs at least one step, as it divides by steps. Only the height is held at the floor while x
// runs on, which makes the slide; a start below the floor is lifted to it at t0.
ObjectMotion::Keys ObjectMotion::arc(double t0, double t1, Point from, Point velocity, double gravity, int steps,
                                     double floor) {
    Keys keys;
    if (t0 > 0) keys.push_back({0, from.x, from.y});
    for (int i = 0; i <= steps; ++i) {
        double t = (t1 - t0) * i / steps;
        keys.push_back(
            {t0 + t, from.x + velocity.x * t, std::max(floor, from.y + velocity.y * t - gravity * t * t / 2)});
    }
    return keys;
}

ObjectMotion::Angles ObjectMotion::spin(double t0, double t1, double from, double degrees) {
    // The eased turn is quickest in its first piece, which covers (2n - 1) / n² of it.
    int pieces = 1;
    while (std::abs(degrees) * (2 * pieces - 1) / (pieces * pieces) > 90) ++pieces;
    // A turn of 420 degrees needs nine pieces: the first covers 420 * 17 / 81, about 88 degrees,
    // where eight would give 98.
    Angles keys;
    if (t0 > 0) keys.push_back({0, from});
    for (int i = 0; i <= pieces; ++i) {
        double u = static_cast<double>(i) / pieces;
        // Even time steps over an ease-out of the angle: fast at first, settling at the end.
        double eased = 1 - (1 - u) * (1 - u);
        keys.push_back({t0 + (t1 - t0) * u, from + degrees * eased});
    }
    return keys;
}

ObjectMotion::Colors ObjectMotion::fade(double t0, double t1, double from, double to, const Color& tint) {
    Colors keys;
    if (t0 > 0) keys.push_back({0, tint.withAlpha(from)});
    keys.push_back({t0, tint.withAlpha(from)});
    keys.push_back({t1, tint.withAlpha(to)});
    return keys;
}

// An amplitude of 8 with three swings gives 8, -4 and 2 about the rest, half a period after t0 and
// then one period apart, and reaches rest at 3.5 periods.
ObjectMotion::Angles ObjectMotion::wobble(double t0, double period, double rest, double amplitude, int swings) {
    Angles keys;
    if (t0 > 0) keys.push_back({0, rest});
    keys.push_back({t0, rest, EASE_OUT});
    double a = amplitude;
    for (int i = 0; i < swings; ++i) {
        keys.push_back({t0 + period * (i + 0.5), rest + a, EASE_IN_OUT});
        a = -a / 2;
    }
    keys.push_back({t0 + period * (swings + 0.5), rest});
    return keys;
}

ObjectMotion::Colors ObjectMotion::hold(const Color& c) { return {{0, c}}; }

}  // namespace bundlegen
