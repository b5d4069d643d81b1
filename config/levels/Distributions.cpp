/*
 * Lists the spawn rows of the gameplay layer along the track. Rows are limited by start and end
 * positions, so obstacle mixes change with the environment while coin, magnet and health rows run
 * beside them. Most bounds are shifted by half an airport, because the airports straddle the
 * borders between environments. Rows without an end keep spawning on later passes.
 */
#include "config/DebugFlags.h"
#include "config/GameConstants.h"
#include "config/levels/LevelBuilders.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {

// Adds position limits and a probability class to a plain row. A missing end means the row never
// stops; a missing class leaves probability_class unset.
SpawnRow window(double distance, double jitter, double probability, std::optional<double> start,
                std::optional<double> ends, std::vector<std::string> objects,
                std::optional<std::string> probabilityClass = std::nullopt) {
    SpawnRow r = row(distance, jitter, probability, std::move(objects));
    r.start = start;
    r.ends = ends;
    r.probability_class = std::move(probabilityClass);
    return r;
}

}  // namespace

std::vector<SpawnRow> distributions() {
    constexpr double A2 = AIRPORT_LEN / 2;
    // Coins pause around each airport, where a denser coin row takes over.
    constexpr double MOUNTAINS_AIRPORT = MOUNTAINS_START + MOUNTAINS_LEN - A2;
    // Half an airport past the border, where the airport is left behind; the dense coin row hands
    // over to the forest rows here.
    constexpr double FOREST_BEGINS = COLOMBIAFOREST_START + A2;
    constexpr double MEADOW_AIRPORT = COLOMBIAMEADOW_START + COLOMBIAMEADOW_LEN - A2;
    constexpr double SOCHI_BEGINS = SOCHIMEADOW_START + A2;
    constexpr double FIRST_PASS_ENDS = FINISH_POSITION + A2;
    // Guards the derived bounds against a change of the constants. They lie 11619 apart, the
    // combined width of the two airport background pictures. Halves are exact in a double, so
    // comparing with == works.
    static_assert(MOUNTAINS_AIRPORT == 114190.5 && FOREST_BEGINS == 125809.5);

    const std::vector<std::string> silver = {"coin_silver", "coin_silver_small"};
    const std::vector<std::string> allCoins = {"coin_silver", "coin_gold", "coin_silver_small", "coin_gold_small"};
    // Only the large coins, used for the rows inside the airports. Those rows carry no probability
    // class, unlike the ordinary coin rows.
    const std::vector<std::string> bigCoins = {"coin_silver", "coin_gold"};
    const std::vector<std::string> sochi = {"barrel1", "barrel2", "schlagbaum", "washer", "fence", "camera"};
    const std::vector<std::string> everything = {"ice1",   "ice2",   "ice3",   "schlagbaum", "barrel1", "barrel2",
                                                 "washer", "boxes1", "boxes2", "boxes3",     "fence",   "camera"};
    // The opening obstacle row uses only these unless ALL_OBJECTS is set, which brings in all
    // twelve obstacle kinds from the beginning.
    const std::vector<std::string> ice = {"ice1", "ice2", "ice3"};

    // Rows are independent and may overlap, so obstacles and coins can share a stretch. The rows
    // between medal races start AWARD_AFTER past one pedestal and stop AWARD_BEFORE ahead of the
    // next, which keeps obstacles away from it. A pedestal row needs its full chance, zero jitter
    // and a window as long as its step; a longer window would hold a second step.
    return {
        window(3000, 500, 7, 5000, std::nullopt, {"magnet"}, "magnet"),
        window(2000, 0, 30, 3000, MOUNTAINS_AIRPORT, silver, "coin"),
        window(2000, 0, 30, FOREST_BEGINS, MEADOW_AIRPORT, allCoins, "coin"),
        window(2000, 0, 40, SOCHI_BEGINS, std::nullopt, allCoins, "coin"),
        window(5000, 0, 5, 10000, std::nullopt, {"health"}, "health"),
        window(2000, 100, 50, 4000, FINLAND_LEN / 2, ALL_OBJECTS ? everything : ice),
        window(1000, 100, 50, FINLAND_LEN / 2, FINLAND_LEN, {"schlagbaum", "barrel1", "barrel2"}),
        window(600, 200, 50, MOUNTAINS_START, MOUNTAINS_AIRPORT, {"barrel1", "barrel2", "schlagbaum", "washer"}),
        window(1000, 0, 70, MOUNTAINS_AIRPORT, FOREST_BEGINS, bigCoins),
        window(700, 200, 20, FOREST_BEGINS, COLOMBIAFOREST_START + COLOMBIAFOREST_LEN / 4,
               {"boxes1", "boxes2", "boxes3"}),
        window(700, 200, 50, COLOMBIAFOREST_START + COLOMBIAFOREST_LEN / 4, COLOMBIAMEADOW_START,
               {"boxes1", "boxes2", "fence"}),
        window(700, 200, 50, COLOMBIAMEADOW_START, MEADOW_AIRPORT, {"boxes3", "boxes2", "fence", "schlagbaum"}),
        window(1000, 0, 70, MEADOW_AIRPORT, SOCHI_BEGINS, bigCoins),
        window(600, 200, 60, SOCHI_BEGINS, SOCHITRACK_START, sochi),
        window(600, 200, 70, SOCHITRACK_START, SOCHITRACK_START + SOCHITRACK_LEN - AWARD_BEFORE, sochi),
        // A 10-unit row that lives for 10 units: one pedestal at the end of each medal race.
        window(10, 0, 100, SOCHITRACK_SILVER_START, SOCHITRACK_SILVER_START + 10, {"pedestal"}),
        window(600, 200, 80, SOCHITRACK_SILVER_START + AWARD_AFTER, SOCHITRACK_GOLD_START - AWARD_BEFORE, sochi),
        window(10, 0, 100, SOCHITRACK_GOLD_START, SOCHITRACK_GOLD_START + 10, {"pedestal"}),
        window(600, 200, 90, SOCHITRACK_GOLD_START + AWARD_AFTER, FINISH_POSITION - AIRPORT_LEN - AWARD_BEFORE, sochi),
        window(10, 0, 100, FINISH_POSITION - AIRPORT_LEN, FINISH_POSITION - AIRPORT_LEN + 10, {"pedestal"}),
        // From the second pass on, the hardest mix everywhere.
        window(600, 100, 90, FIRST_PASS_ENDS, std::nullopt, everything),
    };
}

}  // namespace levels
