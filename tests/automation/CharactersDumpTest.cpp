/*
 * Checks the skier and hud parts of the script runner's dump against the live game, first in the
 * menu, then during a run and after a medal is added. Each dump is a snapshot, so it is taken
 * again after every change of state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "automation/ScriptRunner.h"
#include "game/AchTracker.h"
#include "game/Hud.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "tests/game/GameFixture.h"

namespace {

struct CharactersDumpTest : GameFixture {
    engine::Json dump() {
        std::ostringstream out;
        ScriptRunner runner(*game, out);
        return runner.dump();
    }
};

TEST_F(CharactersDumpTest, SkierAndHudShowTheRunAsItStands) {
    until("menu");
    auto menu = dump();
    EXPECT_EQ(menu["skier"]["chasers_visible"], false);
    EXPECT_EQ(menu["skier"]["chasers"], engine::Json::array());
    EXPECT_EQ(menu["hud"]["visible"], false);

    // Both are given before the run starts and are expected below as four max_lives and the silver
    // medal.
    gc().player()->addUpgrade("extra_life");
    gc().achTracker()->reportProgress("silver", 100);
    startRun();
    frames(2);
    Skier& skier = *gc().skier();
    skier.lives = 2.5;
    frames(1);
    auto j = dump();
    const auto& s = j["skier"];
    EXPECT_EQ(s["lives"], 2.5);
    EXPECT_EQ(s["max_lives"], 4);
    EXPECT_EQ(s["godmode"], false);
    EXPECT_EQ(s["ffwd"], false);
    ASSERT_EQ(s["chasers"].size(), 3u);
    EXPECT_EQ(s["chasers"][0], "bear_old");
    EXPECT_EQ(s["chasers"], engine::Json(skier.chaserTypes));
    EXPECT_EQ(s["chasers_visible"], true);
    EXPECT_EQ(s["hat"], *skier.hat);
    EXPECT_EQ(s["medal"], "silver");

    const auto& h = j["hud"];
    EXPECT_EQ(h["visible"], true);
    EXPECT_EQ(h["best_text"], "0m");
    ASSERT_GT(j["meters"].get<double>(), 0);
    // The distance is rounded up: 12.1 metres reads "13m".
    EXPECT_EQ(h["distance_text"], std::to_string(static_cast<long>(std::ceil(j["meters"].get<double>()))) + "m");
    ASSERT_EQ(h["hearts"].size(), 4u);
    EXPECT_EQ(h["hearts"][0], 1);
    EXPECT_EQ(h["hearts"][1], 1);
    // With 2.5 lives the third heart is the partial one.
    EXPECT_NEAR(h["hearts"][2].get<double>(), 0.55, 1e-9);
    EXPECT_EQ(h["hearts"][3], 0) << "below the lives";
    EXPECT_EQ(h["have_medals"], engine::Json::array());
    EXPECT_EQ(h["notification"], false);

    gc().hud()->addMedal("bronze");
    // This replaces the values s and h refer to, so from here on read through j only.
    j = dump();
    EXPECT_EQ(j["hud"]["have_medals"], engine::Json({"bronze"}));
    EXPECT_EQ(j["hud"]["notification"], true);
}

}  // namespace
