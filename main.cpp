// Start-up only: parse the command line, build the game, run frames or a script.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "automation/Autoplay.h"
#include "automation/ScriptRunner.h"
#include "config/AssetQuery.h"
#include "game/Game.h"

namespace {
constexpr const char* VERSION = "Ski 0.1.0";

constexpr const char* USAGE =
    "usage: ski [--headless] [--render offscreen] [--seed N] [--script FILE|-] [--frames N]\n"
    "           [--autoplay] [--autoplay-miss N] [--bundle DIR] [--documents DIR] [--list-assets] [--version] "
    "[--help]\n";

struct Args {
    GameOptions game;
    std::optional<std::string> script;
    std::optional<long long> frames;
    bool autoplay = false;
    int autoplayMiss = 0;
    bool listAssets = false;
    bool version = false;
    bool help = false;
};

bool parse(int argc, char** argv, Args& args, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        try {
            if (a == "--headless") {
                args.game.headless = true;
            } else if (a == "--render") {
                if (!value(v)) return false;
                if (v != "offscreen") {
                    error = "--render takes only: offscreen";
                    return false;
                }
                args.game.renderOffscreen = true;
            } else if (a == "--seed") {
                if (!value(v)) return false;
                args.game.seed = std::stoull(v);
            } else if (a == "--script") {
                if (!value(v)) return false;
                args.script = v;
            } else if (a == "--frames") {
                if (!value(v)) return false;
                args.frames = std::stoll(v);
            } else if (a == "--autoplay") {
                args.autoplay = true;
            } else if (a == "--autoplay-miss") {
                if (!value(v)) return false;
                args.autoplay = true;
                args.autoplayMiss = std::stoi(v);
            } else if (a == "--bundle") {
                if (!value(v)) return false;
                args.game.bundle = v;
            } else if (a == "--documents") {
                if (!value(v)) return false;
                args.game.documents = v;
            } else if (a == "--list-assets") {
                args.listAssets = true;
            } else if (a == "--version") {
                args.version = true;
            } else if (a == "--help" || a == "-h") {
                args.help = true;
            } else {
                error = "unknown option: " + a;
                return false;
            }
        } catch (const std::exception&) {
            error = "bad number for " + a + ": " + v;
            return false;
        }
    }
    if (args.game.renderOffscreen && !args.game.headless) {
        error = "--render offscreen needs --headless";
        return false;
    }
    return true;
}

int runScript(Game& game, std::istream& in, bool interactive) {
    ScriptRunner runner(game, std::cout);
    std::string error;
    if (runner.run(in, interactive, error)) return 0;
    std::cerr << error << std::endl;
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!parse(argc, argv, args, error)) {
        std::cerr << error << "\n" << USAGE;
        return 2;
    }
    if (args.help) {
        std::cout << USAGE;
        return 0;
    }
    if (args.version) {
        std::cout << VERSION << "\n";
        return 0;
    }
    if (args.listAssets) {
        printAssetList(std::cout);
        return 0;
    }
    try {
        Game game(args.game);
        std::optional<Autoplay> autoplay;
        if (args.autoplay) {
            autoplay.emplace(game, args.autoplayMiss);
            game.setBeforeFrame([&autoplay] { autoplay->act(); });
        }
        if (args.script) {
            if (*args.script == "-") return runScript(game, std::cin, true);
            std::ifstream file(*args.script);
            if (!file) {
                std::cerr << "cannot read script " << *args.script << std::endl;
                return 2;
            }
            return runScript(game, file, false);
        }
        game.run(args.frames);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
