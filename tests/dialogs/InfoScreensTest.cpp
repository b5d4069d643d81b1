/*
 * These tests drive the story, charity and credits screens as a player would: they open them
 * through the game controller, send touches and let frames pass. The outcome is read from the
 * current dialog's class, the name and clock of its running animation, and the sounds played since
 * the last look. Timing is the main subject, because a story page turns only after its animation
 * has run out, charity stays current while it closes, and credits end with their roll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "config/Config.h"
#include "config/Screen.h"
#include "game/dialogs/CharityScreen.h"
#include "game/dialogs/ContentScreen.h"
#include "game/dialogs/CreditsScreen.h"
#include "services/AudioService.h"
#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "tests/dialogs/DialogFixture.h"

struct InfoScreensTest : DialogFixture {
    // "none" stands for no open dialog, so a closed screen can be checked with the same string
    // comparison.
    std::string dialogClass() { return gc().currentDialogClass().value_or("none"); }
    ContentScreen& story() {
        gc().enterContent();
        EXPECT_EQ(dialogClass(), "ContentScreen");
        return *dynamic_cast<ContentScreen*>(dc().currentDialog());
    }
    // Away from the home button and the paginator, which sit in the panel's lower right.
    engine::Vec2 offButtons() { return {SCREEN_WIDTH * 0.35, SCREEN_HEIGHT * 0.4}; }
    void tapAt(engine::Vec2 at) {
        touch(Touch::TOUCH_DOWN, at);
        touch(Touch::TOUCH_UP, at);
    }
    std::string animation(Dialog& d) { return d.animationState->current ? d.animationState->current->name : ""; }
    // Frames until the current animation has run past its end.
    void untilPlayed(Dialog& d) {
        // A page turns only when the clock is strictly past the duration, so the loop goes on
        // while the two are equal. The cap of 600 frames, ten seconds at 60 a second, makes a
        // stuck animation fail the check below and not hang the run.
        for (int i = 0; i < 600 && d.animationState->currentTime <= d.animationState->current->duration; ++i) frames(1);
        ASSERT_GT(d.animationState->currentTime, d.animationState->current->duration);
    }
    // Taking the list also empties it, so each call reports only what was played since the one
    // before. A bare sounds() discards earlier sounds ahead of a count.
    std::vector<std::string> sounds() { return audioService().takePlayedSounds(); }
    static long long count(const std::vector<std::string>& list, const std::string& key) {
        return std::count(list.begin(), list.end(), key);
    }
};

TEST_F(InfoScreensTest, TheStoryReadsPageByPageAndTapsDuringAnAnimationDoNotQueue) {
    ContentScreen& screen = story();
    EXPECT_EQ(screen.page, 1);
    EXPECT_EQ(animation(screen), "appear");
    EXPECT_EQ(count(sounds(), "open_window"), 1);

    // Each entry holds the page a tap must lead to and the animation that tap starts. The first
    // pass begins during "appear", the second during "page_1_down".
    struct Turn {
        int page;
        std::string animation;
    } turns[] = {{2, "page_1_down"}, {3, "page_2_down"}};
    int turned = 0;
    for (const Turn& t : turns) {
        // Mid-animation: the tap is dropped and does not turn the page once the animation ends.
        tapAt(offButtons());
        EXPECT_EQ(screen.page, t.page - 1);
        EXPECT_EQ(count(sounds(), "click"), 0);
        untilPlayed(screen);
        // The extra frames give a wrongly remembered tap time to turn the page.
        frames(10);
        EXPECT_EQ(screen.page, t.page - 1);

        tapAt(offButtons());
        EXPECT_EQ(screen.page, t.page);
        EXPECT_EQ(animation(screen), t.animation);
        EXPECT_EQ(count(sounds(), "click"), 1);
        ++turned;
    }
    EXPECT_EQ(turned, 2);

    // Page 3 is the last one. A tap during its animation is dropped like the others; a tap after
    // it closes the story, with both the click and the closing sound.
    tapAt(offButtons());
    EXPECT_EQ(screen.page, 3);
    untilPlayed(screen);
    tapAt(offButtons());
    EXPECT_EQ(dialogClass(), "none");
    auto closing = sounds();
    EXPECT_EQ(count(closing, "click"), 1);
    EXPECT_EQ(count(closing, "close_window"), 1);
}

// Sets the clock by hand and calls nextPage directly, with no frame in between to move it. At
// exactly the duration the page stays; a thousandth of a second later it turns.
TEST_F(InfoScreensTest, APageTurnsOnlyOnceItsAnimationHasRunPastItsEnd) {
    ContentScreen& screen = story();
    double duration = screen.animationState->current->duration;
    screen.animationState->currentTime = duration;
    screen.nextPage();
    EXPECT_EQ(screen.page, 1);
    screen.animationState->currentTime = duration + 1e-3;
    screen.nextPage();
    EXPECT_EQ(screen.page, 2);
    EXPECT_EQ(animation(screen), "page_1_down");
}

TEST_F(InfoScreensTest, ThePaginatorTurnsThePageWithOneClick) {
    ContentScreen& screen = story();
    untilPlayed(screen);
    sounds();
    // The paginator lies on a screen where a tap elsewhere turns the page too, so the test makes
    // sure that one tap moves one page, from 1 to 2, and clicks once.
    tapSlot("paginator");
    EXPECT_EQ(screen.page, 2);
    EXPECT_EQ(count(sounds(), "click"), 1);
}

// The panel slides in while it opens, so a tap then may slide off the button; the page
// animations leave the button where it is.
TEST_F(InfoScreensTest, TheHomeButtonClosesTheStoryOnAnyPageAlsoDuringAPageAnimation) {
    // With 0 turns the opening is played out first. With 1 or 2, nothing waits after the last tap,
    // so the home button is pressed while the page animation still runs, which the clock check
    // below confirms.
    for (int turns : {0, 1, 2}) {
        ContentScreen& screen = story();
        for (int i = 0; i < turns; ++i) {
            untilPlayed(screen);
            tapAt(offButtons());
        }
        if (turns == 0) untilPlayed(screen);
        ASSERT_EQ(screen.page, turns + 1);
        EXPECT_EQ(screen.animationState->currentTime <= screen.animationState->current->duration, turns > 0);
        sounds();
        tapSlot("button_home");
        EXPECT_EQ(dialogClass(), "none") << "after " << turns << " turns";
        EXPECT_EQ(count(sounds(), "close_window"), 1);
        closeScreens();
    }
}

TEST_F(InfoScreensTest, StoryAndCharityHangFromTheRightEdgeCentredVertically) {
    // The x position is the screen width plus the converted -1300, so the panel keeps its distance
    // from the right edge at different widths.
    engine::Vec2 expected{SCREEN_WIDTH + config.size.unpack(-1300.0), SCREEN_HEIGHT / 2};
    for (auto enter : {&GameController::enterContent, &GameController::enterCharity}) {
        (gc().*enter)();
        Dialog* d = dc().currentDialog();
        ASSERT_TRUE(d && d->skeleton);
        EXPECT_NEAR(d->skeleton->prop->loc().x, expected.x, 1e-9) << d->className();
        EXPECT_NEAR(d->skeleton->prop->loc().y, expected.y, 1e-9) << d->className();
        closeScreens();
    }
}

TEST_F(InfoScreensTest, CharityIgnoresTapsOffItsButtonAndHomePlaysTheClosingAnimation) {
    gc().enterCharity();
    ASSERT_EQ(dialogClass(), "CharityScreen");
    Dialog& screen = *dc().currentDialog();
    EXPECT_EQ(count(sounds(), "open_window"), 1);
    untilPlayed(screen);
    tapAt(offButtons());
    // A full second would reveal a tap that closes the screen late, through an animation.
    seconds(1);
    EXPECT_EQ(dialogClass(), "CharityScreen");

    tapSlot("button_home");
    auto closing = sounds();
    EXPECT_EQ(count(closing, "click"), 1);
    EXPECT_EQ(count(closing, "close_window"), 1);
    // Home only starts the closing: charity remains the current dialog until "disappear" has
    // ended, which the next second allows for.
    EXPECT_EQ(dialogClass(), "CharityScreen");
    EXPECT_EQ(animation(screen), "disappear");
    seconds(1);
    EXPECT_EQ(dialogClass(), "none");
}

TEST_F(InfoScreensTest, CreditsCloseWhenTheRollEnds) {
    gc().enterCredits();
    ASSERT_EQ(dialogClass(), "CreditsScreen");
    Dialog& screen = *dc().currentDialog();
    EXPECT_EQ(animation(screen), "animation");
    double duration = screen.animationState->current->duration;
    // Keeps the wait below at more than half a second.
    ASSERT_GT(duration, 1);
    // Stops half a second before the end, where the credits must still be open; the 0.6 seconds
    // after that go 0.1 past it.
    seconds(duration - 0.5);
    EXPECT_EQ(dialogClass(), "CreditsScreen");
    seconds(0.6);
    EXPECT_EQ(dialogClass(), "none");
}

TEST_F(InfoScreensTest, ATapOnTheCreditsClosesThemAtOnce) {
    gc().enterCredits();
    seconds(1);
    ASSERT_EQ(dialogClass(), "CreditsScreen");
    // The press alone closes the credits, without waiting for the release. The release is sent
    // afterwards to finish the touch.
    touch(Touch::TOUCH_DOWN, offButtons());
    EXPECT_EQ(dialogClass(), "none");
    touch(Touch::TOUCH_UP, offButtons());
}

TEST_F(InfoScreensTest, TheBackButtonClosesEachInfoScreen) {
    struct Case {
        void (GameController::*enter)();
        std::string className;
        bool closingAnimation;
    } cases[] = {{&GameController::enterContent, "ContentScreen", false},
                 {&GameController::enterCharity, "CharityScreen", true},
                 {&GameController::enterCredits, "CreditsScreen", false}};
    for (const Case& c : cases) {
        (gc().*c.enter)();
        seconds(1);  // past the back button's debounce
        ASSERT_EQ(dialogClass(), c.className);
        EXPECT_TRUE(gc().backButtonPressed());
        // Only charity is still current right after the press, because it plays a closing
        // animation; the second that follows lets it finish.
        EXPECT_EQ(dialogClass(), c.closingAnimation ? c.className : "none") << c.className;
        seconds(1);
        EXPECT_EQ(dialogClass(), "none") << c.className;
    }
}
