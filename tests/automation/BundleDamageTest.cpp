// A damaged copy of the bundle, one file at a time: broken internal data (a skeleton, the font)
// stops the game with one short line naming the file; a missing or unreadable picture, atlas,
// sound or skeleton file is reported once on standard error and the game plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/automation/RunSki.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { TRUNCATE, GARBAGE, REMOVE, MISSING_BONE };

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void damage(const fs::path& file, Damage kind) {
    std::string text = readAll(file);
    switch (kind) {
        case Damage::TRUNCATE:
            std::ofstream(file, std::ios::binary) << text.substr(0, text.size() / 2);
            return;
        case Damage::GARBAGE: {
            std::mt19937 random(7);
            std::string noise(3000, '\0');
            for (char& c : noise) c = static_cast<char>(random());
            std::ofstream(file, std::ios::binary) << noise;
            return;
        }
        case Damage::REMOVE:
            fs::remove(file);
            return;
        case Damage::MISSING_BONE: {
            // The first slot hangs on a bone the file does not have.
            size_t at = text.find("\"bone\"", text.find("\"slots\""));
            size_t open = text.find('"', text.find(':', at));
            size_t close = text.find('"', open + 1);
            text.replace(open + 1, close - open - 1, "no_such_bone");
            std::ofstream(file, std::ios::binary) << text;
            return;
        }
    }
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Case {
    const char* file;
    Damage kind;
    const char* mode;  // "headless", "offscreen" (rendered) or "window" (rendered, sound decoded)
    int status;
    std::string message;  // follows the damaged file's path on its line
};

// Names each case in test listings by its file and damage.
void PrintTo(const Case& c, std::ostream* out) { *out << c.file << " " << static_cast<int>(c.kind); }

const Case CASES[] = {
    {"spine/brek/brek.json", Damage::TRUNCATE, "headless", 1,
     ": Invalid JSON: parse error at line 2988, column 7: syntax error while parsing value - unexpected end of "
     "input"},
    {"spine/brek/brek.json", Damage::GARBAGE, "headless", 1, ": Invalid JSON: parse error at line 1, column 1:"},
    {"spine/brek/brek.json", Damage::MISSING_BONE, "headless", 1, ": Slot bone not found: no_such_bone"},
    {"fonts/Bebas_Neue_Cyrillic.ttf", Damage::REMOVE, "headless", 1, ": the game cannot show its texts without it"},
    {"fonts/Bebas_Neue_Cyrillic.ttf", Damage::GARBAGE, "headless", 1, ": the game cannot show its texts without it"},
    {"fonts/Bebas_Neue_Cyrillic.ttf", Damage::TRUNCATE, "headless", 1, ": the game cannot show its texts without it"},
    {"env1.json", Damage::TRUNCATE, "headless", 0, " skipped: no JSON data"},
    {"env1.json", Damage::GARBAGE, "headless", 0, " skipped: no JSON data"},
    {"env1.json", Damage::REMOVE, "headless", 0, " skipped: no data"},
    {"env1.png", Damage::TRUNCATE, "offscreen", 0, " cannot be read: drawn blank"},
    {"spine/main_menu/logo.json", Damage::REMOVE, "headless", 0, ""},
    {"sounds/achievement_appear.ogg", Damage::GARBAGE, "window", 0, " cannot be read: silent"},
    {"sounds/achievement_appear.ogg", Damage::REMOVE, "headless", 0, " cannot be read: silent"},
};

class BundleDamage : public testing::TestWithParam<Case> {};

}  // namespace

// Each case is a test of its own, so the slow ones (a rendered game, a window) run beside the rest.
TEST_P(BundleDamage, EachKindStopsOrIsReportedOnceByFile) {
    const Case& c = GetParam();
    fs::path root = fs::temp_directory_path() / ("ski_damage_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::path bundle = root / "Bundle";
    fs::create_directories(root);
    fs::copy(SKI_TEST_BUNDLE, bundle, fs::copy_options::recursive);
    damage(bundle / c.file, c.kind);
    std::string mode = c.mode;
    // A window's clock follows the wall clock, so its frames must be drawn and waited for; the
    // simulated clock of the others runs as well undrawn, which spares the offscreen case its
    // software rasteriser.
    const std::string frames = mode == "window" ? "frames " : "frames-undrawn ";
    auto r =
        runSki("until menu\n" + frames + "150\ntap-slot play_btn_bg\n" + frames + "300\ndump\n",
               "--bundle " + bundle.string() + (mode == "offscreen" ? " --render offscreen" : ""), mode != "window");
    EXPECT_EQ(r.status, c.status) << r.err;
    // The skeleton loader names files as the game asks for them, inside the bundle.
    std::string named = std::string(c.file) == "spine/main_menu/logo.json"
                            ? std::string("Skeleton file not found at ") + c.file
                            : (bundle / c.file).string() + c.message;
    auto found = lines(r.err);
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [&](const std::string& line) { return line.find(named) != std::string::npos; }),
              1)
        << r.err;
    for (const auto& line : found) EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
    if (c.status != 0) {
        EXPECT_LT(r.err.size(), 1000u) << r.err;
    } else {
        ASSERT_NE(r.out.rfind("{\""), std::string::npos) << "the game did not play on";
        EXPECT_EQ(lastJsonLine(r.out)["mode"], "game1");
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Damages, BundleDamage, testing::ValuesIn(CASES), [](const testing::TestParamInfo<Case>& info) {
    std::string name = std::string(info.param.file) + "_" + std::to_string(static_cast<int>(info.param.kind));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});
