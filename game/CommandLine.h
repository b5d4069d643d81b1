#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Game.h"

// What the player or a tool asked for on the command line. Parsing is strict: a value that
// is not exactly a number in range, an option without its value and an unknown option are
// refused with a one-line reason (the program then prints the usage and exits 2).
struct CommandLine {
    // At most this many frames, so a count is always a plain integer.
    static constexpr long long MAX_FRAMES = 1000000000;

    GameOptions game;
    std::optional<std::string> script;
    std::optional<long long> frames;
    bool autoplay = false;
    int autoplayMiss = 0;
    std::optional<std::string> record;  // write the session's replay to this file
    std::optional<std::string> play;    // play this replay back
    bool playBest = false;              // play the best run's kept replay back
    bool listAssets = false;
    bool version = false;
    bool help = false;

    // The arguments after the program's name. False with the reason in `error`.
    bool parse(const std::vector<std::string>& args, std::string& error);

    static const char* usage();
    // Every option, one line each.
    static const char* helpText();
};
