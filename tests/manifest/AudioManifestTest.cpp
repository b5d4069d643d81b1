// Every sound and music key of the audio tables loads from the generated bundle through the
// game's own audio service, decoded by the platform's mixer on a device that plays to nowhere.
#include <gtest/gtest.h>

#include <cstdlib>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Engine.h"
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "tests/manifest/BundleServices.h"

namespace {

struct AudioManifest : ::testing::Test {
    static void SetUpTestSuite() {
        eng = startBundleServices();
        // A headless game stays silent and only checks that files exist; a real device on
        // SDL's dummy driver makes the mixer decode every file.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        deviceOpen = engine::AudioDevice::open(false);
        AudioService::create(assetService()).initObject();
    }
    static void TearDownTestSuite() {
        AudioService::destroy();
        engine::AudioDevice::close();
        AssetService::destroy();
        delete eng;
    }

    static inline engine::Engine* eng = nullptr;
    static inline bool deviceOpen = false;
};

TEST_F(AudioManifest, EverySoundKeyDecodesFromTheBundle) {
    ASSERT_TRUE(deviceOpen) << "SDL's dummy audio driver did not open";
    ASSERT_FALSE(config.audio.sounds.empty());
    for (const auto& [key, entry] : config.audio.sounds) {
        const engine::Sound* sound = audioService().sound(key);
        ASSERT_NE(sound, nullptr) << key;
        EXPECT_TRUE(sound->loaded()) << key << ": " << entry.filename;
    }
}

TEST_F(AudioManifest, EveryMusicKeyStartsItsTrack) {
    ASSERT_TRUE(deviceOpen) << "SDL's dummy audio driver did not open";
    ASSERT_FALSE(config.audio.music.empty());
    for (const auto& [key, entry] : config.audio.music) {
        audioService().switchMusic(key);
        EXPECT_EQ(audioService().currentMusicKey(), key);
        ASSERT_NE(audioService().currentMusic(), nullptr) << key;
        EXPECT_TRUE(audioService().currentMusic()->loaded()) << key << ": " << entry.filename;
        EXPECT_TRUE(audioService().currentMusic()->isPlaying()) << key;
    }
    audioService().pauseMusic();
}

}  // namespace
