/*
 * These tests pin the level data in config.game to literal values: spawn rows, layers,
 * environments, object kinds and small tables. They read the data the fixture has loaded. Some
 * settings take effect only while the data is being built, so tests that change them call reload()
 * before looking again. The validator runs on the shipped data, where it must report nothing, and
 * then on copies broken in one place. Assembly is checked on small hand-made modules and on the
 * shipped ones, since layer order follows module order.
 */
#include <algorithm>
#include <numeric>
#include <set>

#include "config/levels/LevelModule.h"
#include "config/levels/LevelValidation.h"
#include "tests/config/ConfigFixture.h"

namespace {

using LevelDataTest = ConfigFixture;

// Returns a reference into config.game.parallaxes, to the first layer that names "all". Tests call
// it again after reload() instead of keeping the reference. It throws when nothing matches, so a
// test fails with a message and never works on a missing layer.
const LayerDescription& gameplayLayer() {
    for (const auto& layer : config.game.parallaxes) {
        if (layer.namesEnv("all")) return layer;
    }
    throw std::runtime_error("no gameplay layer");
}

// Collects by belongsTo, so the "all" layer is part of the result for an environment, and a medal
// race gets the layers of its base track. The pointers lead into config.game.parallaxes and keep
// its order, so comparing two results compares layer identity, not content.
std::vector<const LayerDescription*> layersOf(const std::string& env) {
    std::vector<const LayerDescription*> out;
    for (const auto& layer : config.game.parallaxes) {
        if (layer.belongsTo(env)) out.push_back(&layer);
    }
    return out;
}

TEST_F(LevelDataTest, GameplayRowsWindows) {
    // One nullopt constant serves both the optional string and the optional numbers in the table.
    const std::nullopt_t none = std::nullopt;
    // The odd bounds come from airports centred on the end of an environment. Mountains ends at 2
    // * 60000 = 120000 and half an airport is 11619 / 2 = 5809.5, which gives 114190.5 and
    // 125809.5. The same sum around 240000 gives 234190.5 and 245809.5, and 480000 + 5809.5 is
    // 485809.5. The last pedestal stands a whole airport before the finish, at 480000 - 11619 =
    // 468381, and the obstacles before it stop 3000 earlier, at 465381.
    const struct {
        double distance, jitter, probability;
        std::optional<std::string> cls;
        std::optional<double> start, ends;
        std::vector<std::string> objects;
    } expected[] = {
        {3000, 500, 7, "magnet", 5000, none, {"magnet"}},
        {2000, 0, 30, "coin", 3000, 114190.5, {"coin_silver", "coin_silver_small"}},
        {2000, 0, 30, "coin", 125809.5, 234190.5, {"coin_silver", "coin_gold", "coin_silver_small", "coin_gold_small"}},
        {2000, 0, 40, "coin", 245809.5, none, {"coin_silver", "coin_gold", "coin_silver_small", "coin_gold_small"}},
        {5000, 0, 5, "health", 10000, none, {"health"}},
        {2000, 100, 50, none, 4000, 30000, {"ice1", "ice2", "ice3"}},
        {1000, 100, 50, none, 30000, 60000, {"schlagbaum", "barrel1", "barrel2"}},
        {600, 200, 50, none, 60000, 114190.5, {"barrel1", "barrel2", "schlagbaum", "washer"}},
        {1000, 0, 70, none, 114190.5, 125809.5, {"coin_silver", "coin_gold"}},
        {700, 200, 20, none, 125809.5, 135000, {"boxes1", "boxes2", "boxes3"}},
        {700, 200, 50, none, 135000, 180000, {"boxes1", "boxes2", "fence"}},
        {700, 200, 50, none, 180000, 234190.5, {"boxes3", "boxes2", "fence", "schlagbaum"}},
        {1000, 0, 70, none, 234190.5, 245809.5, {"coin_silver", "coin_gold"}},
        {600, 200, 60, none, 245809.5, 300000, {"barrel1", "barrel2", "schlagbaum", "washer", "fence", "camera"}},
        {600, 200, 70, none, 300000, 357000, {"barrel1", "barrel2", "schlagbaum", "washer", "fence", "camera"}},
        {10, 0, 100, none, 360000, 360010, {"pedestal"}},
        {600, 200, 80, none, 362000, 417000, {"barrel1", "barrel2", "schlagbaum", "washer", "fence", "camera"}},
        {10, 0, 100, none, 420000, 420010, {"pedestal"}},
        {600, 200, 90, none, 422000, 465381, {"barrel1", "barrel2", "schlagbaum", "washer", "fence", "camera"}},
        {10, 0, 100, none, 468381, 468391, {"pedestal"}},
        {600,
         100,
         90,
         none,
         485809.5,
         none,
         {"ice1", "ice2", "ice3", "schlagbaum", "barrel1", "barrel2", "washer", "boxes1", "boxes2", "boxes3", "fence",
          "camera"}},
    };
    const LayerDescription& layer = gameplayLayer();
    EXPECT_EQ(layer.multiplier, 1);
    EXPECT_EQ(layer.order, 99);
    EXPECT_TRUE(layer.show_swipe);
    EXPECT_EQ(layer.object_offsets.at("standing"), (Range{300, 300}));
    EXPECT_EQ(layer.object_offsets.at("hanging"), (Range{800, 1200}));
    const auto& rows = *layer.object_distribution;
    // This has to stop the test on a mismatch, because the loop indexes expected by the row count
    // of the loaded data.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        // The trace counts from 1, while other tests address rows from 0: "row 6" here is at(5)
        // there.
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(rows[i].distance, expected[i].distance);
        EXPECT_EQ(rows[i].jitter, expected[i].jitter);
        EXPECT_EQ(rows[i].probability, expected[i].probability);
        EXPECT_EQ(rows[i].probability_class, expected[i].cls);
        EXPECT_EQ(rows[i].start, expected[i].start);
        EXPECT_EQ(rows[i].ends, expected[i].ends);
        EXPECT_EQ(rows[i].objects, expected[i].objects);
    }
}

