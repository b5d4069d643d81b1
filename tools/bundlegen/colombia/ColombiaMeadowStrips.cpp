/*
 * Paints the meadow's tiling layers and registers them in the catalogue by file name. Heights
 * given in scene units pass through StripPlacement, built from the entry's path, to become canvas
 * heights. Shapes that may cross the left or right edge go through TileStrip::wrapped, whose
 * callback adds the offset dx to x. Random values are drawn before that callback, or inside it
 * from a generator made afresh with a saved seed, so a shape looks the same at any offset.
 */
#include "tools/bundlegen/colombia/ColombiaMeadowStrips.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/bundlegen/colombia/Jungle.h"
#include "tools/bundlegen/kit/Foliage.h"
#include "tools/bundlegen/kit/Noise.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/kit/Scenery.h"
#include "tools/bundlegen/kit/StripPlacement.h"
#include "tools/bundlegen/kit/TileStrip.h"

namespace bundlegen {

namespace {

using Rise = ColombiaMeadowStrips::Rise;

const Color SKY_LOW = Color::hex("#DDF3F7");
const Color BUSH = Palette::CO_GRASS_DEEP.mix(Palette::CO_LEAF, 0.35);
const Color RIM = Color::hex("#E4F7B0");

// Atmospheric perspective in the open: far hills pale into the sky near the horizon.
Color hazed(const Color& c, double amount) { return c.mix(SKY_LOW, amount); }

// A flat-bottomed cloud of round puffs, its underside a touch grey-blue.
void cloud(Painter& p, double cx, double baseY, double width, Rng& rng) {
    p.save();
    // The clip ends at baseY and cuts the puffs flat: a puff's centre lies 0.35 r above that line,
    // so 0.65 r of it would hang below. cairo_clip also clears the rectangle from the path, which
    // keeps it out of the fill.
    p.rect(cx - width, baseY - width, width * 2, width);
    cairo_clip(p.cr());
    const int puffs = rng.range(4, 6);
    for (int i = 0; i < puffs; ++i) {
        double t = (i + 0.5) / puffs;
        // Puffs are biggest in the middle: with five, the radii before the random factor are about
        // 0.24 width at the ends and 0.38 at the centre.
        double r = width * (0.18 + 0.2 * std::sin(t * 3.14159)) * rng.uniform(0.8, 1.15);
        p.circle(cx - width * 0.5 + width * t, baseY - r * 0.35, r);
    }
    p.fillLinear({0, baseY - width * 0.5}, {0, baseY},
                 {{0, Color{1, 1, 1, 0.95}}, {1, Color::hex("#D7E9F3").withAlpha(0.95)}});
    p.restore();
}

}  // namespace

std::unique_ptr<Canvas> ColombiaMeadowStrips::_sky(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const StripPlacement place(request.entry.path);
    p.rect(0, 0, w, h);
    p.fillLinear({0, 0}, {0, h},
                 {{0, Color::hex("#74C6F0")}, {0.45, Palette::CO_SKY}, {0.7, SKY_LOW}, {1, Color::hex("#E9F6E4")}});
    TileStrip strip(w);
    // The sun stands low, so the meadow is lit from behind.
    const double sunX = w * 0.28, sunY = place.y(1250);
    strip.wrapped(sunX - 700, sunX + 700, [&](double dx) {
        p.glow(sunX + dx, sunY, 700, Color::hex("#FFF4C2").withAlpha(0.85));
        p.glow(sunX + dx, sunY, 180, Color{1, 1, 0.92, 0.9});
        p.circle(sunX + dx, sunY, 62);
        p.fill(Color::hex("#FFFBE8"));
    });
    Rng rng(2101);
    for (int i = 0; i < 9; ++i) {
        double cx = rng.uniform(0, w), y = place.y(rng.uniform(1150, 1450)), cw = rng.uniform(220, 420);
        uint64_t seed = rng.nextRaw();
        strip.wrapped(cx - cw, cx + cw, [&](double dx) {
            Rng own(seed);
            cloud(p, cx + dx, y, cw, own);
        });
    }
    // Two far ranges of the Andes, rounded by distance, behind the first hills.
    for (int range = 0; range < 2; ++range) {
        Noise ridge(2110 + range, w, range == 0 ? 9 : 14);
        const double foot = place.y(range == 0 ? 980 : 900), height = range == 0 ? 230 : 170;
        // The ridge peaks where the noise crosses zero: noise 0 rises the full 230 above the foot,
        // noise 0.5 only 230 * 0.5^1.6, about 76. The noise must stay within -1 to 1, because pow
        // of a negative base with a fractional exponent is NaN.
        auto edge = [&](double x) { return foot - height * std::pow(1 - std::abs(ridge.fractal(x, 3)), 1.6); };
        const Color hill = hazed(Color::hex("#5E9A94"), range == 0 ? 0.58 : 0.45);
        Scenery::ground(p, w, h, edge, hill.shade(0.06), hill.mix(SKY_LOW, 0.3), foot - height);
    }
    return canvas;
}

// The painting order does the masking: the ground goes over the bushes' feet, then the rim or the
// tufts and flowers go over the ground. The crest uses the seed itself and the scatter seed + 1.
std::unique_ptr<Canvas> ColombiaMeadowStrips::_rise(const ArtRequest& request, const Rise& rise) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const StripPlacement place(request.entry.path);
    TileStrip strip(w);
    // Rolling: a few broad swells, scaled so the crest really reaches its full swing.
    Noise crest(rise.seed, w, std::max(3, static_cast<int>(w / 600)));
    // With a swell of 80, noise 0.3 lifts the crest by 40 and noise of 0.6 or more by 80. The
    // clamp bounds the crest, so its highest y can be given to Scenery::ground below.
    auto edge = [&](double x) {
        return place.y(rise.crest) - rise.swell * std::clamp(crest.fractal(x, 2) / 0.6, -1.0, 1.0);
    };
    const Color grass = hazed(Palette::CO_GRASS, rise.haze);
    const Color deep = hazed(Palette::CO_GRASS_DEEP, rise.haze);
    const Color bush = hazed(BUSH, rise.haze);
    Rng rng(rise.seed + 1);
    // Bushes and round trees stand behind the crest with their feet in the grass.
    if (rise.bushes > 0) {
        // From 100 up the row closes: no trees, and steps of at most 2.2 r. Lower bushes stand 2.5
        // to 7 r apart and leave gaps.
        const bool dense = rise.bushes >= 100;
        for (double x = rng.uniform(0, 200); x < w;) {
            const double bx = x, r = rise.bushes * rng.uniform(0.45, 1.0) / 2;
            // Dense rows draw no number here because of the short circuit, so moving the threshold
            // changes the whole sequence after it.
            const bool tree = !dense && rng.chance(0.3);
            const uint64_t seed = rng.nextRaw();
            strip.wrapped(bx - r * 1.2, bx + r * 1.2, [&](double dx) {
                Rng own(seed);
                // The height is taken at bx, not at bx + dx, so a wrapped copy stands level with
                // its twin. The foot lies 0.35 r below the crest, where the ground painted later
                // hides it.
                const double ground = edge(bx) + r * 0.35;
                if (tree) {
                    p.rect(bx + dx - r * 0.08, ground - r * 1.6, r * 0.16, r * 1.6);
                    p.fill(hazed(Color::hex("#6B4E37"), rise.haze));
                    Foliage::clump(p, {bx + dx, ground - r * 1.9}, r * 0.9, r * 0.8, bush, own);
                } else {
                    Foliage::clump(p, {bx + dx, ground - r * 0.55}, r * 1.1, r * 0.75,
                                   bush.mix(grass, own.next() * 0.4), own);
                }
            });
            // The check for bushes above 0 also keeps this step above 0; with r at 0 the loop
            // would never end.
            x += dense ? r * rng.uniform(1.0, 2.2) : r * rng.uniform(2.5, 7);
        }
    }
    Scenery::ground(p, w, h, edge, grass.shade(0.08), deep, place.y(rise.crest) - rise.swell);
    if (!rise.flowers) {
        // Backlit: a bright rim runs along the crest of each bare hill.
        std::vector<Point> rim;
        for (double x = 0; x <= w; x += 12) rim.push_back({x, edge(x) + 3});
        p.smooth(rim, false);
        p.stroke(hazed(RIM, rise.haze).withAlpha(0.75), 6);
    } else {
        const double scale = 1 - rise.haze;
        for (double x = 0; x < w; x += rng.uniform(18, 40)) {
            const double bx = x, size = 40 * scale * rng.uniform(0.6, 1.1);
            const uint64_t seed = rng.nextRaw();
            strip.wrapped(bx - size, bx + size, [&](double dx) {
                Rng own(seed);
                Foliage::grassTuft(p, {bx + dx, edge(bx) + 8}, size, 30, 5, grass.mix(deep, own.next() * 0.5), own);
            });
        }
        const Color petals[] = {Palette::CO_FLOWER_YELLOW, Palette::CO_FLOWER_RED, Color::hex("#FFFFFF")};
        const int count = static_cast<int>(w / 45);
        for (int i = 0; i < count; ++i) {
            double x = rng.uniform(0, w), depth = rng.uniform(0.02, 1);
            // A larger depth moves a flower down the field and enlarges it. With the edge at 200,
            // h 600 and depth 0.5, y is 200 + 6 + 120 = 326 and r is 9.5 before scaling.
            double y = edge(x) + 6 + depth * (h - edge(x)) * 0.6, r = (6 + 7 * depth) * scale;
            Color c = hazed(petals[rng.range(0, 2)], rise.haze);
            strip.wrapped(x - r, x + r, [&](double dx) {
                Foliage::flower(p, {x + dx, y}, r, c, hazed(Color::hex("#FFF3C4"), rise.haze));
            });
        }
    }
    return canvas;
}

