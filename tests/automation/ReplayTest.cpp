#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "automation/Autoplay.h"
#include "automation/ReplaySession.h"
#include "automation/ScriptRunner.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Sha1.h"
#include "engine/platform/Engine.h"
#include "game/CommandLine.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/RunRules.h"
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

// A replay's text with its end line's checksum made right again, so only the change shows;
// `added` lines more in its body.
std::string resealed(const std::string& text, int added = 0) {
    auto endAt = text.rfind("\nend ") + 1;
    std::string body = text.substr(0, endAt);
    std::istringstream end(text.substr(endAt));
    std::string word, frames, state;
    long long count = 0;
    end >> word >> frames >> count >> state;
    return body + "end " + frames + " " + std::to_string(count + added) + " " + state + " " + engine::sha1Hex(body) +
           "\n";
}

// The text with these lines put in after its header's save line, count and checksum made right.
std::string withLines(const std::string& text, const std::string& lines, int count) {
    auto at = text.find('\n', text.find("\nsave ") + 1) + 1;
    return resealed(text.substr(0, at) + lines + text.substr(at), count);
}

// One session in this process as the program runs it: the options parsed, the replay session
// around a headless game on the real bundle, the autoplay acting before every frame.
struct Session {
    CommandLine args;
    std::optional<ReplaySession> replay;
    std::optional<Game> game;
    std::ostringstream out;
    std::optional<ScriptRunner> runner;
    std::optional<Autoplay> autoplay;

    // `keep`: the window's kept replays, switched on by hand; `steps`: the clock's own steps.
    Session(const std::string& options, const fs::path& documents, bool keep = false,
            engine::Clock::StepSource steps = nullptr) {
        std::vector<std::string> words{"--headless", "--bundle", SKI_TEST_BUNDLE, "--documents", documents.string()};
        std::istringstream in(options);
        for (std::string w; in >> w;) words.push_back(w);
        std::string error;
        EXPECT_TRUE(args.parse(words, error)) << error;
        replay.emplace(args, SKI_TEST_VERSION);
        if (keep) replay->keepReplays();
        EXPECT_TRUE(replay->prepare(args.game, error)) << error;
        game.emplace(args.game);
        if (steps) game->engine().clock.setStepSource(std::move(steps));
        runner.emplace(*game, out);
        EXPECT_TRUE(replay->attach(*game, *runner, error)) << error;
        if (args.autoplay) {
            autoplay.emplace(*game, args.autoplayMiss);
            game->setBeforeFrame([this] { autoplay->act(); });
        }
    }
    ~Session() { replay->detach(); }

    GameController& gc() { return game->controller(); }
    RunRules& rules() { return gc().rules(); }
    long long frame() { return game->engine().clock.frame(); }
    // Frames until the test holds, at most `limit`; false when it never did.
    bool until(const std::function<bool()>& test, long long limit) {
        for (long long i = 0; i < limit && !test(); ++i) game->frame();
        return test();
    }
    // Closes the session; false with the reason on stderr when it failed.
    bool finish() {
        std::string error;
        bool ok = replay->finish(false, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
};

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
    EXPECT_EQ(text.rfind("ski-replay 2\n", 0), 0u);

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
        {"other format", replace("ski-replay 2", "ski-replay 3"), "",
         "replay format 3, this game reads formats 1 to 2"},
        {"format 0", replace("ski-replay 2", "ski-replay 0"), "", "replay format 0, this game reads formats 1 to 2"},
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
        {"a step not a number", withLines(text, "s 5 0.0x\n", 1), "", "replay file is damaged at line 7"},
        {"a negative step", withLines(text, "s 5 -0.02\n", 1), "", "replay file is damaged at line 7"},
        {"an endless step", withLines(text, "s 5 inf\n", 1), "", "replay file is damaged at line 7"},
        {"a step without its value", withLines(text, "s 5\n", 1), "", "replay file is damaged at line 7"},
        {"a step at frame 0", withLines(text, "s 0 0.02\n", 1), "", "replay file is damaged at line 7"},
        {"a frame stepped twice", withLines(text, "s 5 0.02\ns 5 0.03\n", 2), "", "replay file is damaged at line 8"},
        {"a step after the end", withLines(text, "s 601 0.02\n", 1), "", "replay file is damaged at line 7"},
        {"a step in a format 1 file", withLines(replace("ski-replay 2", "ski-replay 1"), "s 5 0.02\n", 1), "",
         "replay file is damaged at line 7"},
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
    // A file of the first format has no steps and still plays: all of its steps were nominal.
    ASSERT_EQ(text.find("\ns "), std::string::npos);
    auto old = dir.path / "old.replay";
    writeFile(old, resealed(replace("ski-replay 2", "ski-replay 1")));
    auto oldPlayed = runHeadless("--play " + old.string(), dir.path);
    EXPECT_EQ(oldPlayed.status, 0) << oldPlayed.err;
    ASSERT_EQ(dumps(oldPlayed.out).size(), 1u);
    EXPECT_EQ(dumps(oldPlayed.out)[0]["frame"], 600);

    auto missing = runHeadless("--play " + (dir.path / "absent.replay").string(), dir.path);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "ski: cannot read replay " + (dir.path / "absent.replay").string() + "\n");
}

