#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/World.h"
#include "tests/game/GameFixture.h"
#include "touches/TouchController.h"

namespace {
// Stands in for a receiver whose class comes later: notes its name in a shared log.
struct Stand : TouchReceiver {
    Stand(std::string name, std::vector<std::string>& log, bool result = false)
        : name(std::move(name)), log(log), result(result) {}
    bool handleTouch(const TouchPtr&) override {
        log.push_back(name);
        return result;
    }
    std::string name;
    std::vector<std::string>& log;
    bool result;
};

struct StandTutorial : TutorialTouchReceiver {
    explicit StandTutorial(std::vector<std::string>& log) : log(log) {}
    bool handleTouch(const TouchPtr&) override {
        log.push_back("tutorial");
        return true;  // it looks, but the touch goes on regardless
    }
    bool displayed() const override { return shown; }
    double displayedTime() const override { return at; }
    std::optional<std::string> ftueClass() const override { return std::nullopt; }
    void hideFtue() override {}
    void showFtue(const std::string&, std::optional<engine::Vec2>) override {}
    std::vector<std::string>& log;
    bool shown = false;
    double at = 0;
};

struct TouchRouteFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
    }
    // One tap through the real touch controller; the receivers it reached, in order.
    std::vector<std::string> tap() {
        log.clear();
        game->touches().onTouch(Touch::TOUCH_DOWN, 1, {500, 300}, 1);
        return log;
    }
    double now() { return game->engine().clock.deviceTime(); }

    std::vector<std::string> log;
    Stand dialogs{"dialogs", log}, hud{"hud", log}, world{"world", log}, menu{"menu", log};
    StandTutorial tutorial{log};
};
}  // namespace

TEST_F(TouchRouteFixture, OffersScreensHudTutorialThenTheModesReceiver) {
    auto& route = gc().touchRoute();
    EXPECT_TRUE(tap().empty());  // nothing built yet: the touch is dropped
    route.dialogs = &dialogs;
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs"}));  // no HUD yet: only a screen may take it
    route = {&dialogs, &hud, &tutorial, &world, &menu};
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs", "hud", "tutorial", "menu"}));
    gc().switchMode("game1");
    EXPECT_EQ(route.world, gc().world()) << "a run routes to its own world";
    route.world = &world;
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs", "hud", "tutorial", "world"}));
    route.tutorial = nullptr;  // absent links are skipped
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs", "hud", "world"}));
}

TEST_F(TouchRouteFixture, AConsumerEndsTheWalk) {
    auto& route = gc().touchRoute();
    route = {&dialogs, &hud, &tutorial, &world, &menu};
    dialogs.result = true;  // a current screen takes every touch
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs"}));
    dialogs.result = false;
    hud.result = true;  // the pause button
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs", "hud"}));
}

TEST_F(TouchRouteFixture, AFreshHintSwallowsTouchesForItsDelay) {
    auto& route = gc().touchRoute();
    route = {&dialogs, &hud, &tutorial, &world, &menu};
    gc().switchMode("game1");
    route.world = &world;
    tutorial.shown = true;
    // Exactly 0.7 s ago: the delay is over. Near 2.6 s of device time, the menu's first frame,
    // now - 0.7 and the difference back are both exact.
    tutorial.at = now() - 0.7;
    ASSERT_EQ(now() - tutorial.at, 0.7);
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs", "hud", "tutorial", "world"}));
    tutorial.at = now();
    frames(41);  // 0.68 s
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs", "hud"}));
    frames(2);  // 0.72 s: the tutorial and the world both see it
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs", "hud", "tutorial", "world"}));
    tutorial.shown = false;
    tutorial.at = now();  // a hint that is not displayed holds nothing back
    EXPECT_EQ(tap(), (std::vector<std::string>{"dialogs", "hud", "tutorial", "world"}));
}
