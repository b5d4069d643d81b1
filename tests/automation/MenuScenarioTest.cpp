#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/io/Json.h"
#include "tests/automation/RunSki.h"

// A player in the menu reads the story to its end, looks at the charity page and the credits,
// turns sound effects and music off, and plays one run; the next start of the game, on the same
// save folder, finds the switches, the balance, the best distance and the hints seen as they were.
TEST(MenuScenario, InfoScreensSwitchesAndARunAreKeptAcrossARestart) {
    // The story's first page still playing (the tap is dropped), then a tap for each page once
    // it has played: two turns, then the close.
    std::string story = "tap-slot mm_btn_bg_c-copy\nframes 5\ntap 358 307\nframes 150\ndump\n";
    for (int page = 0; page < 2; ++page) story += "tap 358 307\nframes 150\ndump\n";
    story += "tap 358 307\nuntil-dialog none 300\nframes 5\ndump\n";
    // Hints come up on the way and take a tap in the corner; the obstacles are left to hit.
    std::string hintTaps;
    for (int i = 0; i < 60; ++i) hintTaps += "frames 100\ntap 1019 5\n";
    const std::string first = "until menu\nframes 200\ndump\n" + story + R"(tap-slot mm_btn_bg_c
frames 60
dump
tap-slot button_home
until-dialog none 300
frames 5
dump
tap-slot credits_btn
frames 30
dump
tap 512 384
until-dialog none 300
frames 5
dump
tap-slot mm_sound_btn
tap-slot mm_music_btn
frames 5
dump
tap-slot play_btn_bg
until-dialog StartScreen 300
frames 60
tap-slot button_plus_2
tap-slot button_go
)" + hintTaps + R"(until-dialog EnergyScreen 7200
frames 50
tap-slot button_finish
until-dialog WinScreen 300
frames 70
dump
tap-slot button_home
until menu 300
frames 60
dump
)";
    auto saves = std::filesystem::temp_directory_path() / ("ski_menu_scenario_" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    auto r = runSki(first, "--seed 5", true, saves);
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = dumps(r.out);
    ASSERT_EQ(d.size(), 12u);

    // A new player in the menu, everything on.
    EXPECT_EQ(d[0]["mode"], "menu");
    EXPECT_EQ(d[0]["menu"]["visible"], true);
    EXPECT_EQ(d[0]["switches"], (engine::Json{{"sounds", true}, {"music", true}}));
    EXPECT_EQ(d[0]["balance"], 500);
    EXPECT_EQ(d[0]["best_meters"], nullptr);

    // The story, over a hidden menu: the tap during its opening turned nothing.
    struct Page {
        size_t dump;
        const char* animation;
    } pages[] = {{1, "appear"}, {2, "page_1_down"}, {3, "page_2_down"}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.animation);
        EXPECT_EQ(d[p.dump]["dialog"], "ContentScreen");
        EXPECT_EQ(d[p.dump]["dialog_animation"], p.animation);
        EXPECT_EQ(d[p.dump]["menu"]["visible"], false);
    }
    EXPECT_EQ(d[1]["sounds"], engine::Json::array({"button_press", "click", "open_window"}));
    EXPECT_EQ(d[2]["sounds"], engine::Json::array({"click"}));
    // The tap after the last page closed it, and the menu is back.
    EXPECT_EQ(d[4]["dialog"], nullptr);
    EXPECT_EQ(d[4]["menu"]["visible"], true);
    EXPECT_EQ(d[4]["sounds"], engine::Json::array({"click", "close_window"}));

    // Charity and credits, each over a hidden menu and closed back to it.
    struct Screen {
        size_t open;
        const char* name;
    } screens[] = {{5, "CharityScreen"}, {7, "CreditsScreen"}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(d[s.open]["dialog"], s.name);
        EXPECT_EQ(d[s.open]["menu"]["visible"], false);
        EXPECT_EQ(d[s.open + 1]["dialog"], nullptr);
        EXPECT_EQ(d[s.open + 1]["mode"], "menu");
        EXPECT_EQ(d[s.open + 1]["menu"]["visible"], true);
    }

    // Both switches off.
    EXPECT_EQ(d[9]["switches"], (engine::Json{{"sounds", false}, {"music", false}}));

    // The run: a magnet bought for 100, the lives lost on the obstacles, the bar declined.
    const auto& result = d[10];
    EXPECT_EQ(result["dialog"], "WinScreen");
    EXPECT_EQ(result["balance"], 400);
    ASSERT_TRUE(result["best_meters"].is_number());
    double best = result["best_meters"].get<double>();
    EXPECT_GT(best, 0);
    EXPECT_EQ(d[11]["mode"], "menu");
    EXPECT_EQ(d[11]["menu"]["visible"], true);
    auto seen = d[11]["ftue_seen"];
    ASSERT_FALSE(seen.empty());

    // The game starts again on the same save folder, with another seed.
    r = runSki("until menu\nframes 60\ndump\n", "--seed 8", true, saves);
    std::filesystem::remove_all(saves);
    ASSERT_EQ(r.status, 0) << r.err;
    auto again = dumps(r.out);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["mode"], "menu");
    EXPECT_EQ(again[0]["switches"], (engine::Json{{"sounds", false}, {"music", false}}));
    EXPECT_EQ(again[0]["music"], nullptr);
    EXPECT_EQ(again[0]["balance"], 400);
    EXPECT_EQ(again[0]["best_meters"], best);
    EXPECT_EQ(again[0]["ftue_seen"], seen);
}
