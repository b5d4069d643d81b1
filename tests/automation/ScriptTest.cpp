#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL_image.h>

#include "engine/io/Json.h"

namespace {
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs the real game binary with the script on standard input: headless, or in a window of
// SDL's offscreen driver (there is no display here) with a silent sound device.
Result runSki(const std::string& script, const std::string& extra = "", bool headless = true) {
    auto dir = std::filesystem::temp_directory_path() / ("ski_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto scriptFile = dir / "script.txt", errFile = dir / "err.txt";
    std::ofstream(scriptFile) << script;
    std::string cmd = (headless ? std::string(SKI_TEST_EXE) + " --headless"
                                : "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(SKI_TEST_EXE)) +
                      " --seed 3 --documents " + dir.string() + "/ " + extra + " --script - < " + scriptFile.string() +
                      " 2> " + errFile.string();
    Result r{0, "", ""};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    std::getline(e, r.err, '\0');
    std::filesystem::remove_all(dir);
    return r;
}

engine::Json lastJsonLine(const std::string& out) {
    auto end = out.find_last_not_of('\n');
    auto start = out.rfind('\n', end);
    auto line =
        out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    return engine::Json::parse(line);
}
}  // namespace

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
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Script, CommentsBackAndModeSwitch) {
    auto r = runSki("# a comment\nuntil menu  # trailing comment\nback\nswitch-mode game1\nback\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("{\"back\":false}"), std::string::npos);
    EXPECT_NE(r.out.find("{\"back\":true}"), std::string::npos);
    EXPECT_EQ(lastJsonLine(r.out)["mode"], "game1");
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
