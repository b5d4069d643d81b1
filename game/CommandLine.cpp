/*
 * Turns the program's arguments into settings and holds the texts that describe them. parse()
 * walks the list once, storing each option as it is met and stopping at the first error with a
 * one-line reason. Numbers and sizes pass through two strict helpers that write their result only
 * on success. Rules between options are checked after the walk, so the order on the command line
 * doesn't matter to them.
 */
#include "game/CommandLine.h"

#include <charconv>
#include <cstdint>

namespace {
// Sides of a window or a device view, in pixels.
constexpr long long MIN_SIDE = 240;
// Both bounds are long long, like the w and h of size(), because wholeNumber() deduces a single
// type from all three.
constexpr long long MAX_SIDE = 16384;

// A whole number in decimal digits only ("1e3", "-1", "+5", " 7" and "0x10" are not).
template <typename T>
bool wholeNumber(const std::string& text, T lo, T hi, T& out) {
    // The digit test comes first because from_chars alone would accept a minus sign for signed
    // types and would stop quietly at trailing letters. Leading zeros pass: "007" reads as 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for T comes back as an error code, not wrapped: 18446744073709551616 is
    // refused for uint64_t. Both bounds are inclusive.
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return false;
    out = value;
    return true;
}

// "WxH", such as "1600x900".
bool size(const std::string& text, engine::Vec2& out) {
    auto x = text.find('x');
    long long w = 0, h = 0;
    // Splits at the first x: "1600x900" gives 1600 and 900. In "1600x900x2" the second part is
    // "900x2", which the digit test refuses, and "1600x" fails on its empty half.
    if (x == std::string::npos || !wholeNumber(text.substr(0, x), MIN_SIDE, MAX_SIDE, w) ||
        !wholeNumber(text.substr(x + 1), MIN_SIDE, MAX_SIDE, h))
        return false;
    out = {double(w), double(h)};
    return true;
}
}  // namespace

const char* CommandLine::usage() {
    return "usage: ski [--fullscreen|--window] [--geometry WxH] [--device WxH] [--mute] [--no-music]\n"
           "           [--documents DIR] [--bundle DIR] [--headless] [--render offscreen] [--seed N]\n"
           "           [--frames N] [--script FILE|-] [--autoplay] [--autoplay-miss N] [--list-assets]\n"
           "           [--record FILE] [--play FILE] [--play-best] [--fps] [--version] [--help]\n";
}

const char* CommandLine::helpText() {
    // The options, ranges and defaults here are plain text that nothing ties to parse(), so a
    // change there needs the same change here and in usage().
    return "Ski: Brek skis an endless track; tap and swipe the obstacles away before he reaches them.\n"
           "Click = tap, drag = swipe, Escape = back, F11 or Alt+Enter = fullscreen, Tab held = a second finger.\n"
           "P = photo mode in a run, F12 = save a picture; watching a replay: 1, 2, 4 = speed, Space = pause.\n"
           "\n"
           "  --fullscreen         start fullscreen\n"
           "  --window             start in a window (the default)\n"
           "  --geometry WxH       the window's size at start, such as 1600x900\n"
           "  --device WxH         run as on a device with that view size, such as 1136x640 or 2048x1536\n"
           "  --mute               hear nothing this session (the saved sound switches stay as they are)\n"
           "  --no-music           hear no music this session\n"
           "  --documents DIR      keep the player record in DIR (default: $XDG_DATA_HOME/ski/, that is\n"
           "                       ~/.local/share/ski/; headless runs: the current folder)\n"
           "  --bundle DIR         read the asset bundle from DIR (default: beside the executable)\n"
           "  --headless           no window and no sound; a simulated clock, as fast as it goes\n"
           "  --render offscreen   with --headless: draw every frame, so screenshots work\n"
           "  --seed N             seed the random generator with N (0 to 18446744073709551615)\n"
           "  --frames N           run N frames, then exit (0 to 1000000000)\n"
           "  --script FILE|-      run automation commands from FILE, or from standard input\n"
           "  --autoplay           play like a good player\n"
           "  --autoplay-miss N    autoplay, but let every N-th obstacle hit (1 to 1000000000)\n"
           "  --record FILE        write a replay of this session to FILE\n"
           "  --play FILE          play the replay in FILE back (with --script: its frames and dumps)\n"
           "  --play-best          play back the replay of your best run, which the game keeps with\n"
           "                       the last run's in the record's folder (best.replay, last.replay)\n"
           "  --list-assets        print every bundle entry the game needs, one JSON object a line\n"
           "  --fps                in a window, write the frame rate to stderr every five seconds\n"
           "  --version            print the version and exit\n"
           "  --help               print this help and exit\n";
}

