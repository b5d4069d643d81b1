#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Engine.h"
#include "engine/scene/Prop.h"
#include "game/GameController.h"
#include "services/AudioService.h"
#include "skeleton/AnimationState.h"
#include "tests/dialogs/DialogFixture.h"

namespace {

// The pause screen's art with counters on every hook, so the lifecycle shows.
class ProbeScreen : public Dialog {
public:
    ProbeScreen(DialogController& dc, const DialogSettings& s) : Dialog(dc, s) {}
    std::string className() const override { return "ProbeScreen"; }
    int inits = 0, destroys = 0, starts = 0, stops = 0, ticks = 0, rares = 0, assembled = 0, continues = 0;

protected:
    std::map<std::string, spine::Actions> actions() override {
        return {{"button_continue", button([this] { ++continues; })}};
    }
    void initParts() override { ++inits; }
    void destroyParts() override { ++destroys; }
    void startParts() override { ++starts; }
    void stopParts() override { ++stops; }
    void tick() override { ++ticks; }
    void tickRare() override { ++rares; }
    void assembleFinished() override { ++assembled; }
};

DialogSettings probeSettings(bool overlap, bool closing) {
    DialogSettings s = config.game.dialogs.pause_screen;
    s.overlap = overlap;
    if (!closing) s.animations.erase("disappear");
    return s;
}

engine::Color colorOf(Dialog& d, const std::string& slot) { return d.slotProp(slot)->prop->color(); }
// Highlight slots rest all but invisible.
constexpr float AT_REST = 0.01f;
double scaleOf(Dialog& d, const std::string& slot) { return d.slotProp(slot)->prop->scl().x; }

}  // namespace

struct DialogTest : DialogFixture {
    std::shared_ptr<ProbeScreen> make(bool overlap = false, bool closing = false) {
        return std::make_shared<ProbeScreen>(dc(), probeSettings(overlap, closing));
    }
};

TEST_F(DialogTest, ThreadPlaysTheOpeningOnceThenLoopsIdleAndTicksRarelyFromTheFirstFrame) {
    auto a = make();
    a->present();
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->rares, 0);  // nothing runs inside present
    frames(1);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(a->rares, 1);
    frames(29);
    EXPECT_EQ(a->rares, 1);
    frames(1);
    EXPECT_EQ(a->rares, 2);
    // The opening ("animation", 0.6 s) has ended by now; idle loops and the hook ran once.
    seconds(1.5);
    EXPECT_EQ(a->assembled, 1);
    ASSERT_TRUE(a->animationState->current);
    EXPECT_EQ(a->animationState->current->name, "idle");
    EXPECT_TRUE(a->animationState->currentLoop);
}

// Covering hides and later rebuilds the older dialog; an overlapping one leaves it as it is.
TEST_F(DialogTest, StackAndOverlap) {
    for (bool overlap : {false, true}) {
        SCOPED_TRACE(overlap ? "overlapping" : "covering");
        auto a = make();
        a->present();
        seconds(1);
        auto skeleton = a->skeleton;
        auto b = make(overlap);
        b->present();
        EXPECT_EQ(dc().currentDialog(), b.get());
        ASSERT_EQ(dc().queue().size(), 1u);
        EXPECT_EQ(dc().queue().back().get(), a.get());
        EXPECT_EQ(a->isVisible, overlap);
        EXPECT_EQ(a->running, overlap);
        EXPECT_EQ(a->destroys, overlap ? 0 : 1);
        int ticks = a->ticks;
        frames(5);
        // Under an overlapping dialog the older one keeps animating and ticking.
        EXPECT_EQ(a->ticks, overlap ? ticks + 5 : ticks);

        b->dismiss();
        EXPECT_EQ(dc().currentDialog(), a.get());
        EXPECT_TRUE(dc().queue().empty());
        EXPECT_FALSE(b->isVisible);
        EXPECT_TRUE(a->isVisible);
        EXPECT_EQ(a->skeleton == skeleton, overlap);
        EXPECT_EQ(a->inits, overlap ? 1 : 2);
        // A rebuilt dialog opens again.
        ASSERT_TRUE(a->animationState->current);
        EXPECT_EQ(a->animationState->current->name, overlap ? "idle" : "animation");

        a->dismiss();
        EXPECT_EQ(dc().currentDialog(), nullptr);
        EXPECT_FALSE(a->isVisible);
    }
}

