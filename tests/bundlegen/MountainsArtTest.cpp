#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "ArtProbe.h"
#include "config/AssetQuery.h"
#include "config/Config.h"
#include "tools/bundlegen/mountains/MountainsObjects.h"
#include "tools/bundlegen/mountains/MountainsStrips.h"

namespace bundlegen {
namespace {

class MountainsArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The layer tables are read directly below, so load them even when no query ran first.
        requiredAssets();
        MountainsStrips::registerArt(_catalog);
        MountainsObjects::registerArt(_catalog);
    }
    static ArtProbe probe(const std::string& path) { return ArtProbe(_catalog, ArtProbe::image(path)); }
    // The mountains' own layers (not the shared padding) that tile a strip, by image.
    static std::map<std::string, const LayerDescription*> strips() {
        std::map<std::string, const LayerDescription*> found;
        for (const LayerDescription& layer : config.game.parallaxes)
            if (layer.namesEnv("mountains") && layer.background && layer.background->image.rfind("mountains_", 0) == 0)
                found[layer.background->image] = &layer;
        return found;
    }
    // Scene height of a pixel row of a range picture hanging from the top.
    static double sceneY(const AssetEntry& e, double top, const ArtProbe& p, int row) {
        return top - e.size->y * row / p.height();
    }
    static ArtCatalog _catalog;
};

ArtCatalog MountainsArt::_catalog;

TEST_F(MountainsArt, DrawsEveryRequiredImageAtItsDesignSize) {
    ArtProbe::expectDrawnAtDesignSize(_catalog, "mountains_");
}

TEST_F(MountainsArt, StripsTileSeamlessly) {
    const auto layers = strips();
    ASSERT_FALSE(layers.empty());
    for (const auto& [path, layer] : layers) {
        ArtProbe p = probe(path);
        EXPECT_LE(p.seamDifference(), std::max(1.0, 3 * p.typicalColumnStep())) << path;
    }
}

TEST_F(MountainsArt, StripsAreSolidBelowTheirTopEdge) {
    // The sky is solid throughout; every other strip shows what lies behind it only above
    // its top edge, never through a hole lower down.
    for (const auto& [path, layer] : strips()) {
        ArtProbe p = probe(path);
        int edge = 0;
        if (layer->multiplier > 0)
            for (int x = 0; x < p.width(); ++x) edge = std::max(edge, p.firstOpaqueRow(x));
        int holes = 0;
        for (int y = edge + 1; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) holes += p.alpha(x, y) < 0.99;
        EXPECT_EQ(holes, 0) << path;
    }
}

TEST_F(MountainsArt, RangesMeetTheirNeighboursAtTheFootAndHideTheRangeBehind) {
    // Each range picture comes down to its layer's foot at both ends, so neighbours meet in
    // a valley at one height; and every nearer band's lowest edge lies above the farther
    // band's lowest picture bottom, so no range's bottom edge is ever seen.
    double farBottom = 0;
    for (int layer = 1; layer <= 3; ++layer) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "mountains_%02d_mountains_", layer);
        const std::vector<AssetEntry> images = ArtProbe::images(prefix);
        ASSERT_FALSE(images.empty()) << prefix;
        double foot = -1, lowestRidge = 1e9, highestBottom = 0;
        for (const AssetEntry& e : images) {
            ArtProbe p(_catalog, e);
            const double top = MountainsObjects::sceneTop(e.path, e.size->y);
            double left = sceneY(e, top, p, p.firstOpaqueRow(0));
            double right = sceneY(e, top, p, p.firstOpaqueRow(p.width() - 1));
            if (foot < 0) foot = left;
            const double pixel = e.size->y / p.height();
            EXPECT_NEAR(left, foot, 2 * pixel) << e.path;
            EXPECT_NEAR(right, foot, 2 * pixel) << e.path;
            EXPECT_EQ(p.opaqueShare(p.height() - 1, p.height()), 1.0) << e.path;
            for (int x = 0; x < p.width(); ++x)
                lowestRidge = std::min(lowestRidge, sceneY(e, top, p, p.firstOpaqueRow(x)));
            highestBottom = std::max(highestBottom, sceneY(e, top, p, p.height()));
        }
        if (layer > 1) {
            EXPECT_GT(lowestRidge, farBottom) << prefix;
        }
        farBottom = highestBottom;
    }
    // The snow field in front hides the feet of the nearest range.
    const LayerDescription* field = strips().at("mountains_04_snow.png");
    ArtProbe p = probe("mountains_04_snow.png");
    const double top = field->background->offsetY + field->background->size.y / 2;
    int lowest = 0;
    for (int x = 0; x < p.width(); ++x) lowest = std::max(lowest, p.firstOpaqueRow(x));
    EXPECT_GT(top - field->background->size.y * lowest / p.height(), farBottom);
}

TEST_F(MountainsArt, FarRangesLeanToTheSkyAndTheForegroundIsDarkest) {
    // Mean brightness and contrast by range layer, far to near.
    std::vector<double> brightness, contrast;
    for (int layer = 1; layer <= 3; ++layer) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "mountains_%02d_mountains_", layer);
        double b = 0, c = 0;
        const std::vector<AssetEntry> images = ArtProbe::images(prefix);
        for (const AssetEntry& e : images) {
            ArtProbe p(_catalog, e);
            b += p.meanLuminance() / images.size();
            c += p.luminanceSpread() / images.size();
        }
        brightness.push_back(b);
        contrast.push_back(c);
    }
    EXPECT_GT(brightness[0], brightness[1]);
    EXPECT_GT(brightness[1], brightness[2]);
    EXPECT_LT(contrast[0], contrast[2]);

    // Everything in front of the skier is darker than the track he skis on.
    const double track = probe("mountains_06_track.png").meanLuminance();
    for (const auto& [path, layer] : strips())
        if (layer->order > 100) {
            EXPECT_LT(probe(path).meanLuminance(), track) << path;
        }
    const double stone = probe("mountains_09_stone_01.png").meanLuminance();
    EXPECT_LT(stone, track);
    for (const AssetEntry& e : ArtProbe::images("mountains_12_front_stuff_"))
        EXPECT_LT(ArtProbe(_catalog, e).meanLuminance(), stone) << e.path;
}

}  // namespace
}  // namespace bundlegen
