#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "automation/ScriptRunner.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/io/Json.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "tests/automation/RunSki.h"
#include "tests/game/GameFixture.h"

// Standard error after the console lines of a first start's record (a new save folder each run).
std::string afterFirstStart(const std::string& err) {
    const std::string firstStart = "Hash check passed\nCouldnt read, creating new userData\n";
    return err.rfind(firstStart, 0) == 0 ? err.substr(firstStart.size()) : err;
}

TEST(Script, ReachesTheMenuAndDumps) {
    auto r = runSki("until menu\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = lastJsonLine(r.out);
    EXPECT_EQ(j["mode"], "menu");
    EXPECT_EQ(j["frame"], 155);
    for (const char* key :
         {"dialog",     "dialog_stack", "distance",    "meters",   "speed",        "stopped", "env",
          "in_airport", "balance",      "best_meters", "upgrades", "ftue_seen",    "ftue",    "skier",
          "run",        "hud",          "texts",       "objects",  "achievements", "sounds",  "music"})
        EXPECT_TRUE(j.contains(key)) << key;
    // The loading flicker played its sound four times.
    int flickers = 0;
    for (const auto& s : j["sounds"]) flickers += s == "loading_animation";
    EXPECT_EQ(flickers, 4);
}

TEST(Script, ErrorsExitWithTwoAndOneLine) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"jump 3\n", "unknown command: jump"},    {"until game1 10\n", "until game1"},
        {"frames x\n", "usage: frames N"},        {"tap-slot play_btn_bg\n", "tap-slot play_btn_bg"},
        {"tap-object ice1\n", "tap-object ice1"},
    };
    for (const auto& c : cases) {
        auto r = runSki(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // After the console lines of a first start's record, one line.
        ASSERT_NE(afterFirstStart(r.err), r.err) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n') - 2, 1) << r.err;
    }
}

