/*
 * Checks what sounds and music report about playing, first without a device and then through the
 * mixer on a dummy driver. The device is shared by the whole process, so the tests that open it
 * close it again, after the sounds in their inner block are destroyed. Each test writes its own
 * short WAV file and removes it at the end.
 */
#include "engine/platform/Audio.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>

#include <filesystem>

#include "engine/io/Files.h"

namespace {
namespace fs = std::filesystem;

// A second of 8-bit mono silence as a WAV file, which the mixer decodes like OGG.
std::string writeWav(const std::string& name) {
    // As many samples as the rate plays in a second, hence one second of sound.
    const uint32_t rate = 8000, samples = 8000;
    std::string d = "RIFF";
    // WAV numbers are little-endian, so the lowest byte goes first: 8036, or 0x1F64, is written as
    // 64 1F 00 00.
    auto u32 = [&d](uint32_t v) {
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>((v >> (8 * i)) & 255));
    };
    auto u16 = [&d](uint16_t v) {
        d.push_back(static_cast<char>(v & 255));
        d.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + samples);
    d += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second equal the rate, because a mono 8-bit frame is one byte.
    u32(rate);
    u16(1);
    u16(8);
    d += "data";
    u32(samples);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 128 and not 0.
    d.append(samples, static_cast<char>(128));
    // The process id keeps test processes running side by side from writing the same file.
    std::string path = (fs::temp_directory_path() / (std::to_string(getpid()) + name)).string();
    engine::files::write(path, d);
    return path;
}
}  // namespace

TEST(AudioTest, SilentSoundsAnswerConsistently) {
    ASSERT_FALSE(engine::AudioDevice::open(true));
    ASSERT_FALSE(engine::AudioDevice::available());
    std::string path = writeWav("ski_engine_silent.wav");
    engine::Sound missing;
    EXPECT_FALSE(missing.load(path + ".absent"));
    missing.play();
    EXPECT_FALSE(missing.isPlaying());

    // With no device a looping sound still keeps its state: it counts as playing until paused or
    // stopped.
    engine::Sound loop;
    ASSERT_TRUE(loop.load(path));
    loop.setLooping(true);
    loop.play();
    EXPECT_TRUE(loop.isPlaying());
    loop.pause();
    EXPECT_FALSE(loop.isPlaying());
    loop.play();
    EXPECT_TRUE(loop.isPlaying());
    loop.stop();
    EXPECT_FALSE(loop.isPlaying());

    engine::Sound once;  // a one-shot ends at once: nothing waits forever on it
    ASSERT_TRUE(once.load(path));
    once.play();
    EXPECT_FALSE(once.isPlaying());

    engine::Music a, b;
    ASSERT_TRUE(a.load(path));
    ASSERT_TRUE(b.load(path));
    a.play();
    EXPECT_TRUE(a.isPlaying());
    b.play();  // one track at a time
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    b.pause();
    EXPECT_FALSE(b.isPlaying());
    b.play();
    EXPECT_TRUE(b.isPlaying());
    b.stop();
    EXPECT_FALSE(b.isPlaying());
    fs::remove(path);
}

TEST(AudioTest, ADeviceDecodesAndPlays) {
    // The dummy driver plays into nothing, so the device path runs on machines without sound.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!engine::AudioDevice::open(false)) GTEST_SKIP() << "the mixer cannot open even the dummy driver";
    std::string path = writeWav("ski_engine_device.wav");
    std::string junk = (fs::temp_directory_path() / (std::to_string(getpid()) + "ski_engine_junk.ogg")).string();
    engine::files::write(junk, "not a sound");
    {
        engine::Sound bad;
        EXPECT_FALSE(bad.load(junk));
        engine::Sound s;
        ASSERT_TRUE(s.load(path));
        // Looping keeps the one-second sample from running out between the checks.
        s.setLooping(true);
        s.setVolume(0.5f);
        s.play();
        EXPECT_TRUE(s.isPlaying());
        s.pause();
        EXPECT_FALSE(s.isPlaying());
        s.play();
        EXPECT_TRUE(s.isPlaying());
        s.stop();
        EXPECT_FALSE(s.isPlaying());
    }
    engine::AudioDevice::close();
    EXPECT_FALSE(engine::AudioDevice::available());
    fs::remove(path);
    fs::remove(junk);
}

TEST(AudioTest, SuspendHoldsWhatPlaysAndResumesOnlyThat) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!engine::AudioDevice::open(false)) GTEST_SKIP() << "the mixer cannot open even the dummy driver";
    std::string path = writeWav("ski_engine_suspend.wav");
    {
        engine::Sound playing, pausedByGame, startedMeanwhile;
        engine::Music music;
        for (engine::Sound* s : {&playing, &pausedByGame, &startedMeanwhile}) {
            ASSERT_TRUE(s->load(path));
            s->setLooping(true);
        }
        ASSERT_TRUE(music.load(path));
        playing.play();
        pausedByGame.play();
        pausedByGame.pause();
        music.play();
        // Channel -1 asks for the number of paused channels: here one, the sound the game paused
        // itself.
        ASSERT_EQ(Mix_Paused(-1), 1);

        engine::AudioDevice::suspend();
        // The playing sound joins the paused one, making 2. Music has no channel and is asked
        // about separately.
        EXPECT_EQ(Mix_Paused(-1), 2);
        EXPECT_TRUE(Mix_PausedMusic());
        startedMeanwhile.play();
        EXPECT_EQ(Mix_Paused(-1), 3) << "what starts in the background starts paused";

        engine::AudioDevice::resume();
        // Of the three paused channels, two resume and the one paused before the suspension stays.
        EXPECT_EQ(Mix_Paused(-1), 1) << "the game's own pause holds";
        EXPECT_FALSE(Mix_PausedMusic());
        EXPECT_TRUE(playing.isPlaying());
        EXPECT_TRUE(startedMeanwhile.isPlaying());
        EXPECT_FALSE(pausedByGame.isPlaying());
    }
    engine::AudioDevice::close();
    fs::remove(path);
}
