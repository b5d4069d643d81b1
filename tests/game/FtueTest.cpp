#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "automation/ScriptRunner.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "game/Ftue.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "game/skeletons/SkeletonObject.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"
#include "touches/TouchController.h"

namespace {
struct FtueFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
        startRun();
        frames(1);
    }
    Ftue& ftue() { return *gc().ftue(); }
    // On the tutorial's layer.
    static bool shown(const SkeletonObject& part) {
        return part.skeleton && !part.skeleton->props.empty() && part.skeleton->props.front()->prop->layer();
    }
    static std::string animation(const SkeletonObject& part) {
        return part.animationState && part.animationState->current ? part.animationState->current->name : "";
    }
    // A tap where no track object is.
    void tapAside() {
        game->touches().onTouch(Touch::TOUCH_DOWN, 1, {SCREEN_WIDTH - 5.0, 5}, 1);
        game->touches().onTouch(Touch::TOUCH_UP, 1, {SCREEN_WIDTH - 5.0, 5}, 1);
    }
    // Puts the device clock at exactly that time.
    void setDeviceTime(double t) {
        auto& clock = game->engine().clock;
        clock.advanceDeviceTime(t - clock.deviceTime());
        auto ulp = [&] { return std::nextafter(clock.deviceTime(), 1e300) - clock.deviceTime(); };
        while (clock.deviceTime() < t) clock.advanceDeviceTime(ulp());
        while (clock.deviceTime() > t) clock.advanceDeviceTime(-ulp());
    }
    // Makes the hint on screen that old.
    void age(double seconds) { setDeviceTime(ftue().displayedTime() + seconds); }
    // Hides the hint on screen and waits until it has gone.
    void dismiss() {
        age(1);
        ftue().hideFtue();
        frames(25);
        ASSERT_FALSE(ftue().displayed());
    }
};
}  // namespace

// As the start screen's GO starts it: the hero at the centre of the screen, then the bear.
TEST_F(FtueFixture, HeroThenBearAtTheStartOfAFirstRun) {
    frames(30);
    double distance = rules().distance();
    ASSERT_GT(distance, 0);
    ftue().showFtue("brek", std::nullopt);
    EXPECT_TRUE(ftue().displayed());
    EXPECT_EQ(ftue().ftueClass(), "brek");
    EXPECT_TRUE(gc().player()->hasFtue("brek"));
    const auto& table = gc().renderTable();
    ASSERT_GE(table.size(), 2u);
    EXPECT_EQ(table[table.size() - 2], ftue().layer());  // under the dialogs only
    engine::Vec2 centre = ftue().layer()->wndToWorld({SCREEN_WIDTH / 2.0, SCREEN_HEIGHT / 2.0});
    EXPECT_DOUBLE_EQ(ftue().hintPoint().x, centre.x);
    EXPECT_DOUBLE_EQ(ftue().hintPoint().y, centre.y);
    EXPECT_TRUE(shown(ftue().tablet()));
    EXPECT_TRUE(shown(ftue().tinter()));
    EXPECT_FALSE(shown(ftue().finger()));
    EXPECT_EQ(animation(ftue().tablet()), "brek");
    EXPECT_EQ(animation(ftue().tinter()), "solid_appear");
    frames(1);
    auto& boxes = ftue().tablet().skeleton->textboxes;
    EXPECT_EQ(boxes.at("FTUE_TITLE")->string(), "BREK");
    EXPECT_EQ(boxes.at("FTUE_DISCRIPTION")->string(), "PURSUES HIS DREAM");
    EXPECT_EQ(boxes.at("FTUE_MEET")->string(), "PLEASE MEET...");

    // The run stands still while the hint is up.
    frames(60);
    EXPECT_EQ(rules().distance(), distance);
    EXPECT_EQ(rules().speed(), 0);

    tapAside();
    EXPECT_EQ(animation(ftue().tablet()), "brek_dis");
    EXPECT_EQ(animation(ftue().tinter()), "solid_disappear");
    frames(19);
    EXPECT_TRUE(ftue().displayed());
    frames(2);
    EXPECT_FALSE(ftue().displayed());
    EXPECT_FALSE(shown(ftue().tablet()));
    EXPECT_GT(rules().speed(), 0);

    frames(27);
    EXPECT_FALSE(ftue().displayed());
    frames(4);
    EXPECT_TRUE(ftue().displayed());
    EXPECT_EQ(ftue().ftueClass(), "bear");
    EXPECT_EQ(animation(ftue().tablet()), "bear");
    EXPECT_EQ(gc().player()->getFtue(), (std::vector<std::string>{"brek", "bear"}));
    frames(1);
    EXPECT_EQ(boxes.at("FTUE_TITLE")->string(), "BEAR");

    // The bear has no next: once it goes, no character hint follows (obstacle hints may).
    dismiss();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        if (ftue().displayed()) {
            ASSERT_NE(ftue().ftueClass(), "bear");
        }
    }
}

