/*
 * Paints the wide scenery strips and registers each painter in the catalog under its picture's
 * file name. A painter takes a canvas from the request, sizes nearly everything as a fraction of
 * its width and height, and returns the canvas to the caller. Noise and random generators start
 * from fixed seeds, so a picture comes out alike each time it is made at one size. Details that
 * may cross a side edge are drawn through TileStrip, whose callback receives the shift dx to draw
 * at. The painters share no state, so a change to one leaves the other pictures as they were.
 */
#include "tools/bundlegen/finland/FinlandStrips.h"

#include <cmath>

#include "tools/bundlegen/kit/Noise.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/kit/Scenery.h"
#include "tools/bundlegen/kit/TileStrip.h"

namespace bundlegen {

namespace {

// Atmospheric perspective: far things take on the low sky's colour.
Color hazed(const Color& c, double amount) { return c.mix(Palette::FI_SKY_LOW, amount); }

}  // namespace

std::unique_ptr<Canvas> FinlandStrips::_sky(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    p.rect(0, 0, w, h);
    p.fillLinear({0, 0}, {0, h}, {{0, Color::hex("#A9D8F0")}, {0.45, Palette::FI_SKY_TOP}, {1, Palette::FI_SKY_LOW}});
    // A few long, soft clouds. The strip repeats edge to edge while standing still, so
    // nothing in it may stand out enough to be seen twice on one screen.
    TileStrip strip(w);
    // The order of the draws is part of the picture: an extra draw, or two swapped ones, moves
    // every cloud that follows.
    Rng rng(101);
    for (int i = 0; i < 7; ++i) {
        double cx = rng.uniform(0, w), cy = rng.uniform(h * 0.12, h * 0.55);
        double rx = rng.uniform(260, 520), ry = rng.uniform(40, 80);
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            // Five overlapping puffs make one cloud, the middle ones lifted to round its top. With
            // rx 400 and ry 60 they sit at -280, -140, 0, 140 and 280 from the centre, raised by
            // 0, 15, 30, 15 and 0.
            for (int k = -2; k <= 2; ++k) {
                double x = cx + dx + k * rx * 0.35, y = cy - (2 - std::abs(k)) * ry * 0.25;
                p.ellipse(x, y, rx * 0.45, ry);
                p.fillRadial({x, y}, 0, rx * 0.45, {{0, Color{1, 1, 1, 0.38}}, {1, Color{1, 1, 1, 0}}});
            }
        });
    }
    return canvas;
}

// Trees go down first and the ridge last, so the snow hides their feet. Row 1 takes one set of
// proportions and any other row number takes the second set; the row also shifts both seeds, which
// keeps the two skylines from matching.
std::unique_ptr<Canvas> FinlandStrips::_farTrees(const ArtRequest& request, int row) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // The back row is paler and smaller; both stand on a soft rolling ridge.
    const double haze = row == 1 ? 0.55 : 0.3;
    const Color fill = hazed(Palette::FI_FAR_TREES, haze);
    const Color snow = hazed(Palette::SNOW_SHADE, haze * 0.5);
    const double groundAt = h * (row == 1 ? 0.72 : 0.74);
    const double treeHeight = h * (row == 1 ? 0.42 : 0.5);
    Noise ridge(200 + row, w, row == 1 ? 5 : 8);
    // y grows downwards, so a positive noise value lifts the ridge and a negative one lowers it.
    // The trees and the ground share this function and therefore agree on where the snow begins.
    auto edge = [&](double x) { return groundAt - h * 0.06 * ridge.fractal(x, 2); };

    Rng rng(210 + row);
    double x = 0;
    while (x < w) {
        double th = treeHeight * rng.uniform(0.55, 1.0);
        double tx = x;
        strip.wrapped(tx - th * 0.25, tx + th * 0.25, [&](double dx) {
            // The foot is set a twentieth of the height below the ridge line, to be buried by the
            // ground painted later. The ridge is read at tx, not at tx + dx, so a wrapped copy
            // stands exactly as high as its original.
            Scenery::spruceSilhouette(p, tx + dx, edge(tx) + h * 0.05, th, fill.shade(rng.uniform(-0.05, 0.04)), snow);
        });
        // The step follows the tree just drawn: one 400 high moves x on by 48 to 120, well under
        // the 200 reserved for its width, so neighbours overlap into a closed row.
        x += th * rng.uniform(0.12, 0.3);
    }
    Scenery::ground(p, w, h, edge, hazed(Palette::SNOW_SHADE, haze * 0.6), fill.mix(Palette::SNOW_SHADE, 0.4),
                    groundAt - h * 0.06);
    return canvas;
}