std::unique_ptr<Canvas> ColombiaMeadowStrips::_sunRays(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // Added over everything behind the track: long beams from the low sun on the left,
    // fading out before they reach the track so it keeps its colour.
    p.rect(0, 0, w, h * 0.5);
    p.fillLinear({0, 0}, {0, h * 0.5},
                 {{0, Palette::CO_SUNBEAM.withAlpha(0.1)}, {1, Palette::CO_SUNBEAM.withAlpha(0)}});
    // Shared by the nine beams, so they run parallel: one with a reach of 700 drifts 315 to the
    // right on its way down.
    const double slope = 0.45;
    Rng rng(2201);
    for (int i = 0; i < 9; ++i) {
        double x = rng.uniform(0, w), top = rng.uniform(60, 140), bottom = rng.uniform(260, 480);
        double alpha = rng.uniform(0.08, 0.15), reach = h * rng.uniform(0.6, 0.85);
        strip.wrapped(x - bottom, x + slope * reach + bottom, [&](double dx) {
            Jungle::beam(p, {x + dx, 0}, {x + dx + slope * reach, reach}, top, bottom, Palette::CO_SUNBEAM, alpha);
        });
    }
    return canvas;
}

std::unique_ptr<Canvas> ColombiaMeadowStrips::_groundLight(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // Warm pools of sunlight lying on the grass, wholly inside the strip so it has no edges.
    Rng rng(2301);
    for (int i = 0; i < 10; ++i) {
        double x = rng.uniform(0, w), rx = rng.uniform(280, 560), ry = rng.uniform(0.12, 0.2) * h;
        // Keeps 10 free above and below the pool: at h = 300 and ry = 60, y lies between 70 and
        // 230.
        double y = rng.uniform(ry + 10, h - ry - 10);
        strip.wrapped(x - rx, x + rx, [&](double dx) {
            p.save();
            p.translate(x + dx, y);
            p.scale(1, ry / rx);
            p.glow(0, 0, rx, Palette::CO_SUNBEAM.withAlpha(0.16));
            p.restore();
        });
    }
    return canvas;
}

