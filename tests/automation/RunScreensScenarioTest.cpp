#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "tests/automation/RunSki.h"

// A player's run through the screens: buy a powerup and an upgrade, GO, pause and go on, run
// out of lives, buy a bar, run out again without the coins for the next, finish, read the
// result and go home. Every press is a tap on the button's slot.
TEST(RunScreensScenario, StartPauseContinueFinishAndHome) {
    // A new player meets Brek, the bear and each new obstacle on the way: a tap in the corner
    // now and then takes the hints away, and taps nothing once a screen is up.
    std::string hintTaps;
    for (int i = 0; i < 60; ++i) hintTaps += "frames 100\ntap 1019 5\n";
    const std::string script = R"(until menu
switch-mode game1
frames 90
dump
tap-slot button_plus_2
tap-slot button_upgrade
frames 60
tap-slot button_buy 1
dump
tap-slot button_home
frames 35
dump
tap-slot button_go
frames 120
back
frames 60
dump
frames 60
dump
tap-slot button_continue
frames 30
tap 1019 5
frames 30
dump
)" + hintTaps + R"(until-dialog EnergyScreen 7200
frames 50
dump
tap-slot button_buy
dump
)" + hintTaps + R"(until-dialog EnergyScreen 7200
frames 50
dump
tap-slot button_buy
dump
tap-slot button_finish
until-dialog WinScreen 200
frames 70
dump
tap-slot button_home
frames 5
dump
)";
    // A seed whose obstacles end the lives one hit at a time.
    auto r = runSki(script, "--seed 5");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = dumps(r.out);
    ASSERT_EQ(d.size(), 12u);

    // The start screen with the record's balance and three offers.
    EXPECT_EQ(d[0]["mode"], "game1");
    EXPECT_EQ(d[0]["dialog"], "StartScreen");
    EXPECT_EQ(d[0]["texts"]["SCORE"], "500");
    EXPECT_EQ(d[0]["texts"]["AMOUNT_UPGRADES"], "3");
    EXPECT_EQ(d[0]["speed"], 0);
    // The magnet (100) and then fast_start_2 (200) on the upgrades screen over the start screen.
    EXPECT_EQ(d[1]["dialog"], "UpgradesScreen");
    EXPECT_EQ(d[1]["dialog_stack"], 1);
    EXPECT_EQ(d[1]["balance"], 200);
    EXPECT_EQ(d[1]["upgrades"], engine::Json::array({"fast_start_2"}));
    EXPECT_EQ(d[1]["run"]["powerups"].size(), 1u);
    // Back on the start screen, whose texts follow the record every 30 frames.
    EXPECT_EQ(d[2]["dialog"], "StartScreen");
    EXPECT_EQ(d[2]["dialog_stack"], 0);
    EXPECT_EQ(d[2]["texts"]["SCORE"], "200");
    EXPECT_EQ(d[2]["texts"]["POWERUP_1_INFO_1"], "750m");
    // Paused by the back button: the run stands still.
    EXPECT_EQ(d[3]["dialog"], "PauseScreen");
    EXPECT_EQ(d[3]["texts"]["TITLE"], "PAUSED");
    EXPECT_GT(d[3]["meters"].get<double>(), 0);
    EXPECT_EQ(d[4]["distance"], d[3]["distance"]);
    // Continued, and Brek's hint, which came up under the pause screen, tapped away: moving again.
    EXPECT_EQ(d[5]["dialog"], nullptr);
    EXPECT_GT(d[5]["distance"].get<double>(), d[4]["distance"].get<double>());
    // Out of lives: the first bar costs 200, which the player has.
    EXPECT_EQ(d[6]["dialog"], "EnergyScreen");
    EXPECT_EQ(d[6]["texts"]["PRISE"], "200");
    EXPECT_EQ(d[6]["texts"]["BUY"], "GET BAR");
    EXPECT_EQ(d[6]["stopped"], true);
    EXPECT_EQ(d[7]["dialog"], nullptr);
    EXPECT_EQ(d[7]["balance"], d[6]["balance"].get<int>() - 200);
    EXPECT_EQ(d[7]["stopped"], false);
    EXPECT_EQ(d[7]["run"]["failures"], 1);
    // The second costs 1000: too dear, so the player finishes.
    EXPECT_EQ(d[8]["dialog"], "EnergyScreen");
    EXPECT_EQ(d[8]["texts"]["PRISE"], "1000");
    EXPECT_EQ(d[8]["run"]["failures"], 2);
    EXPECT_EQ(d[9]["dialog"], "EnergyScreen");
    EXPECT_EQ(d[9]["balance"], d[8]["balance"]);
    // The result: distance, best (this run) and the kinds cleared.
    const auto& result = d[10];
    EXPECT_EQ(result["dialog"], "WinScreen");
    double meters = result["meters"].get<double>();
    ASSERT_LT(meters, 1000);  // no thousands mark in the texts below
    std::string whole = std::to_string(static_cast<long long>(std::floor(meters)));
    EXPECT_EQ(result["texts"]["DISTANCE"], whole + " M");
    EXPECT_EQ(result["texts"]["YOUR_BEST"], "YOUR BEST: " + whole + " M");
    EXPECT_EQ(result["texts"]["NEVER_GIVE_UP"], "NEVER GIVE UP!");
    EXPECT_EQ(result["best_meters"], meters);
    EXPECT_TRUE(result["run"]["destroyed"].empty());
    EXPECT_EQ(result["texts"]["STAT1"], "");
    // Home.
    EXPECT_EQ(d[11]["mode"], "menu");
    EXPECT_EQ(d[11]["dialog"], nullptr);
}