// Touches are dropped until the hint is 0.7 s old; obstacle hints take a tap only from 5 s.
// Each hint appears at a whole number of seconds on the device clock, and each tap comes at
// the device time that the delay's sum gives, or at the one just before it.
TEST_F(FtueFixture, TapRulesAtTheirBoundaries) {
    struct Case {
        const char* ftueClass;
        double seconds;
        bool below;
        bool hides;
    } cases[] = {{"bear", 0.7, true, false},
                 {"bear", 0.7, false, true},
                 {"box", 4.9, false, false},
                 {"box", 5, true, false},
                 {"box", 5, false, true}};
    double shownAt = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ftueClass) + " at " + std::to_string(c.seconds) + (c.below ? " less a bit" : ""));
        shownAt += 8;
        setDeviceTime(shownAt);
        ftue().showFtue(c.ftueClass, engine::Vec2{400, 300});
        ASSERT_TRUE(ftue().displayed());
        ASSERT_EQ(ftue().displayedTime(), shownAt);
        double tapAt = shownAt + c.seconds;
        setDeviceTime(c.below ? std::nextafter(tapAt, 0.0) : tapAt);
        tapAside();
        std::string appear = ftue().classSettings()->appear;
        EXPECT_EQ(animation(ftue().tablet()), c.hides ? appear + "_dis" : appear);
        frames(25);
        EXPECT_EQ(ftue().displayed(), !c.hides);
        if (ftue().displayed()) dismiss();
    }
}

TEST_F(FtueFixture, HintPointTakesTheClassOffsets) {
    struct Case {
        const char* ftueClass;
        std::optional<engine::Vec2> point;
        engine::Vec2 offset;  // design units
    } cases[] = {{"camera", engine::Vec2{300, 200}, {-1000, -800}},
                 {"barrel", engine::Vec2{700, 100}, {-100, -100}},
                 {"ice", engine::Vec2{500, 420}, {0, 0}},
                 // Without a point the hint is at the centre of the screen, offsets or not.
                 {"washer", std::nullopt, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ftueClass);
        ftue().showFtue(c.ftueClass, c.point);
        engine::Vec2 window = c.point.value_or(engine::Vec2{SCREEN_WIDTH / 2.0, SCREEN_HEIGHT / 2.0});
        engine::Vec2 expected = ftue().layer()->wndToWorld(window) + config.size.unpack(c.offset);
        EXPECT_NEAR(ftue().hintPoint().x, expected.x, 1e-9);
        EXPECT_NEAR(ftue().hintPoint().y, expected.y, 1e-9);
        // The finger sits on the point, the tinter 200 design units above it.
        engine::Vec2 finger = ftue().finger().skeleton->prop->loc();
        engine::Vec2 tinter = ftue().tinter().skeleton->prop->loc();
        EXPECT_NEAR(finger.x, expected.x, 1e-9);
        EXPECT_NEAR(finger.y, expected.y, 1e-9);
        EXPECT_NEAR(tinter.x, expected.x, 1e-9);
        EXPECT_NEAR(tinter.y, expected.y + config.size.unpack(200), 1e-9);
        EXPECT_TRUE(shown(ftue().finger()));
        EXPECT_EQ(animation(ftue().finger()),
                  config.game.ftue.skeletons.finger.spine.animations.at(*ftue().classSettings()->finger));
        EXPECT_TRUE(ftue().finger().animationState->currentLoop);
        EXPECT_EQ(animation(ftue().tinter()), "hole_appear");
        dismiss();
        EXPECT_FALSE(shown(ftue().finger()));
    }
}

