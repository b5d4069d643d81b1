#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/io/Json.h"
#include "tests/automation/RunSki.h"
#include "tests/golden/GoldenImage.h"

namespace {
namespace fs = std::filesystem;

// Pixels of a rectangle that differ between two pictures of the same size.
int differing(const GoldenImage& a, const GoldenImage& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                if (a.at(x, y)[c] != b.at(x, y)[c]) {
                    ++n;
                    break;
                }
    return n;
}
}  // namespace

// Photo mode in a run: the run pauses, the photo shows the same frame without the HUD and the
// pause screen, lands in the pictures folder, and the pause screen is back afterwards.
TEST(PhotoMode, HidesTheHudAndSavesTheFrame) {
    auto dir = fs::temp_directory_path() / ("ski_photo_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Pictures");
    ::setenv("XDG_PICTURES_DIR", (dir / "Pictures").c_str(), 1);
    auto before = (dir / "before.png").string(), shown = (dir / "shown.png").string(),
         after = (dir / "after.png").string();
    // The run's first seconds go undrawn up to its last frames before the first picture.
    const std::string script =
        "until menu\nswitch-mode game1\nframes-undrawn 90\ntap-slot button_go\n"
        "frames-undrawn 235\nframes 5\nscreenshot " +
        before + "\nphoto\nframes 30\ndump\nscreenshot " + shown + "\nphoto-save\ndump\nscreenshot " + after + "\n";
    auto r = runSki(script, "--render offscreen");
    ::unsetenv("XDG_PICTURES_DIR");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = dumps(r.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["photo_mode"], true);
    EXPECT_EQ(d[0]["dialog"], "PauseScreen");
    EXPECT_EQ(d[1]["photo_mode"], false);
    EXPECT_EQ(d[1]["dialog"], "PauseScreen");
    EXPECT_EQ(d[1]["distance"], d[0]["distance"]) << "the photo froze the run";

    auto photoLine = r.out.substr(r.out.find("{\"photo\""));
    std::string saved = engine::Json::parse(photoLine.substr(0, photoLine.find('\n')))["photo"];
    EXPECT_EQ(fs::path(saved).parent_path(), dir / "Pictures");
    EXPECT_EQ(fs::path(saved).extension(), ".png");
    EXPECT_FALSE(fs::exists(saved + ".tmp"));
    GoldenImage photo = GoldenImage::load(saved), run = GoldenImage::load(before), paused = GoldenImage::load(after),
                inPhotoMode = GoldenImage::load(shown);
    ASSERT_EQ(photo.width, 1024);
    ASSERT_EQ(run.width, 1024);
    ASSERT_EQ(paused.width, 1024);
    ASSERT_EQ(inPhotoMode.width, 1024);
    // The photo is what photo mode shows: the run's frame without the HUD's pause button (top
    // left) and distance (top right), and without the hint that dimmed the track.
    EXPECT_EQ(differing(photo, inPhotoMode, 0, 0, 1024, 768), 0);
    EXPECT_GT(differing(photo, run, 20, 20, 70, 70), 1000);
    EXPECT_GT(differing(photo, run, 940, 10, 1014, 50), 200);
    EXPECT_GT(differing(photo, run, 0, 600, 1024, 768), 100000);
    // Afterwards the pause screen covers the middle again, which the photo shows bare.
    EXPECT_GT(differing(photo, paused, 312, 200, 712, 560), 40000);

    // A tap in photo mode presses nothing on the hidden pause screen: it only brings it back.
    auto tapped = runSki(
        "until menu\nswitch-mode game1\nframes 90\ntap-slot button_go\nframes 240\nphoto\n"
        "tap-slot button_continue\ndump\nframes 30\ndump\n");
    ASSERT_EQ(tapped.status, 0) << tapped.err;
    auto t = dumps(tapped.out);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]["photo_mode"], false);
    EXPECT_EQ(t[1]["dialog"], "PauseScreen");
    fs::remove_all(dir);
}
