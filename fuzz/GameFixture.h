// One headless game for the fuzzers that play into it, built once per process over the bundle
// the build made (or the one SKI_FUZZ_BUNDLE names) and a documents folder of its own.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/Game.h"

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
