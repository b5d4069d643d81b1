/*
 * Checks the easing curves and the tweens that use them to move, turn, scale and colour props over
 * time. A tween started on the Tweens object returns a handle, and nothing moves until advance is
 * called; the helper does so in nominal steps, 30 of which make up 0.5 s. The later tests compare
 * a follower or a group tween with ordinary single tweens run in step with it. Those comparisons
 * are exact, so the shared paths must do the same float arithmetic as the single one.
 */
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/scene/Prop.h"

namespace {
using engine::Ease;

void advance(engine::Tweens& tweens, int frames) {
    for (int i = 0; i < frames; ++i) tweens.advance(engine::Clock::NOMINAL_STEP);
}
}  // namespace

TEST(EaseTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        double quarter, half;
    };
    // The values fit t squared for EASE_IN and t to the power 1.5 for SOFT_EASE_IN. The OUT curves
    // are these mirrored: EASE_OUT at 0.25 is 1 - 0.75 * 0.75 = 0.4375. SMOOTH fits 3t^2 - 2t^3.
    const Case cases[] = {
        {Ease::LINEAR, 0.25, 0.5},
        {Ease::EASE_IN, 0.0625, 0.25},
        {Ease::EASE_OUT, 0.4375, 0.75},
        {Ease::SOFT_EASE_IN, 0.125, 0.35355339},
        {Ease::SOFT_EASE_OUT, 0.35048095, 0.64644661},
        {Ease::SMOOTH, 0.15625, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_DOUBLE_EQ(engine::easeValue(c.ease, 0), 0);
        EXPECT_DOUBLE_EQ(engine::easeValue(c.ease, 1), 1);
        EXPECT_NEAR(engine::easeValue(c.ease, 0.25), c.quarter, 1e-7);
        EXPECT_NEAR(engine::easeValue(c.ease, 0.5), c.half, 1e-7);
        EXPECT_DOUBLE_EQ(engine::easeValue(c.ease, 1.5), 1);  // clamped
    }
}

