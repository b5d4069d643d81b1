/*
 * Fills a track with scenery layers and walks it through environments and airports, then checks
 * pickups, powerups, logging, object visits and hint limits around it. The tests mostly build a
 * world of their own, with or without the game behind it, and drive it by hand: `move()` shifts
 * the track, while `frames()` lets the game's time pass for fades and timers. `firstEnv()` makes
 * the first fill, so tests that need scenery call it before they move. `RunWorldTest` takes over
 * the game's own world instead. Layers are told apart by pointer, so a copy of the list taken
 * before a step shows what the step added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "game/AchTracker.h"
#include "game/Competitor.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "tests/game/GameFixture.h"

namespace {

double u(double designUnits) { return config.size.unpack(designUnits); }

// The skier's position on the track in design units.
double trackPosition(const World& w) { return w.offset / u(1) + 800; }

// Matches by the address of the description, so `d` must be the entry in the config's own table;
// an equal copy would not be found. Null means the layer is not placed now.
std::shared_ptr<Parallax> layerOf(const World& w, const LayerDescription& d) {
    for (const auto& p : w.parallaxes)
        if (p->settings == &d) return p;
    return nullptr;
}

// Returns a reference into the config's table, so that the address still works as a key for
// `layerOf` and `addParallax`. A missing padding layer throws instead of giving a test an entry
// that matches nothing.
const LayerDescription& paddingOf(const std::string& env) {
    for (const auto& d : config.game.parallaxes)
        if (d.padding && d.namesEnv(env)) return d;
    throw std::runtime_error("no padding layer for " + env);
}

// Brings the game to its menu first, where `gc()` can already supply the skier, the competitor and
// the trackers that the tests read.
struct WorldTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
    }
};

TEST_F(WorldTest, FillsInChunksAndTrashesBehindWhenItRefills) {
    auto w = std::make_shared<World>(nullptr, false, true);
    w->firstEnv();
    // The first fill reaches 6000 design units beyond the right edge of the screen, with the track
    // still at offset 0.
    const double firstEnds = SCREEN_WIDTH + u(6000);
    EXPECT_DOUBLE_EQ(w->ends, firstEnds);
    ASSERT_GT(w->parallaxes.size(), 5u);
    size_t tiled = 0;
    for (const auto& p : w->parallaxes) {
        if (!p->settings->background) continue;
        double m = p->settings->multiplier;
        // A layer scrolls `m` times as far as the track, so it needs only that share of the
        // distance ahead. With `m` at 0.5, the 6000 units beyond the screen become 3000, plus the
        // full screen width that is visible at once.
        EXPECT_GE(p->ends.background, (w->ends - SCREEN_WIDTH) * m + SCREEN_WIDTH) << p->settings->order;
        ++tiled;
    }
    EXPECT_GT(tiled, 3u);

    // Exactly 3000 units of travel leave 3000 loaded beyond the right edge: no refill yet.
    w->move(u(1000));
    w->move(u(2000));
    EXPECT_FALSE(w->needsExtension());
    EXPECT_DOUBLE_EQ(w->ends, firstEnds);
    // The smallest step past the limit triggers the refill. The new end is measured from the
    // present offset, not added to the old end, so it lies 3000 units and this 0.01 further on
    // than before.
    w->move(0.01);
    EXPECT_DOUBLE_EQ(w->ends, w->offset + SCREEN_WIDTH + u(6000));
    EXPECT_FALSE(w->needsExtension());
    for (const auto& p : w->parallaxes) {
        if (!p->settings->background) continue;
        double m = p->settings->multiplier;
        // `bound` is a tile's right edge in its layer's coordinates. A tile may go only once that
        // edge is left of the view, which for this layer begins at `offset * m`.
        for (const auto& tile : p->backgroundProps) EXPECT_GE(tile.bound, w->offset * m);
        // What is left still covers the layer's view from its left edge.
        double w0 = u(p->settings->background->size.x);
        ASSERT_FALSE(p->backgroundProps.empty());
        // The left edge of the first tile kept must not lie right of the view's left edge, or the
        // trashing would have opened a gap there. The small tolerance is for rounding.
        EXPECT_LE(p->backgroundProps.front().bound - w0, w->offset * m + 1e-6) << p->settings->order;
    }
    // The track strip moves with the track: its first tiles are behind the left edge now.
    const auto& track = *std::find_if(w->parallaxes.begin(), w->parallaxes.end(), [](const auto& p) {
        return p->settings->background && p->settings->background->image == "finland_08_track.png";
    });
    // The position is taken as the tile's centre. A tile 4243 wide that still reaches past 3000
    // has its centre beyond 3000 - 2121.5 = 878.5, so a first tile further left would be one that
    // should have been trashed.
    EXPECT_GT(track->backgroundProps.front().prop->loc().x, u(3000) - u(4243) / 2);
}

// Walks one full pass in small steps, logs each change of the world's flags and environment with
// its position, and afterwards compares that log with a table of exact points. Layers, fades and
// the competitor are checked on the way, at the step where the change shows.
TEST_F(WorldTest, FirstPassStringsTheChainAndPlacesTheAirports) {
    auto w = std::make_shared<World>(&gc(), false, true);
    w->firstEnv();
    Competitor& competitor = *gc().competitor();
    Skier& skier = *gc().skier();
    EXPECT_EQ(skier.skin, "finland");
    for (const auto& p : w->parallaxes) EXPECT_FALSE(p->alpha) << "first environment without fade";

    struct Event {
        std::string what;
        double at;  // design units of the skier's track position
    };
    // The points follow from one another. An environment's airport flag rises 11619 units after
    // its start, and the next environment comes 59200 after it, as from 119890.5 to 179090.5.
    // Where there is an airport, its layer starts 55000 beyond the environment's offset: the
    // mountains begin at 60000 - 800 = 59200, so theirs starts at 114200. The skier is inside
    // 1690.5 units later, at 115890.5, and the next environment follows after 4000 more.
    const std::vector<Event> expected = {
        {"airportOnRight finland", 12419},
        {"env mountains", 60000},
        {"airportOnRight mountains", 71619},
        {"inAirport mountains", 115890.5},
        {"env colombia-forest", 119890.5},
        {"airportOnRight colombia-forest", 131509.5},
        {"env colombia-meadow", 179090.5},
        {"airportOnRight colombia-meadow", 190709.5},
        {"inAirport colombia-meadow", 234981},
        {"env sochi-meadow", 238981},
        {"airportOnRight sochi-meadow", 250600},
        {"env sochi-track", 298181},
        {"airportOnRight sochi-track", 309800},
        {"env sochi-track#silver", 357381},
        {"airportOnRight sochi-track#silver", 369000},
        {"env sochi-track#gold", 416581},
        {"airportOnRight sochi-track#gold", 428200},
        {"inAirport sochi-track#gold", 472471.5},
        {"env finland", 476471.5},
    };
    // Where each airport begins, as x of the layers of multiplier 1.
    const std::map<std::string, double> airportStart = {
        {"mountains", 114200}, {"colombia-meadow", 233290.5}, {"sochi-track#gold", 470781}};

    const double step = 50;
    std::vector<Event> seen;
    std::string env = w->env;
    bool airport = false, inAirport = false;
    // Frame numbers, with -1 for what has not happened yet.
    long long colombiaFrame = -1, paddingGoneFrame = -1, oldPaddingOpaqueUntil = -1;
    bool oldFading = false;
    const LayerDescription& finlandPadding = paddingOf("mountains");
    // Of the airport's layers, the one with multiplier 1 is taken because its coordinates are
    // those of the track, so its start can be compared with `envOffset` directly.
    const LayerDescription& airportHall =
        *std::find_if(config.game.parallaxes.begin(), config.game.parallaxes.end(),
                      [](const LayerDescription& d) { return d.namesEnv("airport") && d.multiplier == 1; });
    std::map<std::string, std::pair<double, int>> hallStarts;  // and the events before

    // The end lies between the last expected event, at 476471.5, and the next one Finland would
    // bring, its airport flag 11619 units later at 488090.5. A longer walk would log more than the
    // table holds.
    while (trackPosition(*w) < 480000) {
        auto before = w->parallaxes;
        // The rival overtakes on his own; held at his start, only an environment change could relaunch him.
        competitor.offset = 0;
        // Read before `move()`, since the environment changes inside it.
        int launchesBefore = competitor.launches;
        w->move(u(step));
        frames(1);
        // Compares with the flag kept from the step before, so that a flag which stays up for many
        // steps is logged once, when it rises.
        if (w->airportOnRight && !airport) {
            seen.push_back({"airportOnRight " + w->env, trackPosition(*w)});
            auto hall = layerOf(*w, airportHall);
            if (airportStart.count(w->env)) {
                ASSERT_NE(hall, nullptr) << w->env;
                // 5000 units before the environment's length runs out.
                double start = hall->ends.objectsDefault + hall->coordinateOffset;
                EXPECT_NEAR(start, w->envOffset + u(55000), 1e-6);
                EXPECT_NEAR(hall->totalOffset, start, 1e-6);
                // The count includes the airport event just logged. It is used after the walk to
                // tell how many environment changes had already shifted this start.
                hallStarts[w->env] = {start / u(1), static_cast<int>(seen.size())};
            } else {
                EXPECT_EQ(hall, nullptr) << "the previous airport goes when " << w->env << " places its own";
            }
        }
        if (w->inAirport && !inAirport) seen.push_back({"inAirport " + w->env, trackPosition(*w)});
        if (w->env != env) {
            seen.push_back({"env " + w->env, trackPosition(*w)});
            if (w->env == "sochi-track#silver" || w->env == "sochi-track#gold") {
                // The medal races reuse the track's layers: nothing fades, nothing is added.
                EXPECT_EQ(w->parallaxes, before) << w->env;
                // `alpha` is optional, and an empty optional is unequal to 0. Layers without a
                // fade pass as well as those that have faded in; what fails is a layer set to fade
                // out.
                for (const auto& p : w->parallaxes) EXPECT_NE(p->alpha, 0) << w->env;
                EXPECT_EQ(competitor.launches, launchesBefore) << "the competitor keeps running";
                EXPECT_TRUE(competitor.hasSkeleton());
            }
            if (w->env == "mountains") {
                // Shared with Finland: the padding layer is not touched.
                auto padding = layerOf(*w, finlandPadding);
                ASSERT_NE(padding, nullptr);
                EXPECT_FALSE(padding->alpha);
                EXPECT_TRUE(w->killParallaxes.empty());
                // Counted so that the fade check above cannot pass by finding no new layer at all.
                size_t added = 0;
                for (const auto& p : w->parallaxes)
                    if (std::find(before.begin(), before.end(), p) == before.end()) {
                        EXPECT_TRUE(p->alpha.has_value()) << "placed with a fade";
                        ++added;
                    }
                EXPECT_GT(added, 5u);
            }
            if (w->env == "colombia-forest") {
                colombiaFrame = frame();
                EXPECT_NE(layerOf(*w, finlandPadding), nullptr) << "stays until the new layers have faded in";
            }
        }
        // Follows the old padding layer from the switch until it is gone: the last frame in which
        // it is fully opaque, the first in which it is not, and the first in which it is no longer
        // in the world.
        if (colombiaFrame >= 0 && paddingGoneFrame < 0) {
            auto old = layerOf(*w, finlandPadding);
            if (!old) {
                paddingGoneFrame = frame();
            } else if (old->backgroundProps.front().prop->color().a == 1) {
                oldPaddingOpaqueUntil = frame();
            } else if (!oldFading) {
                // The old padding starts to go only over an opaque successor: below the scene
                // one of them always covers the strip.
                oldFading = true;
                auto next = layerOf(*w, paddingOf("colombia-forest"));
                ASSERT_NE(next, nullptr);
                EXPECT_GE(next->backgroundProps.front().prop->color().a, 0.99);
            }
        }
        // Kept for the next step, and set only after all the comparisons above have used the old
        // values.
        env = w->env;
        airport = w->airportOnRight;
        inAirport = w->inAirport;
    }

    // Must stop the test on a mismatch, because the loop below indexes both lists with the same
    // `i`.
    ASSERT_EQ(seen.size(), expected.size());
    int changes = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].what, expected[i].what) << i;
        // Each event comes at the first step at or beyond its point; an environment begins
        // where that step left the track, so the overshoot adds up along the chain.
        EXPECT_GE(seen[i].at, expected[i].at - step * changes) << expected[i].what;
        // For the airport flag in the mountains, one change lies before it, so anything from 71619
        // - 50 = 71569 up to, but not including, 71619 + 100 = 71719 is accepted.
        EXPECT_LT(seen[i].at, expected[i].at + step * (changes + 1)) << expected[i].what;
        // Raised after the checks, since an environment event's own overshoot is already covered
        // by the `+ 1` above. The search from position 0 is a test for the prefix, which the space
        // keeps apart from other words.
        if (seen[i].what.rfind("env ", 0) == 0) ++changes;
    }
    ASSERT_EQ(hallStarts.size(), airportStart.size());
    for (const auto& [env, start] : hallStarts) {
        int changesBefore = 0;
        for (int i = 0; i < start.second; ++i) changesBefore += seen[i].what.rfind("env ", 0) == 0;
        EXPECT_GE(start.first, airportStart.at(env) - 1e-6) << env;
        // The start is reckoned from `envOffset`, so only the overshoot of earlier changes counts,
        // not that of the step which placed it. The mountains have one change before them and may
        // lie from 114200 up to 114250; the meadow has three and may lie up to 150 units late.
        EXPECT_LT(start.first, airportStart.at(env) + step * changesBefore) << env;
    }
    // The Finland padding stayed opaque until the Colombian layers had faded in (2 s), then
    // faded out over their padding (2 s more).
    EXPECT_GE(paddingGoneFrame - colombiaFrame, 240);
    // Two fades of 2 s at 60 frames a second make 240 frames; the other three are slack for the
    // frames in which the steps are noticed.
    EXPECT_LE(paddingGoneFrame - colombiaFrame, 243);
    EXPECT_GE(oldPaddingOpaqueUntil - colombiaFrame, 119);
    EXPECT_TRUE(oldFading);
    EXPECT_FALSE(competitor.hasSkeleton()) << "back in Finland the competitor goes";
    EXPECT_EQ(skier.skin, "finland");
}

// A run of the game's own world in the mountains, walked in steps of 50 units with the
// game's frames between them until `done` holds (or the walk passes the airport).
struct RunWorldTest : WorldTest {
    // Jumps straight into the mountains, the first environment with an airport, instead of walking
    // through Finland. The reference is good only as long as the game keeps this world.
    World& mountainsRun() {
        for (const auto& [name, ftueClass] : config.game.ftue.classes) gc().player()->addFtue(name);
        startRun();
        World& w = *gc().world();
        w.setEnv("mountains");
        return w;
    }
    // Asks `done` before each step, the first included, and gives up quietly after 3000 steps, or
    // 150000 units, which is well over one environment. Callers must therefore assert afterwards
    // that what they waited for has come.
    void walk(World& w, const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            gc().skier()->godmode = true;
            w.move(u(50));
            frames(1);
        }
    }
};

bool drawn(const Parallax& p) {
    const auto& list = engine::Engine::get().renderList();
    return std::find(list.begin(), list.end(), p.layer) != list.end();
}

// Keeps the order of the world's list, so that comparing the result with another list checks the
// order too.
std::vector<std::shared_ptr<Parallax>> addedSince(const World& w,
                                                  const std::vector<std::shared_ptr<Parallax>>& before) {
    std::vector<std::shared_ptr<Parallax>> added;
    for (const auto& p : w.parallaxes)
        if (std::find(before.begin(), before.end(), p) == before.end()) added.push_back(p);
    return added;
}

// Early in the mountains the airport's layers are made ahead, then, before and during the
// airport, those of the environment after it, all outside the scene; placing the airport and the
// switch place those very layers, in the layer table's order, and nothing else new.
TEST_F(RunWorldTest, TheAirportAndTheSwitchOutOfItPlaceTheLayersMadeAhead) {
    World& w = mountainsRun();
    std::vector<std::shared_ptr<Parallax>> prepared, before;
    // Called from the walk's condition, just before a step is taken. When a step then places
    // layers, `prepared` and `before` still hold the state from before it, which is what the
    // result must be compared with.
    auto record = [&] {
        prepared = w.preparedLayers();
        before = w.parallaxes;
        for (const auto& p : prepared) {
            EXPECT_EQ(std::find(w.parallaxes.begin(), w.parallaxes.end(), p), w.parallaxes.end());
            EXPECT_FALSE(drawn(*p));
            EXPECT_EQ(p->world, nullptr);
            EXPECT_TRUE(p->objects.empty() && p->backgroundProps.empty() && p->pendingCount() == 0);
        }
    };
    walk(w, [&] {
        // Returns before `record()`, so that the state from before the airport was placed is not
        // overwritten.
        if (w.airportOnRight) return true;
        record();
        return false;
    });
    ASSERT_TRUE(w.airportOnRight);
    ASSERT_FALSE(prepared.empty());
    for (const auto& p : prepared) EXPECT_TRUE(p->settings->namesEnv("airport"));
    EXPECT_EQ(addedSince(w, before), prepared) << "the airport placed what was made ahead, in its order";

    size_t preparedInAirport = 0;
    walk(w, [&] {
        if (w.env != "mountains") return true;
        record();
        // Keeps the largest number seen over the whole airport, as the layers need not all be
        // ready at its first step.
        if (w.inAirport) preparedInAirport = std::max(preparedInAirport, prepared.size());
        return false;
    });
    ASSERT_EQ(w.env, "colombia-forest");
    ASSERT_GT(preparedInAirport, 3u);

    std::vector<std::shared_ptr<Parallax>> added = addedSince(w, before);
    EXPECT_EQ(added, prepared) << "the switch placed what was made ahead, in its order";
    const auto& table = config.game.parallaxes;
    // `settings` points into the table, so the difference of the two pointers is the layer's row.
    auto indexOf = [&](const Parallax& p) { return p.settings - table.data(); };
    for (size_t i = 0; i < added.size(); ++i) {
        const Parallax& p = *added[i];
        EXPECT_TRUE(p.settings->belongsTo("colombia-forest")) << indexOf(p);
        // Strictly rising rows also rule out that one description was placed twice.
        if (i > 0) EXPECT_LT(indexOf(*added[i - 1]), indexOf(p));
        EXPECT_EQ(p.world, &w);
        EXPECT_TRUE(drawn(p)) << indexOf(p);
        // Placed where the switch came: the forest starts at its offset.
        double m = p.settings->multiplier;
        EXPECT_DOUBLE_EQ(p.ends.objectsDefault, w.envOffset * m) << indexOf(p);
        EXPECT_DOUBLE_EQ(p.totalOffset, w.envOffset * m) << indexOf(p);
        if (m != 0) EXPECT_NEAR(p.camera->loc().x, w.offset, 1e-6) << indexOf(p);
    }
    // Every layer of the forest is there once.
    for (const LayerDescription& d : table)
        if (d.belongsTo("colombia-forest") && (!d.padding || SCENE_PADDING > 0))
            EXPECT_EQ(std::count_if(w.parallaxes.begin(), w.parallaxes.end(),
                                    [&d](const auto& p) { return p->settings == &d; }),
                      1)
                << &d - table.data();
    EXPECT_TRUE(w.preparedLayers().empty());
}

// A player may leave the run in the middle of the airport: what was made ahead goes with it.
TEST_F(RunWorldTest, LeavingTheRunDuringTheAirportDropsTheLayersMadeAhead) {
    World& w = mountainsRun();
    walk(w, [&] { return w.inAirport && w.preparedLayers().size() > 3; });
    ASSERT_TRUE(w.inAirport);
    // Weak pointers, because shared ones held here would themselves keep the layers alive and
    // `expired()` could not become true. The world may go with the run too, so `w` is not used
    // after the switch.
    std::vector<std::weak_ptr<Parallax>> prepared(w.preparedLayers().begin(), w.preparedLayers().end());
    ASSERT_FALSE(prepared.empty());
    gc().switchMode("menu");
    frames(2);
    for (const auto& p : prepared) EXPECT_TRUE(p.expired());
}

// Walks to 700000, well beyond the 476471.5 at which a normal run is back in Finland, so each
// switch and airport had its chance to come.
TEST_F(WorldTest, DemoWorldStaysInItsFirstEnvironmentWithSceneryOnly) {
    auto w = std::make_shared<World>(&gc(), true, false);
    w->firstEnv();
    auto layers = w->parallaxes;
    int launches = gc().competitor()->launches;
    size_t objectsSeen = 0;
    while (trackPosition(*w) < 700000) {
        w->move(u(500));
        frames(1);
        for (const auto& p : w->parallaxes)
            for (const auto& o : p->objects) {
                EXPECT_EQ(o->settings.class_, "GameObject") << o->type;
                // Counts an object again at each step that finds it loaded. The total is of
                // sightings, and merely shows that the class check above had plenty to look at.
                ++objectsSeen;
            }
    }
    EXPECT_GT(objectsSeen, 1000u);
    EXPECT_EQ(w->env, "finland");
    EXPECT_FALSE(w->airportOnRight);
    EXPECT_FALSE(w->inAirport);
    EXPECT_EQ(w->parallaxes, layers);
    EXPECT_EQ(gc().competitor()->launches, launches);
}

TEST_F(WorldTest, SettingTheCurrentEnvironmentDoesNothing) {
    auto w = std::make_shared<World>(nullptr, false, true);
    w->firstEnv();
    // Moves first, so that a wrongly repeated fill would show: `ends` would then lie 500 units
    // further on. The move itself is too short to cause a refill.
    w->move(u(500));
    auto layers = w->parallaxes;
    double ends = w->ends;
    w->setEnv("finland");
    EXPECT_EQ(w->parallaxes, layers);
    EXPECT_EQ(w->ends, ends);
}

TEST_F(WorldTest, PaddingLayersNeedPaddingBelowTheScene) {
    ASSERT_GT(SCENE_PADDING, 0);
    auto w = std::make_shared<World>(nullptr, false, true);
    const LayerDescription& padding = paddingOf("finland");
    EXPECT_NE(w->addParallax(padding, 0), nullptr);
    double saved = SCENE_PADDING;
    SCENE_PADDING = 0;
    EXPECT_EQ(w->addParallax(padding, 0), nullptr);
    SCENE_PADDING = saved;
    // The world had no layers, as `firstEnv()` was not called. The one here is from the first
    // call, and the refused one left nothing behind.
    EXPECT_EQ(w->parallaxes.size(), 1u);
}

TEST_F(WorldTest, PowerupsSetTheFastStartAndTheModifiers) {
    auto w = std::make_shared<World>(nullptr, false, true);
    EXPECT_EQ(w->probabilityModifier("coin"), 1);
    EXPECT_EQ(w->probabilityModifier("magnet"), 1);
    w->addPowerup({"fast_start", 500, 300, {}});
    w->addPowerup({"magnet", 1.3, 200, {}});
    w->addPowerup({"coins", 1.7, 100, {}});
    // The powerup's 500 is in metres of 100 design units, so the fast start ends at 50000 units.
    EXPECT_DOUBLE_EQ(w->fastForwardTo, 500 * u(100));
    EXPECT_EQ(w->probabilityModifier("magnet"), 1.3);
    // The powerup is called `coins` but acts on the type `coin`; other types, and no type at all,
    // keep a modifier of 1.
    EXPECT_EQ(w->probabilityModifier("coin"), 1.7);
    EXPECT_EQ(w->probabilityModifier("health"), 1);
    EXPECT_EQ(w->probabilityModifier(std::nullopt), 1);
    EXPECT_EQ(w->powerups.size(), 3u);
}

// At 60 frames a second the effect lasts 600 frames. The second pickup comes at frame 300, so the
// effect must outlive frame 600, where the first one ends, and stop at frame 900. The track is not
// moved: the time comes from the game's frames alone.
TEST_F(WorldTest, SecondMagnetKeepsTheEffectUntilTenSecondsAfterIt) {
    auto w = std::make_shared<World>(&gc(), false, true);
    Skier& skier = *gc().skier();
    w->collectMagnet();
    EXPECT_NE(skier.magnetObject, nullptr);
    frames(300);
    w->collectMagnet();
    frames(301);  // the first pickup's 10 s are over
    EXPECT_TRUE(w->magnetEnabled());
    EXPECT_NE(skier.magnetObject, nullptr);
    frames(298);  // 599 frames after the second pickup
    EXPECT_TRUE(w->magnetEnabled());
    EXPECT_NE(skier.magnetObject, nullptr);
    frames(1);
    EXPECT_FALSE(w->magnetEnabled());
    EXPECT_EQ(skier.magnetObject, nullptr);
}

TEST_F(WorldTest, CoinsAndHealthReachTheRunAndTheSkier) {
    auto w = std::make_shared<World>(&gc(), false, true);
    Skier& skier = *gc().skier();
    w->collectCoins(5);
    w->collectCoins(2);
    EXPECT_EQ(w->collectedCoins, 7);
    skier.lives = 1.5;
    w->collectHealth();
    EXPECT_EQ(skier.lives, 2.5);
    skier.lives = 2.5;
    w->collectHealth();
    // A pickup gives one life, so 1.5 became 2.5 above, but here 3.5 is cut to 3.
    EXPECT_EQ(skier.lives, 3) << "kept within the maximum";
}

TEST_F(WorldTest, LogsEachSwitchWithItsResolvedNamesAndEachFill) {
    bool saved = LOGGING;
    LOGGING = true;
    // Runs a step with the error output captured and returns the text of each line logged under
    // the `World` tag, without the tag and whatever stands before it.
    auto lines = [](const std::function<void()>& step) {
        testing::internal::CaptureStderr();
        step();
        std::string out = testing::internal::GetCapturedStderr();
        std::vector<std::string> found;
        for (size_t at = out.find("\tWorld\t"); at != std::string::npos; at = out.find("\tWorld\t", at + 1))
            found.push_back(out.substr(at + 7, out.find('\n', at) - at - 7));
        return found;
    };
    auto w = std::make_shared<World>(nullptr, false, true);
    auto first = lines([&] { w->firstEnv(); });
    size_t objects = 0, tiles = 0;
    // Every spawn counts, whether its object is built yet or waits for a later frame.
    for (const auto& p : w->parallaxes) {
        objects += p->objects.size() + p->pendingCount();
        tiles += p->backgroundProps.size();
    }
    ASSERT_GT(tiles, 0u);
    EXPECT_EQ(first, (std::vector<std::string>{"Env switch - -> finland", "resolved - -> finland",
                                               "obj: " + std::to_string(objects) + ", bg: " + std::to_string(tiles)}));
    w->setEnv("sochi-track");
    auto silver = lines([&] { w->setEnv("sochi-track#silver"); });
    ASSERT_EQ(silver.size(), 3u);
    EXPECT_EQ(silver[0], "Env switch sochi-track -> sochi-track#silver");
    // The part from `#` on is dropped when the name is resolved, so both names come to the same
    // set of layers.
    EXPECT_EQ(silver[1], "resolved sochi-track -> sochi-track");
    auto airport = lines([&] { w->swapEnv("sochi-track#gold", std::nullopt); });
    // With no environment to go to, the target is logged as a dash, and no line with the counts of
    // a fill follows.
    EXPECT_EQ(airport, (std::vector<std::string>{"Env switch sochi-track#gold -> -", "resolved sochi-track -> -"}));
    w->env = "nowhere";
    // An unknown name is reported in the log and the move returns normally, with no other line
    // from the world.
    EXPECT_EQ(lines([&] { w->move(1); }), std::vector<std::string>{"Unknown environment nowhere"});
    LOGGING = saved;
}

// A check may spawn, stop the world or let it go while the world walks its objects: the walk
// meets each object of each layer once, with its own layer, as the layer was when the walk
// came to it, and the world lives until the walk ends.
TEST_F(WorldTest, AVisitMeetsEachLayersObjectsAsTheWalkComesToIt) {
    using Seen = std::map<const Parallax*, std::vector<const GameObject*>>;
    struct Case {
        const char* name;
        std::function<void(std::shared_ptr<World>&, Parallax&)> act;
        bool laterLayersMet;  // stopping the world empties the layers not yet reached
    } cases[] = {
        {"nothing", [](std::shared_ptr<World>&, Parallax&) {}, true},
        {"spawns into its layer", [](std::shared_ptr<World>& w, Parallax& p) { p.addObject("ice1", w->offset, 0); },
         true},
        {"drops the world", [](std::shared_ptr<World>& w, Parallax&) { w.reset(); }, true},
        {"stops the world", [](std::shared_ptr<World>& w, Parallax&) { w->stop(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = std::make_shared<World>(nullptr, false, true);
        w->firstEnv();
        Seen expected;
        // Holds the layers themselves, so that their addresses stay valid as keys after a case has
        // dropped the world, and gives `act` a layer it may change.
        std::map<const Parallax*, std::shared_ptr<Parallax>> layers;
        for (const auto& p : w->parallaxes) {
            layers[p.get()] = p;
            // For the case that stops the world, only the first layer with objects is expected. It
            // is still expected in full, though the stop comes at its first object.
            if (p->objects.empty() || (!c.laterLayersMet && !expected.empty())) continue;
            for (const auto& o : p->objects) expected[p.get()].push_back(o.get());
        }
        ASSERT_GT(layers.size(), 1u);
        std::weak_ptr<World> alive = w;
        // The call goes through a plain pointer because `act` may reset `w` in the middle of the
        // walk. From then on, the world has to keep itself alive until `visitObjects` is done.
        World* walked = w.get();
        Seen seen;
        walked->visitObjects([&](const Parallax& parallax, const std::shared_ptr<GameObject>& object) {
            seen[&parallax].push_back(object.get());
            EXPECT_FALSE(alive.expired()) << "the world lives while it is walked";
            // Once the world has been dropped there is nothing left to act on, but the walk goes
            // on and its objects are still noted.
            if (w) c.act(w, *layers.at(&parallax));
        });
        EXPECT_EQ(seen, expected);
        EXPECT_GT(seen.size(), c.laterLayersMet ? 1u : 0u);
        // A world that was dropped must be gone right after the walk, so nothing may go on holding
        // it; in the other cases `w` still does.
        EXPECT_EQ(alive.expired(), !w);
    }
}

TEST_F(WorldTest, HintLimitFallsWithTheRunsStarted) {
    struct Case {
        double started;
        int limit;
    } cases[] = {{0, 3}, {0.5, 3}, {1, 2}, {2.9, 2}, {3, 1}, {40, 1}};
    AchTracker& tracker = *gc().achTracker();
    for (const auto& c : cases) {
        tracker.reportTotal("start", c.started);
        ASSERT_EQ(tracker.getValue("start"), c.started);
        // A new world for each row, because the limit is read straight after construction, without
        // a fill or a move.
        EXPECT_EQ(std::make_shared<World>(&gc(), false, true)->ftueHintsLimit, c.limit) << c.started;
    }
}

}  // namespace