// Here the ground comes first and the trees stand on top of it, the reverse of the far rows,
// because these trunks must show down to the snow.
std::unique_ptr<Canvas> FinlandStrips::_wood(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // The snow bank in front covers the lowest fifth, so the trees stand in snow that
    // only shows between them.
    const double base = h * 0.93;
    Noise ground(301, w, 9);
    // The ground stays nearly level: a noise value of 1 raises it by only 3% of the height.
    auto edge = [&](double x) { return base - h * 0.03 * ground.at(x); };
    Scenery::ground(p, w, h, edge, Palette::SNOW, Palette::SNOW_SHADE, base - h * 0.05);

    Rng rng(302);
    const Scenery::SpruceColors spruce{hazed(Palette::FI_PINE, 0.12), hazed(Palette::SNOW, 0.05),
                                       hazed(Palette::FI_SAUNA_WOOD.shade(-0.35), 0.1)};
    const Color bark = hazed(Color::hex("#F4F1EA"), 0.05);
    const Color marks = hazed(Palette::FI_BIRCH_MARK, 0.15);
    double x = rng.uniform(0, 120);
    while (x < w) {
        bool isBirch = rng.chance(0.3);
        double th = h * (isBirch ? rng.uniform(0.55, 0.8) : rng.uniform(0.5, 0.85));
        double tx = x;
        // Feet land on the ground line or up to 5% of the height below it, which spreads the trees
        // over some depth instead of lining them up.
        double ty = edge(tx) + h * rng.uniform(0.0, 0.05);
        // One seed is drawn per tree before the wrapping starts. Each call of the callback builds
        // its own generator from it, so both halves of a birch cut by the edge have the same
        // branches, and the number of calls does not disturb the trees that follow.
        uint64_t seed = rng.nextRaw();
        strip.wrapped(tx - th * 0.3, tx + th * 0.3, [&](double dx) {
            Rng local(seed);
            if (isBirch)
                Scenery::birch(p, tx + dx, ty, th, bark, marks, local);
            else
                Scenery::spruce(p, tx + dx, ty, th, spruce, 0.16);
        });
        x += th * rng.uniform(0.18, 0.42);
    }
    return canvas;
}

// Fills the strip with snow below a rolling edge, then lays wide, flat shadows on it. A noise
// value of 0 puts the edge at 16% of the height, and a value of 1 at 6%.
std::unique_ptr<Canvas> FinlandStrips::_snowBank(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Noise bank(401, w, 14);
    auto edge = [&](double x) { return h * (0.16 - 0.1 * bank.fractal(x, 3)); };
    Scenery::ground(p, w, h, edge, Palette::SNOW, Palette::SNOW_SHADE, h * 0.1);
    // Soft blue hollows between the drifts, the light coming from the top left.
    TileStrip strip(w);
    Rng rng(402);
    for (int i = 0; i < 16; ++i) {
        double cx = rng.uniform(0, w), rx = rng.uniform(120, 320);
        // Measured from the edge above it, so a hollow follows the drift and begins well inside
        // the snow.
        double cy = edge(cx) + h * rng.uniform(0.18, 0.45);
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            p.ellipse(cx + dx, cy, rx, rx * 0.16);
            // The gradient's centre sits right of the ellipse's own, which puts the deepest blue
            // on the side away from the light.
            p.fillRadial({cx + dx + rx * 0.2, cy}, 0, rx,
                         {{0, Color::hex("#C9DCEA").withAlpha(0.55)}, {1, Color::hex("#C9DCEA").withAlpha(0)}});
        });
    }
    return canvas;
}

std::unique_ptr<Canvas> FinlandStrips::_track(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Noise lip(501, w, 10);
    auto edge = [&](double x) { return h * (0.08 - 0.05 * lip.at(x)); };
    Scenery::ground(p, w, h, edge, Palette::SNOW, Color::hex("#D3E4EF"), h * 0.1);
    // The groomed surface: long faint bands along the track, seamless by construction.
    for (int i = 0; i < 5; ++i) {
        // The bands lie at 30, 43, 56, 69 and 82% of the height, while their opacity falls from
        // 0.35 to 0.15. They run the full width, so they need no wrapping.
        double y = h * (0.3 + 0.13 * i);
        p.rect(0, y, w, h * 0.012);
        p.fill(Color::hex("#C9DCEA").withAlpha(0.35 - 0.05 * i));
    }
    Rng rng(502);
    TileStrip strip(w);
    for (int i = 0; i < 40; ++i) {
        double cx = rng.uniform(0, w), cy = rng.uniform(h * 0.2, h * 0.95), r = rng.uniform(3, 7);
        strip.wrapped(cx - r, cx + r, [&](double dx) {
            p.circle(cx + dx, cy, r);
            p.fill(Color{1, 1, 1, 0.9});
        });
    }
    return canvas;
}

