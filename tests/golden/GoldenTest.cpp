#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/golden/GoldenImage.h"

namespace {
namespace fs = std::filesystem;

constexpr int GOLDEN_WIDTH = 256;
constexpr int GOLDEN_HEIGHT = 192;

struct Shot {
    std::string name;
    std::string options;
    std::string script;
};

// Names the shot in test listings instead of its bytes.
void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

std::string trimmed(const std::string& s) {
    auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

fs::path goldenFolder() { return fs::path(SKI_TEST_SOURCE) / "tests" / "golden"; }

std::vector<Shot> shots() {
    std::vector<Shot> list;
    std::ifstream in(goldenFolder() / "shots.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        auto a = line.find('|'), b = line.rfind('|');
        if (a == b) continue;
        Shot shot{trimmed(line.substr(0, a)), trimmed(line.substr(a + 1, b - a - 1)), ""};
        std::istringstream commands(line.substr(b + 1));
        for (std::string c; std::getline(commands, c, ';');) shot.script += trimmed(c) + "\n";
        list.push_back(shot);
    }
    return list;
}

// The shot's frame from the real game, drawn offscreen, shrunk to the golden's size.
GoldenImage take(const Shot& shot, const fs::path& dir) {
    fs::create_directories(dir);
    auto png = dir / (shot.name + ".png");
    std::ofstream(dir / "script.txt") << shot.script << "screenshot " << png.string() << "\n";
    std::string cmd = std::string(SKI_TEST_EXE) + " --headless --render offscreen --documents " + dir.string() + "/ " +
                      shot.options + " --script " + (dir / "script.txt").string() + " > /dev/null 2> " +
                      (dir / "stderr.txt").string();
    if (std::system(cmd.c_str()) != 0) return {};
    return GoldenImage::load(png.string()).shrunk(GOLDEN_WIDTH, GOLDEN_HEIGHT);
}

struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("ski_golden_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
};

class GoldenPicture : public testing::TestWithParam<Shot> {};
}  // namespace

// Each screen looks as its golden picture does, within the tolerance. With SKI_GOLDEN_UPDATE
// set, a picture that is missing or differs is written anew instead (scripts/golden.sh --update).
TEST_P(GoldenPicture, LooksAsItsGolden) {
    const Shot& shot = GetParam();
    TempFolder dir(shot.name);
    GoldenImage now = take(shot, dir.path);
    ASSERT_FALSE(now.empty()) << shot.name << ": the game gave no picture";
    auto goldenPath = goldenFolder() / (shot.name + ".png");
    GoldenDifference d = GoldenDifference::between(now, GoldenImage::load(goldenPath.string()));
    const char* asked = std::getenv("SKI_GOLDEN_UPDATE");
    bool update = asked && *asked;  // golden.sh sets it empty when only comparing
    char report[160];
    if (d.sameSize)
        std::snprintf(report, sizeof report, "golden %s: %.2f %% of pixels differ (%d), largest channel step %d",
                      shot.name.c_str(), d.fraction * 100, d.differing, d.maxDelta);
    else
        std::snprintf(report, sizeof report, "golden %s: no golden picture of that size", shot.name.c_str());
    std::printf("%s%s\n", report, update && !d.acceptable() ? ", written anew" : "");
    if (update) {
        if (!d.acceptable()) {
            ASSERT_TRUE(now.save(goldenPath.string())) << goldenPath;
        }
        return;
    }
    EXPECT_TRUE(d.acceptable()) << report;
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenPicture, testing::ValuesIn(shots()),
                         [](const testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The comparison catches a changed picture: a golden copied into a temporary folder and
// altered there fails once the change passes the tolerance or the share of pixels it allows.
TEST(GoldenDifference, AChangedPictureFails) {
    ASSERT_GE(shots().size(), 10u);
    TempFolder dir("altered");
    auto copy = dir.path / "menu.png";
    fs::copy_file(goldenFolder() / "menu.png", copy);
    const GoldenImage golden = GoldenImage::load(copy.string());
    ASSERT_EQ(golden.width, GOLDEN_WIDTH);
    ASSERT_EQ(golden.height, GOLDEN_HEIGHT);

    // Moves the red channel of a square from the top-left corner, away from 255 or 0.
    auto altered = [&](int side, int step) {
        GoldenImage image = golden;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                uint8_t& red = image.at(x, y)[0];
                red = static_cast<uint8_t>(red >= 128 ? red - step : red + step);
            }
        image.save(copy.string());
        return GoldenDifference::between(GoldenImage::load(copy.string()), golden);
    };
    const int allowed = static_cast<int>(GOLDEN_WIDTH * GOLDEN_HEIGHT * GoldenDifference::MAX_FRACTION);
    // 22 x 22 = 484 pixels stay within the 1 % allowed (491); 23 x 23 = 529 do not.
    const int side = 22;
    ASSERT_LT(side * side, allowed);

    EXPECT_TRUE(altered(0, 0).acceptable());
    EXPECT_EQ(altered(0, 0).differing, 0);
    // Over most of the picture, just within the channel tolerance: still the same picture.
    GoldenDifference faint = altered(GOLDEN_HEIGHT, GoldenDifference::CHANNEL_TOLERANCE);
    EXPECT_TRUE(faint.acceptable());
    EXPECT_EQ(faint.maxDelta, GoldenDifference::CHANNEL_TOLERANCE);
    // One step more on a square larger than the share allowed: a changed picture.
    GoldenDifference strong = altered(side + 1, GoldenDifference::CHANNEL_TOLERANCE + 1);
    EXPECT_FALSE(strong.acceptable());
    EXPECT_EQ(strong.differing, (side + 1) * (side + 1));
    // A small blemish under the share allowed passes; over most of the picture it does not.
    EXPECT_TRUE(altered(side, 100).acceptable());
    EXPECT_FALSE(altered(GOLDEN_HEIGHT, 100).acceptable());
    // A picture of another size never matches.
    EXPECT_FALSE(GoldenDifference::between(golden.shrunk(128, 96), golden).acceptable());
}
