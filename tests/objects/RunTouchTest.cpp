/*
 * Drives a whole game into a run and sends touches through its touch controller, so the path from
 * a window point to an obstacle is tested along with the obstacle's answer. The fixture picks the
 * layer that holds the obstacles, and over() finds a point on an object by going from world to
 * window and asking the layer what lies there. Points go stale as the track moves, so they are
 * looked up right before use.
 */
#include <memory>
#include <string>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "game/GameController.h"
#include "game/Parallax.h"
#include "game/World.h"
#include "game/objects/SwipeObstacle.h"
#include "game/objects/TapObstacle.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"
#include "touches/TouchController.h"

namespace {

// A run entered by the mode switch; touches go in where the platform puts them.
struct RunTouchTest : GameFixture {
    // The menu has to be reached before the run is started, and the layers are read from the world
    // that the run provides.
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
        startRun();
        ASSERT_NE(gc().world(), nullptr);
        // There is no break, so with several such layers the last one would be used.
        for (const auto& layer : gc().world()->parallaxes)
            if (layer->settings->show_swipe) gameplay = layer;
        ASSERT_NE(gameplay, nullptr);
    }
    // A window point over one of the object's props that the layer finds, or none.
    std::optional<engine::Vec2> over(const GameObject& object) const {
        // Tries the centre of each visible prop at least 2 units wide. The layer must find this
        // very object there, since the centre of a bounding box can miss the prop's shape.
        for (const auto& drawable : object.skeleton->props) {
            engine::Rect r = drawable->prop->worldBounds();
            if (!drawable->prop->visible() || r.xMax - r.xMin < 2) continue;
            engine::Vec2 p = gameplay->layer->worldToWnd({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2});
            for (GameObject* found : gameplay->objectsAtPoint(p))
                if (found == &object) return p;
        }
        return std::nullopt;
    }
    void tapAt(engine::Vec2 p, int id) {
        game->touches().onTouch(Touch::TOUCH_DOWN, id, p, 1);
        game->touches().onTouch(Touch::TOUCH_UP, id, p, 1);
    }

    std::shared_ptr<Parallax> gameplay;
};

}  // namespace

TEST_F(RunTouchTest, TwoTapsFromThePlatformClearABoxAheadOfTheSkier) {
    // Three quarters across the screen: started at once, far from the skier's hit line.
    double x = gc().world()->offset + SCREEN_WIDTH * 0.75;
    // The cast gives null if the kind is built as another class, which the next line catches.
    auto box = std::dynamic_pointer_cast<TapObstacle>(gameplay->addObject("boxes1", x, 300));
    ASSERT_NE(box, nullptr);
    box->start();
    auto first = over(*box);
    ASSERT_TRUE(first.has_value());
    tapAt(*first, 1);
    // This kind takes two taps: the first only cracks it, leaving one.
    EXPECT_EQ(box->tapsLeft(), 1);
    EXPECT_EQ(box->animationState->current->name, "crack");
    frames(1);  // the track moves under the finger between taps
    auto second = over(*box);
    ASSERT_TRUE(second.has_value());
    tapAt(*second, 2);
    EXPECT_FALSE(box->active);
    EXPECT_EQ(box->animationState->current->name, "good");
    // Two taps, but one box destroyed.
    EXPECT_EQ(rules().destroyed().at("BOXES"), 1);
}

TEST_F(RunTouchTest, AFenceGoesOnlyWithASwipeDownFromThePlatform) {
    // The swipe length comes from the fence's own row, so the test follows a change in the table.
    double limit = config.size.unpack(config.game.objects.at("fence").distance.value());
    double x = gc().world()->offset + SCREEN_WIDTH * 0.75;
    auto fence = std::dynamic_pointer_cast<SwipeObstacle>(gameplay->addObject("fence", x, 300));
    ASSERT_NE(fence, nullptr);
    fence->start();
    // A failed ASSERT leaves only this lambda, not the test, so the expectations after a call
    // still run.
    auto swipe = [&](int id, double dy) {
        auto at = over(*fence);
        ASSERT_TRUE(at.has_value());
        engine::Vec2 end = *at + engine::Vec2{0, dy};
        // The end of the swipe has to lie over something in the layer as well.
        ASSERT_FALSE(gameplay->objectsAtPoint(end).empty());
        game->touches().onTouch(Touch::TOUCH_DOWN, id, *at, 1);
        game->touches().onTouch(Touch::TOUCH_MOVE, id, end, 1);
        game->touches().onTouch(Touch::TOUCH_UP, id, end, 1);
    };
    // Just as long as the swipe that works, so direction alone makes the difference.
    swipe(1, -(limit + 2));  // up
    EXPECT_TRUE(fence->active);
    swipe(2, limit + 2);  // down, on the screen's y
    EXPECT_FALSE(fence->active);
    EXPECT_EQ(fence->animationState->current->name, "good");
}