// A clock stepped unevenly, as a window's is, with long frames among them: the recording keeps
// each step that is not the nominal one, and the replay steps the clock the same way to the
// same state, which the uneven steps made other than the nominal steps do.
TEST(Replay, UnevenClockStepsPlayBackExactly) {
    Folder dir;
    auto file = dir.path / "uneven.replay", a = dir.path / "a", b = dir.path / "b";
    fs::create_directories(a);
    fs::create_directories(b);
    auto uneven = [](long long frame) {
        if (frame % 400 == 0) return 0.35;  // longer than the longest step the game takes
        return frame % 3 == 0 ? engine::Clock::NOMINAL_STEP : 0.011 + 0.0007 * static_cast<double>(frame % 17);
    };
    const long long FRAMES = 3000;
    engine::Json recorded, nominal;
    {
        Session s("--seed 6 --autoplay-miss 3 --record " + file.string(), a, false, uneven);
        s.until([] { return false; }, FRAMES);
        recorded = withoutSounds(s.runner->dump());
        ASSERT_TRUE(s.finish());
    }
    {
        Session s("--seed 6 --autoplay-miss 3", b);
        s.until([] { return false; }, FRAMES);
        nominal = withoutSounds(s.runner->dump());
    }
    EXPECT_NE(recorded, nominal) << "the steps changed nothing";
    const std::string text = readFile(file);
    long long uneven_frames = 0;
    for (long long f = 1; f <= FRAMES; ++f) uneven_frames += uneven(f) != engine::Clock::NOMINAL_STEP;
    long long lines = 0;
    for (size_t at = text.find("\ns "); at != std::string::npos; at = text.find("\ns ", at + 1)) ++lines;
    EXPECT_EQ(lines, uneven_frames);
    EXPECT_NE(text.find("\ns 400 0.34999999999999998\n"), std::string::npos);

    Session s("--play " + file.string(), b);
    s.replay->playToEnd(*s.game);
    EXPECT_EQ(s.frame(), FRAMES);
    EXPECT_EQ(withoutSounds(s.runner->dump()), recorded);
}