// On false, error holds the reason and the options before the bad one stay stored. A repeated
// option with a value replaces the earlier one. --help and --version only set a flag, so a mistake
// after them still fails the parse.
bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Takes the next argument as it stands, even one that starts with a dash, which lets
        // "--script -" name standard input. Moving i on keeps the loop from reading the value as
        // an option; a still refers to the option itself, so messages name it correctly.
        auto value = [&] {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // Call it only after value() has filled v, which it quotes, cut to 80 characters to keep
        // the message short. It returns false so a branch can report and leave in one statement.
        auto bad = [&](const std::string& expected) {
            error = a + " takes " + expected + ", not \"" + v.substr(0, 80) + "\"";
            return false;
        };
        if (a == "--headless") {
            game.headless = true;
        } else if (a == "--render") {
            if (!value()) return false;
            if (v != "offscreen") return bad("only: offscreen");
            game.renderOffscreen = true;
        } else if (a == "--seed") {
            uint64_t seed = 0;
            if (!value()) return false;
            // The type is spelled out because 0 and UINT64_MAX differ in type and deduction would
            // fail.
            if (!wholeNumber<uint64_t>(v, 0, UINT64_MAX, seed))
                return bad("a whole number from 0 to 18446744073709551615");
            game.seed = seed;
        } else if (a == "--script") {
            if (!value()) return false;
            script = v;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value()) return false;
            if (!wholeNumber<long long>(v, 0, MAX_FRAMES, n)) return bad("a whole number from 0 to 1000000000");
            frames = n;
        } else if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--autoplay-miss") {
            if (!value()) return false;
            if (!wholeNumber<int>(v, 1, int(MAX_FRAMES), autoplayMiss))
                return bad("a whole number from 1 to 1000000000");
            // Asking for misses switches autoplay on by itself, so this option also clashes with a
            // replay in the check below.
            autoplay = true;
        } else if (a == "--record" || a == "--play") {
            if (!value()) return false;
            (a == "--record" ? record : play) = v;
        } else if (a == "--play-best") {
            playBest = true;
        } else if (a == "--bundle") {
            if (!value()) return false;
            game.bundle = v;
        } else if (a == "--documents") {
            if (!value()) return false;
            game.documents = v;
        } else if (a == "--geometry" || a == "--device") {
            engine::Vec2 wh;
            if (!value()) return false;
            // The message repeats MIN_SIDE and MAX_SIDE as text and must change along with them.
            if (!size(v, wh)) return bad("WxH, each side from 240 to 16384 pixels");
            (a == "--geometry" ? game.window : game.device) = wh;
        } else if (a == "--fullscreen" || a == "--window") {
            // One field serves both options, so the last one given wins.
            game.fullscreen = a == "--fullscreen";
        } else if (a == "--mute") {
            game.mute = true;
        } else if (a == "--no-music") {
            game.noMusic = true;
        } else if (a == "--fps") {
            game.reportFps = true;
        } else if (a == "--list-assets") {
            listAssets = true;
        } else if (a == "--version") {
            version = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else {
            error = "unknown option: " + a.substr(0, 80);
            return false;
        }
    }
    // A replay supplies all the input, so it can't be joined with autoplay, a recording or a
    // second replay.
    if ((play || playBest) && (autoplay || record || (play && playBest))) {
        // Names one clash, autoplay before recording. The last choice is reached only when both
        // replay options are given, which reads "--play-best takes no --play".
        error = std::string(playBest ? "--play-best" : "--play") + " takes no " +
                (autoplay ? "--autoplay"
                 : record ? "--record"
                          : "--play") +
                ": the replay's input is all";
        return false;
    }
    // Tested after the loop so that --headless may come before or after --render.
    if (game.renderOffscreen && !game.headless) {
        error = "--render offscreen needs --headless";
        return false;
    }
    return true;
}