// The reader takes only what the interface promises: a line with a word too many, a count out
// of range, a fraction where a whole number goes or a line beyond the reader's length stops the
// script with the reason and the start of the line, and nothing of the line is carried out.
TEST(Script, MalformedLinesExitWithTwoQuotingTheLine) {
    std::string longLine(5000, 'x');
    std::string longCommand(3000, 'z');
    struct Case {
        std::string line;
        const char* reason;
    } cases[] = {
        {"frames 1 2", "usage: frames N"},
        {"tap 5 5 extra", "usage: tap X Y"},
        {"down 1 100 100 junk", "usage: down ID X Y"},
        {"dump now", "usage: dump"},
        {"swipe-object barrel up fast", "usage: swipe-object TYPE DIR"},
        {"switch-mode game1 soon", "usage: switch-mode MODE [force]"},
        {"frames 1e19", "usage: frames N"},
        {"frames 1000000001", "usage: frames N"},
        {"until menu 1e19", "usage: until MODE [N]"},
        {"until menu 1000000001", "usage: until MODE [N]"},
        {"until-dialog none 2e9", "usage: until-dialog CLASS|none [N]"},
        {"swipe 1 2 3 4 1e10", "usage: swipe X1 Y1 X2 Y2 [N]"},
        {"tap-slot play_btn_bg 9e18", "usage: tap-slot SLOT [N]"},
        {"down 2147483648 5 5", "usage: down ID X Y"},
        {"up -2147483649 5 5", "usage: up ID X Y"},
        {"frames 1.5", "usage: frames N"},
        {"move 0.5 5 5", "usage: move ID X Y"},
        {"frames -1", "usage: frames N"},
        {"tap nan 5", "usage: tap X Y"},
        {"tap 5 1e400", "usage: tap X Y"},
        {"swipe 1 2 3 4 0", "usage: swipe X1 Y1 X2 Y2 [N]"},
        {"tap-slot play_btn_bg 0", "usage: tap-slot SLOT [N]"},
        {"mouse press 5 5", "usage: mouse down|move|up X Y"},
        {"mouse up 5", "usage: mouse down|move|up X Y"},
        {"cancel 1 5", "usage: cancel ID X Y"},
        {"switch-mode game1 forced", "usage: switch-mode MODE [force]"},
        {"screenshot", "usage: screenshot FILE"},
        {longLine, "line too long: more than 4096 characters"},
        {longCommand, "unknown command: zzzzzzzzzz"},
        {"\x01\x02"
         "bin",
         "unknown command: \\x01\\x02bin (line 2: \"\\x01\\x02bin\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        auto r = runSki("frames 1\n" + c.line + "\ndump\n");
        EXPECT_EQ(r.status, 2);
        const std::string err = afterFirstStart(r.err);
        EXPECT_EQ(err.find(c.reason), 0u) << err;
        std::string quoted = c.line.size() > 80 ? c.line.substr(0, 80) + "...\")" : c.line + "\")";
        if (c.line[0] != '\x01') {
            EXPECT_NE(err.find("(line 2: \"" + quoted + "\n"), std::string::npos) << err;
        }
        EXPECT_LT(err.size(), 300u);
        EXPECT_EQ(r.out.find("\"frame\""), std::string::npos) << "the script went on";
    }
}

// The edges of each range are taken, and a subnormal number is a number.
TEST(Script, LinesAtTheEdgesOfTheirRangesRun) {
    auto r = runSki(
        "until menu 1000000000\nframes 1e2\ndown 2147483647 5 5\nup 2147483647 5 5\n"
        "down -2147483648 7 7\ncancel -2147483648 7 7\ntap 4.9e-324 2.2250738585072014e-308\n"
        "switch-mode menu force\nframes 0\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lastJsonLine(r.out)["frame"], 155 + 100 + 6);
}

// A name that is no UTF-8 (a mode switched to bytes) still dumps, replaced, rather than ending
// the program (found by the script fuzzer).
TEST(Script, DumpsStateThatIsNoUtf8) {
    auto r = runSki(
        "frames 1\nswitch-mode ab\xff"
        "cd\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lastJsonLine(r.out)["mode"],
              "ab\xef\xbf\xbd"
              "cd");
}

// A script that cannot be read, or a screenshot that cannot be written whole, is an error.
TEST(Script, UnreadableScriptsAndUnwritableScreenshotsExitWithTwo) {
    auto dir = std::filesystem::temp_directory_path() / ("ski_unreadable_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto err = dir / "err.txt";
    std::string cmd = std::string(SKI_TEST_EXE) + " --headless --documents " + dir.string() + "/ --script " +
                      dir.string() + " > /dev/null 2> " + err.string();
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    EXPECT_EQ(afterFirstStart(text.str()), "cannot read the script: Is a directory\n");
    std::filesystem::remove_all(dir);

    for (const char* target : {"/dev/full", "/nonexistent-folder/shot.png"}) {
        SCOPED_TRACE(target);
        auto r = runSki(std::string("frames 1\nscreenshot ") + target + "\ndump\n", "--render offscreen");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(afterFirstStart(r.err).find(std::string("screenshot: cannot write ") + target), 0u) << r.err;
    }
}

TEST(Script, CommentsBackAndModeSwitch) {
    auto r = runSki(
        "# a comment\nuntil menu  # trailing comment\nback\nswitch-mode game1\nframes 70\ntap-slot button_go\n"
        "frames 40\nback\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("{\"back\":false}"), std::string::npos);
    EXPECT_NE(r.out.find("{\"back\":true}"), std::string::npos);
    EXPECT_EQ(lastJsonLine(r.out)["mode"], "game1");
    EXPECT_EQ(lastJsonLine(r.out)["dialog"], "PauseScreen");
}

// Mean brightness (0..255) of a PNG's pixels.
double meanBrightness(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    double sum = 0;
    auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = px + y * s->pitch + x * 4;
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    double mean = sum / (s->w * s->h);
    SDL_FreeSurface(s);
    return mean;
}

TEST(Script, ScreenshotsAreWrittenBeforeTheCommandReturns) {
    auto dir =
        std::filesystem::temp_directory_path() / ("ski_shots_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    const std::string glow = (dir / "glow.png").string(), lit = (dir / "lit.png").string();
    // Frame 10 is early in the dark glow; frame 110 is in the flicker with the light picture up.
    auto offscreen =
        runSki("frames 10\nscreenshot " + glow + "\nframes 100\nscreenshot " + lit + "\n", "--render offscreen");
    ASSERT_EQ(offscreen.status, 0) << offscreen.err;
    double dark = meanBrightness(glow), light = meanBrightness(lit);
    ASSERT_GE(dark, 0);
    ASSERT_GE(light, 0);
    EXPECT_GT(dark, 10);  // the dark picture is drawn, not an empty frame
    EXPECT_GT(light, dark + 40);
    // A window has presented its frame already: the shot draws it again, and the script may end
    // right after it.
    std::filesystem::remove(glow);
    auto window = runSki("frames 10\nscreenshot " + glow + "\n", "", false);
    ASSERT_EQ(window.status, 0) << window.err;
    EXPECT_NEAR(meanBrightness(glow), dark, 1);
    // Without a renderer there is nothing to capture; a file that cannot be written fails too.
    auto none = runSki("screenshot " + glow + "\n");
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("screenshot: no renderer"), std::string::npos) << none.err;
    auto unwritable = runSki("screenshot " + (dir / "missing" / "shot.png").string() + "\n", "--render offscreen");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.err.find("screenshot: cannot write"), std::string::npos) << unwritable.err;
    std::filesystem::remove_all(dir);
}

namespace {
std::string repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

std::vector<engine::Json> jsonLines(const std::string& out) {
    std::vector<engine::Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(engine::Json::parse(line));
    return lines;
}
}  // namespace

TEST(Script, UnclearedObstaclesEndTheLivesAndTheEnergyScreenShows) {
    // A tap in the corner now and then takes the tutorial's hints away, as a player would.
    auto r = runSki("until menu\nswitch-mode game1\nframes 70\ntap-slot button_go\n" +
                    repeat("frames 100\ntap 1019 5\n", 70) + "until-dialog EnergyScreen 7200\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = lastJsonLine(r.out);
    EXPECT_EQ(j["dialog"], "EnergyScreen");
    EXPECT_EQ(j["dialog_stack"], 0);  // nothing covered: the start screen went with its button
    EXPECT_EQ(j["stopped"], true);
    EXPECT_EQ(j["speed"], 0);
    EXPECT_EQ(j["run"]["failures"], 1);
    EXPECT_EQ(j["skier"]["lives"], 0);
    EXPECT_GT(j["meters"].get<double>(), 0);
    EXPECT_EQ(j["env"], "finland");
}

namespace {

// An object of a class standing well ahead of the skier in one of the dumps.
struct Sighting {
    int dump = -1;
    std::string type;
    double x = 0;
};
Sighting firstSighting(const std::vector<engine::Json>& dumps, const std::string& objectClass) {
    for (size_t i = 0; i < dumps.size(); ++i) {
        // A tutorial hint that has just appeared drops touches, and the autoplay clears the
        // obstacle of a hint: look where none is up, at objects whose hint was seen.
        if (dumps[i]["ftue"]["displayed"] == true) continue;
        const auto& seen = dumps[i]["ftue_seen"];
        auto hintSeen = [&](const std::string& type) {
            const auto& ftueClass = config.game.objects.at(type).ftue_class;
            return !ftueClass || std::find(seen.begin(), seen.end(), *ftueClass) != seen.end();
        };
        // An obstacle that another stands on or beside shares the finger with it: take one alone.
        auto alone = [&](const engine::Json& one) {
            for (const auto& other : dumps[i]["objects"])
                if (&other != &one && other["active"].get<bool>() &&
                    other["class"].get<std::string>().find("Obstacle") != std::string::npos &&
                    std::abs(other["x"].get<double>() - one["x"].get<double>()) < 250)
                    return false;
            return true;
        };
        for (const auto& o : dumps[i]["objects"])
            if (o["class"] == objectClass && hintSeen(o["type"]) && o["active"].get<bool>() &&
                o["x"].get<double>() > 700 && o["x"].get<double>() < 950 &&
                (objectClass.find("Obstacle") == std::string::npos || alone(o)))
                return {static_cast<int>(i), o["type"], o["x"]};
    }
    return {};
}

// The object of that kind that the track has carried from x to where it is now.
std::optional<engine::Json> carried(const engine::Json& before, const engine::Json& after, const std::string& type,
                                    double x) {
    double expected = x - (after["distance"].get<double>() - before["distance"].get<double>());
    for (const auto& o : after["objects"])
        if (o["type"] == type && std::abs(o["x"].get<double>() - expected) < 1) return o;
    return std::nullopt;
}
}  // namespace

TEST(Script, TapAndSwipeObjectReachTheRealObjects) {
    loadConfigModule();
    config.loadConfiguration("desktop");
    // The seeded run is the same each time: find an object in one run, act on it in another.
    // Swipe obstacles come after the first stretch, so the autoplay keeps the skier going until
    // then; it acts only near the skier, far from the object.
    struct Case {
        const char* objectClass;
        const char* command;
        bool autoplay;
    } cases[] = {{"TapCoin", "tap-object", false},
                 {"TapObstacle", "tap-object", false},
                 {"SwipeObstacle", "swipe-object", true}};
    const std::string start = "until menu\nswitch-mode game1\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objectClass);
        // In this seed the first lone swipe obstacle in reach is one whose every allowed swipe
        // crosses its pictures far enough to count.
        std::string options = c.autoplay ? "--autoplay --seed 3" : "";
        // The autoplay presses "GO!" itself. The corner taps take the tutorial's hints away;
        // both runs make the same ones.
        std::string prefix = start + (c.autoplay ? "until-dialog none\n" : "frames 70\ntap-slot button_go\n");
        auto look = runSki(prefix + repeat("frames 20\ntap 1019 5\ndump\n", 150), options);
        ASSERT_EQ(look.status, 0) << look.err;
        Sighting seen = firstSighting(jsonLines(look.out), c.objectClass);
        ASSERT_GE(seen.dump, 0);
        const ObjectKind& kind = config.game.objects.at(seen.type);
        std::vector<std::string> directions = {""};
        if (c.command == std::string("swipe-object")) directions = {"left", "right", "up", "down"};
        for (const auto& dir : directions) {
            SCOPED_TRACE(dir);
            // A tap obstacle takes as many taps as its kind needs.
            int times = c.objectClass == std::string("TapObstacle") ? kind.taps.value_or(1) : 1;
            std::string act =
                repeat(std::string(c.command) + " " + seen.type + (dir.empty() ? "" : " " + dir) + "\n", times);
            auto r =
                runSki(prefix + repeat("frames 20\ntap 1019 5\n", seen.dump + 1) + "dump\n" + act + "dump\n", options);
            ASSERT_EQ(r.status, 0) << r.err;
            auto lines = jsonLines(r.out);
            ASSERT_EQ(lines.size(), 2u);
            auto object = carried(lines[0], lines[1], seen.type, seen.x);
            ASSERT_TRUE(object) << lines[1]["objects"].dump();
            bool allowed = dir.empty() || !kind.direction ||
                           std::find(kind.direction->begin(), kind.direction->end(), dir) != kind.direction->end();
            EXPECT_EQ((*object)["active"], !allowed);
            if (kind.value) {
                EXPECT_EQ(lines[1]["run"]["collected_coins"],
                          lines[0]["run"]["collected_coins"].get<int>() + *kind.value);
            }
        }
    }
    // Nothing of that kind on screen: a missing target.
    auto none = runSki(start + "tap-object washer\n");
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("no active object"), std::string::npos);
}

TEST(Script, AutoplayRunsWithoutAHit) {
    auto r = runSki("until game1 400\nframes 3600\ndump\n", "--autoplay");
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = lastJsonLine(r.out);
    EXPECT_EQ(j["mode"], "game1");
    EXPECT_GT(j["meters"].get<double>(), 500);
    EXPECT_EQ(j["run"]["failures"], 0);
    EXPECT_EQ(j["skier"]["lives"], j["skier"]["max_lives"]);
    EXPECT_GT(j["run"]["collected_coins"].get<int>(), 0);
    EXPECT_FALSE(j["run"]["destroyed"].empty());
}

// A player who lets every third obstacle hit runs out of lives, is offered a bar and, having
// bought what it could, sees the run end and starts the next one from the result screen.
TEST(Script, AutoplayThatMissesLosesRunsAndStartsAgain) {
    auto r = runSki(
        "until-dialog EnergyScreen 20000\ndump\nuntil-dialog WinScreen 20000\ndump\n"
        "until-dialog StartScreen 600\ndump\n",
        "--autoplay-miss 3");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = jsonLines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["run"]["failures"], 1);
    EXPECT_EQ(lines[0]["skier"]["lives"], 0);
    EXPECT_EQ(lines[1]["dialog"], "WinScreen");
    EXPECT_GT(lines[1]["best_meters"].get<double>(), 0);
    EXPECT_EQ(lines[2]["mode"], "game1");
    EXPECT_EQ(lines[2]["run"]["failures"], 0) << "a new run";
}