// Row 5 is the first obstacle row, with three ice objects; row 20 is the last one, with twelve.
// Setting ALL_OBJECTS leaves the loaded row at three until reload() builds the data again, after
// which both rows list the same objects.
TEST_F(LevelDataTest, AllObjectsWidensTheFirstObstacleRowAtLoad) {
    ALL_OBJECTS = true;
    EXPECT_EQ(gameplayLayer().object_distribution->at(5).objects.size(), 3u) << "read when the data is built";
    reload();
    EXPECT_EQ(gameplayLayer().object_distribution->at(5).objects, gameplayLayer().object_distribution->at(20).objects);
}

TEST_F(LevelDataTest, PadderAndObjectZoomAreReadAtLoad) {
    // The lambda returns a copy of the layer and searches on each call, so calls after reload()
    // see the new values.
    const auto padding = [] {
        for (const auto& layer : config.game.parallaxes) {
            if (layer.padding && layer.belongsTo("finland")) return layer;
        }
        throw std::runtime_error("no padding layer");
    };
    EXPECT_DOUBLE_EQ(padding().multiplier, 2.1);
    EXPECT_EQ(padding().background->size, (engine::Vec2{2800, 704}));
    EXPECT_DOUBLE_EQ(padding().background->offsetY, -200);
    EXPECT_EQ(padding().object_offsets.at("standing"), (Range{-512, -512}));
    EXPECT_DOUBLE_EQ(config.game.objects.at("camera").spine->scale, 0.5);

    // The background fits 3500 by 880 times the zoom: 0.8 gives the 2800 by 704 above, 0.5 gives
    // 1750 by 440. The multiplier moves the other way, from 2.1 to 3.5 * 0.75 = 2.625. The camera
    // keeps half the object zoom, so it goes from 0.5 to 1 while ice1 reaches 2.
    PADDER_ZOOM = 0.5;
    TRACK_OBJ_ZOOM = 2;
    reload();
    EXPECT_DOUBLE_EQ(padding().multiplier, 3.5 * 0.75);
    EXPECT_EQ(padding().background->size, (engine::Vec2{1750, 440}));
    EXPECT_DOUBLE_EQ(config.game.objects.at("camera").spine->scale, 1);
    EXPECT_DOUBLE_EQ(config.game.objects.at("ice1").spine->scale, 2);
}