// The first obstacle of a run stops it with its hint pointing at it; clearing the obstacle
// with the gesture shown hides the hint, and the class never comes again.
TEST_F(FtueFixture, ObstacleHintInARun) {
    for (int i = 0; i < 1800 && !ftue().displayed(); ++i) frames(1);
    ASSERT_TRUE(ftue().displayed());
    const std::string ftueClass = *ftue().ftueClass();
    std::shared_ptr<GameObject> obstacle;
    std::shared_ptr<engine::Layer> layer;
    for (const auto& parallax : gc().world()->parallaxes)
        for (const auto& object : parallax->objects)
            if (object->active && object->settings.ftue_class == ftueClass && !obstacle) {
                obstacle = object;
                layer = parallax->layer;
            }
    ASSERT_TRUE(obstacle);
    const FtueClass& settings = *ftue().classSettings();
    engine::Vec2 at = ftue().layer()->wndToWorld(layer->worldToWnd(obstacle->prop->loc())) +
                      config.size.unpack(engine::Vec2{settings.offset_x.value_or(0), settings.offset_y.value_or(0)});
    EXPECT_NEAR(ftue().hintPoint().x, at.x, 1e-6);
    EXPECT_NEAR(ftue().hintPoint().y, at.y, 1e-6);
    EXPECT_TRUE(shown(ftue().finger()));
    EXPECT_EQ(gc().player()->getFtue(), std::vector<std::string>{ftueClass});

    // A tap after a second does not dismiss an obstacle hint; the gesture on the obstacle does.
    frames(60);
    tapAside();
    frames(25);
    EXPECT_TRUE(ftue().displayed());
    std::ostringstream out;
    ScriptRunner runner(*game, out);
    std::string error;
    std::string gesture = *settings.finger;
    std::string line = gesture == "tap" || gesture == "double_tap" ? "tap-object " + obstacle->type
                                                                   : "swipe-object " + obstacle->type + " " + gesture;
    ASSERT_TRUE(runner.runLine(line, error)) << error;
    if (gesture == "double_tap") {
        ASSERT_TRUE(runner.runLine(line, error)) << error;
    }
    EXPECT_FALSE(obstacle->active);
    frames(25);
    EXPECT_FALSE(ftue().displayed());
    EXPECT_GT(rules().speed(), 0);

    for (int i = 0; i < 1800; ++i) {
        frames(1);
        if (ftue().displayed()) {
            ASSERT_NE(ftue().ftueClass(), ftueClass);
            dismiss();
        }
    }
    auto seen = gc().player()->getFtue();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ftueClass), 1);
}

// A second hide during the disappearance: the hint goes with the later end.
TEST_F(FtueFixture, HidingTwiceEndsWithTheLaterHide) {
    ftue().showFtue("bear", std::nullopt);
    age(1);
    ftue().hideFtue();
    frames(12);
    ftue().hideFtue();
    frames(12);
    EXPECT_TRUE(ftue().displayed());
    frames(10);
    EXPECT_FALSE(ftue().displayed());
}

// A mode switch hides a hint at once, however young, and no next hint follows it; an unknown
// class shows nothing.
TEST_F(FtueFixture, ModeSwitchAndUnknownClass) {
    ftue().showFtue("brek", std::nullopt);
    frames(5);
    gc().switchMode("menu");
    EXPECT_FALSE(ftue().displayed());
    EXPECT_FALSE(shown(ftue().tablet()));
    EXPECT_FALSE(shown(ftue().tinter()));
    EXPECT_GT(rules().speed(), 0);
    frames(90);
    EXPECT_FALSE(ftue().displayed());
    EXPECT_FALSE(gc().player()->hasFtue("bear"));

    gc().switchMode("game1");
    ftue().showFtue("no_such_class", std::nullopt);
    EXPECT_FALSE(ftue().displayed());
    EXPECT_FALSE(shown(ftue().tablet()));
    ftue().showFtue("ice", engine::Vec2{100, 100});
    EXPECT_TRUE(ftue().displayed());
}

// Two obstacles of new classes in reach: one hint, and the other at the first check after it.
TEST_F(FtueFixture, SecondClassWaitsForTheFirstHintToGo) {
    Parallax* gameplay = nullptr;
    for (const auto& p : gc().world()->parallaxes)
        if (p->settings->show_swipe) gameplay = p.get();
    ASSERT_TRUE(gameplay);
    double x = gc().world()->offset + SCREEN_WIDTH / 2.0;
    auto box = gameplay->addObject("boxes1", x, 0);
    auto washer = gameplay->addObject("washer", x + 60, 0);
    box->start();
    washer->start();
    for (int i = 0; i < 10 && !ftue().displayed(); ++i) frames(1);
    ASSERT_TRUE(ftue().displayed());
    std::string first = *ftue().ftueClass();
    std::string second = first == "box" ? "washer" : "box";
    ASSERT_TRUE(first == "box" || first == "washer") << first;
    frames(60);
    EXPECT_EQ(ftue().ftueClass(), first);
    EXPECT_FALSE(gc().player()->hasFtue(second));

    age(1);
    ftue().hideFtue();
    int gone = 0;
    while (ftue().displayed() && gone < 60) ++gone, frames(1);
    ASSERT_FALSE(ftue().displayed());
    int waited = 0;
    while (!ftue().displayed() && waited < 60) ++waited, frames(1);
    EXPECT_TRUE(ftue().displayed());
    EXPECT_EQ(ftue().ftueClass(), second);
    EXPECT_LE(waited, 10);  // the check runs every 10th frame
    EXPECT_EQ(gc().player()->getFtue(), (std::vector<std::string>{first, second}));
}