TEST(Script, TapSlotPressesTheMenusButtons) {
    auto r = runSki("until menu\nframes 150\ntap-slot mm_sound_btn\ndump\ntap-slot play_btn_bg\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = jsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["mode"], "menu");
    // Sound effects off: the switch's own click is not heard.
    EXPECT_EQ(std::count(lines[0]["sounds"].begin(), lines[0]["sounds"].end(), "click"), 0);
    EXPECT_EQ(lines[1]["mode"], "game1");

    struct Case {
        const char* script;
        const char* reason;
    } cases[] = {{"until menu\ntap-slot no_such_slot\n", "no dialog or menu shows that slot"},
                 {"until menu\nswitch-mode game1\ntap-slot play_btn_bg\n", "no dialog or menu shows that slot"},
                 {"until menu\ntap-slot play_btn_bg 2\n", "no dialog or menu shows that slot"},
                 {"until menu\ntap-slot\n", "usage: tap-slot SLOT [N]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto bad = runSki(c.script);
        EXPECT_EQ(bad.status, 2);
        EXPECT_NE(bad.err.find(c.reason), std::string::npos) << bad.err;
    }
}

// A new player's first run, started from the menu: "GO!" brings Brek's hint a second later,
// a tap takes it away and the bear's follows; the first obstacle brings its own.
TEST(Script, FirstRunShowsTheHeroTheBearAndTheFirstObstacle) {
    auto r = runSki(
        "until menu\nframes 150\ndump\ntap-slot play_btn_bg\nframes 70\ntap-slot button_go\nframes 55\ndump\n"
        "frames 10\ndump\nframes 45\ntap 1019 5\nframes 20\ndump\nframes 30\ndump\nframes 45\ntap 1019 5\n"
        "frames 1200\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = jsonLines(r.out);
    ASSERT_EQ(lines.size(), 6u);
    struct Step {
        bool displayed;
        const char* ftueClass;  // the current or last class
        std::vector<std::string> seen;
    } steps[] = {{false, nullptr, {}},
                 {false, nullptr, {}},  // GO was pressed just under a second ago
                 {true, "brek", {"brek"}},
                 {false, "brek", {"brek"}},
                 {true, "bear", {"brek", "bear"}},
                 {true, "ice", {"brek", "bear", "ice"}}};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& j = lines[i];
        EXPECT_EQ(j["ftue"]["displayed"], steps[i].displayed);
        EXPECT_EQ(j["ftue"]["class"], steps[i].ftueClass ? engine::Json(steps[i].ftueClass) : engine::Json(nullptr));
        EXPECT_EQ(j["ftue_seen"], engine::Json(steps[i].seen));
        EXPECT_EQ(j["mode"], i == 0 ? "menu" : "game1");
        if (steps[i].displayed) {
            EXPECT_EQ(j["speed"], 0);
        }
    }
    EXPECT_EQ(lines[1]["dialog"], nullptr);
}

TEST(Script, AutoplayTravelsTheChainAndBackToFinland) {
    loadConfigModule();
    config.loadConfiguration("desktop");
    auto r = runSki("until game1 400\n" + repeat("frames 60\ndump\n", 360), "--autoplay");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> envs;
    std::vector<std::string> airports;
    for (const auto& d : jsonLines(r.out)) {
        ASSERT_EQ(d["run"]["failures"], 0) << d["frame"];
        std::string env = d["env"];
        if (envs.empty() || envs.back() != env) envs.push_back(env);
        if (d["in_airport"].get<bool>() && (airports.empty() || airports.back() != env)) airports.push_back(env);
    }
    // The chain from the first environment round to it again.
    std::vector<std::string> chain = {config.game.first_env};
    do chain.push_back(config.game.envs.at(chain.back()).next);
    while (chain.back() != config.game.first_env);
    ASSERT_GE(envs.size(), chain.size());
    EXPECT_EQ(std::vector<std::string>(envs.begin(), envs.begin() + chain.size()), chain);
    EXPECT_EQ(airports, (std::vector<std::string>{"mountains", "colombia-meadow", "sochi-track#gold"}));
}

// Each of the menu's other buttons: the social ones open their page, the info ones ask for
// their screen. Every one clicks.
TEST(Script, MenuButtonsOpenThePagesAndTheInfoScreens) {
    loadConfigModule();
    config.loadConfiguration("desktop");
    struct Case {
        const char* slot;
        std::string url;     // opened in the browser (printed where there is none)
        const char* dialog;  // screen asked for
    } cases[] = {{"mm_btn_bg_f", config.game.url.fb, nullptr},
                 {"mm_btn_bg_tw", config.game.url.tw, nullptr},
                 {"mm_btn_bg_c", "", "CharityScreen"},
                 {"mm_btn_bg_c-copy", "", "ContentScreen"},
                 {"credits_btn", "", "CreditsScreen"}};
    ASSERT_NE(config.game.url.fb, config.game.url.tw);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        auto r = runSki(std::string("until menu\nframes 150\ntap-slot ") + c.slot + "\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        auto j = lastJsonLine(r.out);
        EXPECT_EQ(j["mode"], "menu");
        EXPECT_EQ(j["dialog"], c.dialog ? engine::Json(c.dialog) : engine::Json(nullptr));
        for (const std::string& url : {config.game.url.fb, config.game.url.tw})
            EXPECT_EQ(r.err.find("OPENING URL: " + url + "\n") != std::string::npos, url == c.url) << url;
        EXPECT_EQ(std::count(j["sounds"].begin(), j["sounds"].end(), "click"), 1);
    }
}

namespace {
// A run in this process, where the test puts objects on the track.
struct ScriptRunnerInRun : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
        for (const auto& [name, settings] : config.game.ftue.classes) gc().player()->addFtue(name);
        startRun();
        frames(30);
    }
    Parallax& gameplay() {
        for (const auto& p : gc().world()->parallaxes)
            if (p->settings->show_swipe) return *p;
        throw std::runtime_error("no gameplay layer");
    }
};
}  // namespace