// The window's kept replays, switched on by hand in a headless session that slips on every
// obstacle: its first run sets the best, its second does not, the third is left for the menu
// by back, the fourth by quitting.
// Each run's end keeps the session so far as the last replay, the first also as the best, and
// each plays back to the state it was kept in; the record's files are as a session without
// kept replays leaves them.
TEST(Replay, WindowSessionsKeepTheBestAndTheLastRun) {
    Folder dir;
    auto kept = dir.path / "kept", plain = dir.path / "plain";
    fs::create_directories(kept);
    fs::create_directories(plain);
    auto best = kept / "best.replay", last = kept / "last.replay";
    const std::string OPTIONS = "--seed 6 --autoplay-miss 1";
    auto runOver = [](Session& s) { return s.gc().mode() == "game1" && !s.rules().runOpen(); };
    long long firstEnd = 0, secondEnd = 0, leftAt = 0, quitAt = 0;
    auto left = dir.path / "left.replay";
    double bestMeters = 0;
    std::string bestText, firstLast;
    {
        Session s(OPTIONS, kept, true);
        ASSERT_TRUE(s.until([&] { return runOver(s); }, 20000));
        firstEnd = s.frame();
        s.replay->flushKept();
        bestText = readFile(best);
        firstLast = readFile(last);
        EXPECT_FALSE(bestText.empty());
        EXPECT_EQ(bestText, firstLast) << "the run that set the best is the last one too";
        bestMeters = s.rules().distanceInMeters();
        ASSERT_TRUE(s.until([&] { return s.rules().runOpen(); }, 5000));
        ASSERT_TRUE(s.until([&] { return runOver(s); }, 20000));
        secondEnd = s.frame();
        ASSERT_LT(s.rules().distanceInMeters(), bestMeters) << "the second run was to fall short of the best";
        s.replay->flushKept();
        EXPECT_NE(readFile(last), firstLast);
        EXPECT_EQ(readFile(best), bestText);
        // The third run is left by back twice (the pause screen, then home), the fourth by quitting.
        ASSERT_TRUE(s.until([&] { return s.rules().runOpen(); }, 5000));
        std::string error;
        for (const char* line : {"frames 200", "back", "frames 40", "back", "frames 1"})
            ASSERT_TRUE(s.runner->runLine(line, error));
        ASSERT_EQ(s.gc().mode(), "menu");
        leftAt = s.frame();
        s.replay->flushKept();
        fs::copy_file(last, left);
        ASSERT_TRUE(s.until([&] { return s.rules().runOpen(); }, 5000));
        s.until([] { return false; }, 300);
        quitAt = s.frame();
        ASSERT_TRUE(s.finish());
    }
    EXPECT_EQ(readFile(best), bestText);
    struct Kept {
        std::string options;
        long long frame;
        bool over;
    };
    const Kept replays[] = {
        {"--documents " + kept.string() + " --play-best", firstEnd, true},
        {"--play " + left.string(), leftAt, false},
        {"--play " + last.string(), quitAt, false},
    };
    for (const Kept& k : replays) {
        auto played = runHeadless(k.options, dir.path);
        ASSERT_EQ(played.status, 0) << k.options << ": " << played.err;
        auto end = dumps(played.out);
        ASSERT_EQ(end.size(), 1u) << k.options;
        EXPECT_EQ(end[0]["frame"], k.frame) << k.options;
        EXPECT_EQ(end[0]["stopped"], k.over) << k.options;
    }
    EXPECT_GT(secondEnd, firstEnd);
    {
        Session s(OPTIONS, plain);
        s.until([] { return false; }, quitAt);
    }
    for (const char* name :
         {"playerdata.json", "playerdata.json.hash", "playerdata.json.backup", "playerdata.json.backup.hash"})
        EXPECT_EQ(readFile(kept / name), readFile(plain / name)) << name;
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(kept)) files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"best.replay", "last.replay", "playerdata.json", "playerdata.json.hash",
                                            "playerdata.json.backup", "playerdata.json.backup.hash"}));
}

// A disk that refuses the kept replays: the first failure is said once on stderr, the runs go
// on and the record is saved as ever.
TEST(Replay, AKeptReplayThatCannotBeWrittenIsSaidOnceAndPlayGoesOn) {
    Folder dir;
    engine::files::setStepHook([](engine::files::Step step, const std::string& path) {
        return step == engine::files::Step::SYNC && path.find(".replay") != std::string::npos ? ENOSPC : 0;
    });
    testing::internal::CaptureStderr();
    long long ends = 0;
    {
        Session s("--seed 6 --autoplay-miss 1", dir.path, true);
        auto runOver = [&] { return s.gc().mode() == "game1" && !s.rules().runOpen(); };
        for (int run = 0; run < 2; ++run) {
            if (s.until(runOver, 20000)) ++ends;
            s.until([&] { return s.rules().runOpen(); }, 5000);
        }
        EXPECT_TRUE(s.finish());
    }
    std::string err = testing::internal::GetCapturedStderr();
    engine::files::setStepHook(nullptr);
    EXPECT_EQ(ends, 2);
    const std::string said = "cannot keep the replay " + (dir.path / "last.replay").string() + ": sync " +
                             (dir.path / "last.replay.tmp").string() + ": No space left on device\n";
    auto at = err.find(said);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find("cannot keep the replay", at + 1), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.path / "last.replay"));
    EXPECT_FALSE(fs::exists(dir.path / "best.replay.tmp"));
    EXPECT_TRUE(fs::exists(dir.path / "playerdata.json"));
}
