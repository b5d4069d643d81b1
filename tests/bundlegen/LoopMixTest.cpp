/*
 * Checks a stereo loop buffer by adding short voices whose result can be worked out by hand and
 * reading single frames back. Sound that runs past the end of the loop has to continue at its
 * start, for voices and echoes alike. The mixes run at 1000 frames a second, so times in seconds
 * turn into round frame numbers.
 */
#include "tools/bundlegen/audio/LoopMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace bundlegen {
namespace {

// The gain of each side for a centred voice, about 0.707; the squares of both sides add up to 1.
const float CENTRE = static_cast<float>(std::sqrt(0.5));

TEST(LoopMix, AVoicePastEitherEndCarriesOnRoundTheLoop) {
    struct Case {
        long long start;
        size_t length;
        size_t firstSounding;  // the frame where the voice begins, taken round the loop
    };
    const size_t frames = 100;
    for (Case c : {Case{10, 30, 10}, Case{90, 30, 90}, Case{-5, 30, 95}, Case{250, 10, 50}}) {
        SCOPED_TRACE(c.start);
        LoopMix mix(frames, 1000);
        std::vector<float> voice(c.length);
        // A rising ramp gives each frame of the voice its own value, so a shift by even one frame
        // shows.
        for (size_t i = 0; i < voice.size(); ++i) voice[i] = static_cast<float>(i + 1);
        mix.add(c.start, voice, 1.0, 0.0);
        for (size_t i = 0; i < frames; ++i) {
            // Adding frames first keeps the unsigned subtraction from going below zero. For the
            // voice starting at 90, frame 5 gives (5 + 100 - 90) % 100 = 15, the sixteenth sample.
            size_t into = (i + frames - c.firstSounding) % frames;
            float expected = into < c.length ? CENTRE * static_cast<float>(into + 1) : 0.f;
            ASSERT_NEAR(mix.channel(0)[i], expected, 1e-5) << "frame " << i;
            ASSERT_NEAR(mix.channel(1)[i], expected, 1e-5) << "frame " << i;
        }
    }
}

TEST(LoopMix, PanSplitsAtEqualPower) {
    struct Case {
        double pan, left, right;
    };
    // The last case lies beyond the left end and must sound like -1, not louder.
    for (Case c : {Case{-1, 0.8, 0}, Case{1, 0, 0.8}, Case{0, 0.8 * CENTRE, 0.8 * CENTRE}, Case{-3, 0.8, 0}}) {
        SCOPED_TRACE(c.pan);
        LoopMix mix(4, 1000);
        mix.add(1, {1.f}, 0.8, c.pan);
        EXPECT_NEAR(mix.channel(0)[1], c.left, 1e-6);
        EXPECT_NEAR(mix.channel(1)[1], c.right, 1e-6);
    }
}

TEST(LoopMix, EchoRepeatsBounceBetweenTheSidesAndWrapToTheStart) {
    LoopMix mix(1000, 1000);
    mix.add(0, {1.f}, 1.0, -1.0);  // a click on the left at the first frame
    // Repeats come every 300 frames, the first at 0.4 and each later one at half the one before:
    // 0.4, 0.2, 0.1, 0.05. The tenth, at frame 3000, is down to about 0.0008. An eleventh would
    // add 0.0004 to right[300], more than the check there lets pass.
    mix.echo(0.3, 0.5, 0.4);
    const auto& left = mix.channel(0);
    const auto& right = mix.channel(1);
    EXPECT_NEAR(left[0], 1.f, 1e-3);  // the tenth repeat, far down, lands back on it
    EXPECT_FLOAT_EQ(right[300], 0.4f);
    EXPECT_FLOAT_EQ(left[600], 0.2f);
    EXPECT_FLOAT_EQ(right[900], 0.1f);
    // The fourth repeat falls past the end: 1200 frames in is frame 200 of the next time round.
    EXPECT_FLOAT_EQ(left[200], 0.05f);
    EXPECT_FLOAT_EQ(right[200], 0.f);
    EXPECT_FLOAT_EQ(left[300], 0.f);
}

TEST(LoopMix, NormalizeScalesBothSidesTogether) {
    LoopMix mix(3, 1000);
    mix.add(0, {0.5f}, 1.0, -1.0);
    mix.add(2, {-0.25f}, 1.0, 1.0);
    // The louder side's peak of 0.5 goes to about 0.501, and the other side's -0.25 must take the
    // same factor, or the balance would shift.
    mix.normalize(-6);
    float target = static_cast<float>(std::pow(10.0, -6 / 20.0));
    EXPECT_NEAR(mix.channel(0)[0], target, 1e-6);
    EXPECT_NEAR(mix.channel(1)[2], -target / 2, 1e-6);
    // Frames alternate left and right: index 5 is frame 2 (5 / 2), right side.
    std::vector<float> both = mix.interleaved();
    ASSERT_EQ(both.size(), 6u);
    EXPECT_FLOAT_EQ(both[0], mix.channel(0)[0]);
    EXPECT_FLOAT_EQ(both[5], mix.channel(1)[2]);
}

TEST(LoopMix, RefusesAnEmptyLoopAndLoopsOfOtherLengths) {
    EXPECT_THROW(LoopMix(0, 1000), std::invalid_argument);
    LoopMix a(10, 1000), b(11, 1000);
    EXPECT_THROW(a.add(b, 1.0), std::invalid_argument);
}

}  // namespace
}  // namespace bundlegen
