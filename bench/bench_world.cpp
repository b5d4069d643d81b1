#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "config/Config.h"
#include "config/GameConstants.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Parallax.h"
#include "game/World.h"

namespace {
GameOptions headless() {
    GameOptions o;
    o.headless = true;
    o.seed = 1;
    o.bundle = SKI_TEST_BUNDLE;
    o.documents = std::filesystem::temp_directory_path().string() + "/";
    return o;
}

// A run world placed straight into one environment where the first pass meets it, so the
// gameplay layer's rows of that stretch spawn too.
std::shared_ptr<World> worldIn(const std::string& env, double start) {
    auto world = std::make_shared<World>(gameController, false, true);
    world->offset = world->envOffset = config.size.unpack(start);
    world->setEnv(env);
    return world;
}
}  // namespace

// One fill of every layer 6000 units beyond the right edge, after 3000 units of travel, in
// the environment named by the argument, with the building of its objects that a run spreads
// over the frames after the fill. The trashing and the frames that follow each fill are not
// timed.
static void BM_WorldExtend(benchmark::State& state, const std::string& env, double start) {
    Game game(headless());
    while (game.controller().mode() != "menu") game.frame();
    auto world = worldIn(env, start);
    const double chunk = config.size.unpack(config.game.metrics.loadPortion);
    const double length = config.size.unpack(config.game.env(env)->length);
    size_t objects = 0, fills = 0;
    for (auto _ : state) {
        world->offset += chunk;
        world->extend();
        world->buildPendingObjects();
        state.PauseTiming();
        for (const auto& p : world->parallaxes) objects += p->objects.size();
        ++fills;
        world->trashPast();
        // The frames between two fills give the trashed skeletons back to the pool, as in a run.
        for (int i = 0; i < 40; ++i) game.frame();
        // Stay inside the environment's own length, where its rows spawn.
        if (world->offset - world->envOffset > length) {
            world->stop();
            world = worldIn(env, start);
        }
        state.ResumeTiming();
    }
    state.counters["objects_live"] = benchmark::Counter(static_cast<double>(objects) / std::max<size_t>(fills, 1));
    world->stop();
}
BENCHMARK_CAPTURE(BM_WorldExtend, finland, std::string("finland"), FINLAND_START)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldExtend, colombia_forest, std::string("colombia-forest"), COLOMBIAFOREST_START)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldExtend, sochi_meadow, std::string("sochi-meadow"), SOCHIMEADOW_START)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldExtend, sochi_track, std::string("sochi-track"), SOCHITRACK_START)
    ->Unit(benchmark::kMicrosecond);