TEST_F(LevelDataTest, AirportPiecesCoverTheInterlude) {
    const auto& o = config.game.objects;
    // The two background halves must add up to the airport length exactly, 6000 + 5619 = 11619;
    // otherwise they would leave a gap or overlap.
    EXPECT_EQ(o.at("air00_background_01").size->x + o.at("air00_background_02").size->x, AIRPORT_LEN);
    EXPECT_EQ(AIRPORT_LEN, 11619);
    // Each half is centred on its own half of the airport.
    EXPECT_EQ(o.at("air00_background_01").offset.x, 6000 / 2);
    // The second half starts at 6000 and is 5619 wide, so its centre lies at 6000 + 2809.5 =
    // 8809.5.
    EXPECT_EQ(o.at("air00_background_02").offset.x, 6000 + 5619 / 2.0);
    EXPECT_EQ(o.at("air10_sign_change").images.at("default"), "airport_10_sign_change.png");
    EXPECT_EQ(o.at("air00_background_01").images.at("default"), "airport_00_background_01.png");
    const ObjectKind& xray = o.at("air02_xray_brek");
    EXPECT_TRUE(xray.activatable);
    EXPECT_EQ(xray.activation_offset, 5700);
    EXPECT_EQ(xray.spine->file, "spine/xray/brek_xray.json");

    const auto airport = layersOf("airport");
    ASSERT_EQ(airport.size(), 13u) << "twelve airport layers and the gameplay layer";
    for (const auto* layer : airport) {
        // The gameplay layer belongs to the airport too, but its rows have jitter and lower
        // probabilities, so the checks below do not apply to it.
        if (layer->namesEnv("all")) continue;
        for (const auto& row : *layer->object_distribution) {
            EXPECT_EQ(row.jitter, 0);
            EXPECT_EQ(row.probability, 100);
            // The two farm strips repeat at their own width, which sets the pieces edge to edge,
            // and they end with the airport. Other rows have a distance far beyond the airport's
            // 11619 units, so they need no end to keep from repeating inside it.
            const bool strip = row.objects.front() == "air03_farm" || row.objects.front() == "air04_farm";
            EXPECT_EQ(row.distance, strip ? o.at(row.objects.front()).size->x : 100000000);
            EXPECT_EQ(row.ends, strip ? std::optional<double>(AIRPORT_LEN) : std::nullopt);
        }
    }
    // The airport has an entry of its own in envs, although the chain of next links does not pass
    // through it.
    const auto& interlude = config.game.envs.at("airport");
    EXPECT_EQ(interlude.length, 11619);
    EXPECT_EQ(interlude.loffset, 5000);
    EXPECT_EQ(interlude.fadeOut, 2500);
    EXPECT_EQ(interlude.fadeIn, 6500);
}

TEST_F(LevelDataTest, EnvironmentChainLoopsBackToFinland) {
    std::vector<std::string> names;
    std::string name = config.game.first_env;
    // Follows the next links from the first environment until they return to it. The limit of 20
    // names ends the loop if the links form a ring that leaves out the first environment.
    do {
        names.push_back(name);
        name = config.game.envs.at(name).next;
    } while (name != config.game.first_env && names.size() < 20);
    EXPECT_EQ(names,
              (std::vector<std::string>{"finland", "mountains", "colombia-forest", "colombia-meadow", "sochi-meadow",
                                        "sochi-track", "sochi-track#silver", "sochi-track#gold"}));
    std::vector<std::string> airports;
    double position = 0;
    for (const auto& n : names) {
        const EnvEntry& e = config.game.envs.at(n);
        if (e.airport) airports.push_back(n);
        EXPECT_EQ(e.length, 60000);
        // rfind with position 0 is a prefix test, so the plain track and its "#silver" and "#gold"
        // races must have competitors, and "sochi-meadow" must not.
        EXPECT_EQ(e.competitors, n.rfind("sochi-track", 0) == 0);
        position += e.length;
    }
    // Eight environments of 60000 make 480000, so the finish falls where the chain closes.
    // Airports add nothing to this sum.
    EXPECT_EQ(position, FINISH_POSITION);
    EXPECT_EQ(airports, (std::vector<std::string>{"mountains", "colombia-meadow", "sochi-track#gold"}));
    EXPECT_EQ(config.game.envs.at("colombia-meadow").skier, "colombia");
}

TEST_F(LevelDataTest, MedalRacesShareTheTrackLayers) {
    const auto track = layersOf("sochi-track");
    EXPECT_EQ(layersOf("sochi-track#silver"), track);
    EXPECT_EQ(layersOf("sochi-track#gold"), track);
    // A hand-made layer shows the matching rule apart from the shipped data: a layer for
    // "sochi-track" also belongs to the name with a "#" suffix, but not to a sibling such as
    // "sochi-meadow".
    LayerDescription layer;
    layer.env = {"sochi-track"};
    EXPECT_TRUE(layer.belongsTo("sochi-track#gold"));
    EXPECT_FALSE(layer.belongsTo("sochi-meadow"));
    layer.env = {"all"};
    EXPECT_TRUE(layer.belongsTo("anything"));
    // belongsTo accepts "all" for whatever name is asked, while namesEnv looks for the name
    // itself. That is why namesEnv("all") can pick out the gameplay layer.
    EXPECT_FALSE(layer.namesEnv("anything"));
}

