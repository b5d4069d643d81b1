#include "tools/bundlegen/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bundlegen {
namespace {

float peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(Synth, EnvelopeRisesFallsAndFades) {
    const Synth::Envelope env{0.1, 0.5, 0.2};
    struct Case {
        double t, expected;
    };
    const double duration = 1.0;
    const Case cases[] = {
        {-0.01, 0}, {0, 0},   {0.05, 0.5}, {0.1, 1}, {0.6, std::exp(-1.0)}, {0.9, std::exp(-0.8 / 0.5) * 0.5},
        {1.0, 0},   {1.2, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(env.at(c.t, duration), c.expected, 1e-9) << c.t;
}

TEST(Synth, NormalizedEffectPeaksAtTheAskedLevelAndStartsAndEndsSilent) {
    Synth s(0.3);
    // Full-scale from the first sample to the last, the worst case for clicks.
    s.sine(0, 0.3, 900, 1800, 2.0, {0, 0, 0});
    s.noise(0.1, 0.1, 2000, 8000, 1.0, {}, 3);
    s.normalize(-3);
    EXPECT_NEAR(peak(s.samples(), 0, s.samples().size()), std::pow(10.0, -3 / 20.0), 1e-6);
    s.fadeEdges();
    const auto& v = s.samples();
    size_t edge = static_cast<size_t>(Synth::EDGE_FADE * s.rate());
    EXPECT_EQ(v.front(), 0.f);
    EXPECT_LT(std::abs(v.back()), 1e-3f);
    // The fade is a ramp: the first and last millisecond stay far below the peak.
    size_t ms = static_cast<size_t>(0.001 * s.rate());
    EXPECT_LT(peak(v, 0, ms), 0.2f * 0.708f);
    EXPECT_LT(peak(v, v.size() - ms, v.size()), 0.2f * 0.708f);
    EXPECT_GT(peak(v, edge, v.size() - edge), 0.6f);
}

TEST(Synth, BandLimitedNoiseKeepsItsBand) {
    // Zero crossings count the dominant frequency: a low band crosses far less often than a high one.
    auto crossings = [](double low, double high) {
        Synth s(0.5);
        s.noise(0, 0.5, low, high, 1.0, {}, 11);
        int n = 0;
        const auto& v = s.samples();
        for (size_t i = 1; i < v.size(); ++i) n += (v[i - 1] < 0) != (v[i] < 0);
        return n / 0.5 / 2;  // roughly Hz
    };
    double low = crossings(100, 300);
    double high = crossings(4000, 8000);
    EXPECT_LT(low, 700);
    EXPECT_GT(high, 3000);
}

TEST(Synth, VoicesOutsideTheSoundAreCutNotWrittenPastItsEnd) {
    Synth s(0.1);
    s.sine(0.05, 1.0, 440, 440, 0.5, {});
    s.noise(-1.0, 0.5, 0, 0, 0.5, {}, 1);
    EXPECT_EQ(s.samples().size(), static_cast<size_t>(0.1 * Synth::RATE));
    EXPECT_GT(peak(s.samples(), s.samples().size() / 2 + 10, s.samples().size()), 0.1f);
    EXPECT_EQ(peak(s.samples(), 0, s.samples().size() / 2 - 10), 0.f);
}

}  // namespace
}  // namespace bundlegen
