#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "automation/Autoplay.h"
#include "automation/ScriptRunner.h"
#include "engine/io/Sha1.h"
#include "engine/platform/Engine.h"
#include "game/Game.h"
#include "game/Replay.h"
#include "game/ReplayKeeper.h"

namespace {
// Thirty minutes of a window session: every frame's step off the nominal one, a slipping
// autoplay's touches, runs ending and starting again.
struct LongSession {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "ski_bench_replay";
    std::unique_ptr<Game> game;
    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<ReplayRecorder> recorder;
    std::ostringstream out;

    LongSession() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameOptions o;
        o.headless = true;
        o.seed = 6;
        o.bundle = SKI_TEST_BUNDLE;
        o.documents = folder.string() + "/";
        game = std::make_unique<Game>(o);
        game->engine().clock.setStepSource(
            [](long long frame) { return 0.0160 + 0.0001 * static_cast<double>(frame % 13); });
        runner = std::make_unique<ScriptRunner>(*game, out);
        ReplayFile header;
        header.gameVersion = "bench";
        header.width = 1024;
        header.height = 768;
        recorder = std::make_unique<ReplayRecorder>(*game, header);
        Autoplay autoplay(*game, 2);
        game->setBeforeFrame([&autoplay] { autoplay.act(); });
        for (int i = 0; i < 30 * 60 * 60; ++i) game->frame();
        game->setBeforeFrame(nullptr);
    }
    ~LongSession() {
        recorder.reset();
        runner.reset();
        game.reset();
        std::filesystem::remove_all(folder);
    }
};
}  // namespace

// What a frame at a run's end does on the game's thread to keep a 30-minute session: the state's
// digest, a copy of the recording and handing it to the writer. The writer's own work (text,
// checksum, two files written and synced) runs beside the frames and is waited for outside the
// timing; its time is reported as writer_ms.
static void BM_KeepingAThirtyMinuteSession(benchmark::State& state) {
    LongSession session;
    ReplayKeeper keeper;
    const std::string last = session.folder.string() + "/last.replay", best = session.folder.string() + "/best.replay";
    double writerSeconds = 0;
    for (auto _ : state) {
        std::string digest = engine::sha1Hex(session.runner->dump(false).dump());
        keeper.keep(session.recorder->snapshot(digest), {last, best});
        state.PauseTiming();
        auto start = std::chrono::steady_clock::now();
        keeper.flush();
        writerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    auto start = std::chrono::steady_clock::now();
    ReplayFile copy = session.recorder->snapshot("");
    state.counters["copy_us"] = 1e6 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(copy);
    state.counters["writer_ms"] = 1000 * writerSeconds / static_cast<double>(state.iterations());
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(last)) / 1024;
}
BENCHMARK(BM_KeepingAThirtyMinuteSession)->Iterations(20)->Unit(benchmark::kMicrosecond);
