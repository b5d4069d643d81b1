// Loading, first frames and resident textures with the offscreen renderer: the figures a
// player waits on at start-up and when a new environment comes in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/Autoplay.h"
#include "config/Config.h"
#include "engine/scene/Texture.h"
#include "game/DialogController.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/dialogs/Dialog.h"

namespace {
GameOptions offscreen() {
    GameOptions o;
    o.headless = true;
    o.renderOffscreen = true;
    o.seed = 1;
    o.bundle = SKI_TEST_BUNDLE;
    o.documents = std::filesystem::temp_directory_path().string() + "/";
    return o;
}

double timedFrame(Game& game) {
    auto start = std::chrono::steady_clock::now();
    game.frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

constexpr double MB = 1024.0 * 1024.0;
}  // namespace

// Start-up to the first menu frame with a renderer. The loading step is the slowest frame of
// the loading sequence (the one that scans the atlases and builds the game); the menu's first
// frame is the one drawn after the mode switched, with the pixels it had to put on the GPU.
static void BM_LoadingWithRenderer(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Game game(offscreen());
        double slowest = 0;
        int frames = 0;
        while (game.controller().mode() != "menu") {
            slowest = std::max(slowest, timedFrame(game));
            ++frames;
        }
        double uploaded = engine::Texture::uploadedBytes();
        double firstMenu = timedFrame(game);
        state.counters["first_menu_frame_uploaded_MB"] = (engine::Texture::uploadedBytes() - uploaded) / MB;
        double toMenu = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["loading_step_ms"] = slowest;
        state.counters["first_menu_frame_ms"] = firstMenu;
        state.counters["start_to_menu_ms"] = toMenu;
        state.counters["frames_to_menu"] = frames;
        state.counters["resident_textures_MB"] = engine::Texture::liveBytes() / MB;
    }
}
BENCHMARK(BM_LoadingWithRenderer)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The first frames of each environment with a renderer, entered as a run reaches it: the
// slowest of its first ten frames, the pixels they put on the GPU, and the textures resident.
static void BM_FirstFramesOfEnvironment(benchmark::State& state) {
    static const char* ENVS[] = {"finland",         "mountains",    "colombia-forest",
                                 "colombia-meadow", "sochi-meadow", "sochi-track"};
    const std::string env = ENVS[state.range(0)];
    state.SetLabel(env);
    Game game(offscreen());
    GameController& gc = game.controller();
    while (gc.mode() != "menu") game.frame();
    for (const auto& [name, ftueClass] : config.game.ftue.classes) gc.player()->addFtue(name);
    gc.switchMode("game1");
    DialogController& dialogs = *gc.dialogController();
    while (Dialog* current = dialogs.currentDialog()) dialogs.dismissDialog(current);
    for (int i = 0; i < 10; ++i) game.frame();
    for (auto _ : state) {
        gc.world()->setEnv(env);
        double uploaded = engine::Texture::uploadedBytes();
        double slowest = 0;
        for (int i = 0; i < 10; ++i) slowest = std::max(slowest, timedFrame(game));
        state.counters["slowest_of_first_10_ms"] = slowest;
        state.counters["uploaded_in_first_10_MB"] = (engine::Texture::uploadedBytes() - uploaded) / MB;
        state.counters["resident_textures_MB"] = engine::Texture::liveBytes() / MB;
    }
}
BENCHMARK(BM_FirstFramesOfEnvironment)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident texture bytes at every frame of an autoplay through the whole chain of environments
// and its three airports, with a renderer: the peak of the run and where it fell, the peak on
// the track away from the airports, and the menu before the run; with the image files read in
// frames on the track, the draws that waited for a worker's pixels, and the pixels put on the
// GPU in run frames (and the longest one frame spent putting them there). The textures resident at the
// run's peak go to standard error.
static void BM_ResidentTexturesThroughTheChain(benchmark::State& state) {
    for (auto _ : state) {
        Game game(offscreen());
        Autoplay autoplay(game);
        game.setBeforeFrame([&autoplay] { autoplay.act(); });
        GameController& gc = game.controller();
        while (gc.mode() != "menu") game.frame();
        game.frame();
        state.counters["menu_MB"] = engine::Texture::liveBytes() / MB;
        const int waits = engine::Texture::decodeWaits();
        double peak = 0, track = 0, uploaded = 0, longestUpload = 0;
        std::string where, uploadWhere;
        std::vector<engine::Texture::Resident> atPeak;
        int airports = 0, frames = 0, readsOnTrack = 0;
        bool inAirport = false;
        // Until the chain has come round to its start again after the third airport.
        for (bool round = false; !round;) {
            const int reads = engine::Texture::fileReads();
            const double up = engine::Texture::uploadedBytes(), upTime = engine::Texture::uploadSeconds();
            const double ms = timedFrame(game);
            ++frames;
            World* world = gc.mode() == "game1" ? gc.world() : nullptr;
            if (!world) continue;
            uploaded += engine::Texture::uploadedBytes() - up;
            const double uploadMs = (engine::Texture::uploadSeconds() - upTime) * 1000;
            if (uploadMs > longestUpload) {
                longestUpload = uploadMs;
                uploadWhere = (world->inAirport ? "airport after " : "") + world->env + ", run frame " +
                              std::to_string(frames) + (gc.currentDialogClass() ? " under a screen" : "") + ", " +
                              std::to_string((engine::Texture::uploadedBytes() - up) / MB) + " MB, the frame " +
                              std::to_string(ms) + " ms";
            }
            if (!world->inAirport && !gc.currentDialogClass()) readsOnTrack += engine::Texture::fileReads() - reads;
            round = airports == 3 && !world->inAirport && world->env == config.game.first_env;
            if (world->inAirport && !inAirport) ++airports;
            inAirport = world->inAirport;
            double bytes = engine::Texture::liveBytes();
            if (!inAirport) track = std::max(track, bytes);
            if (bytes > peak) {
                peak = bytes;
                where = (inAirport ? "airport after " : "") + world->env + ", run frame " + std::to_string(frames);
                atPeak = engine::Texture::residents();
            }
        }
        state.counters["run_peak_MB"] = peak / MB;
        state.counters["track_peak_MB"] = track / MB;
        state.counters["run_frames"] = frames;
        state.counters["reads_on_track"] = readsOnTrack;
        state.counters["decode_waits"] = engine::Texture::decodeWaits() - waits;
        state.counters["uploaded_in_run_MB"] = uploaded / MB;
        state.counters["longest_upload_in_a_frame_ms"] = longestUpload;
        state.SetLabel("peak in " + where);
        std::fprintf(stderr, "longest a run frame spent putting pixels on the GPU: %.1f ms (%s)\n", longestUpload,
                     uploadWhere.c_str());
        std::fprintf(stderr, "resident at the peak (%s):\n", where.c_str());
        for (const auto& r : atPeak) std::fprintf(stderr, "%8.2f MB  %s\n", r.bytes / MB, r.path.c_str());
    }
}
BENCHMARK(BM_ResidentTexturesThroughTheChain)->Iterations(1)->Unit(benchmark::kSecond);
