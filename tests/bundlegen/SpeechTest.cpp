/*
 * Checks the path from speech to sound samples: hand-built WAV bytes go through Speech::parseWav,
 * a synthetic clip through Speech::trim, and short words through Speech::voice. A last test asks
 * AudioAssets::addTo for a sound and a tune that have no recipe and expects it to throw. The Wav
 * helper stops before the data chunk, so each test can misstate its size, leave it out or put
 * other chunks around it.
 */
#include "tools/bundlegen/audio/Speech.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "config/AssetQuery.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/BundleBuilder.h"
#include "tools/bundlegen/audio/AudioAssets.h"

namespace bundlegen {
namespace {

// A WAV file built chunk by chunk.
struct Wav {
    std::vector<uint8_t> bytes;

    // Low byte first, as RIFF stores its numbers: 0x7FFF becomes FF 7F. u32 relies on this and
    // writes its low half first.
    void u16(uint16_t v) {
        bytes.push_back(v & 0xFF);
        bytes.push_back(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void tag(const char* t) { bytes.insert(bytes.end(), t, t + 4); }

    // Gives the first 36 bytes, up to the end of the fmt chunk. The RIFF size stays 0x7FFFF000 +
    // 36 however much data follows, so a reader that trusted it would run past the end.
    static Wav header(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
        Wav w;
        w.tag("RIFF");
        w.u32(0x7FFFF024);
        w.tag("WAVE");
        w.tag("fmt ");
        w.u32(16);
        w.u16(format);
        w.u16(channels);
        w.u32(rate);
        w.u32(rate * channels * bits / 8);
        w.u16(channels * bits / 8);
        w.u16(bits);
        return w;
    }
};

// Paired index by index with FLOATS, each value divided by 32768: 16384 gives 0.5 and -32768 gives
// -1, while 32767 falls just short of 1.
const std::vector<int16_t> PCM = {0, 16384, -32768, 32767, -8192};
const std::vector<float> FLOATS = {0.f, 0.5f, -1.f, 32767 / 32768.f, -0.25f};

TEST(Speech, ReadsMonoPcmWavWhateverTheDataSizeSays) {
    struct Case {
        const char* name;
        bool chunkBefore;  // an odd-sized chunk before the data, padded to even
        uint32_t dataSize;
        bool chunkAfter;  // a chunk after the data is not sound
    };
    const uint32_t exact = static_cast<uint32_t>(PCM.size() * 2);
    for (Case c : {Case{"streamed to a pipe", false, 0x7FFFF000, false}, Case{"exact size", false, exact, true},
                   Case{"list chunk first", true, exact, false}}) {
        SCOPED_TRACE(c.name);
        Wav w = Wav::header(1, 1, 22050, 16);
        if (c.chunkBefore) {
            w.tag("LIST");
            // The size leaves out the padding byte: it says 3 while four bytes follow. A reader
            // skipping only 3 would look for the data tag one byte too early.
            w.u32(3);
            w.bytes.insert(w.bytes.end(), {'a', 'b', 'c', 0});
        }
        w.tag("data");
        w.u32(c.dataSize);
        for (int16_t v : PCM) w.u16(static_cast<uint16_t>(v));
        if (c.chunkAfter) {
            w.tag("junk");
            w.u32(2);
            // Read as sound, this would be a sixth sample, which the size check below would catch.
            w.u16(0x7FFF);
        }
        Speech::Clip clip = Speech::parseWav(w.bytes);
        EXPECT_EQ(clip.rate, 22050);
        ASSERT_EQ(clip.samples.size(), FLOATS.size());
        for (size_t i = 0; i < FLOATS.size(); ++i) EXPECT_FLOAT_EQ(clip.samples[i], FLOATS[i]) << i;
    }
}

TEST(Speech, RefusesWavItCannotRead) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Adds one 16-bit sample. The Wav is taken by value, so each case works on its own copy.
    auto withData = [](Wav w) {
        w.tag("data");
        w.u32(2);
        w.u16(1);
        return w.bytes;
    };
    std::vector<uint8_t> noRiff = withData(Wav::header(1, 1, 22050, 16));
    noRiff[0] = 'X';
    const Case cases[] = {
        {"not RIFF", noRiff},
        {"stereo", withData(Wav::header(1, 2, 22050, 16))},
        {"8-bit", withData(Wav::header(1, 1, 22050, 8))},
        {"float", withData(Wav::header(3, 1, 22050, 16))},
        {"no data", Wav::header(1, 1, 22050, 16).bytes},
        {"too short", {'R', 'I', 'F', 'F'}},
    };
    for (const Case& c : cases) EXPECT_THROW(Speech::parseWav(c.bytes), std::runtime_error) << c.name;
}

TEST(Speech, TrimKeepsTheWordAndAMarginEachSide) {
    // At 1000 samples a second one sample is a millisecond, so the 0.005 s margin is 5 samples.
    // The samples above 0.1 or the kept tail run from 50 to 150, which makes 45 to 155 with
    // margins.
    Speech::Clip clip{1000, std::vector<float>(200, 0.f)};
    for (size_t i = 50; i < 60; ++i) clip.samples[i] = 0.5f;
    clip.samples[20] = 0.02f;   // breath below the threshold: cut
    clip.samples[150] = 0.06f;  // a quiet tail above it: kept
    Speech::trim(clip, 0.1, 0.005);
    ASSERT_EQ(clip.samples.size(), 111u);  // frames 45 to 155
    EXPECT_FLOAT_EQ(clip.samples[5], 0.5f);
    EXPECT_FLOAT_EQ(clip.samples[105], 0.06f);
}

TEST(Speech, EspeakVoicesTheSameWordAlikeEveryTime) {
    Speech::Clip a = Speech::voice("Hey!");
    Speech::Clip b = Speech::voice("Hey!");
    EXPECT_EQ(a.rate, 22050);
    // More than a tenth of a second, 2205 samples, so an empty or clipped result fails.
    EXPECT_GT(a.samples.size(), static_cast<size_t>(a.rate / 10));
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(Speech::voice("Nice!").samples, a.samples);
    EXPECT_THROW(Speech::voice("a\" ; rm x"), std::invalid_argument);
}

TEST(AudioAssets, RefusesASoundOrTuneItCannotMake) {
    ArtCatalog catalog;
    for (const char* kind : {"sound", "music"}) {
        SCOPED_TRACE(kind);
        AssetEntry entry;
        entry.kind = kind;
        entry.path = std::string(kind) + "s/unknown.ogg";
        BundleBuilder builder({entry}, catalog, 1.0);
        EXPECT_THROW(AudioAssets::addTo(builder, {entry}), std::invalid_argument);
    }
}

}  // namespace
}  // namespace bundlegen