TEST(TweenTest, SeeksReachTheirTargetsOnTheLastFrame) {
    engine::Tweens tweens;
    auto prop = std::make_shared<engine::Prop>();
    prop->setLoc(10, 20);
    prop->setColor(1, 1, 1, 1);
    auto loc = tweens.seekLoc(prop, {110, -20}, 0.5, Ease::LINEAR);
    auto rot = tweens.seekRot(prop, 90, 0.5, Ease::EASE_IN);
    auto scl = tweens.seekScl(prop, {2, 3}, 0.5);
    auto color = tweens.seekColor(prop, {0, 0, 0, 0}, 0.5, Ease::EASE_OUT);
    // Halfway, linear x is 10 + 100 * 0.5 = 60, the eased-in angle is 90 * 0.25 = 22.5, and the
    // eased-out alpha is 1 - 0.75 = 0.25.
    advance(tweens, 15);
    EXPECT_NEAR(prop->loc().x, 60, 1e-9);
    EXPECT_NEAR(prop->loc().y, 0, 1e-9);
    EXPECT_NEAR(prop->rot(), 22.5, 1e-9);
    EXPECT_NEAR(prop->color().a, 0.25f, 1e-6);
    EXPECT_FALSE(loc->isDone());
    advance(tweens, 15);
    // Equality is exact here: the last step has to land on the target itself, without the rounding
    // left by adding up 30 time steps.
    EXPECT_EQ(prop->loc(), (engine::Vec2{110, -20}));
    EXPECT_EQ(prop->rot(), 90);
    EXPECT_EQ(prop->scl(), (engine::Vec2{2, 3}));
    EXPECT_EQ(prop->color(), (engine::Color{0, 0, 0, 0}));
    EXPECT_TRUE(loc->isDone() && rot->isDone() && scl->isDone() && color->isDone());
    // Finished tweens leave the list, while the handles kept by the test can still be asked
    // whether they are done.
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(TweenTest, RelativeMovesStack) {
    engine::Tweens tweens;
    auto node = std::make_shared<engine::Transform>();
    node->setLoc(5, 5);
    // Both moves run on the same location at once, so each must add its own share per frame. If
    // each wrote a start plus its delta, the later writer would wipe out the other; together they
    // give {5 + 10, 5 - 4}.
    tweens.moveLoc(node, {10, 0}, 0.5);
    tweens.moveLoc(node, {0, -4}, 0.25, Ease::LINEAR);
    tweens.moveRot(node, 45, 0.5);
    // A relative scale is added, not multiplied: the default 1 plus 1 gives 2.
    tweens.moveScl(node, {1, 1}, 0.5);
    advance(tweens, 30);
    EXPECT_NEAR(node->loc().x, 15, 1e-9);
    EXPECT_NEAR(node->loc().y, 1, 1e-9);
    EXPECT_NEAR(node->rot(), 45, 1e-9);
    EXPECT_NEAR(node->scl().x, 2, 1e-9);
}

TEST(TweenTest, CompletionStopAndExpiredTargets) {
    engine::Tweens tweens;
    auto node = std::make_shared<engine::Transform>();
    int completed = 0;
    auto a = tweens.seekLoc(node, {10, 0}, 0.1);
    // The callback starts a tween while advance is still running, so the list of tweens has to
    // survive growing during its own pass.
    a->setOnComplete([&] {
        ++completed;
        // Started from a completion: runs from the next advance on.
        tweens.seekRot(node, 30, 0);
    });
    auto stopped = tweens.seekScl(node, {5, 5}, 0.5);
    // Adding 100 makes a wrongly fired callback of the stopped tween stand out from a second call
    // of the other one.
    stopped->setOnComplete([&] { completed += 100; });
    advance(tweens, 3);
    stopped->stop();
    // Stopping leaves the node where the tween had brought it, halfway, neither at the start nor
    // at the target.
    engine::Vec2 sclAtStop = node->scl();
    advance(tweens, 3);
    // 0.1 s is six frames, so the second batch of three completes the move. The turn begun in that
    // completion has not had an advance yet, hence the angle of 0.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(node->rot(), 0);
    advance(tweens, 1);
    EXPECT_EQ(node->rot(), 30);  // zero duration: done at its first advance
    EXPECT_EQ(node->scl(), sclAtStop);
    EXPECT_TRUE(stopped->isDone());
    advance(tweens, 60);
    EXPECT_EQ(completed, 1);

    auto gone = std::make_shared<engine::Transform>();
    auto orphan = tweens.seekLoc(gone, {1, 1}, 1);
    orphan->setOnComplete([&] { ++completed; });
    // A tween does not keep its target alive. This drops the last owner, and the next advance ends
    // the tween without calling its completion.
    gone.reset();
    advance(tweens, 1);
    EXPECT_TRUE(orphan->isDone());
    EXPECT_EQ(completed, 1);
}

TEST(TweenTest, AFollowerWritesTheColoursOfTheTweenItJoinedFromItsOwnStart) {
    engine::Tweens tweens;
    auto lead = std::make_shared<engine::Prop>();
    lead->setColor(0.2f, 0.4f, 0.6f, 0.8f);
    auto running = tweens.seekColor(lead, {1, 0.5f, 0, 1}, 0.5, Ease::SMOOTH);
    // A twin started with the lead shows what a prop that joins later must show.
    auto twin = std::make_shared<engine::Prop>();
    twin->setColor(0.2f, 0.4f, 0.6f, 0.8f);
    tweens.seekColor(twin, {1, 0.5f, 0, 1}, 0.5, Ease::SMOOTH);
    advance(tweens, 11);

    auto late = std::make_shared<engine::Prop>();
    // The start colour is passed in, so the follower does not depend on what the prop showed
    // before joining.
    ASSERT_NE(tweens.followColor(running, late, {0.2f, 0.4f, 0.6f, 0.8f}), nullptr);
    EXPECT_EQ(late->color(), twin->color()) << "at once, before the next step";
    int frames = 0;
    while (!running->isDone()) {
        advance(tweens, 1);
        ++frames;
        ASSERT_EQ(late->color(), twin->color()) << frames;
    }
    // The lead runs for 30 frames and 11 had passed, so the follower ends with it after 19 instead
    // of running 0.5 s of its own.
    EXPECT_EQ(frames, 19);
    EXPECT_EQ(late->color(), (engine::Color{1, 0.5f, 0, 1}));

    auto tooLate = std::make_shared<engine::Prop>();
    tooLate->setColor(0.3f, 0.3f, 0.3f, 0.3f);
    EXPECT_EQ(tweens.followColor(running, tooLate, {0, 0, 0, 0}), nullptr);
    EXPECT_EQ(tooLate->color(), (engine::Color{0.3f, 0.3f, 0.3f, 0.3f})) << "an ended tween changes nothing";
    auto moving = tweens.seekLoc(tooLate, {5, 5}, 1);
    EXPECT_EQ(tweens.followColor(moving, tooLate, {0, 0, 0, 0}), nullptr) << "only colour tweens are followed";
}

// A group colour tween must write, frame by frame, the very colours a tween per prop writes:
// each prop from its own start (every channel its own value), one prop dying mid-fade, one
// joining it mid-fade, and an ease that is not a straight line.
TEST(TweenTest, AGroupColourTweenWritesWhatATweenPerPropWrites) {
    const engine::Color starts[] = {{1, 0.5f, 0.25f, 0.75f}, {0.1f, 0.2f, 0.3f, 0.4f}, {0, 1, 0, 1}};
    const engine::Color to{0.9f, 0.05f, 0.6f, 0.3f};
    struct Run {
        engine::Tweens tweens;
        std::vector<std::shared_ptr<engine::Prop>> props;
        std::shared_ptr<engine::Prop> late = std::make_shared<engine::Prop>();
        std::shared_ptr<engine::TweenHandle> lead;
        int completions = 0;
    };
    Run single, group;
    for (Run* run : {&single, &group}) {
        for (const auto& c : starts) {
            run->props.push_back(std::make_shared<engine::Prop>());
            run->props.back()->setColor(c);
        }
        run->late->setColor(0.2f, 0.4f, 0.6f, 0.8f);
    }
    // The lead handle is overwritten on each turn and ends up as the tween of the third prop. That
    // prop lives to the end, so the handle can still be followed after the second prop dies.
    for (const auto& prop : single.props) single.lead = single.tweens.seekColor(prop, to, 0.5, Ease::SMOOTH);
    group.lead = group.tweens.seekColors(group.props, to, 0.5, Ease::SMOOTH);
    for (Run* run : {&single, &group}) run->lead->setOnComplete([run] { ++run->completions; });

    for (int frame = 1; frame <= 31; ++frame) {
        SCOPED_TRACE(frame);
        // The prop dies and the late one joins before the step of that frame, in both runs alike,
        // so the two stay comparable frame by frame.
        if (frame == 8)
            for (Run* run : {&single, &group}) run->props[1].reset();
        if (frame == 12)
            for (Run* run : {&single, &group}) run->tweens.followColor(run->lead, run->late, run->late->color());
        single.tweens.advance(engine::Clock::NOMINAL_STEP);
        group.tweens.advance(engine::Clock::NOMINAL_STEP);
        for (size_t i = 0; i < single.props.size(); ++i) {
            if (!single.props[i]) continue;
            EXPECT_EQ(group.props[i]->color(), single.props[i]->color()) << i;
        }
        EXPECT_EQ(group.late->color(), single.late->color());
        EXPECT_EQ(group.lead->isDone(), frame >= 30);
    }
    // Guards against two runs that agree only because neither changed a colour.
    EXPECT_NE(group.props[0]->color(), starts[0]);
    EXPECT_EQ(group.props[2]->color(), to);
    EXPECT_EQ(group.late->color(), to);
    // One completion for the whole group, not one for each prop or follower.
    EXPECT_EQ(group.completions, 1);
    EXPECT_EQ(group.tweens.count(), 0u);
}

TEST(TweenTest, AGroupColourTweenEndsWithoutCompletionWhenAllItsPropsAreGone) {
    engine::Tweens tweens;
    auto a = std::make_shared<engine::Prop>();
    auto b = std::make_shared<engine::Prop>();
    // The list of props is a temporary that is gone after this statement, so resetting a and b
    // below really destroys them, unless the tween owned them.
    auto fade = tweens.seekColors({a, b}, {0, 0, 0, 0}, 0.5, Ease::LINEAR);
    bool completed = false;
    fade->setOnComplete([&completed] { completed = true; });
    advance(tweens, 3);
    a.reset();
    advance(tweens, 3);
    // With one prop gone, the fade carries on for the other; it ends only once both are gone.
    EXPECT_FALSE(fade->isDone());
    EXPECT_LT(b->color().a, 1);
    b.reset();
    advance(tweens, 1);
    EXPECT_TRUE(fade->isDone());
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.count(), 0u);
}
