/*
 * Paints the side-scrolling strips of a jungle scene and registers each painter under the image
 * name it serves. A painter takes a canvas from the request, and most turn scene heights into
 * canvas rows through StripPlacement, then draw from the farthest layer to the nearest, so later
 * shapes hide the feet and ends of earlier ones. Shapes near the side borders go through
 * TileStrip::wrapped, whose callback receives an offset dx. Random values are drawn before that
 * call, or from a generator reseeded inside it, so a shape comes out the same at each offset.
 * Fixed seeds tie a picture to the order of its draws: adding or moving one changes what follows.
 */
#include "tools/bundlegen/colombia/ColombiaForestStrips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/bundlegen/colombia/Jungle.h"
#include "tools/bundlegen/kit/Blur.h"
#include "tools/bundlegen/kit/Foliage.h"
#include "tools/bundlegen/kit/Noise.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/kit/Scenery.h"
#include "tools/bundlegen/kit/StripPlacement.h"
#include "tools/bundlegen/kit/TileStrip.h"

namespace bundlegen {

namespace {

using Bank = ColombiaForestStrips::Bank;

// These are the colours without haze; the painters below pass them through hazed() before use, so
// a trunk and its moss fade by the same amount.
const Color BARK = Color::hex("#5E4B3A");
const Color BARK_SHADE = Color::hex("#3B2F26");
const Color MOSS = Color::hex("#5C9A3E");
const Color PALM_BARK = Color::hex("#C4BFB2");

// Atmospheric perspective in the forest: far things sink into the green fog.
Color hazed(const Color& c, double amount) { return c.mix(Palette::CO_FOG, amount); }

Jungle::BarkColors barkAt(double haze) { return {hazed(BARK, haze), hazed(BARK_SHADE, haze), hazed(MOSS, haze)}; }
// The shaded side is derived from the pale bark before hazing, so light and shadow draw closer
// together as haze grows.
Jungle::BarkColors palmBarkAt(double haze) {
    return {hazed(PALM_BARK, haze), hazed(PALM_BARK.shade(-0.35), haze), hazed(MOSS, haze)};
}

// One plant of the undergrowth on `base`: a fern, a tuft of grass or a spray of broad leaves.
void plant(Painter& p, Point base, double size, const Color& light, const Color& leaves, double ferns, Rng& rng) {
    // One draw picks the kind, and the rest after ferns is split 65 to 35. With ferns at 0.45,
    // values below 0.45 give a fern, those up to 0.45 + 0.55 * 0.65 = 0.8075 grass, and the
    // remainder broad leaves. With 0.2 the second limit is 0.72.
    const double pick = rng.next();
    if (pick < ferns) {
        Foliage::fern(p, base, size, leaves.mix(light, rng.uniform(0, 0.6)), rng);
    } else if (pick < ferns + (1 - ferns) * 0.65) {
        Foliage::grassTuft(p, base, size * 0.9, 28, rng.range(7, 12), light.mix(leaves, rng.uniform(0, 0.5)), rng);
    } else {
        const int count = rng.range(3, 5);
        const Color c = leaves.mix(light, rng.uniform(0.2, 0.7));
        for (int i = 0; i < count; ++i) {
            // Spreads the stems evenly over a fan of 120 degrees centred on straight up, which is
            // -90 because canvas y grows downwards. Three stems start at -130, -90 and -50, each
            // then shifted by up to 10 degrees.
            double angle = -150 + 120.0 * (i + 0.5) / count + rng.uniform(-10, 10);
            double length = size * rng.uniform(0.55, 0.8);
            double a = angle * 3.14159265 / 180;
            // The stem takes 45% of the length and the leaf blade the next 62%, so the whole spray
            // stays near the plant's size.
            Point end{base.x + std::cos(a) * length * 0.45, base.y + std::sin(a) * length * 0.45};
            cairo_move_to(p.cr(), base.x, base.y);
            cairo_line_to(p.cr(), end.x, end.y);
            p.stroke(c.shade(-0.2), size * 0.025);
            // The blade bends 40 degrees away from the middle: a stem at -130 carries a leaf at
            // -170, one at -50 a leaf at -10. A stem at exactly -90 bends to the right.
            Foliage::leaf(p, end, angle + (angle < -90 ? -40 : 40), length * 0.62, length * 0.3, c);
        }
    }
}

// Undergrowth along a wavy edge: plants stand in a row with their feet in the mass below.
void undergrowth(Painter& p, const TileStrip& strip, const std::function<double(double)>& edge, double rise,
                 const Color& light, const Color& leaves, uint64_t seed, double spacing = 0.55, double ferns = 0.45) {
    // Rise and spacing must both be above zero, or x would never advance and the loop below would
    // not end.
    Rng rng(seed);
    for (double x = rng.uniform(0, rise); x < strip.width();) {
        const double size = rise * rng.uniform(0.7, 1.15);
        const double px = x;
        // The plant's seed is taken from the row's generator once, outside the callback. However
        // many random numbers the plant uses, and however often it is drawn, the next plant in the
        // row is not affected.
        const uint64_t local = rng.nextRaw();
        // The margin of one and a half sizes on both sides leaves room for fronds that lean out
        // sideways; too small a margin would cut plants at the seam.
        strip.wrapped(px - size * 1.5, px + size * 1.5, [&](double dx) {
            Rng own(local);
            // The edge is read at the unshifted px, so a copy beyond the border stands at the same
            // height as the original. The feet go 12% of the size below the edge, where ground
            // painted afterwards covers them.
            plant(p, {px + dx, edge(px) + size * 0.12}, size, light, leaves, ferns, own);
        });
        // The step follows the plant's own size, so big plants get more room. At rise 60 and
        // spacing 0.55 it lies between 42 * 0.6 * 0.55, about 14 pixels, and 69 * 1.4 * 0.55,
        // about 53, so neighbours overlap.
        x += size * rng.uniform(0.6, 1.4) * spacing;
    }
}

}  // namespace

std::unique_ptr<Canvas> ColombiaForestStrips::_backdrop(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // Standing still behind everything and shown side by side, so nothing in it may be
    // remembered: pale trunks in the mist, the roof of leaves, and sun breaking through.
    p.rect(0, 0, w, h);
    // The gradient covers the whole canvas first, so the translucent glows and the blur have an
    // opaque ground to work on.
    p.fillLinear({0, 0}, {0, h},
                 {{0, Color::hex("#9ACB88")},
                  {0.3, Color::hex("#C3E4B4")},
                  {0.62, Palette::CO_FOG.shade(0.2)},
                  {1, Color::hex("#BCDDAE")}});
    TileStrip strip(w);
    Rng rng(1101);
    for (int i = 0; i < 14; ++i) {
        double x = rng.uniform(0, w), width = rng.uniform(30, 80);
        uint64_t seed = rng.nextRaw();
        strip.wrapped(x - width * 2, x + width * 2, [&](double dx) {
            Rng own(seed);
            // The trunk starts below the bottom border and ends above the top one, so neither end
            // shows. Its haze of 0.84 is stronger than the leaves' 0.62, which sets the trunks
            // deeper in the mist.
            Jungle::trunk(p, x + dx, h * 1.02, -h * 0.1, width, barkAt(0.84), false, own);
        });
    }
    for (int i = 0; i < 22; ++i) {
        double x = rng.uniform(0, w), y = h * rng.uniform(-0.04, 0.1), rx = rng.uniform(140, 280);
        uint64_t seed = rng.nextRaw();
        strip.wrapped(x - rx, x + rx, [&](double dx) {
            Rng own(seed);
            Foliage::clump(p, {x + dx, y}, rx, rx * 0.6, hazed(Palette::CO_LEAF, 0.62), own);
        });
    }
    for (int i = 0; i < 6; ++i) {
        double x = rng.uniform(0, w), y = h * rng.uniform(0.05, 0.3), r = rng.uniform(160, 320);
        strip.wrapped(x - r, x + r, [&](double dx) { p.glow(x + dx, y, r, Color::hex("#FFF9DA").withAlpha(0.6)); });
    }
    // Blurring comes last, over the finished picture. WRAP lets the left and right borders blur
    // into each other; without it a seam would show where two copies meet.
    Blur::apply(*canvas, 10, Blur::Edges::WRAP);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestStrips::_farForest(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const StripPlacement place(request.entry.path);
    const double haze = 0.7;
    TileStrip strip(w);
    Rng rng(1201);
    // Trunks rise into a roof of leaves that ends inside the strip, so no trunk is cut off.
    const double roof = h * 0.14;
    // The feet stand at scene height 700, below the ground line near 740 further down. The ground
    // is painted after the trunks and buries them.
    const double foot = place.y(700);
    for (double x = rng.uniform(0, 200); x < w; x += rng.uniform(150, 330)) {
        const double tx = x, width = rng.uniform(40, 100);
        // The crown height is drawn for trunks too, though they run up to the roof and do not use
        // it. That keeps the random sequence the same for both kinds, so changing the palm share
        // does not shift the values drawn per tree.
        const bool isPalm = rng.chance(0.2);
        const double crown = place.y(rng.uniform(1200, 1330));
        const uint64_t seed = rng.nextRaw();
        // A palm's crown reaches out about a third of its height.
        const double reach = std::max(width * 3, (foot - crown) * 0.35);
        // The reach is the larger of the two bounds. At one pixel per scene unit, a palm of width
        // 40 with its crown at 1300 needs 600 * 0.35 = 210 to each side, where three widths would
        // give just 120.
        strip.wrapped(tx - reach, tx + reach, [&](double dx) {
            Rng own(seed);
            if (isPalm)
                Jungle::palm(p, tx + dx, foot, foot - crown, palmBarkAt(haze), hazed(Palette::CO_LEAF, haze), own);
            else
                Jungle::trunk(p, tx + dx, foot, roof, width, barkAt(haze), false, own);
        });
    }
    // Neighbouring clumps always overlap: two of the smallest radii add up to 260, while the step
    // stays within 170. The roof therefore has no gaps where a trunk's upper end could show.
    for (double x = 0; x < w; x += rng.uniform(90, 170)) {
        const double cx = x, rx = rng.uniform(130, 240), cy = roof + rng.uniform(-0.03, 0.04) * h;
        const uint64_t seed = rng.nextRaw();
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            Rng own(seed);
            // The vertical radius is capped so that a clump keeps 4 pixels clear of the strip's
            // top. On a strip 1000 high, cy can be 110 and rx 240: 132 is then cut to 106.
            Foliage::clump(p, {cx + dx, cy}, rx, std::min(rx * 0.55, cy - 4), hazed(Palette::CO_LEAF, haze - 0.04),
                           own);
        });
    }
    // The noise is given the strip's width so that the ground line can meet itself at the two
    // borders.
    Noise ground(1202, w, 9);
    auto edge = [&](double x) { return place.y(740) - 30 * ground.fractal(x, 2); };
    // The plants come before the ground on purpose, since the mass painted next has to cover their
    // feet.
    undergrowth(p, strip, edge, 90, hazed(Palette::CO_LEAF_LIGHT, haze), hazed(Palette::CO_LEAF, haze), 1203);
    Scenery::ground(p, w, h, edge, hazed(Palette::CO_LEAF, haze), hazed(Palette::CO_LEAF_DARK, haze), edge(0));
    Blur::apply(*canvas, 6, Blur::Edges::WRAP);
    return canvas;
}

