#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "config/Config.h"
#include "game/Competitor.h"
#include "game/DialogController.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/dialogs/Dialog.h"

namespace {
GameOptions headless() {
    GameOptions o;
    o.headless = true;
    o.seed = 1;
    o.bundle = SKI_TEST_BUNDLE;
    o.documents = std::filesystem::temp_directory_path().string() + "/";
    return o;
}
}  // namespace

// One whole game frame, headless, in the menu mode before any world exists: the frame clock,
// the controller's four loops and the delayed calls of the menu entry.
static void BM_GameFrameInMenu(benchmark::State& state) {
    Game game(headless());
    while (game.controller().mode() != "menu") game.frame();
    for (auto _ : state) game.frame();
}
BENCHMARK(BM_GameFrameInMenu);

// Start-up to the menu: configuration, services, the loading sequence with every atlas read.
static void BM_StartUpToMenu(benchmark::State& state) {
    for (auto _ : state) {
        Game game(headless());
        while (game.controller().mode() != "menu") game.frame();
    }
}
BENCHMARK(BM_StartUpToMenu)->Unit(benchmark::kMillisecond);

// A run that moves at once: its start screen closed, and every hint already seen by the player,
// so no card stops the track.
static void startMovingRun(GameController& gc) {
    for (const auto& [name, ftueClass] : config.game.ftue.classes) gc.player()->addFtue(name);
    gc.switchMode("game1");
    DialogController& dialogs = *gc.dialogController();
    while (Dialog* current = dialogs.currentDialog()) dialogs.dismissDialog(current);
}

// One whole frame of a run on the Sochi track: the controller's loops with the speed rule,
// the world's move and fill, the object threads and checks, at a distance of 3000 m. The
// skier is in god mode so the run never stops. The argument is the number of frames run on
// the track first: 2000 fill the skeleton pool as a run that got there would have, 0 times
// the run's first stretch with the pool as the loading left it. Each repetition is one
// stretch of 2000 frames; the median and the slowest frame and the frames above 0.25 ms (the
// fills) are reported too.
static void BM_GameFrameOnSochiTrack(benchmark::State& state) {
    Game game(headless());
    while (game.controller().mode() != "menu") game.frame();
    GameController& gc = game.controller();
    startMovingRun(gc);
    gc.world()->setEnv("sochi-track");
    gc.setDistance(3000 * config.size.unpack(config.game.metrics.meterInUnits));
    for (int64_t i = 0; i < state.range(0); ++i) {
        gc.skier()->godmode = true;
        game.frame();
    }
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        gc.skier()->godmode = true;
        auto start = std::chrono::steady_clock::now();
        game.frame();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["slowest_ms"] = frames.back();
    state.counters["frames_over_quarter_ms"] =
        static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 0.25));
    if (gc.world()->env.rfind("sochi-track", 0) != 0) state.SkipWithError("the run left the Sochi track");
    if (gc.currentDialogClass() || gc.stopped()) state.SkipWithError("the run is held");
}
BENCHMARK(BM_GameFrameOnSochiTrack)->Arg(2000)->Arg(0)->Iterations(2000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// The same frame of a running Sochi-track run with everything round Brek on show: the start
// screen answered, three chasers, Vantrel racing, the magnet held on by a pickup whenever it
// would end, and the run HUD with its bar medals.
static void BM_GameFrameOnSochiTrackWithCharacters(benchmark::State& state) {
    Game game(headless());
    while (game.controller().mode() != "menu") game.frame();
    GameController& gc = game.controller();
    startMovingRun(gc);
    gc.world()->setEnv("sochi-track");
    gc.setDistance(3000 * config.size.unpack(config.game.metrics.meterInUnits));
    auto keep = [&gc] {
        gc.skier()->godmode = true;
        gc.skier()->lives = 3;
        if (!gc.world()->magnetEnabled()) gc.world()->collectMagnet();
    };
    for (int i = 0; i < 300; ++i) {
        keep();
        game.frame();
    }
    for (auto _ : state) {
        keep();
        game.frame();
    }
    if (gc.world()->env.rfind("sochi-track", 0) != 0) state.SkipWithError("the run left the Sochi track");
    if (!gc.competitor()->hasSkeleton()) state.SkipWithError("Vantrel is not racing");
    if (gc.currentDialogClass()) state.SkipWithError("a screen holds the run");
}
BENCHMARK(BM_GameFrameOnSochiTrackWithCharacters)->Iterations(2000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
