// One headless game for the fuzzers that play into it, built once per process over the bundle
// the build made (or the one SKI_FUZZ_BUNDLE names) and a documents folder of its own.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/FuzzFlags.h"
#include "game/Game.h"
#include "game/GameController.h"

inline Game& fuzzGame() {
    static std::unique_ptr<Game> game;
    static std::string documents;
    if (!game) {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        documents = (base / ("ski_fuzz_game_" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::create_directories(documents);
        std::atexit([] { std::filesystem::remove_all(documents); });
        const char* bundle = std::getenv("SKI_FUZZ_BUNDLE");
        GameOptions options;
        options.headless = true;
        options.seed = 1;
        options.bundle = bundle ? bundle : SKI_FUZZ_DEFAULT_BUNDLE;
        options.documents = documents;
        game = std::make_unique<Game>(options);
        game->run(160);  // loading done, the menu up
    }
    return *game;
}

// The flags of a fuzzer that plays into the game. The game keeps its state from one input to
// the next, so an input leaves more allocated than it freed nearly every time, and libFuzzer
// then scans the whole game's heap for leaks after that input: 90 % of the time went there (a
// leak is still reported when the process ends). An input of a game reaches some twenty
// thousand coverage features, and the entropic schedule's bookkeeping for each of them took a
// quarter of the rest: these fuzzers pick their inputs by the plain schedule.
inline void gameFuzzerFlags(int* argc, char*** argv) {
    addDefaultFlags(argc, argv, {"-detect_leaks=0", "-entropic=0", "-max_len=8192"});
}

// Called first by every input. Between resets an input plays on from where the one before left
// the game, so it costs only its own touches and frames; every `every` inputs the game starts
// over from a known place, a fresh run and the menu in turn (one mode switch costs as much as
// a few hundred inputs), so no long stretch of inputs stays stuck on one screen.
inline void startOverEvery(Game& game, long long every) {
    static long long inputs = 0;
    if (inputs++ % every == 0) game.controller().switchMode(inputs / every % 2 == 0 ? "game1" : "menu", true);
}