TEST_F(DialogTest, DismissingACoveredDialogTakesItOffTheStack) {
    auto a = make(), b = make(), c = make();
    a->present();
    b->present();
    c->present();
    ASSERT_EQ(dc().queue().size(), 2u);
    dc().dismissDialog(a.get());
    ASSERT_EQ(dc().queue().size(), 1u);
    EXPECT_EQ(dc().queue().back().get(), b.get());
    EXPECT_EQ(dc().currentDialog(), c.get());
    c->dismiss();
    EXPECT_EQ(dc().currentDialog(), b.get());
    EXPECT_TRUE(b->isVisible);
}

TEST_F(DialogTest, ACurrentDialogTakesEveryTouchEvenWhereItHasNoButton) {
    auto touchAt = [](engine::Vec2 p) { return std::make_shared<Touch>(1, p, Touch::TOUCH_DOWN); };
    EXPECT_FALSE(dc().handleTouch(touchAt({3, 3})));
    auto a = make();
    a->present();
    EXPECT_TRUE(dc().handleTouch(touchAt({3, 3})));
    EXPECT_FALSE(a->handleTouch(touchAt({3, 3})));
    EXPECT_TRUE(a->handleTouch(touchAt(slotPoint("button_continue"))));
}

// Counts what reaches the end of the touch route.
struct Spy : TouchReceiver {
    int touches = 0;
    bool handleTouch(const TouchPtr&) override { return ++touches, true; }
};

TEST_F(DialogTest, NothingBelowACurrentDialogIsTouched) {
    Spy menu;
    gc().touchRoute().menu = &menu;
    engine::Vec2 corner{5 + 20, 740};  // clear of the desktop's back-button strip
    touch(Touch::TOUCH_DOWN, corner);
    touch(Touch::TOUCH_UP, corner);
    ASSERT_EQ(menu.touches, 2);
    auto a = make();
    a->present();
    seconds(1);
    touch(Touch::TOUCH_DOWN, corner);
    touch(Touch::TOUCH_UP, corner);
    EXPECT_EQ(menu.touches, 2);
    a->dismiss();
    touch(Touch::TOUCH_DOWN, corner);
    EXPECT_EQ(menu.touches, 3);
    touch(Touch::TOUCH_UP, corner);
    gc().touchRoute().menu = nullptr;
}

TEST_F(DialogTest, AClosingDialogStaysCurrentAndSwallowsTouchesUntilItsAnimationEnds) {
    auto a = make(false, true);
    a->present();
    seconds(1);
    a->dismiss();
    EXPECT_EQ(a->animationState->current->name, "disappear");
    seconds(0.2);
    EXPECT_EQ(dc().currentDialog(), a.get());
    tapSlot("button_continue");
    EXPECT_EQ(a->continues, 1);  // the dialog still has its buttons while it closes
    seconds(0.2);
    EXPECT_EQ(dc().currentDialog(), nullptr);
    EXPECT_FALSE(a->isVisible);
}

TEST_F(DialogTest, ReleaseOverTheButtonActsAndUndoesTheHighlight) {
    auto a = make();
    a->present();
    seconds(1);
    engine::Vec2 at = slotPoint("button_continue");
    touch(Touch::TOUCH_DOWN, at);
    seconds(0.3);
    EXPECT_TRUE(a->slotProp("button_continue_ad")->colorOverride);
    EXPECT_FLOAT_EQ(colorOf(*a, "button_continue_ad").a, 0.5f);
    EXPECT_EQ(a->continues, 0);
    touch(Touch::TOUCH_UP, at);
    EXPECT_EQ(a->continues, 1);
    seconds(0.3);
    EXPECT_LT(colorOf(*a, "button_continue_ad").a, AT_REST);
    EXPECT_FALSE(a->slotProp("button_continue_ad")->colorOverride);
}

