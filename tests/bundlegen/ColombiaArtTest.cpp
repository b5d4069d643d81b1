#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "tests/bundlegen/ArtInspection.h"
#include "tools/bundlegen/colombia/ColombiaForestObjects.h"
#include "tools/bundlegen/colombia/ColombiaForestStrips.h"
#include "tools/bundlegen/colombia/ColombiaMeadowObjects.h"
#include "tools/bundlegen/colombia/ColombiaMeadowStrips.h"
#include "tools/bundlegen/kit/StripPlacement.h"

namespace bundlegen {
namespace {

using Art = std::map<std::string, std::unique_ptr<Canvas>>;

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

struct Drawn {
    std::vector<AssetEntry> entries;
    Art art;
};

// Every Colombian picture the game asks for, drawn once at the bundle's resolution.
const Drawn& drawn() {
    static const Drawn* once = [] {
        setScreenSize(1024, 768);
        loadConfigModule();
        ArtCatalog catalog;
        ColombiaForestStrips::registerArt(catalog);
        ColombiaForestObjects::registerArt(catalog);
        ColombiaMeadowStrips::registerArt(catalog);
        ColombiaMeadowObjects::registerArt(catalog);
        auto* d = new Drawn;
        for (const AssetEntry& entry : requiredAssets()) {
            if (!startsWith(entry.path, "colombia-")) continue;
            d->entries.push_back(entry);
            if (const ArtCatalog::Drawer* drawer = catalog.find(entry.path))
                d->art[entry.path] = (*drawer)(ArtRequest{entry, config.size.multiplier()});
        }
        return d;
    }();
    return *once;
}

const Canvas& picture(const std::string& path) {
    auto it = drawn().art.find(path);
    if (it == drawn().art.end()) throw std::runtime_error("not drawn: " + path);
    return *it->second;
}

// The environment's own layers.
std::vector<const LayerDescription*> layers(const std::string& env) {
    drawn();
    std::vector<const LayerDescription*> found;
    for (const LayerDescription& layer : config.game.parallaxes)
        if (layer.namesEnv(env)) found.push_back(&layer);
    return found;
}

// The image kinds that the layer's rows spawn, by image path.
std::map<std::string, const ObjectKind*> kinds(const LayerDescription& layer) {
    std::map<std::string, const ObjectKind*> found;
    if (!layer.object_distribution) return found;
    for (const SpawnRow& row : *layer.object_distribution)
        for (const std::string& name : row.objects)
            if (const ObjectKind* kind = config.game.object(name); kind && kind->images.count("default"))
                found[kind->images.at("default")] = kind;
    return found;
}

class ColombiaArt : public ::testing::TestWithParam<std::string> {};

TEST_P(ColombiaArt, EveryImageIsDrawnAtItsDesignSize) {
    const double scale = config.size.multiplier();
    int checked = 0;
    for (const AssetEntry& entry : drawn().entries) {
        if (!startsWith(entry.path, GetParam())) continue;
        ASSERT_TRUE(drawn().art.count(entry.path)) << "no drawer for " << entry.path;
        ASSERT_TRUE(entry.size);
        const Canvas& canvas = picture(entry.path);
        EXPECT_EQ(canvas.pixelWidth(), std::lround(entry.size->x * scale)) << entry.path;
        EXPECT_EQ(canvas.pixelHeight(), std::lround(entry.size->y * scale)) << entry.path;
        EXPECT_GT(ArtInspection::luminance(canvas), 0) << entry.path << " is empty";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_P(ColombiaArt, StripsTileSeamlessly) {
    for (const LayerDescription* layer : layers(GetParam())) {
        if (!layer->background) continue;
        EXPECT_LT(ArtInspection::seamRatio(picture(layer->background->image)), 1.5) << layer->background->image;
    }
}

// Scenery is laid anywhere along its row, so a piece cut off at its side would show the
// cut wherever it stands.
TEST_P(ColombiaArt, PiecesAreNeverCutAtTheirSides) {
    int checked = 0;
    for (const LayerDescription* layer : layers(GetParam())) {
        for (const auto& [image, kind] : kinds(*layer)) {
            if (!startsWith(image, "colombia-")) continue;
            const Canvas& canvas = picture(image);
            EXPECT_LT(ArtInspection::columnCover(canvas, 0), 0.02) << image << " is cut on the left";
            EXPECT_LT(ArtInspection::columnCover(canvas, canvas.pixelWidth() - 1), 0.02)
                << image << " is cut on the right";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_P(ColombiaArt, TheFrontIsDarkestAndTheFarLeansToTheSky) {
    // Brightness of the strips and pieces of far (factor up to 0.3), middle and front
    // (above 1) layers; padding and added light are no scenery of a depth.
    std::vector<double> bands[3];
    for (const LayerDescription* layer : layers(GetParam())) {
        if (layer->padding || layer->multiplier == 0 || (layer->background && layer->background->additive)) continue;
        const int band = layer->multiplier <= 0.3 ? 0 : layer->multiplier <= 1 ? 1 : 2;
        std::vector<std::string> images;
        if (layer->background) images.push_back(layer->background->image);
        for (const auto& [image, kind] : kinds(*layer)) images.push_back(image);
        for (const std::string& image : images)
            if (startsWith(image, "colombia-")) bands[band].push_back(ArtInspection::luminance(picture(image)));
    }
    ASSERT_FALSE(bands[0].empty() || bands[1].empty() || bands[2].empty());
    auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
    EXPECT_GT(mean(bands[0]), mean(bands[1]) + 0.05);
    // Every piece in front of the skier is darker than anything behind him.
    const double brightestFront = *std::max_element(bands[2].begin(), bands[2].end());
    EXPECT_LT(brightestFront, *std::min_element(bands[1].begin(), bands[1].end()));
    EXPECT_LT(brightestFront, *std::min_element(bands[0].begin(), bands[0].end()));
}

INSTANTIATE_TEST_SUITE_P(Environments, ColombiaArt, ::testing::Values("colombia-forest", "colombia-meadow"),
                         [](const auto& info) { return info.param == "colombia-forest" ? "Forest" : "Meadow"; });

// Glows and beams are laid over everything behind them, so they must fade out before
// any edge of their picture, or the picture's rectangle would show.
TEST(ColombiaPictures, LightsAndFogHaveNoEdges) {
    struct Case {
        std::string path;
        bool sides;  // strips continue sideways, so only their top and bottom must be clear
    };
    std::vector<Case> cases = {{"colombia-meadow_03_backlight.png", true},
                               {"colombia-meadow_16_ground_light_slow_additive.png", false},
                               {"colombia-forest_03_fog.png", false},
                               {"colombia-forest_07_fog.png", false},
                               {"colombia-forest_10_fog.png", false}};
    for (int i = 1; i <= 6; ++i) cases.push_back({"colombia-forest_11_light_0" + std::to_string(i) + ".png", true});
    for (const Case& c : cases) {
        const Canvas& canvas = picture(c.path);
        if (c.sides) {
            EXPECT_LT(ArtInspection::borderAlpha(canvas), 0.03) << c.path;
            continue;
        }
        for (int y : {0, canvas.pixelHeight() - 1})
            for (int x = 0; x < canvas.pixelWidth(); ++x) ASSERT_LT(ArtInspection::at(canvas, x, y).a, 0.03) << c.path;
    }
}

// Where the player must not see through: the backdrops, the track below its far edge
// (obstacles stand on it) and the padding below the scene's bottom.
TEST(ColombiaPictures, GroundAndBackdropsAreSolid) {
    struct Case {
        std::string path;
        double below;  // scene height under which every pixel is opaque
    };
    const Case cases[] = {{"colombia-forest_00_background.png", 1536},
                          {"colombia-meadow_00_background.png", 1536},
                          {"colombia-forest_16_track.png", 380},
                          {"colombia-forest_ipad_front_layer_0.png", 0}};
    const double scale = config.size.multiplier();
    for (const Case& c : cases) {
        const Canvas& canvas = picture(c.path);
        const int row = static_cast<int>(std::ceil(StripPlacement(c.path).y(c.below) * scale));
        EXPECT_EQ(ArtInspection::leastAlphaBelow(canvas, row), 1.0) << c.path;
    }
}

// The meadow's added sunlight warms the picture without washing out the track.
TEST(ColombiaPictures, AddedSunlightIsGentle) {
    for (const char* path :
         {"colombia-meadow_16_light_slow_additive.png", "colombia-meadow_16_ground_light_slow_additive.png"}) {
        const Canvas& canvas = picture(path);
        double added = 0, most = 0;
        for (int y = 0; y < canvas.pixelHeight(); ++y) {
            for (int x = 0; x < canvas.pixelWidth(); ++x) {
                ArtInspection::Pixel p = ArtInspection::at(canvas, x, y);
                added += (p.r + p.g + p.b) / 3;
                most = std::max(most, p.a);
            }
        }
        EXPECT_LT(added / (canvas.pixelWidth() * canvas.pixelHeight()), 0.08) << path;
        EXPECT_LT(most, 0.35) << path;
    }
}

TEST(ArtInspection, SeamCheckCatchesAStripThatDoesNotWrap) {
    // A ramp across the strip: neighbours differ a little, the two ends a lot.
    Canvas ramp(200, 20, 1.0);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 200, 0);
    cairo_pattern_add_color_stop_rgb(pattern, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgb(pattern, 1, 1, 1, 1);
    cairo_set_source(ramp.cr(), pattern);
    cairo_paint(ramp.cr());
    cairo_pattern_destroy(pattern);
    EXPECT_GT(ArtInspection::seamRatio(ramp), 20);
}

}  // namespace
}  // namespace bundlegen
