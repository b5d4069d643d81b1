/*
 * Checks where a chaser stands for a given number of lives and how its bobbing follows time.
 * Expected places are worked out here from each kind's offset and sine values, then compared with
 * the skeleton's root node after positionByLives.
 */
#include "game/skeletons/Chaser.h"

#include <cmath>

#include "tests/skeletons/SkeletonsFixture.h"

namespace {

using ChaserTest = SkeletonsFixture;

TEST_F(ChaserTest, StandsAStepForwardPerLostLifeBobbingByItsKind) {
    struct Case {
        const char* kind;
        double dx, dy;  // the kind's offset, design units
        double amplitude, frequency, phase;
    } kinds[] = {
        {"bear_old", 0, 0, 50, 0.7, 0},          {"bear_hat", 250, -300, 100, 1, 0.2},
        {"penguin", -1000, -450, 120, 1.2, 0.3}, {"wolf", -600, -400, 100, 1.4, 0.4},
        {"yeti", -1700, -150, 100, 1.4, 0.5},
    };
    // A full loss of lives moves the chaser 500 units, shared evenly: 500 * (max - lives) / max,
    // so 3 of 4 gives 125. The offset is in pixels already and is not passed through u.
    struct Lives {
        double lives;
        int max;
        double offset;   // pixels
        double forward;  // design units ahead of the base place
    } lives[] = {{3, 3, 0, 0}, {0, 3, 0, 500}, {2, 3, 0, 500.0 / 3}, {0, 4, 0, 500}, {3, 4, 0, 125}, {3, 3, -40, 0}};
    for (const Case& c : kinds) {
        auto chaser = std::make_shared<Chaser>(layer, c.kind);
        // Set by hand on a chaser that was never started, so the sine has a known time.
        chaser->elapsedTime = 1.75;
        double bob = u(c.amplitude) * std::sin(c.phase + 1.75 * c.frequency);
        for (const Lives& l : lives) {
            SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(l.lives) + "/" + std::to_string(l.max));
            chaser->positionByLives(l.lives, l.max, l.offset);
            engine::Vec2 at = chaser->skeleton->prop->loc();
            EXPECT_NEAR(at.x, u(1000) + u(l.forward) + l.offset + u(c.dx) + bob, 1e-9);
            EXPECT_NEAR(at.y, u(600) + u(c.dy), 1e-9);
        }
        chaser->destroy();
    }
}

TEST_F(ChaserTest, BobbingFollowsTheThreadsTimeAndFreezesWhenStopped) {
    auto chaser = std::make_shared<Chaser>(layer, "wolf");
    chaser->start();
    frames(45);
    chaser->positionByLives(3, 3, 0);
    double x = chaser->skeleton->prop->loc().x;
    // 45 frames at 60 a second make 0.75 s; -600 and the sine values are the wolf's from the table
    // above.
    EXPECT_NEAR(x, u(1000) + u(-600) + u(100) * std::sin(0.4 + 0.75 * 1.4), 1e-9);
    chaser->stop();
    frames(20);
    chaser->positionByLives(3, 3, 0);
    // Exact equality holds because a stopped chaser repeats the same calculation with the same
    // time.
    EXPECT_EQ(chaser->skeleton->prop->loc().x, x);
}

TEST_F(ChaserTest, AnUnknownKindIsRefused) { EXPECT_THROW(Chaser(layer, "moose"), std::invalid_argument); }

}  // namespace
