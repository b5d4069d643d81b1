#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/io/Json.h"
#include "engine/io/Sha1.h"
#include "tests/automation/RunSki.h"

namespace {
namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("ski_replay_" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// Runs the game headless with these options (no script); standard error goes to `err`.
Result runHeadless(const std::string& options, const fs::path& folder) {
    auto errFile = folder / "stderr.txt";
    return runCommand(std::string(SKI_TEST_EXE) + " --headless " + options + " 2> " + errFile.string(), errFile);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The dump without its sounds, which list only those since the dump before.
engine::Json withoutSounds(engine::Json dump) {
    dump.erase("sounds");
    return dump;
}

// A replay's text with its end line's checksum made right again, so only the change shows.
std::string resealed(const std::string& text) {
    auto endAt = text.rfind("\nend ") + 1;
    std::string body = text.substr(0, endAt);
    std::istringstream end(text.substr(endAt));
    std::string word, frames, count, state;
    end >> word >> frames >> count >> state;
    return body + "end " + frames + " " + count + " " + state + " " + engine::sha1Hex(body) + "\n";
}

// A player's session: the start screen's offers, GO, a swipe, a pause with back and one from
// the app going away, each continued, hints tapped away, an energy bar bought, the result.
const std::string HAND_PLAYED =
    [] {
        std::string hints;
        for (int i = 0; i < 60; ++i) hints += "frames 100\ntap 1019 5\n";
        return R"(until menu
switch-mode game1
frames 90
tap-slot button_plus_2
tap-slot button_go
frames 120
swipe 300 300 700 320
back
frames 60
tap-slot button_continue
frames 30
session-start
frames 20
tap-slot button_continue
frames 30
tap 1019 5
)" + hints + R"(until-dialog EnergyScreen 7200
frames 50
tap-slot button_buy
)" + hints + R"(until-dialog EnergyScreen 7200
frames 50
tap-slot button_finish
until-dialog WinScreen 200
frames 70
dump
)";
    }();
}  // namespace

// A session recorded through a script plays back to the same state: with no script the replay
// runs to its end and prints the state it reached, and with a script its frames and dumps
// walk the replay while its own touches are refused.
TEST(Replay, RecordedSessionPlaysBackToTheSameState) {
    Folder dir;
    auto file = dir.path / "hand.replay";
    auto recorded = runSki(HAND_PLAYED, "--seed 5 --record " + file.string());
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    auto last = dumps(recorded.out).back();
    ASSERT_EQ(last["dialog"], "WinScreen");
    // The session had the pause, the continue after the energy screen and the finish in it.
    ASSERT_GE(last["run"]["failures"].get<int>(), 2);
    const std::string text = readFile(file);
    EXPECT_EQ(text.rfind("ski-replay 1\n", 0), 0u);

    auto played = runHeadless("--play " + file.string(), dir.path);
    ASSERT_EQ(played.status, 0) << played.err;
    auto end = dumps(played.out);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(withoutSounds(end[0]), withoutSounds(last));

    // Halfway and at the end through a script; a tap is refused with its reason.
    long long frames = last["frame"].get<long long>();
    auto scripted = runSki(
        "frames " + std::to_string(frames / 2) + "\ndump\nframes " + std::to_string(frames - frames / 2) + "\ndump\n",
        "--play " + file.string());
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    auto walk = dumps(scripted.out);
    ASSERT_EQ(walk.size(), 2u);
    EXPECT_EQ(walk[0]["frame"], frames / 2);
    EXPECT_EQ(withoutSounds(walk[1]), withoutSounds(last));
    auto refused = runSki("frames 10\ntap 500 400\n", "--play " + file.string());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("tap: refused while a replay plays"), std::string::npos) << refused.err;
}

// Files that cannot be played give one line and exit 2, before anything is played.
TEST(Replay, UnplayableFilesAreRefusedWithTheirReason) {
    Folder dir;
    auto good = dir.path / "good.replay";
    ASSERT_EQ(
        runHeadless("--seed 3 --documents " + dir.path.string() + "/ --autoplay --frames 600 --record " + good.string(),
                    dir.path)
            .status,
        0);
    const std::string text = readFile(good);
    ASSERT_NE(text.find("\ne "), std::string::npos) << "the autoplay's touches were recorded";
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    auto firstEvent = text.find("\ne ") + 1;
    std::string badKind = text;
    badKind.replace(badKind.find(" touch ", firstEvent), 7, " poke ");
    struct Case {
        const char* name;
        std::string content;
        std::string options;
        const char* error;
    };
    const Case cases[] = {
        {"not a replay", "hello\n", "", "not a replay file"},
        {"empty", "", "", "not a replay file"},
        {"other format", replace("ski-replay 1", "ski-replay 2"), "", "replay format 2, this game reads format 1"},
        {"other game version", resealed(replace("game " SKI_TEST_VERSION, "game 0.0.9")), "",
         "replay recorded by Ski 0.0.9, this is Ski " SKI_TEST_VERSION},
        {"other build", resealed(replace("godmode=0", "godmode=1")), "",
         "replay recorded with build settings debug=0 godmode=1, this build has debug=0 godmode=0"},
        {"cut in its events", text.substr(0, firstEvent + 5), "", "replay file is truncated"},
        {"cut in its end line", text.substr(0, text.size() - 20), "", "replay file is truncated"},
        {"a byte changed", replace("seed 3", "seed 4"), "", "replay file is damaged (its checksum does not match)"},
        {"an event dropped", resealed(text.substr(0, firstEvent) + text.substr(text.find('\n', firstEvent) + 1)), "",
         "replay file is damaged (its event count does not match)"},
        {"an unknown event", resealed(badKind), "", "replay file is damaged at line 7"},
        {"another screen", text, "--device 1136x640 ", "replay recorded on a 1024x768 screen, this game's is 1136x640"},
    };
    for (const Case& c : cases) {
        auto path = dir.path / "case.replay";
        writeFile(path, c.content);
        auto r = runHeadless(c.options + "--play " + path.string(), dir.path);
        EXPECT_EQ(r.status, 2) << c.name;
        // A screen is known once the game has started and read the replay's record.
        const std::string started = "Hash check passed\n";
        std::string err = r.err.rfind(started, 0) == 0 ? r.err.substr(started.size()) : r.err;
        EXPECT_EQ(err, "ski: " + path.string() + ": " + c.error + "\n") << c.name;
        EXPECT_EQ(dumps(r.out).size(), 0u) << c.name;
    }
    auto missing = runHeadless("--play " + (dir.path / "absent.replay").string(), dir.path);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "ski: cannot read replay " + (dir.path / "absent.replay").string() + "\n");
}
