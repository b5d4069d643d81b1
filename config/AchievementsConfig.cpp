/*
 * Builds the table of achievements, keyed by identifier. Each entry is made by row, which fills
 * the struct and marks it proportional. Requirements on the "distance" counter pass through the
 * given size to become pixels, while the other counters are compared with plain numbers. The table
 * keeps those pixel values, so it has to be built again when the size changes.
 */
#include "config/AchievementsConfig.h"

#include "config/GameConstants.h"

namespace {

AchievementRow row(std::string key, double requirement, std::string name1, std::string name2, std::string icon,
                   std::string name, std::string description) {
    // Filled by position, so this order must follow the fields of AchievementRow. The fixed true
    // is `proportional`: partial progress is reported for each row built here.
    return {std::move(key),  requirement,           true, std::move(name1), std::move(name2), std::move(icon),
            std::move(name), std::move(description)};
}

}  // namespace

std::map<std::string, AchievementRow> buildAchievementsConfig(const SizeConfig& size) {
    // Rows are assigned by key, so a repeated key would silently replace the earlier row.
    std::map<std::string, AchievementRow> a;
    // The distance counter is in pixels, so these requirements are too.
    const auto px = [&size](double units) { return size.unpack(units); };
    a["colombia"] = row("distance", px(COLOMBIAFOREST_START), "Reach Colombia", "[Caramba Amigo!]",
                        "achievements/destination_colombia.jpg", "Reach Colombia", "Reach Colombia");
    a["sochi"] = row("distance", px(SOCHIMEADOW_START), "Reach Sochi", "[Privet, drug!]",
                     "achievements/destination_sochi.jpg", "Reach Sochi", "Reach Sochi");
    // The medals trail the constants' names by one: bronze is complete where the silver stretch
    // starts, silver where the gold one starts, and gold at the finish.
    a["bronze"] = row("distance", px(SOCHITRACK_SILVER_START), "Bronze medal", "[Shiny metal! Yay!]",
                      "achievements/medal_bronze.jpg", "Bronze", "Bronze");
    a["silver"] = row("distance", px(SOCHITRACK_GOLD_START), "Silver medal", "[Your silver bullet!]",
                      "achievements/medal_silver.jpg", "Silver", "Silver");
    a["gold"] = row("distance", px(FINISH_POSITION), "Be Bold Go Gold!", "medal", "achievements/medal_gold.jpg", "Gold",
                    "Gold medal");
    // Key, picture and texts all derive from the kilometres. This counter is not in pixels, so px
    // is not applied: 42 gives the key 42km, a requirement of 42000 and the picture
    // distance_42.jpg. A new distance here therefore needs a picture of that name.
    for (int km : {5, 10, 20, 42, 99, 333, 999}) {
        const std::string k = std::to_string(km);
        a[k + "km"] =
            row("distance_total_m", km * 1000.0, "Run " + k + "km", "in total", "achievements/distance_" + k + ".jpg",
                "Run " + k + "km in total", "Run " + k + "km in total");
    }
    // Rows may watch the same counter and complete one after the other: at 99, this row and the
    // next are complete while obstacles_500 stands at 99 of 500.
    a["obstacles_50"] = row("disabled_obstacle", 50, "Destroy", "50 obstacles", "achievements/obstacles_50.jpg",
                            "Destroy 50 obstacles", "Destroy 50 obstacles");
    // The key differs by one letter from the picture's name. As the key is also the leaderboard
    // identifier, it can't be changed here alone.
    a["obstacled_99"] = row("disabled_obstacle", 99, "Destroy", "99 obstacles", "achievements/obstacles_99.jpg",
                            "Destroy 99 obstacles", "Destroy 99 obstacles");

    // Rows of our own for the other counters.
    a["obstacles_500"] = row("disabled_obstacle", 500, "Destroy", "500 obstacles", "achievements/obstacles_500.jpg",
                             "Destroy 500 obstacles", "Destroy 500 obstacles");
    a["runs_10"] = row("start", 10, "Start", "10 runs", "achievements/runs_10.jpg", "Start 10 runs", "Start 10 runs");
    a["runs_100"] =
        row("start", 100, "Start", "100 runs", "achievements/runs_100.jpg", "Start 100 runs", "Start 100 runs");
    // Watches deaths, whereas the two rows above watch start.
    a["never_give_up"] = row("deaths", 25, "Never give up!", "25 runs lost", "achievements/never_give_up.jpg",
                             "Lose 25 runs", "Lose 25 runs and keep going");
    a["coins_100"] = row("disabled_coin", 100, "Collect", "100 coins", "achievements/coins_100.jpg",
                         "Collect 100 coins", "Collect 100 coins");
    a["coins_1000"] = row("disabled_coin", 1000, "Collect", "1000 coins", "achievements/coins_1000.jpg",
                          "Collect 1000 coins", "Collect 1000 coins");
    // Watches suck_coin rather than disabled_coin, so the progress of the coins rows says nothing
    // about this one.
    a["magnet_pull_100"] = row("suck_coin", 100, "Pull in", "100 coins", "achievements/magnet_pull_100.jpg",
                               "Pull in 100 coins with the magnet", "Pull in 100 coins with the magnet");
    a["magnets_10"] = row("disabled_magnet", 10, "Catch", "10 magnets", "achievements/magnets_10.jpg",
                          "Catch 10 magnets", "Catch 10 magnets");
    a["hearts_10"] = row("disabled_health", 10, "Catch", "10 hearts", "achievements/hearts_10.jpg", "Catch 10 hearts",
                         "Catch 10 hearts");
    // This row and the next two watch one powerup counter each; purchases of different boosts are
    // not added together.
    a["fast_start_10"] = row("powerup_fast_start", 10, "Buy", "10 fast starts", "achievements/fast_start_10.jpg",
                             "Buy 10 fast starts", "Buy 10 fast starts");
    a["more_magnets_10"] = row("powerup_magnet", 10, "Buy", "10 magnet boosts", "achievements/more_magnets_10.jpg",
                               "Buy 10 magnet boosts", "Buy 10 magnet boosts");
    a["more_coins_10"] = row("powerup_coins", 10, "Buy", "10 coin boosts", "achievements/more_coins_10.jpg",
                             "Buy 10 coin boosts", "Buy 10 coin boosts");
    a["cameras_25"] = row("disabled_camera", 25, "Clear", "25 cameras", "achievements/cameras_25.jpg",
                          "Clear 25 cameras", "Clear 25 cameras");
    // The first argument has to be the counter's exact name, which here is disabled_schlagbaum
    // although the key and texts speak of barriers.
    a["barriers_25"] = row("disabled_schlagbaum", 25, "Open", "25 barriers", "achievements/barriers_25.jpg",
                           "Open 25 barriers", "Open 25 barriers");
    a["washers_25"] = row("disabled_washer", 25, "Crush", "25 washers", "achievements/washers_25.jpg",
                          "Crush 25 washing machines", "Crush 25 washing machines");
    // Reads disabled_coin_gold alone, not the counter behind coins_100.
    a["gold_coins_100"] = row("disabled_coin_gold", 100, "Collect", "100 gold coins", "achievements/gold_coins_100.jpg",
                              "Collect 100 gold coins", "Collect 100 gold coins");
    return a;
}