// Paints either of the two drifts. The flag picks the seed (602 when smoothed, 601 otherwise),
// plainer noise, darker colours and whether there is a rim.
std::unique_ptr<Canvas> FinlandStrips::_frontSnow(const ArtRequest& request, bool smoothed) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // Foreground drifts pass in front of the skier: low, darker and simpler than the
    // track, so an obstacle behind one is never hidden for long.
    Noise drifts(601 + smoothed, w, smoothed ? 5 : 9);
    auto edge = [&](double x) {
        // The floor of -0.4 limits how deep a trough gets: the edge never falls below 67% of the
        // height, since 0.55 + 0.3 * 0.4 = 0.67. Peaks are not limited here.
        double n = smoothed ? drifts.at(x) : drifts.fractal(x, 2);
        return h * (0.55 - 0.3 * std::max(-0.4, n));
    };
    const Color top = smoothed ? Color::hex("#CFE0EC") : Color::hex("#E4EFF6");
    const Color low = smoothed ? Color::hex("#A9C4D8") : Color::hex("#C2D6E5");
    Scenery::ground(p, w, h, edge, top, low, h * 0.25);
    if (!smoothed) {
        // A lit rim along the top of each drift.
        std::vector<Point> rim;
        // Sampled every 12 units and set 6 below the edge. The stroke is 8 wide, so it covers
        // roughly 2 to 10 units below the edge and stays on the snow.
        for (double x = 0; x <= w; x += 12) rim.push_back({x, edge(x) + 6});
        p.smooth(rim, false);
        p.stroke(Color{1, 1, 1, 0.7}, 8);
    }
    return canvas;
}

std::unique_ptr<Canvas> FinlandStrips::_padding(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // The top lies over the scene's bottom edge; below it the deep snow goes on to the
    // screen's bottom, darkening downwards like the nearest drifts.
    Noise top(701, w, 6);
    // The edge keeps close to the top, at 10% of the height for a noise value of 0 and 3% for 1,
    // leaving almost the whole strip as solid snow.
    auto edge = [&](double x) { return h * (0.1 - 0.07 * top.fractal(x, 2)); };
    Scenery::ground(p, w, h, edge, Color::hex("#D6E5EF"), Color::hex("#9DB9CF"), h * 0.05);
    Rng rng(702);
    TileStrip strip(w);
    for (int i = 0; i < 12; ++i) {
        double cx = rng.uniform(0, w), cy = rng.uniform(h * 0.3, h * 0.9), rx = rng.uniform(200, 420);
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            p.ellipse(cx + dx, cy, rx, rx * 0.18);
            // The highlight is shifted left and up, opposite to the snow bank's hollows, so these
            // read as mounds lit from the same side.
            p.fillRadial({cx + dx - rx * 0.2, cy - rx * 0.05}, 0, rx,
                         {{0, Color{1, 1, 1, 0.35}}, {1, Color{1, 1, 1, 0}}});
        });
    }
    return canvas;
}

// Plain painters are passed directly. Those with a second parameter are wrapped in lambdas that
// fix it, because the catalog calls a painter with the request alone.
void FinlandStrips::registerArt(ArtCatalog& catalog) {
    catalog.add("finland_00_background.png", _sky);
    catalog.add("finland_01_far_trees.png", [](const ArtRequest& r) { return _farTrees(r, 1); });
    catalog.add("finland_02_far_trees.png", [](const ArtRequest& r) { return _farTrees(r, 2); });
    catalog.add("finland_03_trees.png", _wood);
    catalog.add("finland_07_snow.png", _snowBank);
    catalog.add("finland_08_track.png", _track);
    catalog.add("finland_11_front_snow.png", [](const ArtRequest& r) { return _frontSnow(r, false); });
    catalog.add("finland_12_front_snow_smoothed.png", [](const ArtRequest& r) { return _frontSnow(r, true); });
    catalog.add("finland_ipad_front_layer_0.png", _padding);
}

}  // namespace bundlegen
