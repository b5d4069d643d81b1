#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/sochi/SochiObjects.h"
#include "tools/bundlegen/sochi/SochiStrips.h"
#include "tools/bundlegen/sochi/SochiTrack.h"

namespace bundlegen {
namespace {

bool isSochi(const std::string& path) { return path.rfind("sochi", 0) == 0; }

// Reads a drawn canvas pixel by pixel, straight (not premultiplied) channels 0..255.
class Pixels {
public:
    explicit Pixels(const Canvas& canvas)
        : width(canvas.pixelWidth()),
          height(canvas.pixelHeight()),
          _surface(canvas.surface()),
          _data(cairo_image_surface_get_data(_surface)),
          _stride(cairo_image_surface_get_stride(_surface)) {}

    const int width, height;

    uint32_t raw(int x, int y) const {
        return *reinterpret_cast<const uint32_t*>(_data + static_cast<size_t>(y) * _stride + x * 4);
    }
    int alpha(int x, int y) const { return static_cast<int>(raw(x, y) >> 24); }
    // Channel 0 red, 1 green, 2 blue, un-premultiplied.
    double channel(int x, int y, int c) const {
        int a = alpha(x, y);
        if (a == 0) return 0;
        int v = static_cast<int>((raw(x, y) >> (16 - 8 * c)) & 0xFF);
        return v * 255.0 / a;
    }
    // Share of a row's pixels whose alpha lies in [lo, hi].
    double rowShare(int y, int lo, int hi) const {
        int n = 0;
        for (int x = 0; x < width; ++x) n += alpha(x, y) >= lo && alpha(x, y) <= hi;
        return static_cast<double>(n) / width;
    }
    // Alpha-weighted mean colour of the picture, channels 0..255.
    std::array<double, 3> meanColour() const {
        std::array<double, 3> sum{};
        double weight = 0;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2) {
                double a = alpha(x, y) / 255.0;
                for (int c = 0; c < 3; ++c) sum[c] += channel(x, y, c) * a;
                weight += a;
            }
        for (double& s : sum) s /= weight;
        return sum;
    }
    // The luminance below which the darkest `share` of the solid pixels lie.
    double darkest(double share) const {
        std::vector<double> lum;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2)
                if (alpha(x, y) > 200)
                    lum.push_back(0.2126 * channel(x, y, 0) + 0.7152 * channel(x, y, 1) + 0.0722 * channel(x, y, 2));
        std::sort(lum.begin(), lum.end());
        return lum.empty() ? 0 : lum[static_cast<size_t>(share * (lum.size() - 1))];
    }

private:
    cairo_surface_t* _surface;
    const unsigned char* _data;
    int _stride;
};

double luminance(const std::array<double, 3>& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

// Draws every Sochi image once, through the drawers the generator registers.
class SochiArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setScreenSize(1024, 768);
        loadConfigModule();
        _entries = new std::vector<AssetEntry>(requiredAssets());
        _images = new std::map<std::string, std::unique_ptr<Canvas>>();
        ArtCatalog catalog;
        SochiStrips::registerArt(catalog);
        SochiObjects::registerArt(catalog);
        SochiTrack::registerArt(catalog);
        for (const AssetEntry& e : *_entries) {
            if (e.kind != "image" || !isSochi(e.path)) continue;
            const ArtCatalog::Drawer* drawer = catalog.find(e.path);
            if (drawer) (*_images)[e.path] = (*drawer)(ArtRequest{e, config.size.multiplier()});
        }
    }
    static void TearDownTestSuite() {
        delete _images;
        delete _entries;
    }

    static const Canvas& image(const std::string& path) {
        auto it = _images->find(path);
        if (it == _images->end()) throw std::runtime_error("not drawn: " + path);
        return *it->second;
    }
    // The Sochi background strips of the level data, with their layers' parallax factors.
    static std::map<std::string, double> strips() {
        std::map<std::string, double> found;
        for (const LayerDescription& d : config.game.parallaxes)
            if (d.background && isSochi(d.background->image)) found[d.background->image] = d.multiplier;
        return found;
    }

    static std::vector<AssetEntry>* _entries;
    static std::map<std::string, std::unique_ptr<Canvas>>* _images;
};

std::vector<AssetEntry>* SochiArt::_entries = nullptr;
std::map<std::string, std::unique_ptr<Canvas>>* SochiArt::_images = nullptr;

