#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "game/DialogController.h"
#include "game/Menu.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/dialogs/Dialog.h"
#include "services/AudioService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"
#include "touches/TouchController.h"

namespace {
struct MenuFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
        audioService().takePlayedSounds();
    }
    Menu& menu() { return *gc().menu(); }
    spine::Skeleton& buttons() { return *menu().buttonsSkeleton(); }
    spine::SlotDrawable& drawable(const std::string& slot) { return *buttons().propsBySlot.at(slot); }
    // The window point at the middle of the slot's image.
    engine::Vec2 centre(const std::string& slot) {
        engine::Rect b = drawable(slot).prop->worldBounds();
        return menu().layer()->worldToWnd({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    }
    void touch(int type, engine::Vec2 at) { game->touches().onTouch(type, 1, at, 1); }
    void tap(const std::string& slot) {
        touch(Touch::TOUCH_DOWN, centre(slot));
        frames(1);
        touch(Touch::TOUCH_UP, centre(slot));
        frames(1);
    }
    // The key of the slot's attachment shown now, among the keys given.
    std::string icon(const std::string& slot) {
        const spine::RegionAttachment* shown = buttons().findSlot(slot)->attachment;
        for (const char* key :
             {"sound_on", "sound_off", "music_on", "music_off", "mm_btn_sound_icon", "mm_btn_music_icon"})
            if (shown && shown == buttons().getAttachment(slot, key)) return key;
        return "";
    }
    std::string dialogClass() { return gc().currentDialogClass().value_or("none"); }
    // A tap on the current screen's button once it has opened; then frames until it has gone.
    void closeWith(const std::string& slot) {
        Dialog* closing = gc().dialogController()->currentDialog();
        ASSERT_TRUE(closing);
        for (int i = 0; i < 600 && !closing->assembled(); ++i) frames(1);
        auto centres = closing->slotCentres(slot);
        ASSERT_FALSE(centres.empty()) << slot;
        touch(Touch::TOUCH_DOWN, centres[0]);
        frames(1);
        touch(Touch::TOUCH_UP, centres[0]);
        for (int i = 0; i < 600 && gc().dialogController()->currentDialog() == closing; ++i) frames(1);
        ASSERT_NE(gc().dialogController()->currentDialog(), closing) << slot << " closes the screen";
    }
    static bool has(const std::vector<std::string>& sounds, const std::string& key) {
        return std::find(sounds.begin(), sounds.end(), key) != sounds.end();
    }
};
}  // namespace

// Play grows in last; pressed while the entrance still mixes into the idle loop, it acts.
TEST_F(MenuFixture, PlayEntersTheRunThroughATap) {
    const auto& table = gc().renderTable();
    ASSERT_GE(table.size(), 2u);
    ASSERT_EQ(table[table.size() - 3], menu().layer());  // under the HUD and the dialogs only
    frames(130);
    const auto& state = *menu().buttonsAnimationState();
    ASSERT_TRUE(state.previous);
    ASSERT_LT(state.mixTime, state.mixDuration);
    gc().skier()->godmode = !GODMODE;
    tap("play_btn_bg");
    EXPECT_EQ(gc().mode(), "game1");
    EXPECT_EQ(gc().skier()->godmode, GODMODE);
    auto sounds = audioService().takePlayedSounds();
    ASSERT_TRUE(has(sounds, "button_press"));
    ASSERT_TRUE(has(sounds, "click"));
    EXPECT_LT(std::find(sounds.begin(), sounds.end(), "button_press"),
              std::find(sounds.begin(), sounds.end(), "click"));
    EXPECT_FALSE(menu().animate());
    EXPECT_EQ(std::count(gc().renderTable().begin(), gc().renderTable().end(), menu().layer()), 0);
}

// A press that slides off acts on nothing; the button shrinks back one second after the press.
TEST_F(MenuFixture, PressThatSlidesOffDoesNotPlay) {
    frames(150);
    auto& play = drawable("play_btn_bg");
    auto& text = drawable("_text-PLAY-cc");
    touch(Touch::TOUCH_DOWN, centre("play_btn_bg"));
    frames(15);  // more than the 0.2 s zoom
    EXPECT_TRUE(play.sclOverride);
    EXPECT_NEAR(play.prop->scl().x, 1.2, 1e-9);
    EXPECT_NEAR(text.prop->scl().y, 1.2, 1e-9);
    touch(Touch::TOUCH_UP, {5, 5});
    frames(60 - 15 - 1);
    EXPECT_EQ(gc().mode(), "menu");
    EXPECT_NEAR(play.prop->scl().x, 1.2, 1e-9);  // still within the second
    frames(2 + 12 + 12 + 2);                     // unzoom, then the override is given back
    EXPECT_FALSE(play.sclOverride);
    EXPECT_FALSE(text.sclOverride);
    EXPECT_EQ(gc().mode(), "menu");
}

