/*
 * Draws one catalog image on construction and measures it from the raw bytes of its Cairo surface.
 * The pixel queries go through _pixel, which does no bounds check, so coordinates must lie inside
 * the picture and drawn() must be true first. The static helpers select entries from
 * requiredAssets(), and expectDrawnAtDesignSize probes each one it selects.
 */
#include "ArtProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "config/Config.h"

namespace bundlegen {

ArtProbe::ArtProbe(const ArtCatalog& catalog, const AssetEntry& entry) {
    const ArtCatalog::Drawer* drawer = catalog.find(entry.path);
    // Leaves _canvas null, which is what drawn() reports; even width() needs a canvas.
    if (!drawer) return;
    _canvas = (*drawer)(ArtRequest{entry, config.size.multiplier()});
    // _data points into the surface's own memory, so it is usable only while _canvas is kept.
    cairo_surface_t* surface = _canvas->surface();
    _data = cairo_image_surface_get_data(surface);
    _stride = cairo_image_surface_get_stride(surface);
}

std::vector<AssetEntry> ArtProbe::images(const std::string& prefix) {
    std::vector<AssetEntry> found;
    for (const AssetEntry& e : requiredAssets())
        if (e.kind == "image" && e.path.rfind(prefix, 0) == 0) found.push_back(e);
    return found;
}

AssetEntry ArtProbe::image(const std::string& path) {
    for (const AssetEntry& e : requiredAssets())
        if (e.kind == "image" && e.path == path) return e;
    throw std::invalid_argument("the data asks for no " + path);
}

void ArtProbe::expectDrawnAtDesignSize(const ArtCatalog& catalog, const std::string& prefix) {
    const std::vector<AssetEntry> found = images(prefix);
    // Without this, a prefix that matches nothing would pass, as the loop would never run. A
    // failed ASSERT leaves only this function, not the calling test.
    ASSERT_FALSE(found.empty()) << prefix;
    for (const AssetEntry& e : found) {
        ArtProbe p(catalog, e);
        ASSERT_TRUE(p.drawn()) << e.path;
        ASSERT_TRUE(e.size) << e.path;
        // Halves round away from zero: a design width of 25 at 0.5 expects 13 pixels.
        EXPECT_EQ(p.width(), std::lround(e.size->x * config.size.multiplier())) << e.path;
        EXPECT_EQ(p.height(), std::lround(e.size->y * config.size.multiplier())) << e.path;
        EXPECT_GT(p.opaqueShare(0, p.height()), 0.05) << e.path;
    }
}

int ArtProbe::width() const { return _canvas->pixelWidth(); }
int ArtProbe::height() const { return _canvas->pixelHeight(); }

// Cairo's ARGB32 is one native-endian word per pixel: blue, green, red, alpha in memory here.
const unsigned char* ArtProbe::_pixel(int x, int y) const { return _data + y * _stride + x * 4; }

double ArtProbe::alpha(int x, int y) const { return _pixel(x, y)[3] / 255.0; }

double ArtProbe::luminance(int x, int y) const {
    const unsigned char* p = _pixel(x, y);
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail.
    if (p[3] == 0) return 0;
    double a = p[3];
    // Dividing by alpha undoes the premultiplication, and the byte scale cancels: bytes of 128 in
    // all four channels give 1, full white.
    return (0.2126 * p[2] + 0.7152 * p[1] + 0.0722 * p[0]) / a;
}

double ArtProbe::meanLuminance() const {
    double sum = 0;
    long count = 0;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (alpha(x, y) >= 0.5) {
                sum += luminance(x, y);
                ++count;
            }
    return count ? sum / count : 0;
}

double ArtProbe::luminanceSpread() const {
    // Standard deviation in two passes: the mean comes first, over the same half-opaque pixels.
    double mean = meanLuminance(), sum = 0;
    long count = 0;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (alpha(x, y) >= 0.5) {
                double d = luminance(x, y) - mean;
                sum += d * d;
                ++count;
            }
    return count ? std::sqrt(sum / count) : 0;
}

double ArtProbe::columnDifference(int a, int b) const {
    double sum = 0;
    for (int y = 0; y < height(); ++y)
        for (int c = 0; c < 4; ++c) sum += std::abs(_pixel(a, y)[c] - _pixel(b, y)[c]);
    // Averages over rows and four channels: columns that differ by 8 in just one channel give 2.
    return sum / (height() * 4.0);
}

double ArtProbe::typicalColumnStep() const {
    std::vector<double> steps;
    for (int x = 0; x + 1 < width(); ++x) steps.push_back(columnDifference(x, x + 1));
    std::sort(steps.begin(), steps.end());
    // Multiplying before dividing keeps the index exact and below size(): 20 steps pick index 18.
    // A picture one pixel wide has no steps and gives 0.
    return steps.empty() ? 0 : steps[steps.size() * 9 / 10];
}

int ArtProbe::firstOpaqueRow(int x) const {
    for (int y = 0; y < height(); ++y)
        if (alpha(x, y) >= 0.5) return y;
    return height();
}

double ArtProbe::opaqueShare(int y0, int y1) const {
    long opaque = 0, all = 0;
    // Rows outside the picture are clipped, and a range left empty gives 0.
    for (int y = std::max(0, y0); y < std::min(height(), y1); ++y)
        for (int x = 0; x < width(); ++x) {
            opaque += alpha(x, y) >= 0.5;
            ++all;
        }
    return all ? static_cast<double>(opaque) / all : 0;
}

bool ArtProbe::columnEmpty(int x) const {
    // Stricter than the half-opaque tests: a single pixel with alpha 1 of 255 makes the column
    // count as not empty.
    for (int y = 0; y < height(); ++y)
        if (_pixel(x, y)[3] != 0) return false;
    return true;
}

}  // namespace bundlegen