// Builds one bank from its parameters alone, so the registrations differ just in numbers. It uses
// the seeds from bank.seed to bank.seed + 3, so two banks need starting seeds at least 4 apart to
// avoid sharing a sequence.
std::unique_ptr<Canvas> ColombiaForestStrips::_bank(const ArtRequest& request, const Bank& bank) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const StripPlacement place(request.entry.path);
    TileStrip strip(w);
    const Color light = hazed(Palette::CO_LEAF_LIGHT, bank.haze);
    const Color leaves = hazed(Palette::CO_LEAF, bank.haze);
    const Color deep = hazed(Palette::CO_LEAF_DARK, bank.haze);
    // The noise count follows the width, one for each full 450 pixels, so a strip 4096 wide gets
    // 9. The division is cut to a whole number, and a strip narrower than 450 would pass 0.
    Noise ground(bank.seed, w, static_cast<int>(w / 450));
    const double top = place.y(bank.ground);
    // The wave is tied to the rise, so low banks also have flatter edges: a rise of 60 gives a
    // factor of 18 pixels, a rise of 42 one of 12.6.
    auto edge = [&](double x) { return top - bank.rise * 0.3 * ground.fractal(x, 2); };
    // Plants behind the edge, the mass, then a lower row leaning out over its edge.
    undergrowth(p, strip, edge, bank.rise, light, leaves, bank.seed + 1, 0.55, bank.ferns);
    Scenery::ground(p, w, h, edge, leaves.mix(light, 0.25), deep, top - bank.rise * 0.3);
    // This row is painted over the mass, so its plants show in full. With a rise of 60 it stands
    // 15 pixels lower, its plants are about 25 to 41 pixels in size, and the wider spacing lets
    // the mass show through.
    undergrowth(
        p, strip, [&](double x) { return edge(x) + bank.rise * 0.25; }, bank.rise * 0.6, light, leaves.mix(light, 0.3),
        bank.seed + 2, 0.9, bank.ferns);
    if (bank.flowers) {
        // Flowers have a generator of their own, so switching them on leaves both rows of plants
        // as they were.
        Rng rng(bank.seed + 3);
        for (int i = 0; i < static_cast<int>(w / 160); ++i) {
            // Blossoms sit just below the edge, on the mass: with a rise of 70, between 3.5 and 28
            // pixels down.
            double x = rng.uniform(0, w), y = edge(x) + rng.uniform(0.05, 0.4) * bank.rise, r = rng.uniform(7, 12);
            Color petals = rng.chance(0.5) ? Palette::CO_FLOWER_YELLOW : Palette::CO_FLOWER_RED;
            strip.wrapped(x - r, x + r, [&](double dx) {
                Foliage::flower(p, {x + dx, y}, r, hazed(petals, bank.haze), hazed(Color::hex("#FFF6D5"), bank.haze));
            });
        }
    }
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestStrips::_fog(const ArtRequest& request, double centre, double alpha,
                                                   uint64_t seed) {
    auto canvas = request.canvas();
    const StripPlacement place(request.entry.path);
    // The centre must fall inside the strip, because the band's reach is 95% of the distance to
    // the nearer border. At y = 150 on a strip 400 high that is 142.5; a centre outside would make
    // it negative.
    const double y = place.y(centre);
    // Gone well before either edge of the strip, so the band has no visible border.
    Jungle::fog(*canvas, y, std::min(y, canvas->height() - y) * 0.95, Palette::CO_FOG, alpha, seed);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestStrips::_trees(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const StripPlacement place(request.entry.path);
    const double haze = 0.5;
    TileStrip strip(w);
    Rng rng(1401);
    // The feet lie below the ground line near 645 and get covered by it, while the roof height is
    // where the trunks end and the lianas hang from.
    const double foot = place.y(610), roof = place.y(1420);
    std::vector<double> trunks;
    // Stopping 150 short of the right border keeps the last tree from crowding the first one,
    // which follows directly when the strip repeats.
    for (double x = rng.uniform(0, 200); x < w - 150; x += rng.uniform(300, 520)) {
        const double tx = x, width = rng.uniform(55, 120);
        const bool isPalm = rng.chance(0.3), roots = rng.chance(0.5);
        const double crown = place.y(rng.uniform(1150, 1330));
        const uint64_t seed = rng.nextRaw();
        // Palms are left out because their crowns end below the roof, so a liana could not hang
        // beside them from the same height. The positions are pushed in rising order, which the
        // pairing below relies on.
        if (!isPalm) trunks.push_back(tx);
        // A palm's crown reaches out about a third of its height.
        const double reach = std::max(width * 4, (foot - crown) * 0.35);
        strip.wrapped(tx - reach, tx + reach, [&](double dx) {
            Rng own(seed);
            if (isPalm)
                Jungle::palm(p, tx + dx, foot, foot - crown, palmBarkAt(haze), hazed(Palette::CO_LEAF, haze), own);
            else
                Jungle::trunk(p, tx + dx, foot, roof, width, barkAt(haze), roots, own);
        });
    }
    // Lianas sag from the roof between neighbouring trunks or hang free.
    for (size_t i = 0; i < trunks.size(); ++i) {
        // The last trunk is paired with the first one a full width further on. With trunks at 100
        // and 1900 on a strip 2048 wide, the liana runs from 1900 to 2148 and closes the ring. A
        // single trunk is paired with its own repeat, and without trunks the loop does nothing.
        const double a = trunks[i], b = i + 1 < trunks.size() ? trunks[i + 1] : trunks[0] + w;
        // At one pixel per scene unit, foot and roof are 810 apart, so the sag lies between about
        // 142 and 284. A free liana hangs 1.5 times as deep, at most about 425, and still ends
        // well above the ground.
        const double sag = rng.uniform(0.35, 0.7) * (foot - roof) * 0.5;
        const uint64_t seed = rng.nextRaw();
        const bool free = rng.chance(0.4);
        strip.wrapped(a, b, [&](double dx) {
            Rng own(seed);
            std::vector<Point> path;
            for (int k = 0; k <= 10; ++k) {
                double t = k / 10.0;
                // A free liana drops from 30% of the way across and sways by up to 14 pixels. A
                // slung one follows 4t(1 - t), which is 0 at both trunks and 1 halfway, so it
                // hangs exactly `sag` deep in the middle.
                path.push_back(free ? Point{a + dx + (b - a) * 0.3 + std::sin(t * 5) * 14, roof + sag * 1.5 * t}
                                    : Point{a + dx + (b - a) * t, roof + sag * 4 * t * (1 - t)});
            }
            Jungle::liana(p, path, 9, hazed(BARK.mix(MOSS, 0.4), haze), hazed(Palette::CO_LEAF, haze), own);
        });
    }
    // Painted after the trunks and lianas to hide their upper ends. The smallest radii add up to
    // 240 against a largest step of 200, so the row stays closed.
    for (double x = 0; x < w; x += rng.uniform(110, 200)) {
        const double cx = x, rx = rng.uniform(120, 230), cy = roof + rng.uniform(-40, 30);
        const uint64_t seed = rng.nextRaw();
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            Rng own(seed);
            Foliage::clump(p, {cx + dx, cy}, rx, std::min(rx * 0.55, cy - 4), hazed(Palette::CO_LEAF, haze - 0.05),
                           own);
        });
    }
    Noise ground(1402, w, 8);
    auto edge = [&](double x) { return place.y(645) - 25 * ground.fractal(x, 2); };
    undergrowth(p, strip, edge, 80, hazed(Palette::CO_LEAF_LIGHT, haze), hazed(Palette::CO_LEAF, haze), 1403);
    Scenery::ground(p, w, h, edge, hazed(Palette::CO_LEAF, haze), hazed(Palette::CO_LEAF_DARK, haze), edge(0));
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestStrips::_track(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const StripPlacement place(request.entry.path);
    TileStrip strip(w);
    // A mown grass run in full colour, lit along its far edge, with tufts on the lip.
    Noise lip(1601, w, 12);
    auto edge = [&](double x) { return place.y(415) - 12 * lip.fractal(x, 2); };
    const Color lit = Color::hex("#86CC68"), grass = Palette::CO_LEAF_LIGHT, deep = Palette::CO_GRASS_DEEP;
    // The tufts go down before the run's polygon, which then covers their feet and leaves the tips
    // standing above the lip.
    undergrowth(p, strip, edge, 55, lit, grass, 1602, 1.0);
    std::vector<Point> run;
    for (double x = 0; x < w; x += 12) run.push_back({x, edge(x)});
    // The loop above stops before w, so the right end of the edge is added by hand, followed by
    // the two bottom corners that close the shape.
    run.insert(run.end(), {{w, edge(w)}, {w, h}, {0, h}});
    p.polygon(run);
    p.fillLinear({0, place.y(420)}, {0, h}, {{0, lit}, {0.4, grass}, {1, deep}});
    Rng rng(1604);
    // Patches of longer and shorter grass, so the run does not look painted.
    for (int i = 0; i < 34; ++i) {
        double x = rng.uniform(0, w), y = place.y(rng.uniform(60, 380)), rx = rng.uniform(150, 400);
        Color c = rng.chance(0.5) ? deep.withAlpha(0.1) : lit.shade(0.1).withAlpha(0.14);
        strip.wrapped(x - rx, x + rx, [&](double dx) {
            // The ellipses are flattened to 8% of their width, 12 to 32 pixels, so the patches
            // seem to lie on ground seen at a low angle.
            p.ellipse(x + dx, y, rx, rx * 0.08);
            p.fill(c);
        });
    }
    // Mowing stripes along the run, their borders waving a little.
    Noise wave(1603, w, 6);
    for (int i = 0; i < 4; ++i) {
        // The four stripes start at scene heights 380, 310, 240 and 170.
        double y0 = place.y(380 - 70 * i);
        std::vector<Point> band;
        for (double x = 0; x <= w; x += 24) band.push_back({x, y0 + 6 * wave.at(x, i * 10.0)});
        // The lower border is walked back from right to left, so the points form one closed band.
        // Its noise is sampled 5 further along the second axis, so the two borders wave
        // independently and the band's width varies.
        for (double x = w; x >= 0; x -= 24) band.push_back({x, y0 + 26 + 6 * wave.at(x, i * 10.0 + 5)});
        p.polygon(band);
        p.fill(Color{1, 1, 1, 0.08});
    }
    // Short blades and clover over the surface, smaller towards the far edge.
    for (int i = 0; i < 420; ++i) {
        double height = rng.uniform(40, 400), x = rng.uniform(0, w), y = place.y(height);
        // Scales size with distance: the factor is 1.15 at height 40, close to the viewer, and 0.7
        // at height 400 by the far edge.
        double s = rng.uniform(12, 22) * (1.2 - height / 800);
        bool clover = rng.chance(0.25);
        Color c = clover ? Color::hex("#A3DA82") : deep.shade(rng.uniform(-0.1, 0.05));
        uint64_t seed = rng.nextRaw();
        strip.wrapped(x - s, x + s, [&](double dx) {
            Rng own(seed);
            if (clover) {
                // Three circles form one clover, the middle one raised. They share a single fill,
                // so the translucent colour is not laid twice where they overlap.
                for (int k = 0; k < 3; ++k) p.circle(x + dx + (k - 1) * s * 0.28, y - (k == 1) * s * 0.25, s * 0.2);
                p.fill(c.withAlpha(0.85));
            } else {
                Foliage::grassTuft(p, {x + dx, y}, s, 35, 3, c, own);
            }
        });
    }
    // The shadow the bank casts onto the run's far edge.
    std::vector<Point> shadow;
    // The band follows the run's own edge, from 4 to 26 pixels below it, so the shadow bends with
    // the lip. It comes last and so darkens the blades and clover there as well.
    for (double x = 0; x <= w; x += 12) shadow.push_back({x, edge(x) + 4});
    for (double x = w; x >= 0; x -= 12) shadow.push_back({x, edge(x) + 26});
    p.polygon(shadow);
    p.fillLinear({0, place.y(415)}, {0, place.y(385)}, {{0, deep.withAlpha(0.35)}, {1, deep.withAlpha(0)}});
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestStrips::_frontGrass(const ArtRequest& request, double dark, uint64_t seed) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const StripPlacement place(request.entry.path);
    TileStrip strip(w);
    // Close to the camera: dark, dense, a little out of focus, and below the skis, so
    // the track's objects stand clear of it.
    const Color base = Palette::CO_LEAF_DARK.shade(-dark);
    // A darker layer also sits lower: 0.15 puts the edge at scene height 83, 0.35 at 71, so the
    // nearer strip leaves the one behind it visible.
    const double top = place.y(92 - dark * 60);
    Noise ground(seed, w, 10);
    auto edge = [&](double x) { return top - 18 * ground.fractal(x, 2); };
    Scenery::ground(p, w, h, edge, base.mix(Palette::CO_LEAF, 0.25), base.shade(-0.3), top - 20);
    Rng rng(seed + 1);
    for (double x = 0; x < w; x += rng.uniform(25, 55)) {
        const double bx = x, size = rng.uniform(40, 75);
        const uint64_t own = rng.nextRaw();
        const Color c = base.mix(Palette::CO_LEAF, rng.uniform(0, 0.3));
        // Tufts at least 40 pixels in size with steps of at most 55 reach into each other, which
        // hides the smooth edge of the ground. They are drawn over it, with their feet 12 pixels
        // below its line.
        strip.wrapped(bx - size, bx + size, [&](double dx) {
            Rng local(own);
            Foliage::grassTuft(p, {bx + dx, edge(bx) + 12}, size, 32, local.range(5, 8), c, local);
        });
    }
    Blur::apply(*canvas, 2.5, Blur::Edges::WRAP);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestStrips::_padding(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const StripPlacement place(request.entry.path);
    TileStrip strip(w);
    // The top lies over the scene's bottom edge; below it the forest floor goes on to the
    // screen's bottom in the darkest greens, strewn with fallen leaves.
    Noise top(1801, w, 7);
    auto edge = [&](double x) { return place.y(48) - 16 * top.fractal(x, 2); };
    const Color floor = Palette::CO_LEAF_DARK.shade(-0.22);
    Scenery::ground(p, w, h, edge, floor, Palette::CO_LEAF_DARK.shade(-0.5), place.y(40));
    Rng rng(1802);
    for (int i = 0; i < 14; ++i) {
        // Heights below zero lie under the scene, so the ferns begin 60 units beneath its bottom
        // edge. The canvas must reach lower than that for the range to hold.
        double x = rng.uniform(0, w), y = rng.uniform(place.y(-60), h), size = rng.uniform(140, 220);
        uint64_t seed = rng.nextRaw();
        strip.wrapped(x - size, x + size, [&](double dx) {
            Rng own(seed);
            // Shading grows with depth, up to -0.2 at the bottom border, so the ferns sink into
            // the floor's own darkening. The leaves below do the same with 0.3.
            Foliage::fern(p, {x + dx, y}, size, floor.mix(Palette::CO_LEAF, 0.12).shade(-0.2 * y / h), own);
        });
    }
    for (int i = 0; i < 90; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(place.y(20), h), size = rng.uniform(40, 90);
        // Fallen leaves may point in any direction, unlike the growing plants, which are aimed
        // upwards.
        double angle = rng.uniform(-180, 180);
        Color c = floor.mix(Palette::CO_LEAF, rng.uniform(0.05, 0.25)).shade(-(y / h) * 0.3);
        strip.wrapped(x - size, x + size, [&](double dx) {
            Foliage::leaf(p, {x + dx, y}, angle, size, size * 0.45, c);
        });
    }
    // The tufts along the top come last, over ferns and leaves, and break up the line where this
    // strip lies across the scene.
    for (double x = 0; x < w; x += rng.uniform(30, 60)) {
        const double bx = x, size = rng.uniform(35, 55);
        const uint64_t own = rng.nextRaw();
        strip.wrapped(bx - size, bx + size, [&](double dx) {
            Rng local(own);
            Foliage::grassTuft(p, {bx + dx, edge(bx) + 10}, size, 30, local.range(4, 7),
                               floor.mix(Palette::CO_LEAF, 0.2), local);
        });
    }
    return canvas;
}

// Nothing is painted here: the catalogue receives functions, and the lambdas bind one shared
// painter to the numbers of each layer.
void ColombiaForestStrips::registerArt(ArtCatalog& catalog) {
    // Haze falls and colour rises with the layers' parallax factors, 0.2 to 0.95.
    catalog.add("colombia-forest_00_background.png", _backdrop);
    catalog.add("colombia-forest_01_blurry_forest.png", _farForest);
    // The values fill Bank in the order ground, rise, haze and seed, with flowers and ferns left
    // at their defaults. From layer to layer the ground falls from 665 to 445 and the haze from
    // 0.6 to 0.03, so nearer banks stand lower and clearer.
    catalog.add("colombia-forest_02_grass.png", [](const ArtRequest& r) { return _bank(r, {665, 60, 0.6, 1501}); });
    // The fog bands also thin out towards the viewer, with alpha going from 0.5 through 0.42 to
    // 0.35.
    catalog.add("colombia-forest_03_fog.png", [](const ArtRequest& r) { return _fog(r, 720, 0.5, 1511); });
    catalog.add("colombia-forest_04_trees.png", _trees);
    catalog.add("colombia-forest_05_grass.png", [](const ArtRequest& r) { return _bank(r, {590, 55, 0.42, 1521}); });
    catalog.add("colombia-forest_07_fog.png", [](const ArtRequest& r) { return _fog(r, 620, 0.42, 1531); });
    catalog.add("colombia-forest_08_grass.png", [](const ArtRequest& r) { return _bank(r, {545, 52, 0.3, 1541}); });
    catalog.add("colombia-forest_09_grass.png", [](const ArtRequest& r) { return _bank(r, {505, 42, 0.24, 1551}); });
    catalog.add("colombia-forest_10_fog.png", [](const ArtRequest& r) { return _fog(r, 530, 0.35, 1561); });
    catalog.add("colombia-forest_14_back_grass.png", [](const ArtRequest& r) {
        // Flowers must be written out as false here, because the fern share comes after it in the
        // struct. A share of 0.2 leaves this tall bank mostly grass and broad leaves.
        return _bank(r, {478, 88, 0.1, 1571, false, 0.2});
    });
    catalog.add("colombia-forest_15_track_grass.png", [](const ArtRequest& r) {
        return _bank(r, {445, 70, 0.03, 1581, true});
    });
    catalog.add("colombia-forest_16_track.png", _track);
    catalog.add("colombia-forest_17_front_grass.png", [](const ArtRequest& r) { return _frontGrass(r, 0.15, 1701); });
    catalog.add("colombia-forest_18_front_grass.png", [](const ArtRequest& r) { return _frontGrass(r, 0.35, 1711); });
    catalog.add("colombia-forest_ipad_front_layer_0.png", _padding);
}

}  // namespace bundlegen