// The first press's delayed check leaves a second press, made within the second, alone.
TEST_F(MenuFixture, SecondPressWithinOneSecondKeepsItsZoom) {
    frames(150);
    auto& credits = drawable("credits_btn");
    engine::Vec2 point = centre("credits_btn");
    touch(Touch::TOUCH_DOWN, point);
    frames(1);
    touch(Touch::TOUCH_UP, {5, 5});  // slid off: no release, no screen
    frames(29);
    touch(Touch::TOUCH_DOWN, point);
    frames(42);  // the first press is 1.2 s old, the second 0.7 s
    EXPECT_TRUE(credits.sclOverride);
    EXPECT_NEAR(credits.prop->scl().x, 1.2, 1e-9);
    frames(18 + 12 + 12 + 2);  // the second press's own check lets go
    EXPECT_FALSE(credits.sclOverride);
    EXPECT_FALSE(gc().currentDialogClass());
}

TEST_F(MenuFixture, SwitchesFlipPersistAndShowTheirIcons) {
    struct Case {
        const char* button;
        const char* icon;
        const char* key;
        bool* on;
        const char* onIcon;
        const char* offIcon;
    } cases[] = {{"mm_sound_btn", "mm_btn_sound_icon", "sounds", &config.audio.sounds_on, "sound_on", "sound_off"},
                 {"mm_music_btn", "mm_btn_music_icon", "music", &config.audio.music_on, "music_on", "music_off"}};
    frames(150);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(*c.on);
        EXPECT_EQ(icon(c.icon), c.onIcon);
        tap(c.button);
        EXPECT_FALSE(*c.on);
        EXPECT_FALSE(gc().player()->getFlag(c.key, true));
        EXPECT_EQ(icon(c.icon), c.offIcon);
    }
    // Each switch changed its own icon only: both are off now.
    EXPECT_EQ(icon("mm_btn_sound_icon"), "sound_off");
    EXPECT_EQ(icon("mm_btn_music_icon"), "music_off");
    // Off is silent: the click came after the switch.
    EXPECT_FALSE(has(audioService().takePlayedSounds(), "click"));
    EXPECT_FALSE(audioService().currentMusic() && audioService().currentMusic()->isPlaying());

    // A new game reads both switches back; the icons show them 0.3 s after the menu is entered.
    game.reset();
    config.audio.sounds_on = config.audio.music_on = true;
    GameOptions o;
    o.headless = true;
    o.seed = 7;
    o.bundle = SKI_TEST_BUNDLE;
    o.documents = documents.string() + "/";
    game = std::make_unique<Game>(o);
    audioService().recordPlayedSounds(true);
    EXPECT_FALSE(config.audio.sounds_on);
    EXPECT_FALSE(config.audio.music_on);
    until("menu");
    frames(19);
    EXPECT_EQ(icon("mm_btn_sound_icon"), "sound_off");
    EXPECT_EQ(icon("mm_btn_music_icon"), "music_off");

    frames(150);
    // Switched back on, the click is heard and the menu music plays again.
    tap("mm_sound_btn");
    EXPECT_TRUE(has(audioService().takePlayedSounds(), "click"));
    tap("mm_music_btn");
    EXPECT_TRUE(config.audio.music_on);
    EXPECT_EQ(audioService().currentMusicKey(), "menu");
    EXPECT_TRUE(gc().player()->getFlag("music", false));
}

