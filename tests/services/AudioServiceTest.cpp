/*
 * Tests sound effects and music through one service instance, created and destroyed around each
 * test. Effects are observed by the keys the service records, which takePlayedSounds hands over
 * and clears, and by its log lines; music by the current track, its key and whether it plays. The
 * on and off switches live in the audio config, where tests set them directly or flip them through
 * the service.
 */
#include "services/AudioService.h"

#include <gtest/gtest.h>

#include "tests/services/BundleFixture.h"

namespace {

struct AudioServiceTest : BundleFixture {
    void SetUp() override {
        BundleFixture::SetUp();
        for (const auto& [key, entry] : config.audio.music) write(entry.filename, "music");
        audio = &AudioService::create(*assets);
        audio->initObject();
        // Without this no keys are held and takePlayedSounds would stay empty.
        audio->recordPlayedSounds(true);
    }
    void TearDown() override {
        // Goes first because the service was created on the fixture's assets.
        AudioService::destroy();
        BundleFixture::TearDown();
    }
    // Not owned here; valid from create to destroy.
    AudioService* audio = nullptr;
};

TEST_F(AudioServiceTest, EveryEffectOfTheTableIsLoadedAtItsVolume) {
    // Pins the size of the table, as the loop would also pass over an empty one.
    ASSERT_EQ(config.audio.sounds.size(), 49u);
    for (const auto& [key, entry] : config.audio.sounds) {
        const engine::Sound* sound = audio->sound(key);
        ASSERT_NE(sound, nullptr) << key;
        EXPECT_FLOAT_EQ(sound->volume(), static_cast<float>(entry.volume)) << key;
    }
    // The loop compares the sounds with the table; these literals check the table itself.
    const struct {
        const char* key;
        float volume;
    } volumes[] = {{"coin1", 0.8f}, {"coin", 0.3f}, {"button_press", 0.1f}, {"mm_animation", 0.2f}, {"click", 0.5f}};
    for (const auto& v : volumes) EXPECT_FLOAT_EQ(audio->sound(v.key)->volume(), v.volume) << v.key;
    // Keys sharing a file are sounds of their own.
    EXPECT_NE(audio->sound("woosh1"), audio->sound("woosh2"));
}

// With sounds off, an unknown key is not even logged: the switch is looked at before the key.
TEST_F(AudioServiceTest, PlayingAnEffectIsLoggedAndRecorded) {
    const struct {
        bool soundsOn;
        const char* key;
        const char* line;  // nothing: no line at all
        bool recorded;
    } cases[] = {
        {true, "coin1", "Playing sound: \"coin1\"", true},
        {true, "nope", "Cannot play: no sound by key \"nope\"", false},
        {false, "coin1", nullptr, false},
        {false, "nope", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.soundsOn ? " on" : " off"));
        config.audio.sounds_on = c.soundsOn;
        std::string out = output([&] { audio->playSound(c.key); });
        if (c.line)
            EXPECT_TRUE(logged(out, "AudioService", c.line)) << out;
        else
            EXPECT_EQ(out, "");
        // Taking the keys in each round leaves the next case with an empty record.
        EXPECT_EQ(audio->takePlayedSounds(), c.recorded ? std::vector<std::string>{c.key} : std::vector<std::string>{});
    }
}

TEST_F(AudioServiceTest, PlayedKeysAreTakenInOrderOnce) {
    // The unknown key leaves no trace in the record, while a repeated key is kept each time.
    for (const char* key : {"click", "coin2", "nope", "click"}) audio->playSound(key);
    EXPECT_EQ(audio->takePlayedSounds(), (std::vector<std::string>{"click", "coin2", "click"}));
    EXPECT_TRUE(audio->takePlayedSounds().empty());
}

TEST_F(AudioServiceTest, KeysAreHeldOnlyWhileRecording) {
    audio->playSound("click");
    audio->recordPlayedSounds(false);  // drops what was not taken
    for (int i = 0; i < 100; ++i) audio->playSound("coin2");
    // Covers both the click recorded before the switch and the hundred sounds after it.
    EXPECT_TRUE(audio->takePlayedSounds().empty());
    audio->recordPlayedSounds(true);
    audio->playSound("coin1");
    EXPECT_EQ(audio->takePlayedSounds(), std::vector<std::string>{"coin1"});
}

TEST_F(AudioServiceTest, UnknownMusicIsLoggedAndPlaysNothing) {
    std::string out = output([&] { audio->switchMusic("disco"); });
    EXPECT_TRUE(logged(out, "AudioService", "Cannot play music: undefined key \"disco\"")) << out;
    // There is no key until a first track has been taken up.
    EXPECT_FALSE(audio->currentMusicKey());

    audio->switchMusic("menu");
    const engine::Music* menu = audio->currentMusic();
    audio->switchMusic("disco");
    // The old track stops but stays current.
    EXPECT_EQ(audio->currentMusicKey(), "menu");
    EXPECT_FALSE(menu->isPlaying());
}

TEST_F(AudioServiceTest, SwitchingToThePlayingTrackLeavesItAlone) {
    audio->switchMusic("gameplay1");
    const engine::Music* track = audio->currentMusic();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->isPlaying());
    audio->switchMusic("gameplay1");
    // Compares addresses, so a track loaded anew would fail here.
    EXPECT_EQ(audio->currentMusic(), track);
    EXPECT_TRUE(track->isPlaying());

    audio->switchMusic("gameplay2");
    EXPECT_EQ(audio->currentMusicKey(), "gameplay2");
    EXPECT_FALSE(track->isPlaying());
    // Tracks stay loaded: coming back takes the same one.
    audio->switchMusic("gameplay1");
    EXPECT_EQ(audio->currentMusic(), track);
    EXPECT_TRUE(track->isPlaying());
}

TEST_F(AudioServiceTest, MusicSwitchOffPausesAndOnResumesTheMenuTrack) {
    audio->switchMusic("menu");
    const engine::Music* menu = audio->currentMusic();
    // flipMusic returns the new state, so false means that music is now off.
    EXPECT_FALSE(audio->flipMusic());
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_EQ(audio->currentMusicKey(), "menu");
    // Asking for music while the switch is off must not start it.
    audio->playMusic();
    EXPECT_FALSE(menu->isPlaying());

    EXPECT_TRUE(audio->flipMusic());
    EXPECT_EQ(audio->currentMusic(), menu);
    EXPECT_TRUE(menu->isPlaying());
}

TEST_F(AudioServiceTest, RunWithMusicOffPlaysNoneUntilTheMenuTurnsItOn) {
    config.audio.music_on = false;
    audio->switchMusic("gameplay1");
    // With music off the request is not remembered, so turning it on starts the menu track and not
    // "gameplay1".
    EXPECT_FALSE(audio->currentMusicKey());
    EXPECT_TRUE(audio->flipMusic());
    EXPECT_EQ(audio->currentMusicKey(), "menu");
    EXPECT_TRUE(audio->currentMusic()->isPlaying());
}

TEST_F(AudioServiceTest, SoundSwitchFlipsAndSilences) {
    EXPECT_FALSE(audio->flipSounds());
    audio->playSound("click");
    EXPECT_TRUE(audio->takePlayedSounds().empty());
    EXPECT_TRUE(audio->flipSounds());
    audio->playSound("click");
    // A single click: the one asked for while sounds were off is not made up for later.
    EXPECT_EQ(audio->takePlayedSounds(), std::vector<std::string>{"click"});
}

}  // namespace
