/*
 * Tests the player that runs one animation at a time on a skeleton and cross-fades to the next.
 * AnimationStateData holds the fade length for each ordered pair of names, and AnimationState
 * reads it when an animation is set. Time moves only in update and bones change only in apply, so
 * the tests call them in that order before looking at bone "b".
 */
#include <gtest/gtest.h>

#include "skeleton/runtime.h"

using namespace spine;

namespace {

// "a" moves bone b's x from 0 to 100 over 2 s, "b" holds its y at 50 and x at -100.
const char* DATA = R"({
    "bones": [{"name": "b"}],
    "animations": {
        "a": {"bones": {"b": {"translate": [{"time": 0, "x": 0}, {"time": 2, "x": 100}]}}},
        "b": {"bones": {"b": {"translate": [{"time": 0, "x": -100, "y": 50}]}}}}})";

// The members are initialised in the order they are declared, so data must stay first: the other
// two are built from it. Bones keep their values from one apply to the next within a test.
struct Fixture {
    std::shared_ptr<SkeletonData> data = SkeletonJson().readSkeletonData(DATA);
    Skeleton skeleton{data};
    std::shared_ptr<AnimationStateData> stateData = std::make_shared<AnimationStateData>(data);
};

// Returns the message so that one line can check it. Only SkeletonError is caught; another
// exception type escapes and fails the test.
std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const SkeletonError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(AnimationStateData, MixesArePerOrderedPair) {
    Fixture f;
    f.stateData->setMix("a", "b", 0.3);
    EXPECT_EQ(f.stateData->getMix("a", "b"), 0.3);
    // The reverse direction was not set and gives 0, which means no fade.
    EXPECT_EQ(f.stateData->getMix("b", "a"), 0);
    EXPECT_EQ(f.stateData->animationToMixTime.count("a|b"), 1u);
    // Both names are checked when the mix is set, not when it is first used.
    EXPECT_EQ(errorOf([&] { f.stateData->setMix("a", "c", 1); }), "Animation not found: c");
    EXPECT_EQ(errorOf([&] { f.stateData->setMix("z", "a", 1); }), "Animation not found: z");
}

TEST(AnimationState, IdleUntilAnAnimationIsSet) {
    Fixture f;
    AnimationState state(f.stateData);
    // With nothing set, update and apply must do nothing rather than fail.
    state.update(1);
    state.apply(f.skeleton);
    EXPECT_EQ(f.skeleton.bones[0].x, 0);
    EXPECT_EQ(state.current, nullptr);
    EXPECT_EQ(errorOf([&] { state.setAnimation("jump", false); }), "Animation not found: jump");
}

TEST(AnimationState, PlaysTheCurrentAnimationAtItsRunningTime) {
    Fixture f;
    AnimationState state(f.stateData);
    state.setAnimation("a", true);
    state.update(0.5);
    state.apply(f.skeleton);
    // 0.5 s of the 2 s move gives 100 * 0.5 / 2 = 25.
    EXPECT_DOUBLE_EQ(f.skeleton.bones[0].x, 25);
    state.update(2);
    state.apply(f.skeleton);
    EXPECT_DOUBLE_EQ(f.skeleton.bones[0].x, 25);
    // The running time is not wrapped: at 2.5 s the loop poses the bone as at 0.5 s, but the
    // stored time goes on growing.
    EXPECT_DOUBLE_EQ(state.currentTime, 2.5);
    // Setting the current animation again restarts it.
    state.setAnimation("a", false);
    EXPECT_EQ(state.currentTime, 0);
    EXPECT_EQ(state.previous, nullptr);
    // Past the end without looping, the last keyframe's 100 is held.
    state.update(3);
    state.apply(f.skeleton);
    EXPECT_DOUBLE_EQ(f.skeleton.bones[0].x, 100);
}

TEST(AnimationState, CrossFadesOverTheMixDurationThenDropsThePrevious) {
    Fixture f;
    f.stateData->setMix("a", "b", 0.3);
    AnimationState state(f.stateData);
    state.setAnimation("a", false);
    state.update(1);
    state.setAnimation("b", false);
    ASSERT_EQ(state.previous, f.data->findAnimation("a"));
    EXPECT_EQ(state.mixDuration, 0.3);
    // The outgoing animation keeps its time of 1 s and goes on from there during the fade.
    EXPECT_EQ(state.previousTime, 1);

    // 0.1 s into the fade: a at 1.1 s gives x 55, then b is mixed in with weight 1/3.
    state.update(0.1);
    state.apply(f.skeleton);
    EXPECT_NEAR(f.skeleton.bones[0].x, 55 + (-100 - 55) / 3.0, 1e-9);
    EXPECT_NEAR(f.skeleton.bones[0].y, 50 / 3.0, 1e-9);
    EXPECT_NE(state.previous, nullptr);

    // The fade has now run 0.1 + 0.2 s and reached its duration, so "b" has full weight and "a" is
    // released.
    state.update(0.2);
    state.apply(f.skeleton);
    EXPECT_EQ(state.previous, nullptr);
    EXPECT_NEAR(f.skeleton.bones[0].x, -100, 1e-9);
    EXPECT_NEAR(f.skeleton.bones[0].y, 50, 1e-9);

    // Without a mix the switch is immediate.
    state.setAnimation("a", false);
    EXPECT_EQ(state.previous, nullptr);
    state.apply(f.skeleton);
    // "a" starts again at time 0, where x is keyed as 0, so nothing of the -100 remains.
    EXPECT_DOUBLE_EQ(f.skeleton.bones[0].x, 0);
}

TEST(AnimationState, ANewAnimationDuringAFadeClearsThePreviousOne) {
    Fixture f;
    f.stateData->setMix("a", "b", 0.5);
    AnimationState state(f.stateData);
    state.setAnimation("a", false);
    state.setAnimation("b", false);
    ASSERT_NE(state.previous, nullptr);
    // There is no mix from "b" to "a", so the fade in progress is dropped instead of becoming a
    // fade among three.
    state.setAnimation("a", true);
    EXPECT_EQ(state.previous, nullptr);
    EXPECT_TRUE(state.currentLoop);
}

TEST(AnimationState, MissingRequiredArgumentsAreNamed) {
    // Each constructor must reject a null pointer at once, with a message that names the argument.
    EXPECT_EQ(errorOf([] { AnimationStateData(nullptr); }), "AnimationStateData needs skeletonData");
    EXPECT_EQ(errorOf([] { AnimationState(nullptr); }), "AnimationState needs animationStateData");
    EXPECT_EQ(errorOf([] { Skeleton(nullptr); }), "Skeleton needs skeletonData");
}