// swipe-object clears every swipe obstacle in each direction its kind allows, the thin arm of
// the barrier included, on a track that moves under the finger: in the run-up, at 500 m and at
// the end of the first pass.
TEST_F(ScriptRunnerInRun, SwipeObjectClearsEverySwipeObstacleInItsDirections) {
    std::ostringstream out;
    ScriptRunner runner(*game, out);
    int tried = 0;
    for (double meters : {0.0, 500.0, 4800.0})
        for (const auto& [type, kind] : config.game.objects) {
            if (kind.class_ != "SwipeObstacle") continue;
            for (const std::string& dir :
                 kind.direction.value_or(std::vector<std::string>{"left", "right", "up", "down"})) {
                SCOPED_TRACE(type + " " + dir + " at " + std::to_string(meters) + " m");
                rules().setDistance(meters * config.size.unpack(config.game.metrics.meterInUnits));
                for (const auto& object : gameplay().objects) object->stop();
                gameplay().objects.clear();
                auto object = gameplay().addObject(type, gc().world()->offset + SCREEN_WIDTH * 0.6, 0);
                object->start();
                frames(2);
                ASSERT_GT(rules().speed(), 0);
                std::string error;
                ASSERT_TRUE(runner.runLine("swipe-object " + type + " " + dir, error)) << error;
                EXPECT_FALSE(object->active);
                ++tried;
            }
        }
    EXPECT_GE(tried, 18);

    // A direction that is none is a usage, and the object stays.
    auto object = gameplay().addObject("barrel1", gc().world()->offset + SCREEN_WIDTH * 0.6, 0);
    object->start();
    frames(2);
    std::string error;
    EXPECT_FALSE(runner.runLine("swipe-object barrel1 sideways", error));
    EXPECT_EQ(error, "usage: swipe-object TYPE left|right|up|down");
    EXPECT_TRUE(object->active);
}

