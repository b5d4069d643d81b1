#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ArtProbe.h"
#include "config/Config.h"
#include "config/GameConstants.h"
#include "tools/bundlegen/airport/AirportHall.h"
#include "tools/bundlegen/airport/AirportPieces.h"
#include "tools/bundlegen/airport/AirportSigns.h"

namespace bundlegen {
namespace {

class AirportArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AirportHall::registerArt(_catalog);
        AirportPieces::registerArt(_catalog);
        AirportSigns::registerArt(_catalog);
    }
    static ArtProbe probe(const std::string& path) { return ArtProbe(_catalog, ArtProbe::image(path)); }
    static ArtCatalog _catalog;
};

ArtCatalog AirportArt::_catalog;

TEST_F(AirportArt, DrawsEveryRequiredImageAtItsDesignSize) { ArtProbe::expectDrawnAtDesignSize(_catalog, "airport_"); }

TEST_F(AirportArt, HallHalvesAreSolidAndMeetWithoutASeam) {
    const AssetEntry first = ArtProbe::image("airport_00_background_01.png");
    const AssetEntry second = ArtProbe::image("airport_00_background_02.png");
    // Each half draws its own stretch of the one hall, as the data lays them out.
    EXPECT_DOUBLE_EQ(AirportHall::airportLeft(first.path, first.size->x), 0);
    EXPECT_DOUBLE_EQ(AirportHall::airportLeft(second.path, second.size->x), first.size->x);
    EXPECT_DOUBLE_EQ(first.size->x + second.size->x, AIRPORT_LEN);
    ArtProbe a(_catalog, first), b(_catalog, second);
    EXPECT_EQ(a.opaqueShare(0, a.height()), 1.0);
    EXPECT_EQ(b.opaqueShare(0, b.height()), 1.0);
    ASSERT_EQ(a.height(), b.height());
    double seam = 0;
    for (int y = 0; y < a.height(); ++y)
        seam += std::abs(a.luminance(a.width() - 1, y) - b.luminance(0, y)) / a.height();
    double inside = 0;
    for (int y = 0; y < a.height(); ++y)
        inside += std::abs(a.luminance(a.width() - 2, y) - a.luminance(a.width() - 1, y)) / a.height();
    EXPECT_LE(seam, std::max(0.01, 3 * inside));
}

TEST_F(AirportArt, RoofTrussesRepeatEdgeToEdge) {
    // Their rows step by the picture's width, so each truss continues the last.
    for (const char* path : {"airport_03_farm.png", "airport_04_farm.png"}) {
        ArtProbe p = probe(path);
        EXPECT_LE(p.seamDifference(), std::max(1.0, 3 * p.typicalColumnStep())) << path;
        // Hung from the roof: the top chord runs along the whole top edge.
        EXPECT_EQ(p.opaqueShare(0, 1), 1.0) << path;
    }
}

TEST_F(AirportArt, PiecesHangFromTheRoofOrStandOnTheFloor) {
    // A kind drawn below its anchor hangs from the top of the scene and must reach it; one
    // drawn above its anchor stands on the floor and must come down to it.
    for (const auto& [name, kind] : config.game.objects) {
        if (name.rfind("air", 0) != 0 || kind.images.empty() || name.rfind("air00", 0) == 0) continue;
        const std::string& path = kind.images.at("default");
        ArtProbe p = probe(path);
        const int band = std::max(1, p.height() / 20);
        if (kind.offset.y < 0)
            EXPECT_GT(p.opaqueShare(0, 1), 0.0) << path;
        else
            EXPECT_GT(p.opaqueShare(p.height() - band, p.height()), 0.0) << path;
    }
}

TEST_F(AirportArt, NearerPiecesAreDarker) {
    const double hall = probe("airport_00_background_01.png").meanLuminance();
    for (const char* path : {"airport_07_column_01.png", "airport_07_column_02.png", "airport_05_fence.png"})
        EXPECT_LT(probe(path).meanLuminance(), hall) << path;
    EXPECT_LT(probe("airport_08_bags.png").meanLuminance(), probe("airport_06_bags.png").meanLuminance());
    EXPECT_LT(probe("airport_04_farm.png").meanLuminance(), probe("airport_03_farm.png").meanLuminance());
    // The signs by the camera against those just in front of the skier, board colour to board colour.
    auto board = [](const ArtProbe& p) { return p.luminance(p.width() / 10, p.height() * 9 / 10 - 10); };
    EXPECT_LT(board(probe("airport_09_sign_exit.png")), board(probe("airport_01_sign_departures.png")));
}

TEST_F(AirportArt, LuggageLeavesTheFloorInViewBetweenPiles) {
    for (const char* path : {"airport_06_bags.png", "airport_08_bags.png"}) {
        ArtProbe p = probe(path);
        int empty = 0;
        for (int x = 0; x < p.width(); ++x) empty += p.columnEmpty(x);
        EXPECT_GT(empty, p.width() * 0.35) << path;
        // Low piles: nothing in the top third, where the coins float over the floor.
        EXPECT_EQ(p.opaqueShare(0, p.height() / 3), 0.0) << path;
    }
}

TEST_F(AirportArt, XrayWindowHidesWhatPassesBehindIt) {
    ArtProbe p = probe("airport_02_xray.png");
    for (int dx : {-20, 0, 20}) {
        int x = p.width() / 2 + dx, y = p.height() / 2;
        EXPECT_EQ(p.alpha(x, y), 1.0);
        EXPECT_LT(p.luminance(x, y), 0.35);
    }
}

}  // namespace
}  // namespace bundlegen
