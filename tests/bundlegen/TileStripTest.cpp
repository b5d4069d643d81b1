#include "tools/bundlegen/kit/TileStrip.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/bundlegen/kit/Noise.h"

namespace bundlegen {
namespace {

TEST(TileStrip, DrawsEachElementWhereverItShowsOnTheStrip) {
    TileStrip strip(100);
    struct Case {
        double left, right;
        std::vector<double> shifts;
    };
    const Case cases[] = {
        {10, 40, {0}},                     // inside
        {-10, 30, {0, 100}},               // out on the left, back in on the right
        {90, 120, {-100, 0}},              // out on the right, back in on the left
        {-50, -10, {100}},                 // wholly left of the strip
        {130, 160, {-100}},                // wholly right of it
        {-20, 230, {-200, -100, 0, 100}},  // wider than the strip
        {0, 100, {0}},                     // exactly the strip
    };
    for (const Case& c : cases) {
        std::vector<double> shifts;
        strip.wrapped(c.left, c.right, [&](double dx) { shifts.push_back(dx); });
        EXPECT_EQ(shifts, c.shifts) << c.left << ".." << c.right;
    }
}

TEST(Noise, RepeatsWithItsPeriodAndStaysInRange) {
    Noise noise(5, 1000, 12);
    for (double x = -500; x < 1500; x += 37.5) {
        EXPECT_NEAR(noise.at(x), noise.at(x + 1000), 1e-9) << x;
        EXPECT_NEAR(noise.fractal(x, 4), noise.fractal(x + 1000, 4), 1e-9) << x;
        EXPECT_NEAR(noise.at(x, 33), noise.at(x + 1000, 33), 1e-9) << x;
        EXPECT_LE(std::abs(noise.fractal(x, 4)), 1.0);
    }
    // Not a constant: it varies across one period.
    double lo = 1, hi = -1;
    for (double x = 0; x < 1000; x += 10) {
        lo = std::min(lo, noise.at(x));
        hi = std::max(hi, noise.at(x));
    }
    EXPECT_GT(hi - lo, 0.5);
}

}  // namespace
}  // namespace bundlegen