namespace {
// The menu of a game whose input a replay gives.
struct ScriptRunnerInReplay : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
        game->setReplaying(true);
    }
};
}  // namespace

// While a replay plays, every command that would feed the game input is refused before its
// words are read (a bare "tap" is refused, not a usage), a word too many is still a usage, and
// time, dumps and pictures go on; nothing refused runs a frame.
TEST_F(ScriptRunnerInReplay, RefusesTheScriptsInputOnly) {
    std::ostringstream out;
    ScriptRunner runner(*game, out);
    struct Case {
        const char* line;
        const char* error;  // the start of the reason, or "" for a line that runs
    } cases[] = {
        {"down 1 5 5", "down: refused while a replay plays"},
        {"move 1 5 5", "move: refused while a replay plays"},
        {"up 1 5 5", "up: refused while a replay plays"},
        {"cancel 1 5 5", "cancel: refused while a replay plays"},
        {"mouse down 5 5", "mouse: refused while a replay plays"},
        {"tap 5 5", "tap: refused while a replay plays"},
        {"tap", "tap: refused while a replay plays"},
        {"swipe 1 2 3 4", "swipe: refused while a replay plays"},
        {"tap-slot play_btn_bg", "tap-slot: refused while a replay plays"},
        {"tap-object barrel", "tap-object: refused while a replay plays"},
        {"swipe-object barrel up", "swipe-object: refused while a replay plays"},
        {"switch-mode game1", "switch-mode: refused while a replay plays"},
        {"back", "back: refused while a replay plays"},
        {"session-start", "session-start: refused while a replay plays"},
        {"photo", "photo: refused while a replay plays"},
        {"tap 1 2 3", "usage: tap X Y"},
        {"back now", "usage: back"},
        {"dump", ""},
        {"photo-save", "photo-save: the picture could not be written"},
        {"screenshot shot.png", "screenshot: no renderer"},
        {"until menu 0", ""},
        {"until-dialog none 0", ""},
    };
    long long at = frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_EQ(runner.runLine(c.line, error), *c.error == 0);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    EXPECT_EQ(frame(), at) << "a refused line ran a frame";
    EXPECT_EQ(gc().mode(), "menu");
    std::string error;
    ASSERT_TRUE(runner.runLine("frames 2", error)) << error;
    ASSERT_TRUE(runner.runLine("frames-undrawn 3", error)) << error;
    EXPECT_EQ(frame(), at + 5);
}

