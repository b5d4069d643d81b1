/*
 * Draws the billboard pictures and the podium from one art catalog and measures the pixels: size,
 * where paint lies, and mean brightness. The fixture fills the static catalog once before its
 * tests; each test then pairs it with an asset entry in an ArtProbe and asks the probe for
 * numbers. The layout checks use fractions of the picture's own size, so they hold at any size
 * multiplier.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ArtProbe.h"
#include "config/Config.h"
#include "tools/bundlegen/billboards/Billboards.h"
#include "tools/bundlegen/sochi/Pedestal.h"

namespace bundlegen {
namespace {

class BillboardsArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Billboards::registerArt(_catalog);
        Pedestal::registerArt(_catalog);
    }
    static ArtCatalog _catalog;
};

ArtCatalog BillboardsArt::_catalog;

TEST_F(BillboardsArt, DrawsEveryBoardAndThePodiumAtTheirDesignSizes) {
    std::vector<AssetEntry> images = ArtProbe::images("billboards/");
    // With an empty list the loop below would pass without checking a board.
    ASSERT_FALSE(images.empty());
    images.push_back(ArtProbe::image("pedestal.png"));
    for (const AssetEntry& e : images) {
        ArtProbe p(_catalog, e);
        ASSERT_TRUE(p.drawn()) << e.path;
        EXPECT_EQ(p.width(), std::lround(e.size->x * config.size.multiplier())) << e.path;
        EXPECT_EQ(p.height(), std::lround(e.size->y * config.size.multiplier())) << e.path;
    }
}

TEST_F(BillboardsArt, PosterStandsClearOfTheGroundInFront) {
    // The nearer ground hides up to a quarter of a board's height: only the posts go there,
    // the poster fills the upper part.
    for (const AssetEntry& e : ArtProbe::images("billboards/")) {
        ArtProbe p(_catalog, e);
        // For a picture 400 pixels high, rows 300 to 400 must be under 20% opaque and rows 40 to
        // 200 over 90%.
        EXPECT_LT(p.opaqueShare(p.height() * 3 / 4, p.height()), 0.2) << e.path;
        EXPECT_GT(p.opaqueShare(p.height() / 10, p.height() / 2), 0.9) << e.path;
    }
}

TEST_F(BillboardsArt, BrandsLookDifferent) {
    const std::vector<AssetEntry> images = ArtProbe::images("billboards/");
    std::vector<double> looks;
    for (const AssetEntry& e : images) looks.push_back(ArtProbe(_catalog, e).meanLuminance());
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(std::abs(looks[i] - looks[j]), 0.005) << images[i].path << " and " << images[j].path;
}

TEST_F(BillboardsArt, WinnersStepIsHighestThenSecondThenThird) {
    ArtProbe p(_catalog, ArtProbe::image("pedestal.png"));
    // Rows count from the top, so a smaller first opaque row means a higher step. The columns at
    // 18%, 50% and 82% of the width each cross one step.
    const int second = p.firstOpaqueRow(p.width() * 18 / 100);
    const int first = p.firstOpaqueRow(p.width() / 2);
    const int third = p.firstOpaqueRow(p.width() * 82 / 100);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_LT(third, p.height() - 1);
}

}  // namespace
}  // namespace bundlegen
