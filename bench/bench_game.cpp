#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "game/Competitor.h"
#include "game/DialogController.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/RunRules.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/dialogs/Dialog.h"
#include "services/AssetService.h"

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
    gc.rules().setDistance(3000 * config.size.unpack(config.game.metrics.meterInUnits));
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
    if (gc.currentDialogClass() || gc.rules().stopped()) state.SkipWithError("the run is held");
}
BENCHMARK(BM_GameFrameOnSochiTrack)->Arg(2000)->Arg(0)->Iterations(2000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// A running Sochi-track run with everything round Brek on show: the start screen answered,
// three chasers, Vantrel racing, the magnet held on by a pickup whenever it would end, and the
// run HUD with its bar medals. Returns what must hold before every frame.
static std::function<void()> startWholeCastRun(Game& game) {
    while (game.controller().mode() != "menu") game.frame();
    GameController& gc = game.controller();
    startMovingRun(gc);
    gc.world()->setEnv("sochi-track");
    gc.rules().setDistance(3000 * config.size.unpack(config.game.metrics.meterInUnits));
    auto keep = [&gc] {
        gc.skier()->godmode = true;
        gc.skier()->lives = 3;
        if (!gc.world()->magnetEnabled()) gc.world()->collectMagnet();
    };
    for (int i = 0; i < 300; ++i) {
        keep();
        game.frame();
    }
    return keep;
}

// One frame of that run.
static void BM_GameFrameOnSochiTrackWithCharacters(benchmark::State& state) {
    Game game(headless());
    auto keep = startWholeCastRun(game);
    GameController& gc = game.controller();
    for (auto _ : state) {
        keep();
        game.frame();
    }
    if (gc.world()->env.rfind("sochi-track", 0) != 0) state.SkipWithError("the run left the Sochi track");
    if (!gc.competitor()->hasSkeleton()) state.SkipWithError("Vantrel is not racing");
    if (gc.currentDialogClass()) state.SkipWithError("a screen holds the run");
}
BENCHMARK(BM_GameFrameOnSochiTrackWithCharacters)->Iterations(2000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// 20 000 frames of the whole-cast run from the Sochi track on: through its three races (the
// medal shots), the airport and on into Finland and the mountains. Every frame is timed; the
// median and the slowest are reported for the whole run and for each environment it passed
// ("env" counters in ms), with the frames over 0.1 ms and the skeletons built (not taken from
// the pool) during the run. SKI_BENCH_SPIKES=1 lists each frame over 0.1 ms on stderr with
// its number and environment; SKI_BENCH_FRAMES=FILE writes every frame's time (us), one a
// line, so that runs can be laid side by side and a frame slow in all of them told from one
// that the machine slowed.
static void BM_WholeCastRun(benchmark::State& state) {
    constexpr int FRAMES = 20000;
    const bool listSpikes = std::getenv("SKI_BENCH_SPIKES") != nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(headless());
        auto keep = startWholeCastRun(game);
        GameController& gc = game.controller();
        std::map<std::string, std::vector<double>> byEnv;
        std::vector<double> all;
        all.reserve(FRAMES);
        auto skeletonsBuilt = [] {
            size_t built = 0;
            for (const auto& [key, count] : assetService().skeletonsBuilt()) built += count;
            return built;
        };
        const size_t builtBefore = skeletonsBuilt();
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) {
            keep();
            std::string env = gc.world()->env;
            auto start = std::chrono::steady_clock::now();
            game.frame();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            all.push_back(ms);
            byEnv[env].push_back(ms);
            if (listSpikes && ms > 0.1) std::fprintf(stderr, "spike frame %d %s %.3f ms\n", i, env.c_str(), ms);
        }
        state.PauseTiming();
        const char* path = std::getenv("SKI_BENCH_FRAMES");
        if (FILE* f = path ? std::fopen(path, "w") : nullptr) {
            for (double ms : all) std::fprintf(f, "%.4f\n", ms * 1000);
            std::fclose(f);
        }
        auto report = [&state](const std::string& prefix, std::vector<double>& times) {
            std::sort(times.begin(), times.end());
            state.counters[prefix + "median_ms"] = times[times.size() / 2];
            state.counters[prefix + "slowest_ms"] = times.back();
        };
        for (auto& [env, times] : byEnv) report(env + ":", times);
        state.counters["over_0.1ms"] =
            static_cast<double>(std::count_if(all.begin(), all.end(), [](double ms) { return ms > 0.1; }));
        state.counters["skeletons_built"] = static_cast<double>(skeletonsBuilt() - builtBefore);
        report("", all);
        if (gc.currentDialogClass()) state.SkipWithError("a screen holds the run");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeCastRun)->Iterations(1)->Unit(benchmark::kMillisecond);

// A touch after a frame of the whole-cast run: every layer of the world is asked for the props
// under the finger, as a tap on the track does, with the skeletons moved by that frame. Only
// the hit tests are timed.
static void BM_TouchInAMovingRun(benchmark::State& state) {
    Game game(headless());
    auto keep = startWholeCastRun(game);
    GameController& gc = game.controller();
    size_t hits = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keep();
        game.frame();
        // Across the track ahead of Brek, a new spot each time.
        engine::Vec2 finger{SCREEN_WIDTH * (0.3 + 0.6 * (frame++ % 50) / 50.0), SCREEN_HEIGHT * 0.4};
        state.ResumeTiming();
        for (const auto& parallax : gc.world()->parallaxes)
            if (parallax->layer) hits += parallax->layer->propsAt(parallax->layer->wndToWorld(finger)).size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["layers"] = static_cast<double>(gc.world()->parallaxes.size());
}
BENCHMARK(BM_TouchInAMovingRun)->Iterations(2000)->Repetitions(3)->Unit(benchmark::kMicrosecond);
