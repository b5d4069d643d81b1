/*
 * Tests the command line twice over: the parser called directly, and the built program run through
 * a shell. Direct calls check the fields that parse fills in, or the reason it gives when it
 * returns false. Program runs check what a user gets: the exit status, the text printed, and the
 * files left behind. The last test chains three runs in one temporary folder, where each run
 * depends on what the one before it left there.
 */
#include "game/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Outcome {
    int status;
    std::string out;
};

// The real program; `command` follows its path, `env` goes before it.
Outcome runSki(const std::string& command, const std::string& env = "") {
    Outcome r{0, ""};
    // The shell joins the parts, so `env` may hold a "cd ... &&" as well as variable settings;
    // after a cd, the program's path must still resolve from the new folder. Error output is
    // merged in, as the tests look at both streams.
    FILE* p = popen((env + " " + SKI_TEST_EXE + " " + command + " 2>&1").c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // The pipe is read to its end before closing, so a program with much to print is not cut off.
    // One that was ended by a signal has no exit status and gives -1.
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLineTest, EveryOptionIsParsed) {
    CommandLine c;
    std::string error;
    // The seed is the largest 64-bit value and the frame count the largest one accepted. A lone
    // "-" has to pass as a value for --script, not be taken for an option.
    ASSERT_TRUE(c.parse({"--headless", "--render",   "offscreen",     "--seed",      "18446744073709551615",
                         "--script",   "-",          "--frames",      "1000000000",  "--autoplay-miss",
                         "25",         "--bundle",   "/b/",           "--documents", "/d/",
                         "--geometry", "1600x900",   "--device",      "2732x2048",   "--fullscreen",
                         "--mute",     "--no-music", "--list-assets", "--version",   "--help",
                         "--fps"},
                        error))
        << error;
    EXPECT_TRUE(c.game.headless);
    EXPECT_TRUE(c.game.renderOffscreen);
    EXPECT_EQ(c.game.seed, 18446744073709551615ull);
    EXPECT_EQ(c.script, "-");
    EXPECT_EQ(c.frames, 1000000000);
    // --autoplay was not among the arguments: giving a miss value turns it on.
    EXPECT_TRUE(c.autoplay);
    EXPECT_EQ(c.autoplayMiss, 25);
    EXPECT_EQ(c.game.bundle, "/b/");
    EXPECT_EQ(c.game.documents, "/d/");
    EXPECT_EQ(c.game.window, (engine::Vec2{1600, 900}));
    EXPECT_EQ(c.game.device, (engine::Vec2{2732, 2048}));
    EXPECT_TRUE(c.game.fullscreen);
    EXPECT_TRUE(c.game.mute);
    EXPECT_TRUE(c.game.noMusic);
    EXPECT_TRUE(c.listAssets);
    EXPECT_TRUE(c.version);
    EXPECT_TRUE(c.help);

    CommandLine plain;
    ASSERT_TRUE(plain.parse({"--fullscreen", "--window", "--autoplay", "--frames", "0", "--seed", "0"}, error));
    EXPECT_FALSE(plain.game.fullscreen) << "the last of the two wins";
    EXPECT_TRUE(plain.autoplay);
    // Plain --autoplay leaves the miss value at 0, a number that the option itself refuses when it
    // is written out.
    EXPECT_EQ(plain.autoplayMiss, 0);
    EXPECT_EQ(plain.frames, 0);
    // Zero is a valid seed and a valid frame count, so it must not be confused with a missing
    // value.
    EXPECT_EQ(plain.game.seed, 0u);
    EXPECT_FALSE(plain.game.mute);
    // --window only undoes --fullscreen; without --geometry no size is set.
    EXPECT_FALSE(plain.game.window);
}

TEST(CommandLineTest, MalformedValuesAndUnknownOptionsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Numbers must be plain digits. The usual C conversions would skip the blank in " 5", turn
    // "-1" into a huge unsigned value and stop at the "e" in "1e3", so each of these has a row.
    // The seed here is 2^64, one more than fits in 64 bits. The last four rows are pairs that
    // exclude each other; the message names the replay option first, even where --record or
    // --play-best was given before it.
    const Case cases[] = {
        {{"--frames", "1e3"}, "--frames takes a whole number"},
        {{"--frames", "1000000001"}, "from 0 to 1000000000"},
        {{"--frames", "-1"}, "--frames takes"},
        {{"--frames", " 5"}, "--frames takes"},
        {{"--frames"}, "--frames needs a value"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed takes"},
        {{"--seed", "0x10"}, "--seed takes"},
        {{"--autoplay-miss", "0"}, "--autoplay-miss takes"},
        {{"--autoplay-miss", "2.5"}, "--autoplay-miss takes"},
        {{"--geometry", "1600"}, "--geometry takes WxH"},
        {{"--geometry", "1600x"}, "--geometry takes WxH"},
        {{"--geometry", "239x900"}, "--geometry takes WxH"},
        {{"--geometry", "1600x16385"}, "--geometry takes WxH"},
        {{"--device", "x640"}, "--device takes WxH"},
        {{"--render", "window"}, "--render takes only: offscreen"},
        {{"--render", "offscreen"}, "--render offscreen needs --headless"},
        {{"--fulscreen"}, "unknown option: --fulscreen"},
        {{"frames"}, "unknown option: frames"},
        {{"--play", "a.replay", "--autoplay"}, "--play takes no --autoplay"},
        {{"--play-best", "--autoplay-miss", "3"}, "--play-best takes no --autoplay"},
        {{"--record", "a.replay", "--play-best"}, "--play-best takes no --record"},
        {{"--play-best", "--play", "a.replay"}, "--play-best takes no --play"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so that no option from an earlier row can cause the
        // refusal.
        CommandLine line;
        std::string error;
        EXPECT_FALSE(line.parse(c.args, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    CommandLine line;
    std::string error;
    // The option is 502 characters long, so an error that quoted it whole could not stay under
    // 120.
    EXPECT_FALSE(line.parse({"--" + std::string(500, 'a')}, error));
    EXPECT_LT(error.size(), 120u) << "a long option is quoted short";
}

TEST(CommandLineTest, TheProgramExitsTwoWithOneLineAndTheUsage) {
    for (const char* args : {"--bogus", "--frames 1e3", "--seed -1", "--geometry 10x10", "--headless extra"}) {
        Outcome r = runSki(args);
        EXPECT_EQ(r.status, 2) << args;
        // Searching backwards from position 0 can only match at the very start, so this demands
        // that nothing is printed before the error.
        EXPECT_EQ(r.out.rfind("ski: ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("\nusage: ski "), std::string::npos) << r.out;
    }
}

TEST(CommandLineTest, HelpListsEveryOptionOnALineOfItsOwn) {
    Outcome r = runSki("--help");
    EXPECT_EQ(r.status, 0);
    // The newline and two blanks in front make each match the start of a help line, not a mention
    // inside another description. The blank after "--autoplay" keeps it from matching
    // "--autoplay-miss", and "--play FILE" cannot match "--play-best".
    for (const char* option :
         {"--fullscreen",  "--window",        "--geometry WxH",  "--device WxH",  "--mute",
          "--no-music",    "--documents DIR", "--bundle DIR",    "--headless",    "--render offscreen",
          "--seed N",      "--frames N",      "--script FILE|-", "--autoplay ",   "--autoplay-miss N",
          "--record FILE", "--play FILE",     "--play-best",     "--list-assets", "--fps",
          "--version",     "--help"})
        EXPECT_NE(r.out.find(std::string("\n  ") + option), std::string::npos) << option;
    Outcome v = runSki("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("Ski ", 0), 0u) << v.out;
}

// A window run with no --documents keeps the record in the per-user folder and takes over
// the one an older build left in the folder it was started from, once.
TEST(CommandLineTest, AWindowRunAdoptsTheRecordOfItsStartingFolder) {
    namespace fs = std::filesystem;
    // The process id keeps parallel test runs apart. Ids are reused, so a folder left by an
    // earlier run is removed before this one starts.
    fs::path root = fs::temp_directory_path() / ("ski_prefpath_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "started_here");
    // An autoplay run of 900 frames produces a real record to adopt, hash file included, instead
    // of one made up by the test.
    Outcome made =
        runSki("--headless --seed 1 --autoplay --frames 900 --documents " + (root / "started_here").string() + "/");
    ASSERT_EQ(made.status, 0) << made.out;
    ASSERT_TRUE(fs::exists(root / "started_here" / "playerdata.json")) << "the run saved a record";

    // XDG_DATA_HOME moves the per-user folder under the test root, so the real one is not touched.
    // The two SDL drivers let a window run start without a display or a sound device.
    std::string env = "cd " + (root / "started_here").string() + " && XDG_DATA_HOME=" + (root / "xdg").string() +
                      " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    Outcome first = runSki("--frames 2", env);
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("Adopted the player record from"), std::string::npos) << first.out;
    // A file that cannot be opened reads as an empty string; the check above that the record
    // exists keeps the first comparison from matching on two empty ones.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // Adoption copies byte for byte: the record and its hash must both match the files in the
    // starting folder.
    EXPECT_EQ(read(root / "xdg" / "ski" / "playerdata.json"), read(root / "started_here" / "playerdata.json"));
    EXPECT_EQ(read(root / "xdg" / "ski" / "playerdata.json.hash"),
              read(root / "started_here" / "playerdata.json.hash"));

    // The same start again, with the old record still in place: now the per-user folder has one of
    // its own, so nothing is taken over.
    Outcome second = runSki("--frames 2", env);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out.find("Adopted"), std::string::npos) << "adopted once: " << second.out;
    fs::remove_all(root);
}

}  // namespace
