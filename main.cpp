// Start-up only: parse the command line, build the game, run frames or a script.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "automation/Autoplay.h"
#include "automation/ReplaySession.h"
#include "automation/ScriptRunner.h"
#include "config/AssetQuery.h"
#include "game/CommandLine.h"
#include "game/Game.h"
#include "services/AudioService.h"

namespace {
constexpr const char* VERSION = "Ski " SKI_VERSION;

int runScript(ScriptRunner& runner, std::istream& in, bool interactive) {
    std::string error;
    if (runner.run(in, interactive, error)) return 0;
    std::cerr << error << std::endl;
    return 2;
}
}  // namespace

// Returns 0 on success, 2 when the command line, replay or script reports an error, and 1 when an
// exception is caught.
int main(int argc, char** argv) {
    CommandLine args;
    std::string error;
    if (!args.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::cerr << "ski: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    // Help, version and the asset list are answered before a Game is built.
    if (args.help) {
        std::cout << CommandLine::usage() << "\n" << CommandLine::helpText() << "\n" << ScriptRunner::help();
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
        ReplaySession replay(args, SKI_VERSION);
        // Must come before the Game is constructed, since both are given args.game.
        if (!replay.prepare(args.game, error)) {
            std::cerr << "ski: " << error << std::endl;
            return 2;
        }
        Game game(args.game);
        // The replay's hooks go before the game does.
        struct Detach {
            // Declared after the game and so destroyed before it, on the early returns and on an
            // exception as well.
            ReplaySession& session;
            ~Detach() { session.detach(); }
        } detach{replay};
        // The runner records the sounds the dumps list: only a script or a replay needs one.
        std::optional<ScriptRunner> runner;
        if (args.script || replay.active()) runner.emplace(game, std::cout);
        // Kept replays need the state, not the sounds a dump lists: they would pile up unread.
        if (replay.keeping() && !args.script) audioService().recordPlayedSounds(false);
        // The runner can be dereferenced here because an active replay has just created it.
        if (replay.active() && !replay.attach(game, *runner, error)) {
            std::cerr << "ski: " << error << std::endl;
            return 2;
        }
        // Declared outside the condition because the frame hook refers to it and needs it for as
        // long as the game runs.
        std::optional<Autoplay> autoplay;
        if (args.autoplay) {
            autoplay.emplace(game, args.autoplayMiss);
            game.setBeforeFrame([&autoplay] { autoplay->act(); });
        }
        int status = 0;
        if (args.script) {
            std::ifstream file;
            // A dash means standard input, which is run as interactive; another name is opened as
            // a file.
            if (*args.script != "-") file.open(*args.script);
            if (*args.script != "-" && !file) {
                std::cerr << "cannot read script " << *args.script << std::endl;
                return 2;
            }
            status = *args.script == "-" ? runScript(*runner, std::cin, true) : runScript(*runner, file, false);
        } else if ((args.play || args.playBest) && !args.frames) {
            // With a frame count given, a played replay goes through game.run instead and gets
            // just that many frames.
            replay.playToEnd(game);
        } else {
            game.run(args.frames);
        }
        // Reached after a failed script too. An error here returns 2 at once; otherwise the
        // script's own status is returned.
        if (!replay.finish(!args.script, error)) {
            std::cerr << "ski: " << error << std::endl;
            return 2;
        }
        return status;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
}