TEST_F(LevelDataTest, FinlandLayersInFull) {
    std::vector<double> orders;
    for (const auto& layer : config.game.parallaxes) {
        // Layers shared with other environments are left out. The orders are collected as stored,
        // not sorted, so 6.5 stays at the end.
        if (layer.namesEnv("finland") && layer.env.size() == 1) orders.push_back(layer.order);
    }
    EXPECT_EQ(orders,
              (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 109, 110, 111, 112, 113, 114, 115, 116, 117, 6.5}))
        << "the billboards' layer comes after the environments";
    // Foreground rows end half an airport before Finland's length, times their factor.
    for (const auto& layer : config.game.parallaxes) {
        // The list above already requires one layer with order 115. Its expected end is (60000 -
        // 5809.5) * 2 = 108381.
        if (!layer.namesEnv("finland") || layer.order != 115) continue;
        EXPECT_EQ(layer.object_distribution->front().ends, 54190.5 * 2);
        EXPECT_EQ(layer.object_distribution->front().objects.size(), 5u);
    }
    const ObjectKind& tree = config.game.objects.at("15_front_tree_01");
    // The file name is the object's key with the environment put in front.
    EXPECT_EQ(tree.images.at("default"), "finland_15_front_tree_01.png");
    EXPECT_EQ(tree.size, (engine::Vec2{468, 1536}));
    // The vertical offset is half the image height, 1536 / 2 = 768.
    EXPECT_EQ(tree.offset, (engine::Vec2{0, 768}));
    EXPECT_EQ(config.game.objects.at("16_front_topstuff_01").offset, (engine::Vec2{0, -274.5}));
    EXPECT_EQ(config.game.objects.at("m03_mountains_5").images.at("default"), "mountains_03_mountains_05.png");
}

TEST_F(LevelDataTest, ShippedDataPassesValidation) {
    // The validator returns one message per problem, so comparing with an empty list prints the
    // messages when it fails.
    EXPECT_EQ(validateLevelData(config.game), std::vector<std::string>{});
    // These settings change what gets built, so the data must pass again after a reload with them.
    ALL_OBJECTS = true;
    PADDER_ZOOM = 1;
    reload();
    EXPECT_EQ(validateLevelData(config.game), std::vector<std::string>{});
}

TEST_F(LevelDataTest, ValidationFindsBrokenData) {
    // Each case breaks its own copy of the shipped data. That data has no problems to begin with,
    // so a result of exactly one shows that the change was caught and reported once.
    const auto problemsWith = [](auto change) {
        GameConfig game = config.game;
        change(game);
        return validateLevelData(game);
    };
    // The explicit reference return type matters: plain auto would return a copy of the row, and
    // the edit would miss the config being validated. Indexes count from 0, so 15, 17 and 19 are
    // the three pedestal rows.
    const auto rowOf = [](GameConfig& g, size_t i) -> SpawnRow& {
        for (auto& layer : g.parallaxes) {
            if (layer.namesEnv("all")) return layer.object_distribution->at(i);
        }
        throw std::runtime_error("no gameplay layer");
    };
    const auto missingKind = problemsWith([&](GameConfig& g) { rowOf(g, 0).objects.push_back("magnet2"); });
    ASSERT_EQ(missingKind.size(), 1u);
    // The text, spelling included, has to match the validator's message character for character.
    EXPECT_NE(missingKind[0].find("Cannot find object settings for objec type: magnet2"), std::string::npos);

    EXPECT_EQ(problemsWith([](GameConfig& g) { g.envs.at("finland").next = "lapland"; }).size(), 1u);
    EXPECT_EQ(problemsWith([](GameConfig& g) { g.first_env = "lapland"; }).size(), 1u);
    // Row 1 starts at 3000, so an end of 2000 lies before its start.
    EXPECT_EQ(problemsWith([&](GameConfig& g) { rowOf(g, 1).ends = 2000; }).size(), 1u);
    // A pedestal row of distance 5 over 10 units would place two pedestals; one of 20 none.
    EXPECT_EQ(problemsWith([&](GameConfig& g) { rowOf(g, 15).distance = 5; }).size(), 1u);
    // Starting one unit late leaves 9 units up to 420010, too few for the row's distance of 10, so
    // no pedestal would fit.
    EXPECT_EQ(problemsWith([&](GameConfig& g) { rowOf(g, 17).start = 420001; }).size(), 1u);
    // A pedestal has to appear for certain, so a probability below 100 counts as a problem.
    EXPECT_EQ(problemsWith([&](GameConfig& g) { rowOf(g, 19).probability = 90; }).size(), 1u);
    EXPECT_EQ(problemsWith([](GameConfig& g) { g.objects.at("magnet").offset_class = "floating"; }).size(), 1u);
    EXPECT_EQ(problemsWith([](GameConfig& g) { g.parallaxes.front().env = {"narnia"}; }).size(), 1u);
}

