/*
 * Checks the competitor who races the skier: the lane, speed and draw order he is given for a
 * race, and how these show on the track. The lane rule is tried as a plain static call, while the
 * other tests launch him from the menu and read the controller's live competitor. There his lane
 * sets both his height and the side of the skier on which he is drawn, so the two are checked
 * together. Removing him must also end his movement.
 */
#include "game/Competitor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "config/Config.h"
#include "engine/scene/Layer.h"
#include "game/Skier.h"
#include "game/World.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"

namespace {

double u(double designUnits) { return config.size.unpack(designUnits); }

struct CompetitorTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
    }
    Competitor& rival() { return *gc().competitor(); }
};

// A draw inside the band of 50 moves out to its edge and keeps its sign, so 20 gives 50 and -20
// gives -50. From 50 outwards a draw stays as it is, and an exact 0 stays on the skier's own line.
TEST_F(CompetitorTest, LanesNearTheSkiersLineGoOutToTheReservedBand) {
    struct Case {
        int draw;
        double lane;
    } cases[] = {{20, 50}, {-20, -50}, {0, 0},   {1, 50},    {-1, -50},
                 {49, 50}, {50, 50},   {51, 51}, {-51, -51}, {200, 200}};
    for (const Case& c : cases) EXPECT_EQ(Competitor::laneFor(c.draw, 50), c.lane) << c.draw;
}

TEST_F(CompetitorTest, EachRaceDrawsALaneASpeedAndTheMatchingDrawOrder) {
    rival().launch();
    std::set<long> multipliers;
    bool front = false, behind = false;
    // So many races make it all but certain that each of the 21 speeds turns up, as the checks
    // after the loop need.
    for (int race = 0; race < 2000; ++race) {
        rival().reset();
        long hundredths = std::lround(rival().speedMultiplier * 100);
        EXPECT_NEAR(rival().speedMultiplier * 100, hundredths, 1e-9);
        multipliers.insert(hundredths);
        double lane = rival().offset_v / u(1);
        EXPECT_NEAR(lane, std::round(lane), 1e-6);
        EXPECT_TRUE(lane == 0 || std::abs(lane) >= 50) << lane;
        EXPECT_LE(std::abs(std::round(lane)), 200);
        // A lane of 0 counts as behind and gets 98.9, just under the track objects' 99.
        EXPECT_EQ(rival().order, rival().offset_v < 0 ? 100.1 : 98.9);
        (rival().offset_v < 0 ? front : behind) = true;
        EXPECT_NEAR(rival().offset, u(-500), 1e-9);
    }
    EXPECT_EQ(*multipliers.begin(), 110);
    EXPECT_EQ(*multipliers.rbegin(), 130);
    // With the ends fixed at 110 and 130, 21 different whole numbers leave no gap between them.
    EXPECT_EQ(multipliers.size(), 21u) << "every hundredth from 1.10 to 1.30";
    EXPECT_TRUE(front && behind);
}

TEST_F(CompetitorTest, HeOvertakesAtHisShareOverTheTracksSpeed) {
    rival().launch();
    ASSERT_TRUE(rival().hasSkeleton());
    EXPECT_TRUE(rival().animate);
    double from = rival().offset;
    frames(60);
    // Only the excess over the track's speed moves him: a multiplier of 1.2 gains 0.2 of that
    // speed over these 60 frames, which make one second.
    double expected = (rival().speedMultiplier - 1) * rules().speed();
    EXPECT_NEAR(rival().offset - from, expected, 1e-6) << "design units per second, unconverted";
    engine::Vec2 at = rival().competitorSkeleton->prop->loc();
    EXPECT_NEAR(at.x, rival().offset, 1e-9);
    EXPECT_NEAR(at.y, u(600) + rival().offset_v, 1e-9);
    const auto& state = *rival().competitorAnimationState;
    EXPECT_EQ(state.current->name, "ski_running");
    EXPECT_TRUE(state.currentLoop);

    auto skeleton = rival().competitorSkeleton;
    rival().remove();
    EXPECT_FALSE(rival().hasSkeleton());
    EXPECT_FALSE(rival().animate);
    EXPECT_EQ(rival().layer->size(), 0u);
    double left = rival().offset;
    frames(10);
    EXPECT_EQ(rival().offset, left) << "the loop has stopped";
}

TEST_F(CompetitorTest, TheRenderListPutsHimInFrontOfOrBehindTheSkier) {
    rival().launch();
    for (double lane : {-120.0, 120.0}) {
        // Lane and order are set by hand, as a pair, so that both sides are tested whatever the
        // race drew. The table is then rebuilt to take in the new order.
        rival().offset_v = u(lane);
        rival().order = lane < 0 ? Competitor::ORDER_FRONT : Competitor::ORDER_BEHIND;
        gc().updateRenderTable();
        const auto& table = gc().renderTable();
        auto skierAt = std::find(table.begin(), table.end(), gc().skier()->layer);
        auto rivalAt = std::find(table.begin(), table.end(), rival().layer);
        ASSERT_NE(rivalAt, table.end());
        // Below the skier's line he is drawn right over him; above it, under him and the track's objects (99).
        if (lane < 0)
            EXPECT_EQ(rivalAt - skierAt, 1);
        else
            EXPECT_LT(rivalAt - skierAt, -1);
    }
}

}  // namespace