TEST_F(MenuFixture, SloganIsAPairFromTheTableAndChangesWithEntries) {
    const auto& table = config.game.menu.random_phrases;
    std::set<std::array<std::string, 2>> seen;
    for (int entry = 0; entry < 8; ++entry) {
        auto& boxes = buttons().textboxes;
        const auto& pair = menu().phrases();
        SCOPED_TRACE(pair[0] + " / " + pair[1]);
        EXPECT_NE(std::find(table.begin(), table.end(), pair), table.end());
        EXPECT_EQ(boxes.at("AHOY")->string(), pair[0]);
        EXPECT_EQ(boxes.at("AHOY_SH")->string(), pair[0]);
        EXPECT_EQ(boxes.at("DREAM")->string(), pair[1]);
        EXPECT_EQ(boxes.at("DREAM_SH")->string(), pair[1]);
        EXPECT_EQ(boxes.at("CREDITS")->string(), "CREDITS");
        seen.insert(pair);
        gc().switchMode("game1");
        gc().switchMode("menu");
    }
    EXPECT_GE(seen.size(), 3u);
}

// The entrance hands over to the idle loop 0.3 s before its end, mixing the two.
TEST_F(MenuFixture, EntranceMixesIntoIdle) {
    for (auto which : {&Menu::logoAnimationState, &Menu::buttonsAnimationState}) {
        gc().switchMode("game1");
        gc().switchMode("menu");
        double last = 0;
        int n = 0;
        while ((menu().*which)()->current->name == "animation" && n++ < 600) {
            last = (menu().*which)()->currentTime;
            frames(1);
        }
        const auto& state = *(menu().*which)();
        ASSERT_EQ(state.current->name, "idle");
        ASSERT_TRUE(state.previous);
        double duration = state.previous->duration;
        EXPECT_GT(duration, 0.3);
        EXPECT_LT(last, duration - 0.3);
        EXPECT_GE(last + 1.0 / 60 + 1e-9, duration - 0.3);
        EXPECT_TRUE(state.currentLoop);
        EXPECT_DOUBLE_EQ(state.mixDuration, 0.3);
    }
}

// While hidden the menu takes no touch; shown again it works without replaying its entrance.
TEST_F(MenuFixture, HiddenMenuTakesNoTouch) {
    frames(200);
    menu().hide();
    EXPECT_FALSE(menu().visible());
    auto point = centre("play_btn_bg");
    touch(Touch::TOUCH_DOWN, point);
    touch(Touch::TOUCH_UP, point);
    frames(1);
    EXPECT_EQ(gc().mode(), "menu");
    EXPECT_TRUE(menu().layer()->props().empty());
    std::string before = menu().buttonsAnimationState()->current->name;
    menu().show();
    EXPECT_EQ(menu().buttonsAnimationState()->current->name, before);
    tap("play_btn_bg");
    EXPECT_EQ(gc().mode(), "game1");
}

// A screen opened from the menu takes the menu away until the last screen closes; the menu
// then comes back in its idle loop. A screen over a run leaves the menu as it is.
TEST_F(MenuFixture, ScreensHideTheMenuUntilTheLastOneCloses) {
    frames(200);
    const std::string idle = config.game.menu.buttons.animations.at("idle");
    ASSERT_EQ(menu().buttonsAnimationState()->current->name, idle);
    tap("mm_btn_bg_c");
    ASSERT_EQ(dialogClass(), "CharityScreen");
    EXPECT_FALSE(menu().visible());
    EXPECT_TRUE(menu().layer()->props().empty());

    gc().enterCredits();
    ASSERT_EQ(dialogClass(), "CreditsScreen");
    touch(Touch::TOUCH_DOWN, {SCREEN_WIDTH * 0.5, SCREEN_HEIGHT * 0.5});
    touch(Touch::TOUCH_UP, {SCREEN_WIDTH * 0.5, SCREEN_HEIGHT * 0.5});
    for (int i = 0; i < 600 && dialogClass() == "CreditsScreen"; ++i) frames(1);
    ASSERT_EQ(dialogClass(), "CharityScreen");
    EXPECT_FALSE(menu().visible()) << "a screen is still up";
    EXPECT_TRUE(menu().layer()->props().empty());

    closeWith("button_home");
    EXPECT_EQ(dialogClass(), "none");
    EXPECT_TRUE(menu().visible());
    EXPECT_FALSE(menu().layer()->props().empty());
    EXPECT_EQ(menu().buttonsAnimationState()->current->name, idle) << "no second entrance";

    tap("play_btn_bg");
    ASSERT_EQ(gc().mode(), "game1");
    ASSERT_EQ(dialogClass(), "StartScreen");
    EXPECT_TRUE(menu().visible());
    closeWith("button_home");
    EXPECT_EQ(gc().mode(), "menu");
    EXPECT_TRUE(menu().visible());
    EXPECT_FALSE(menu().layer()->props().empty());
}