TEST_F(SochiArt, EveryRequiredImageIsDrawnAtItsDesignSize) {
    int checked = 0;
    for (const AssetEntry& e : *_entries) {
        if (e.kind != "image" || !isSochi(e.path)) continue;
        ASSERT_TRUE(_images->count(e.path)) << "no drawer for " << e.path;
        ASSERT_TRUE(e.size) << e.path;
        const Canvas& c = image(e.path);
        EXPECT_EQ(c.pixelWidth(), static_cast<int>(std::lround(e.size->x * config.size.multiplier()))) << e.path;
        EXPECT_EQ(c.pixelHeight(), static_cast<int>(std::lround(e.size->y * config.size.multiplier()))) << e.path;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the level data names no Sochi images";
}

TEST_F(SochiArt, StripsTileSeamlessly) {
    // Laid edge to edge, a strip's last column meets its first. The seam may cross an
    // edge of the picture as any pair of neighbouring columns does, but a piece that was
    // not carried round the strip leaves a long upright cut no neighbours show.
    ASSERT_FALSE(strips().empty());
    for (const auto& [path, multiplier] : strips()) {
        Pixels px(image(path));
        auto breaks = [&](int a, int b) {
            int broken = 0;
            for (int y = 0; y < px.height; ++y) {
                double diff = std::abs(px.alpha(a, y) - px.alpha(b, y));
                for (int c = 0; c < 3; ++c)
                    diff = std::max(diff, std::abs(px.channel(a, y, c) - px.channel(b, y, c)) *
                                              std::min(px.alpha(a, y), px.alpha(b, y)) / 255.0);
                broken += diff > 40;
            }
            return broken;
        };
        std::vector<int> inside;
        for (int x = 0; x + 1 < px.width; ++x) inside.push_back(breaks(x, x + 1));
        std::sort(inside.begin(), inside.end());
        const int usual = inside[inside.size() * 995 / 1000];
        const int seam = breaks(px.width - 1, 0);
        EXPECT_LE(seam, usual + px.height / 50)
            << path << ": " << seam << " rows break at the seam, at most " << usual << " between neighbours inside";
    }
}

TEST_F(SochiArt, StripsHaveNoHolesBelowAndNoCutAbove) {
    // The backdrop fills the whole scene; every other strip is solid along its foot (nothing
    // behind shows through) and clear along its top (no straight cut shows against the sky).
    for (const auto& [path, multiplier] : strips()) {
        Pixels px(image(path));
        if (multiplier == 0) {
            for (int y = 0; y < px.height; y += 7) EXPECT_EQ(px.rowShare(y, 255, 255), 1.0) << path << " row " << y;
            continue;
        }
        EXPECT_GE(px.rowShare(px.height - 1, 250, 255), 0.99) << path << " has holes along its foot";
        EXPECT_GE(px.rowShare(0, 0, 16), 0.95) << path << " is cut straight along its top";
    }
}

TEST_F(SochiArt, DepthLeansFarLayersToTheSkyAndDarkensTheForeground) {
    struct Case {
        const char* nearer;
        const char* farther;
    };
    // Far layers: haze lifts the farther one's darkest shades towards the sky.
    const Case haze[] = {
        {"sochi_04_trees.png", "sochi_02_trees.png"},
        {"sochi_02_trees.png", "sochi_01_mountains.png"},
        {"sochi_07_snow.png", "sochi_03_snow.png"},
    };
    for (const Case& c : haze)
        EXPECT_GT(Pixels(image(c.farther)).darkest(0.01), Pixels(image(c.nearer)).darkest(0.01))
            << c.farther << " should be hazier than " << c.nearer;
    // In front of the skier: the nearer, the darker.
    const Case dark[] = {
        {"sochi_11_track_front.png", "sochi_10_track.png"},     {"sochi_13_front_snow.png", "sochi_11_track_front.png"},
        {"sochi_15_front_line.png", "sochi_13_front_snow.png"}, {"sochi_ipad_front_layer_0.png", "sochi_10_track.png"},
        {"sochi_16_trees_01.png", "sochi_04_trees.png"},        {"sochi_16_trees_01.png", "sochi_06_trees_01.png"},
    };
    for (const Case& c : dark)
        EXPECT_LT(luminance(Pixels(image(c.nearer)).meanColour()), luminance(Pixels(image(c.farther)).meanColour()))
            << c.nearer << " should be darker than " << c.farther;
}

TEST_F(SochiArt, SceneryStandsOnItsFootOrHangsFromItsTop) {
    // A kind placed by its foot must reach the picture's bottom edge, one hanging from
    // above its top edge, or it floats in the air.
    int checked = 0;
    for (const auto& [name, kind] : config.game.objects) {
        auto it = kind.images.find("default");
        if (it == kind.images.end() || !isSochi(it->second) || kind.offset.y == 0) continue;
        Pixels px(image(it->second));
        const bool hangs = kind.offset.y < 0;
        EXPECT_GE(px.rowShare(hangs ? 0 : px.height - 1, 128, 255), 0.02)
            << name << " (" << it->second << ") should " << (hangs ? "reach its top edge" : "stand on its foot");
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace bundlegen
