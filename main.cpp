// Start-up only: parse the command line, build the game, run frames or a script.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "automation/Autoplay.h"
#include "automation/ScriptRunner.h"
#include "config/AssetQuery.h"
#include "game/CommandLine.h"
#include "game/Game.h"

namespace {
constexpr const char* VERSION = "Ski " SKI_VERSION;

int runScript(Game& game, std::istream& in, bool interactive) {
    ScriptRunner runner(game, std::cout);
    std::string line, error;
    while (std::getline(in, line)) {
        if (!runner.runLine(line, error)) {
            std::cerr << error << std::endl;
            return 2;
        }
        if (interactive) std::cout.flush();
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CommandLine args;
    std::string error;
    if (!args.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::cerr << "ski: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    if (args.help) {
        std::cout << CommandLine::usage() << "\n" << CommandLine::helpText();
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