// Down on the home button, slide off, up elsewhere: nothing runs, and the highlight and zoom
// go one second after the press.
TEST_F(DialogTest, APressThatSlidesOffTheButtonDoesNotActAndIsUndoneAfterOneSecond) {
    auto a = make();
    a->present();
    seconds(1);
    int homeGroup = 0;  // batton_home: highlight batton_home_ad, zoom the button and its icon
    engine::Vec2 at = slotPoint("batton_home");
    touch(Touch::TOUCH_DOWN, at);
    touch(Touch::TOUCH_MOVE, {at.x, at.y + 300});
    touch(Touch::TOUCH_UP, {at.x, at.y + 300});
    seconds(0.5);
    EXPECT_TRUE(a->pressTimes()[homeGroup].has_value());
    EXPECT_FLOAT_EQ(colorOf(*a, "batton_home_ad").a, 0.5f);
    EXPECT_NEAR(scaleOf(*a, "icon_home"), 1.2, 1e-6);
    EXPECT_TRUE(a->slotProp("icon_home")->sclOverride);
    // The press was three frames before the up; its delayed check is due one second after it.
    seconds(0.4);
    EXPECT_TRUE(a->pressTimes()[homeGroup].has_value());
    seconds(0.2);
    EXPECT_FALSE(a->pressTimes()[homeGroup].has_value());
    seconds(0.3);
    EXPECT_LT(colorOf(*a, "batton_home_ad").a, AT_REST);
    EXPECT_NEAR(scaleOf(*a, "icon_home"), 1, 1e-6);
    EXPECT_FALSE(a->slotProp("icon_home")->sclOverride);
    EXPECT_FALSE(a->slotProp("batton_home_ad")->colorOverride);
    EXPECT_EQ(dc().currentDialog(), a.get());
}

// Press and release, press again half a second later and hold: the first press's check at
// one second finds a younger press and leaves its highlight; the second's check releases it.
TEST_F(DialogTest, TheSecondPressWithinOneSecondKeepsItsHighlight) {
    auto a = make();
    a->present();
    seconds(1);
    engine::Vec2 at = slotPoint("button_continue");
    touch(Touch::TOUCH_DOWN, at);
    touch(Touch::TOUCH_UP, at);
    seconds(0.5);
    touch(Touch::TOUCH_DOWN, at, 2);
    // 1.1 s after the first press, 0.58 s after the second.
    seconds(0.55);
    const int continueGroup = 1;
    EXPECT_TRUE(a->pressTimes()[continueGroup].has_value());
    EXPECT_FLOAT_EQ(colorOf(*a, "button_continue_ad").a, 0.5f);
    seconds(0.5);
    EXPECT_FALSE(a->pressTimes()[continueGroup].has_value());
    EXPECT_EQ(a->continues, 1);
}

TEST_F(DialogTest, DelayedHighlightCallbacksAfterTheDialogWentDoNothing) {
    auto a = make();
    a->present();
    seconds(1);
    touch(Touch::TOUCH_DOWN, slotPoint("batton_home"));
    a->dismiss();
    EXPECT_FALSE(a->isVisible);
    seconds(1.5);
    EXPECT_EQ(a->skeleton, nullptr);
    EXPECT_EQ(dc().currentDialog(), nullptr);
}

// The pause screen and the story slide in: a tap whose finger stays put acts on the button it
// went down on even when the button has moved from under it by the release, and acts once.
TEST_F(DialogTest, ATapOnAButtonThatSlidesInActsOnce) {
    struct Case {
        std::string screen;
        std::string slot;
        long long framesAfterOpening;
    };
    std::vector<Case> cases;
    for (long long n = 10; n <= 20; ++n) cases.push_back({"PauseScreen", "batton_home", n});
    cases.push_back({"ContentScreen", "button_home", 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + " " + std::to_string(c.framesAfterOpening));
        closeScreens();
        if (c.screen == "PauseScreen") {
            startRun(true);
            gc().pause();
        } else {
            gc().switchMode("menu");
            gc().enterContent();
        }
        ASSERT_EQ(gc().currentDialogClass().value_or("none"), c.screen);
        frames(c.framesAfterOpening);
        audioService().takePlayedSounds();
        engine::Vec2 at = slotPoint(c.slot);
        touch(Touch::TOUCH_DOWN, at);
        touch(Touch::TOUCH_UP, at);
        frames(40);
        auto played = audioService().takePlayedSounds();
        EXPECT_EQ(std::count(played.begin(), played.end(), "click"), 1);
        EXPECT_EQ(gc().currentDialogClass().value_or("none"), "none");
        if (c.screen == "PauseScreen") {
            EXPECT_EQ(gc().mode(), "menu");
        }
    }
}

// Pressing a slot with no dialog up is a failed expectation of the test that asked, not the end
// of the whole test program.
TEST_F(DialogFixture, PressingASlotWithNoDialogUpFailsTheTest) {
    ASSERT_EQ(dc().currentDialog(), nullptr);
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        tapSlot("button_go");
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("button_go"), std::string::npos);
}
