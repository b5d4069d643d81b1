/*
 * Follows a skeleton object through its life: built still, started, switched between loops and
 * one-shots, hidden, shown and destroyed. Time is advanced by whole frames, 60 to the second, and
 * the tests watch elapsedTime, the playing animation and the layer's size. Animation names go
 * through a map in the settings, so the name asked for may differ from the one playing.
 */
#include "game/skeletons/SkeletonObject.h"

#include <cmath>

#include "tests/skeletons/SkeletonsFixture.h"

namespace {

// The magnet indicator: "idle" maps to "levitation", "appear" and "disappear" are one-shots.
struct SkeletonObjectTest : SkeletonsFixture {
    std::shared_ptr<SkeletonObject> make() {
        return std::make_shared<SkeletonObject>(layer, config.game.skier.magnet_indicator);
    }
    // Frames until the current one-shot has played out, plus two.
    long long framesToEnd(const SkeletonObject& object) {
        const auto& state = *object.animationState;
        // With 0.51 s left this gives ceil(30.6) + 2 = 33 frames. An animation must be current, as
        // it is read without a check.
        return static_cast<long long>(std::ceil((state.current->duration - state.currentTime) * 60)) + 2;
    }
};

// position takes its point as it is, whereas the settings' offset is in design units and is
// converted before being added.
TEST_F(SkeletonObjectTest, BuiltStillAtTheOriginAndPlacedWithItsOffset) {
    SkeletonObjectSettings settings = config.game.skier.magnet_indicator;
    settings.offset = {30, -70};
    auto object = std::make_shared<SkeletonObject>(layer, settings);
    ASSERT_NE(object->skeleton, nullptr);
    EXPECT_FALSE(object->running);
    EXPECT_EQ(object->skeleton->prop->loc(), (engine::Vec2{0, 0}));
    EXPECT_GT(layer->size(), 0u);
    object->position({200, 100});
    EXPECT_NEAR(object->skeleton->prop->loc().x, 200 + u(30), 1e-9);
    EXPECT_NEAR(object->skeleton->prop->loc().y, 100 + u(-70), 1e-9);
    frames(10);
    EXPECT_EQ(object->elapsedTime, 0) << "no thread before start";
    EXPECT_EQ(object->animationState->current, nullptr);
}

// previousLoopedAnimation keeps the name asked for, "idle", while the state plays the mapped
// "levitation". After the second start, 60 frames add exactly one second; a doubled thread would
// add more.
TEST_F(SkeletonObjectTest, StartLoopsIdleThroughTheMapAndCountsItsTime) {
    auto object = make();
    object->start();
    EXPECT_EQ(playing(*object->animationState), "levitation");
    EXPECT_TRUE(object->animationLooping);
    EXPECT_EQ(object->previousLoopedAnimation, "idle");
    frames(90);
    EXPECT_NEAR(object->elapsedTime, 1.5, 1e-9);
    EXPECT_EQ(playing(*object->animationState), "levitation");
    EXPECT_GT(object->animationState->currentTime, 0);
    object->start();  // already running: no second thread
    frames(60);
    EXPECT_NEAR(object->elapsedTime, 2.5, 1e-9);
}

TEST_F(SkeletonObjectTest, AOneShotBeforeStartPlaysOnceAndHoldsItsLastFrame) {
    auto object = make();
    int finished = 0;
    // Assigned before start, which would otherwise choose the idle loop.
    object->switchAnimation("appear", false, [&] { ++finished; });
    object->start();
    EXPECT_EQ(playing(*object->animationState), "appear") << "an assigned animation is not replaced by idle";
    frames(framesToEnd(*object));
    EXPECT_EQ(finished, 1);
    frames(30);
    EXPECT_EQ(finished, 1) << "the callback runs once";
    EXPECT_EQ(playing(*object->animationState), "appear") << "nothing looped to return to";
    // Time runs on past the end instead of wrapping, so the pose stays at the last frame.
    EXPECT_GT(object->animationState->currentTime, object->animationState->current->duration);
}

TEST_F(SkeletonObjectTest, AOneShotWhileLoopingReturnsToTheLoop) {
    auto object = make();
    object->start();
    frames(5);
    int finished = 0;
    object->switchAnimation("appear", false, [&] { ++finished; });
    // A one-shot leaves the remembered loop alone, which is how the object knows what to return
    // to.
    EXPECT_EQ(object->previousLoopedAnimation, "idle");
    frames(framesToEnd(*object));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(playing(*object->animationState), "levitation");
    EXPECT_TRUE(object->animationLooping);
}

// "disappear" has no entry in the map and is used as it stands; a name that the skeleton does not
// have either makes switchAnimation throw.
TEST_F(SkeletonObjectTest, ANameMissingFromTheMapIsTheAnimationsOwnName) {
    auto object = make();
    object->switchAnimation("disappear", true);
    EXPECT_EQ(playing(*object->animationState), "disappear");
    EXPECT_TRUE(object->animationAssigned);
    EXPECT_THROW(object->switchAnimation("no_such_animation", true), std::exception);
}

// Hiding stops the thread and empties the layer; showing restores the same number of items but
// leaves the object still. A new start continues from the old elapsedTime rather than from zero.
TEST_F(SkeletonObjectTest, HideStopsAndLeavesTheLayerShowReturnsStill) {
    auto object = make();
    object->start();
    frames(30);
    size_t drawn = layer->size();
    ASSERT_GT(drawn, 0u);
    object->hide();
    EXPECT_EQ(layer->size(), 0u);
    EXPECT_FALSE(object->running);
    double time = object->elapsedTime;
    frames(30);
    EXPECT_EQ(object->elapsedTime, time);
    object->show();
    EXPECT_EQ(layer->size(), drawn);
    frames(30);
    EXPECT_EQ(object->elapsedTime, time) << "show does not restart the thread";
    object->start();
    frames(30);
    EXPECT_NEAR(object->elapsedTime, time + 0.5, 1e-9);
}

TEST_F(SkeletonObjectTest, ACallbackThatDestroysTheObjectEndsItCleanly) {
    std::weak_ptr<SkeletonObject> watched;
    {
        auto object = make();
        watched = object;
        object->start();
        std::weak_ptr<SkeletonObject> self = object;
        // The callback holds a weak pointer; a shared one would make the object own a callback
        // that owns it, and it could outlive its use.
        object->switchAnimation("disappear", false, [self] {
            if (auto o = self.lock()) o->destroy();
        });
        // Runs a frame while the object is still held; after the block the test keeps just the
        // weak pointer.
        frames(1);
    }
    EXPECT_FALSE(watched.expired()) << "its thread keeps a forgotten object playing";
    // 240 frames are 4 s, which has to cover the whole of "disappear" for its callback to run.
    frames(240);
    EXPECT_TRUE(watched.expired()) << "destroyed by its callback, the thread let it go";
    EXPECT_EQ(layer->size(), 0u);
}

}  // namespace