// The order 0.5 is lower than both orders of the first module, yet must stay last, which shows
// that assembly appends and does not sort. "rock" is in both modules and takes the later
// definition; "tree" is only in the first and must survive.
TEST(LevelAssemblyTest, ConcatenatesLayersAndLaterKindsWin) {
    LevelModule first;
    first.parallaxes.resize(2);
    first.parallaxes[0].order = 1;
    first.parallaxes[1].order = 2;
    first.objects["rock"].name = "FIRST";
    first.objects["tree"].name = "TREE";
    LevelModule second;
    second.parallaxes.resize(1);
    second.parallaxes[0].order = 0.5;
    second.objects["rock"].name = "SECOND";

    const LevelModule all = levels::assemble({first, second});
    std::vector<double> orders;
    for (const auto& layer : all.parallaxes) orders.push_back(layer.order);
    EXPECT_EQ(orders, (std::vector<double>{1, 2, 0.5})) << "module order first, then each module's own order";
    EXPECT_EQ(all.objects.at("rock").name, "SECOND");
    EXPECT_EQ(all.objects.at("tree").name, "TREE");
}

TEST_F(LevelDataTest, AssemblyFollowsTheModuleOrder) {
    const auto& p = config.game.parallaxes;
    size_t total = 0;
    // Equal totals mean that assembly neither drops nor merges layers.
    for (const auto& module : levels::shippedModules()) total += module.parallaxes.size();
    EXPECT_EQ(p.size(), total);
    EXPECT_TRUE(p.front().namesEnv("finland"));
    EXPECT_EQ(p.front().order, 0);
    EXPECT_TRUE(p.back().namesEnv("all")) << "common comes last";
    const auto firstAirport = std::find_if(p.begin(), p.end(), [](const auto& l) { return l.namesEnv("airport"); });
    const auto firstBillboard = std::find_if(p.begin(), p.end(), [](const auto& l) {
        // A layer may have no rows, so both conditions must hold before front() is used.
        return l.object_distribution && !l.object_distribution->empty() &&
               l.object_distribution->front().objects.front().rfind("billboard_", 0) == 0;
    });
    // Both iterators point into the same vector, so the smaller one is the earlier layer.
    EXPECT_LT(firstAirport, firstBillboard);
}

TEST_F(LevelDataTest, SmallTables) {
    const auto& g = config.game;
    EXPECT_EQ(g.env_fade_duration, 2);
    EXPECT_EQ(g.object_slide_distance, 1000);
    EXPECT_EQ(g.object_slide_duration, 0.5);
    EXPECT_EQ(g.metrics.activate_objects_ahead, 300);
    EXPECT_EQ(g.metrics.keepAhead, 3000);
    EXPECT_EQ(g.metrics.loadPortion, 3000);
    EXPECT_EQ(g.metrics.meterInUnits, 100);
    EXPECT_EQ(g.balance.default_balance, 500);
    EXPECT_EQ(g.bar.max_failures, 2);
    EXPECT_EQ(g.bar.prices, (std::vector<int>{200, 1000}));
    ASSERT_EQ(g.competitors.size(), 1u);
    EXPECT_EQ(g.competitors[0].spine, "spine/competitors/vantrel.json");
    EXPECT_EQ(g.competitors[0].offset_v, (Range{-200, 200}));
    EXPECT_EQ(g.competitors[0].animations.at("running"), "ski_running");
    EXPECT_EQ(g.coach.position, (engine::Vec2{1300, 850}));
    EXPECT_EQ(g.coach.scale, 2.5);
    EXPECT_EQ(g.loading.offsetAbs, (engine::Vec2{512, 384}));
    // The size is stored in a form that config.size converts, so the comparison allows for
    // rounding. The offset above, 512, is half of this width.
    EXPECT_NEAR(config.size.unpack(g.loading.size.x), 1024, 1e-9);
}

}  // namespace