void ColombiaMeadowStrips::registerArt(ArtCatalog& catalog) {
    // Haze falls and colour rises with the layers' parallax factors, 0.13 to 0.7.
    catalog.add("colombia-meadow_00_background.png", _sky);
    // The values fill Rise by position: crest, swell, haze, bushes, seed, flowers, so moving a
    // field in the struct shifts them. Seeds step by 10 so that no layer's seed or seed + 1 meets
    // another's.
    catalog.add("colombia-meadow_01_bushes.png", [](const ArtRequest& r) {
        return _rise(r, {890, 80, 0.45, 30, 2401});
    });
    catalog.add("colombia-meadow_02_bushes.png", [](const ArtRequest& r) {
        return _rise(r, {790, 75, 0.32, 50, 2411});
    });
    catalog.add("colombia-meadow_04_bushes.png", [](const ArtRequest& r) {
        return _rise(r, {680, 45, 0.18, 130, 2421});
    });
    catalog.add("colombia-meadow_05_bushes.png", [](const ArtRequest& r) {
        return _rise(r, {620, 40, 0.1, 150, 2431});
    });
    catalog.add("colombia-meadow_06_grass.png", [](const ArtRequest& r) {
        return _rise(r, {630, 28, 0.05, 0, 2441, true});
    });
    catalog.add("colombia-meadow_09_grass.png", [](const ArtRequest& r) {
        return _rise(r, {585, 22, 0, 0, 2451, true});
    });
    catalog.add("colombia-meadow_16_light_slow_additive.png", _sunRays);
    catalog.add("colombia-meadow_16_ground_light_slow_additive.png", _groundLight);
}

}  // namespace bundlegen
