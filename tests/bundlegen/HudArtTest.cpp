// Faults a player would see in the HUD's and the tutorial's pictures: achievement pictures with
// holes (they are stored as JPEG-like opaque squares), a heart whose sliver shows nothing, a
// progress bar body that changes along its length, a tint that leaves part of the screen
// bright or darkens the corners of its hole twice, medals off their bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "config/AssetQuery.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "tests/bundlegen/ArtInspection.h"
#include "tests/bundlegen/ArtProbe.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/hud/HudImages.h"
#include "tools/bundlegen/hud/HudMedals.h"
#include "tools/bundlegen/icons/Icons.h"
#include "tools/bundlegen/tutorial/TutorialArt.h"

namespace bundlegen {
namespace {

class HudArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setScreenSize(1024, 768);
        loadConfigModule();
        HudImages::registerArt(_catalog);
        HudMedals::registerArt(_catalog);
        Icons::registerArt(_catalog);
        TutorialArt::registerArt(_catalog);
    }
    static AssetEntry skeletonEntry(const std::string& path) {
        for (const AssetEntry& e : requiredAssets())
            if (e.kind == "skeleton" && e.path == path) return e;
        throw std::invalid_argument("not required: " + path);
    }
    static SkeletonArt drawSkeleton(const AssetEntry& e) {
        return (*_catalog.findSkeleton(e.path))(ArtRequest{e, config.size.multiplier()});
    }
    static inline ArtCatalog _catalog;
};

TEST_F(HudArt, AchievementPicturesAreOpaqueSquares) {
    auto entries = ArtProbe::images("achievements/");
    ASSERT_FALSE(entries.empty());
    for (const AssetEntry& e : entries) {
        SCOPED_TRACE(e.path);
        ArtProbe probe(_catalog, e);
        ASSERT_TRUE(probe.drawn());
        EXPECT_EQ(probe.width(), probe.height());
        double least = 1;
        for (int y = 0; y < probe.height(); ++y)
            for (int x = 0; x < probe.width(); ++x) least = std::min(least, probe.alpha(x, y));
        EXPECT_DOUBLE_EQ(least, 1.0);
    }
}

TEST_F(HudArt, PowerupPicturesFillTheirSquare) {
    for (const AssetEntry& e : ArtProbe::images("powerups/")) {
        SCOPED_TRACE(e.path);
        ArtProbe probe(_catalog, e);
        ASSERT_TRUE(probe.drawn());
        // A picture, not a speck: it reaches into every quarter of its square.
        const int w = probe.width(), h = probe.height();
        EXPECT_GT(probe.opaqueShare(0, h / 2), 0.1);
        EXPECT_GT(probe.opaqueShare(h / 2, h), 0.1);
        EXPECT_FALSE(probe.columnEmpty(w / 4));
        EXPECT_FALSE(probe.columnEmpty(w * 3 / 4));
    }
}

// The HUD crops a heart from its left edge: a lost life shows a tenth of it, which must
// show some red; the bar body is stretched, so every column must look the same.
TEST_F(HudArt, HeartSliverShowsAndTheBarBodyIsEvenAlongItsLength) {
    ArtProbe heart(_catalog, ArtProbe::image("hud/lives_1.png"));
    ASSERT_TRUE(heart.drawn());
    bool sliver = false;
    for (int x = 0; x < std::max(1, heart.width() / 10); ++x) sliver |= !heart.columnEmpty(x);
    EXPECT_TRUE(sliver);

    ArtProbe body(_catalog, ArtProbe::image("hud/progressbar_1_c.png"));
    ASSERT_TRUE(body.drawn());
    EXPECT_LT(body.columnDifference(0, body.width() - 1), 0.5);
    EXPECT_LT(body.columnDifference(body.width() / 3, body.width() * 2 / 3), 0.5);
    EXPECT_FALSE(body.columnEmpty(0));
}

// Wherever the hint point is on the screen, the tint reaches every edge of the screen, and
// its pieces meet without a seam: the hole's corners are as dark as the pieces round it.
TEST_F(HudArt, TheTintCoversTheScreenAndItsHoleMeetsItsPieces) {
    const SkeletonObjectSettings& tinter = config.game.ftue.skeletons.tinter;
    SkeletonArt art = drawSkeleton(skeletonEntry(tinter.spine.file));
    auto json = nlohmann::json::parse(art.text);
    const double pixels = config.size.unpack(tinter.spine.scale);
    int checked = 0;
    for (const char* slot : {"solid", "hole_top", "hole_bottom"}) {
        const auto& region = json["skins"]["default"][slot][slot];
        SCOPED_TRACE(slot);
        // Half the piece's width, in screen pixels, must exceed the whole screen's width.
        EXPECT_GT(region["width"].get<double>() / 2 * pixels, SCREEN_WIDTH);
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    const double solidHalfHeight = json["skins"]["default"]["solid"]["solid"]["height"].get<double>() / 2 * pixels;
    EXPECT_GT(solidHalfHeight, SCREEN_HEIGHT);

    const std::string folder = tinter.spine.file.substr(0, tinter.spine.file.rfind('/') + 1) + "ftue_tinter/";
    const Canvas& ring = *art.images.at(folder + "hole_ring.png");
    const Canvas& top = *art.images.at(folder + "hole_top.png");
    const double rim = ArtInspection::at(top, 0, 0).a;
    EXPECT_GT(rim, 0.3);
    const int n = ring.pixelWidth() - 1;
    for (auto [x, y] : {std::pair{0, 0}, {n, 0}, {0, n}, {n, n}, {n / 2, 0}})
        EXPECT_NEAR(ArtInspection::at(ring, x, y).a, rim, 2.0 / 255) << x << "," << y;
    EXPECT_LT(ArtInspection::at(ring, n / 2, n / 2).a, 0.02);
}

// Each medal stands over the progress bar's channel, in the order they are won, the gold one
// short of the bar's end (the run reaches the airport before the finish).
TEST_F(HudArt, MedalsStandOnTheBarInTheOrderTheyAreWon) {
    const HudConfig& hud = config.game.hud;
    const HudElement* body = hud.element("bar_body");
    ASSERT_TRUE(body && body->size);
    const double left = body->offset.x, right = body->offset.x + body->size->x;
    double previous = left;
    for (const char* kind : {"bronze", "silver", "gold"}) {
        SCOPED_TRACE(kind);
        const SkeletonObjectSettings& medal = hud.medals.at(kind);
        // The marker's design position along the screen: the skeleton's place plus its marker.
        const double x =
            hud.element("bar_back")->offset.x + medal.offset.x + HudMedals::markerX(kind) * medal.spine.scale;
        EXPECT_GT(x, previous);
        EXPECT_LT(x, right);
        previous = x;
        SkeletonArt art = drawSkeleton(skeletonEntry(medal.spine.file));
        auto json = nlohmann::json::parse(art.text);
        bool found = false;
        for (const auto& bone : json["bones"])
            if (bone["name"] == "marker") {
                found = true;
                EXPECT_NEAR(bone["x"].get<double>(), HudMedals::markerX(kind), 0.01);
            }
        EXPECT_TRUE(found) << "no marker bone";
    }
}

}  // namespace
}  // namespace bundlegen
