#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/Game.h"
#include "game/GameController.h"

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
