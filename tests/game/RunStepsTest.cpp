#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "automation/TouchGesture.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "game/Ftue.h"
#include "game/Hud.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "services/AudioService.h"
#include "tests/dialogs/DialogFixture.h"

// A run's delayed steps, each met with the timing a player gives it: leaving the run, or
// pausing it, while the step is still to come.
namespace {

struct RunSteps : DialogFixture {
    Player& player() { return *gc().player(); }
    Skier& skier() { return *gc().skier(); }
    Ftue& ftue() { return *gc().ftue(); }
    std::string dialogClass() { return gc().currentDialogClass().value_or("none"); }

    // A player who has met every hint, so none holds the run unless the test wants it.
    void knowEveryHint() {
        for (const auto& [name, settings] : config.game.ftue.classes) player().addFtue(name);
    }
    // A new run with its start screen assembled; `buy` taps those slots before GO.
    void startRun(std::initializer_list<const char*> buy = {}) {
        gc().switchMode("game1", true);
        seconds(1.2);
        ASSERT_EQ(dialogClass(), "StartScreen");
        for (const char* slot : buy) tapSlot(slot);
        tapSlot("button_go");
        ASSERT_EQ(dialogClass(), "none");
    }
    Parallax& gameplay() {
        for (const auto& p : gc().world()->parallaxes)
            if (p->settings->show_swipe) return *p;
        throw std::runtime_error("no gameplay layer");
    }
    // The player's finger on the HUD's pause button.
    void tapPause() {
        engine::Vec2 at = gc().hud()->layer->worldToWnd(gc().hud()->gameHud.at("pause_icon").location);
        touch(Touch::TOUCH_DOWN, at);
        touch(Touch::TOUCH_UP, at);
    }
    // The back button, past its debounce.
    void back() {
        seconds(0.5);
        gc().backButtonPressed();
    }
    // The last life goes to an obstacle at the hit line, within the next ten frames.
    void loseLastLife() {
        skier().lives = 0.5;
        double x = gc().world()->offset + skier().offset;
        gameplay().addObject("ice1", x, 0)->start();
        for (int i = 0; i < 10 && !rules().stopped(); ++i) frames(1);
        ASSERT_TRUE(rules().stopped());
    }
    // The energy screen, assembled.
    void outOfLivesOffer() {
        loseLastLife();
        seconds(1.3);
        ASSERT_EQ(dialogClass(), "EnergyScreen");
    }
    void tapObject(const std::shared_ptr<GameObject>& object) {
        auto at = TouchGesture::touchPoint(*object);
        ASSERT_TRUE(at.has_value()) << object->type;
        touch(Touch::TOUCH_DOWN, *at);
        touch(Touch::TOUCH_UP, *at);
    }
    // A magnet pickup on screen, tapped.
    void pickMagnet() {
        auto magnet = gameplay().addObject("magnet", gc().world()->offset + SCREEN_WIDTH * 0.7, 300);
        magnet->start();
        frames(1);
        tapObject(magnet);
        ASSERT_TRUE(gc().world()->magnetEnabled());
        ASSERT_NE(skier().magnetObject, nullptr);
    }
    // The fast start bought on the start screen, run to its end.
    void runFastStartOut() {
        startRun({"button_plus_1"});
        frames(2);
        ASSERT_TRUE(skier().ffwdMode);
        rules().setDistance(gc().world()->fastForwardTo);
        frames(1);
        ASSERT_FALSE(gc().world()->fastForwarding);
        ASSERT_TRUE(skier().godmode);
    }
    // Props drawn on the HUD's layer, which the menu draws too.
    size_t visibleOnHud() {
        const auto& props = gc().hud()->layer->props();
        return std::count_if(props.begin(), props.end(), [](const auto& p) { return p->visible(); });
    }
    void expectMenuFreeOfTheRun() {
        EXPECT_EQ(gc().mode(), "menu");
        EXPECT_EQ(dialogClass(), "none");
        EXPECT_TRUE(dc().queue().empty());
        EXPECT_FALSE(ftue().displayed());
        EXPECT_FALSE(skier().chasersVisible);
        EXPECT_FALSE(skier().coachVisible);
        EXPECT_FALSE(skier().ffwdMode);
        EXPECT_EQ(skier().magnetObject, nullptr);
        EXPECT_GT(rules().speed(), 0) << "the menu's world scrolls";
    }
};

struct Case {
    const char* name;
    void (*play)(RunSteps&);
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// One kind of delayed step a row, each in a fresh game.
struct EachDelayedStepOfARunEndsWithIt : RunSteps, ::testing::WithParamInterface<Case> {};

const Case CASES[] = {
    // The lives run out; within the half second before the offer the player pauses and
    // presses back: the halted run takes no pause, and the offer comes in the run.
    {"EnergyScreenWhenPaused",
     [](RunSteps& t) {
         t.knowEveryHint();
         t.startRun();
         t.frames(30);
         t.loseLastLife();
         t.player().setValue("balance", 500);
         t.frames(6);
         t.tapPause();
         t.gc().backButtonPressed();
         EXPECT_EQ(t.dialogClass(), "none");
         t.seconds(0.5);
         EXPECT_EQ(t.gc().mode(), "game1");
         EXPECT_EQ(t.dialogClass(), "EnergyScreen");
         EXPECT_TRUE(t.dc().queue().empty()) << "no pause screen under the offer";
         EXPECT_EQ(t.player().getCoinBalance(), 500);
     }},
    // The same half second, the run left as switch-mode leaves it: no offer in the menu.
    {"EnergyScreenWhenLeft",
     [](RunSteps& t) {
         t.knowEveryHint();
         t.startRun();
         t.frames(30);
         t.loseLastLife();
         t.frames(12);
         t.gc().switchMode("menu");
         t.seconds(1);
         t.expectMenuFreeOfTheRun();
     }},
    // FINISH, then the pause button and back within the second before game over: the run
    // ends in the run, its distance stored as the best.
    {"GameOverAfterFinishWhenPaused",
     [](RunSteps& t) {
         t.knowEveryHint();
         t.startRun();
         t.frames(30);
         t.outOfLivesOffer();
         double meters = t.rules().distanceInMeters();
         ASSERT_GT(meters, 0);
         t.tapSlot("button_finish");
         t.frames(12);
         t.tapPause();
         t.back();
         EXPECT_EQ(t.dialogClass(), "none");
         t.seconds(1.1);
         EXPECT_EQ(t.gc().mode(), "game1");
         EXPECT_EQ(t.dialogClass(), "WinScreen");
         EXPECT_EQ(t.player().getNumber("best_meters"), meters);
     }},
    // FINISH, then the run left: no result screen over the menu, no record of the menu's
    // demo world.
    {"GameOverAfterFinishWhenLeft",
     [](RunSteps& t) {
         t.knowEveryHint();
         t.startRun();
         t.frames(30);
         t.outOfLivesOffer();
         auto best = t.player().getNumber("best_meters");
         t.tapSlot("button_finish");
         t.seconds(0.5);
         t.gc().switchMode("menu");
         t.seconds(1.5);
         t.expectMenuFreeOfTheRun();
         EXPECT_EQ(t.player().getNumber("best_meters"), best);
     }},
    // The result screen's half second, the run left.
    {"ResultScreenWhenLeft",
     [](RunSteps& t) {
         t.knowEveryHint();
         t.startRun();
         t.frames(30);
         t.rules().gameOver();
         t.frames(12);
         t.gc().switchMode("menu");
         t.seconds(1);
         t.expectMenuFreeOfTheRun();
     }},
    // A new player leaves within a second of GO, before the hero's hint.
    {"HeroHint",
     [](RunSteps& t) {
         t.startRun();
         t.seconds(0.3);
         t.tapPause();
         ASSERT_EQ(t.dialogClass(), "PauseScreen");
         t.back();
         t.seconds(1.5);
         t.expectMenuFreeOfTheRun();
         EXPECT_FALSE(t.player().hasFtue("brek")) << "a hint never seen is not recorded";
     }},
    // The hero's hint tapped away, the run left before the bear's hint follows.
    {"ChainedBearHint",
     [](RunSteps& t) {
         t.startRun();
         t.seconds(1.8);
         ASSERT_EQ(t.ftue().ftueClass(), "brek");
         t.touch(Touch::TOUCH_DOWN, {SCREEN_WIDTH - 5.0, 5});
         t.touch(Touch::TOUCH_UP, {SCREEN_WIDTH - 5.0, 5});
         t.tapPause();
         ASSERT_EQ(t.dialogClass(), "PauseScreen");
         t.back();
         t.seconds(1.5);
         t.expectMenuFreeOfTheRun();
         EXPECT_FALSE(t.player().hasFtue("bear"));
     }},
    // A hint only a few frames old when the run is left goes with it.
    {"YoungHint",
     [](RunSteps& t) {
         t.startRun();
         t.seconds(1.05);
         ASSERT_TRUE(t.ftue().displayed());
         t.tapPause();
         ASSERT_EQ(t.dialogClass(), "PauseScreen");
         t.gc().backButtonPressed();
         t.frames(1);
         t.expectMenuFreeOfTheRun();
         t.seconds(1);
         EXPECT_FALSE(t.player().hasFtue("bear"));
     }},
    // Left during the fast start: the rocket lands at once, and no chasers come later.
    {"ChasersAfterTheFastStart",
     [](RunSteps& t) {
         t.knowEveryHint();
         t.player().setValue("balance", 1000);
         t.startRun({"button_plus_1"});
         t.seconds(0.5);
         ASSERT_TRUE(t.skier().ffwdMode);
         t.tapPause();
         t.back();
         t.seconds(3.5);
         t.expectMenuFreeOfTheRun();
     }},
    // The fast start's three seconds of invulnerability belong to their run: a new run's own
    // three seconds are not cut short by the old run's end of them.
    {"InvulnerabilityAfterTheFastStart",
     [](RunSteps& t) {
         t.knowEveryHint();
         t.player().setValue("balance", 1000);
         t.runFastStartOut();
         t.seconds(0.5);
         t.runFastStartOut();
         t.seconds(2.2);  // the first run's three seconds are over
         EXPECT_TRUE(t.skier().godmode);
         t.seconds(1);
         EXPECT_EQ(t.skier().godmode, GODMODE);
     }},
    // The magnet sign leaves with the run; a new run's magnet keeps its own ten seconds.
    {"MagnetSign",
     [](RunSteps& t) {
         t.knowEveryHint();
         t.startRun();
         t.frames(30);
         t.pickMagnet();
         t.seconds(1);
         t.tapPause();
         t.gc().backButtonPressed();
         EXPECT_EQ(t.gc().mode(), "menu");
         EXPECT_EQ(t.skier().magnetObject, nullptr);
         t.startRun();
         t.seconds(1);
         t.pickMagnet();
         t.seconds(9);  // the first pickup's ten seconds are over
         EXPECT_NE(t.skier().magnetObject, nullptr);
         EXPECT_TRUE(t.gc().world()->magnetEnabled());
     }},
    // Left during a medal's photo: the photo and its slow motion go with the run.
    {"MedalPhoto",
     [](RunSteps& t) {
         t.knowEveryHint();
         t.startRun();
         t.rules().setDistance(config.size.unpack(SOCHITRACK_SILVER_START) - t.skier().offset + 1);
         t.frames(2);
         ASSERT_TRUE(t.gc().hud()->notificationActive);
         ASSERT_GT(t.visibleOnHud(), 0u);
         t.seconds(0.5);
         t.tapPause();
         t.back();
         t.expectMenuFreeOfTheRun();
         EXPECT_FALSE(t.gc().hud()->notificationActive);
         EXPECT_EQ(t.rules().animationSpeed(), 1);
         EXPECT_EQ(t.visibleOnHud(), 0u) << "no photo over the menu";
     }},
    // The menu's music, due 0.4 s after entering it, does not replace the run's.
    {"MenuMusic",
     [](RunSteps& t) {
         t.gc().switchMode("game1");
         t.seconds(0.2);
         t.gc().switchMode("menu");
         t.frames(6);
         t.gc().switchMode("game1");
         std::string music = audioService().currentMusicKey().value_or("none");
         t.seconds(1);
         EXPECT_EQ(audioService().currentMusicKey().value_or("none"), music);
         EXPECT_NE(music, "menu");
     }},
};

}  // namespace

TEST_P(EachDelayedStepOfARunEndsWithIt, AtThePlayersTiming) { GetParam().play(*this); }

INSTANTIATE_TEST_SUITE_P(RunSteps, EachDelayedStepOfARunEndsWithIt, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A pause just before the last life goes puts the hit under the pause screen; the screens of
// that run leave with it, by a new run or by home.
TEST_F(RunSteps, ARunsScreensLeaveWithIt) {
    for (bool home : {false, true}) {
        SCOPED_TRACE(home ? "home" : "replay");
        knowEveryHint();
        startRun();
        frames(30);
        skier().lives = 0.5;
        gameplay().addObject("ice1", gc().world()->offset + skier().offset, 0)->start();
        tapPause();
        ASSERT_EQ(dialogClass(), "PauseScreen");
        seconds(1.5);
        ASSERT_TRUE(rules().stopped());
        ASSERT_EQ(dialogClass(), "EnergyScreen");
        tapSlot("button_finish");
        for (int i = 0; i < 180 && dialogClass() != "WinScreen"; ++i) frames(1);
        ASSERT_EQ(dialogClass(), "WinScreen");
        seconds(1);
        tapSlot(home ? "button_home" : "button_go");
        if (!home) {
            seconds(1.2);
            ASSERT_EQ(dialogClass(), "StartScreen");
            tapSlot("button_go");
        }
        seconds(1);
        EXPECT_EQ(dialogClass(), "none");
        EXPECT_TRUE(dc().queue().empty());
        gc().switchMode("menu");
    }
}
