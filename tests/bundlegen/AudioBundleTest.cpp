// The generated bundle's sounds and music, decoded as the game's player would: every file the
// sound and music tables name is there, fits its use in length and level, and the music loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "config/Config.h"
#include "config/Screen.h"
#include "tests/bundlegen/VorbisDecode.h"
#include "tools/bundlegen/audio/SoundEffects.h"
#include "tools/bundlegen/audio/Tune.h"

namespace bundlegen {
namespace {

using test::Decoded;

double db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

float peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

double rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// How far apart neighbouring samples lie, as the `q` quantile over the whole sound.
double stepQuantile(const std::vector<float>& s, int order, double q) {
    std::vector<float> steps;
    for (size_t i = 2; i < s.size(); ++i)
        steps.push_back(order == 1 ? std::abs(s[i] - s[i - 1]) : std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
    auto at = steps.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(steps.size()));
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

struct AudioBundle : ::testing::Test {
    static void SetUpTestSuite() {
        setScreenSize(1024, 768);
        loadConfigModule();
    }
    // Each file once, though several keys share some.
    static const Decoded& file(const std::string& path) {
        static std::map<std::string, Decoded> cache;
        auto it = cache.find(path);
        if (it == cache.end()) it = cache.emplace(path, test::decodeFile(std::string(SKI_TEST_BUNDLE) + path)).first;
        return it->second;
    }
};

struct Fit {
    double minSeconds, maxSeconds;
};

// Spoken words, the jingles and chimes that close a moment, and the quick effects of play.
Fit fitFor(const std::string& path) {
    if (path.rfind("sounds/speech_", 0) == 0) return {0.15, 1.2};
    for (const char* jingle : {"Victory_01", "Loose_02", "Airport_02", "achievement_appear"})
        if (path.find(jingle) != std::string::npos) return {0.8, 2.0};
    return {0.1, 1.5};
}

TEST_F(AudioBundle, EverySoundKeyHasAnEffectThatFitsItsUse) {
    ASSERT_FALSE(config.audio.sounds.empty());
    for (const auto& [key, entry] : config.audio.sounds) {
        SCOPED_TRACE(key + " " + entry.filename);
        const Decoded& d = file(entry.filename);
        ASSERT_EQ(d.channels, 1) << "missing or not a mono Ogg Vorbis file";
        Fit fit = fitFor(entry.filename);
        EXPECT_GE(d.seconds(), fit.minSeconds);
        EXPECT_LE(d.seconds(), fit.maxSeconds);
        const std::vector<float>& s = d.samples;
        // Near -3 dBFS and never clipping.
        EXPECT_LE(db(peak(s, 0, s.size())), -0.9);
        EXPECT_GE(db(peak(s, 0, s.size())), -6.0);
        // Loud enough at its loudest moment to be heard beside the others.
        EXPECT_GE(SoundEffects::loudestDb(s, static_cast<int>(d.rate)), SoundEffects::LOUDNESS_FLOOR_DB - 3);
        // Faded in and out: the first and last half millisecond stay near silence.
        size_t edge = static_cast<size_t>(0.0005 * d.rate);
        EXPECT_LT(peak(s, 0, edge), 0.1f) << "click at the start";
        EXPECT_LT(peak(s, s.size() - edge, s.size()), 0.1f) << "click at the end";
    }
}

TEST_F(AudioBundle, MusicLoopsRunWholeBarsAndJoinWithoutAClick) {
    ASSERT_FALSE(config.audio.music.empty());
    for (const auto& [key, entry] : config.audio.music) {
        SCOPED_TRACE(key + " " + entry.filename);
        const Tune::Info* tune = Tune::find(entry.filename);
        ASSERT_NE(tune, nullptr);
        const Decoded& d = file(entry.filename);
        ASSERT_EQ(d.channels, 2) << "missing or not a stereo Ogg Vorbis file";
        EXPECT_EQ(d.rate, Tune::RATE);
        // Whole bars: the loop comes round on its first beat.
        EXPECT_EQ(d.frames(), Tune::loopFrames(*tune));
        EXPECT_GE(d.seconds(), 30.0);
        EXPECT_LE(d.seconds(), 60.0);
        EXPECT_LE(db(peak(d.samples, 0, d.samples.size())), -5.0);
        EXPECT_GE(db(peak(d.samples, 0, d.samples.size())), -8.0);
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(c == 0 ? "left" : "right");
            std::vector<float> s = d.channel(c);
            size_t n = s.size();
            // From the last sample to the first is no bigger a step than the music takes anywhere,
            // nor a sharper bend: a click would be both.
            EXPECT_LE(std::abs(s[0] - s[n - 1]), stepQuantile(s, 1, 0.999));
            EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), stepQuantile(s, 2, 0.999));
            // The level goes on across the join as it does where any other phrase of four bars
            // meets the next: the music neither stops nor swells there.
            size_t half = static_cast<size_t>(0.5 * d.rate);
            size_t phrase = Tune::loopFrames(*tune) * 4 / static_cast<size_t>(tune->bars);
            double quietest = 0, loudest = -200;
            for (size_t at = phrase; at + half <= n; at += phrase) {
                quietest = std::min(quietest, db(rms(s, at - half, at)));
                loudest = std::max(loudest, db(rms(s, at - half, at)));
            }
            ASSERT_GT(loudest, -60.0) << "no phrase joins were measured";
            double beforeJoin = db(rms(s, n - half, n));
            EXPECT_GE(beforeJoin, quietest - 3.0);
            EXPECT_LE(beforeJoin, loudest + 3.0);
        }
    }
}

}  // namespace
}  // namespace bundlegen