namespace {
// The README's table of commands as the commands' own usage lines give it, "|" escaped.
std::string commandTable() {
    auto cell = [](const std::string& text) {
        std::string out;
        for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
        return out;
    };
    std::string table = "| command | effect |\n|---|---|\n";
    for (const auto& u : ScriptRunner::usages()) table += "| `" + cell(u.words) + "` | " + cell(u.effect) + " |\n";
    return table;
}
}  // namespace

// --help and the README list every command with its words and effect as the runner's table
// has them. With SKI_README_UPDATE set the README's table is written anew instead
// (scripts/commands.sh).
TEST(Script, HelpAndTheReadmeListTheCommandsAsTheRunnerHasThem) {
    auto usages = ScriptRunner::usages();
    ASSERT_GE(usages.size(), 2u);
    auto help = runCommand(std::string(SKI_TEST_EXE) + " --help 2> /dev/null", "/dev/null");
    ASSERT_EQ(help.status, 0);
    size_t after = help.out.find("\nScript commands");
    ASSERT_NE(after, std::string::npos) << help.out;
    for (const auto& u : usages) {
        SCOPED_TRACE(u.words);
        size_t at = help.out.find("\n  " + u.words + "  ", after);
        ASSERT_NE(at, std::string::npos) << help.out;
        size_t end = help.out.find('\n', at + 1);
        std::string line = help.out.substr(at + 1, end - at - 1);
        EXPECT_EQ(line.substr(line.find_first_not_of(' ', 2 + u.words.size())), u.effect);
        after = end;
    }

    auto path = std::filesystem::path(SKI_TEST_SOURCE) / "README.md";
    std::ifstream in(path, std::ios::binary);
    std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = readme.find("| command | effect |\n");
    ASSERT_NE(start, std::string::npos) << "no table of commands in " << path;
    size_t stop = readme.find("\n\n", start);
    ASSERT_NE(stop, std::string::npos);
    std::string table = commandTable();
    const char* update = std::getenv("SKI_README_UPDATE");
    if (update && *update) {
        readme.replace(start, stop + 1 - start, table);
        std::ofstream(path, std::ios::binary) << readme;
        return;
    }
    EXPECT_EQ(readme.substr(start, stop + 1 - start), table)
        << "the README's table differs from the commands (scripts/commands.sh writes it anew)";
}
