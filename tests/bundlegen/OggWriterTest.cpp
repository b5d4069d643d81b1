/*
 * Encodes generated samples with OggWriter and decodes them again to check that length, rate,
 * channels and tones survive. Vorbis is lossy, so the tones are compared by their strength and not
 * sample by sample. Samples are interleaved, one per channel in each frame. The other tests cover
 * repeatable bytes, empty input and layouts the encoder must refuse.
 */
#include "tools/bundlegen/writers/OggWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/bundlegen/VorbisDecode.h"

namespace bundlegen {
namespace {

using test::decode;
using test::Decoded;

// Correlation with a sine of frequency f over the samples of one channel: near half the
// amplitude for a matching tone, near zero otherwise.
double toneLevel(const Decoded& d, int channel, double f) {
    // Summing against both sine and cosine makes the result independent of the tone's phase. There
    // must be at least one frame, as the sum is divided by their number.
    double s = 0, c = 0;
    size_t frames = d.samples.size() / d.channels;
    for (size_t i = 0; i < frames; ++i) {
        double phase = 2 * std::numbers::pi * f * i / d.rate;
        s += d.samples[i * d.channels + channel] * std::sin(phase);
        c += d.samples[i * d.channels + channel] * std::cos(phase);
    }
    return std::hypot(s, c) / frames;
}

TEST(OggWriter, DecodesBackToTheSameSoundInEachChannel) {
    const int rate = 44100;
    const size_t frames = rate / 2;
    struct Case {
        int channels;
        double leftHz, rightHz;
    };
    // Half a second holds 220 whole cycles of 440 Hz and 625 of 1250 Hz, so each tone cancels out
    // when measured against the other.
    for (Case c : {Case{1, 440, 0}, Case{2, 440, 1250}}) {
        SCOPED_TRACE(c.channels);
        std::vector<float> samples;
        for (size_t i = 0; i < frames; ++i) {
            samples.push_back(static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * c.leftHz * i / rate)));
            if (c.channels == 2)
                samples.push_back(static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * c.rightHz * i / rate)));
        }
        Decoded d = decode(OggWriter::encode(samples, c.channels, rate));
        ASSERT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.rate, rate);
        // Every frame comes back: none lost at the end, none added.
        EXPECT_EQ(d.samples.size(), samples.size());
        // A sine of amplitude 0.5 correlates to half of that, 0.25.
        EXPECT_NEAR(toneLevel(d, 0, c.leftHz), 0.25, 0.03);
        if (c.channels == 2) {
            EXPECT_NEAR(toneLevel(d, 1, c.rightHz), 0.25, 0.03);
            // The left tone must not be heard on the right, nor the reverse, which would reveal
            // swapped or mixed channels.
            EXPECT_LT(toneLevel(d, 1, c.leftHz), 0.02);
            EXPECT_LT(toneLevel(d, 0, c.rightHz), 0.02);
        }
    }
}

TEST(OggWriter, SameSamplesGiveTheSameBytes) {
    std::vector<float> samples(20000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(std::sin(i * 0.05) * 0.3);
    std::vector<uint8_t> a = OggWriter::encode(samples, 1, 22050);
    std::vector<uint8_t> b = OggWriter::encode(samples, 1, 22050);
    EXPECT_EQ(a, b);
    // The stream's serial number sits at bytes 14..17 of every page header.
    ASSERT_GT(a.size(), 18u);
    // The bytes are stored lowest first. The top one is widened before the shift, since moving a
    // set high bit up by 24 would reach the sign bit of an int.
    uint32_t serial = a[14] | a[15] << 8 | a[16] << 16 | static_cast<uint32_t>(a[17]) << 24;
    EXPECT_EQ(serial, static_cast<uint32_t>(OggWriter::SERIAL));
}

TEST(OggWriter, EncodesSilenceAndRejectsBadLayouts) {
    // No samples still give a complete stream whose headers carry the channel count.
    Decoded empty = decode(OggWriter::encode({}, 2, 44100));
    EXPECT_EQ(empty.channels, 2);
    EXPECT_TRUE(empty.samples.empty());
    // Three samples leave the second stereo frame half filled.
    EXPECT_THROW(OggWriter::encode({0, 0, 0}, 2, 44100), std::invalid_argument);
    EXPECT_THROW(OggWriter::encode({0}, 3, 44100), std::invalid_argument);
}

}  // namespace
}  // namespace bundlegen
