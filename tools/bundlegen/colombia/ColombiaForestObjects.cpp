#include "tools/bundlegen/colombia/ColombiaForestObjects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/bundlegen/colombia/Jungle.h"
#include "tools/bundlegen/kit/Blur.h"
#include "tools/bundlegen/kit/Foliage.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

namespace {

using Depth = ColombiaForestObjects::Depth;

const Color BARK = Color::hex("#5E4B3A");
const Color BARK_SHADE = Color::hex("#3B2F26");
const Color MOSS = Color::hex("#5C9A3E");
const Color PALM_BARK = Color::hex("#C4BFB2");
constexpr double DEG = 3.14159265358979 / 180;

Color toned(const Color& c, Depth d) { return c.mix(Palette::CO_FOG, d.haze).shade(-d.dark); }

Jungle::BarkColors barkAt(Depth d) { return {toned(BARK, d), toned(BARK_SHADE, d), toned(MOSS, d)}; }
Jungle::BarkColors palmBarkAt(Depth d) {
    return {toned(PALM_BARK, d), toned(PALM_BARK.shade(-0.35), d), toned(MOSS, d)};
}

// Each image of a family gets its own fixed seed from its number and the family's.
uint64_t seedOf(const ArtRequest& r, uint64_t family) { return family * 1000 + static_cast<uint64_t>(r.variant()); }

// The longest a leaf from `from` at `angle` may be and still end `margin` inside the picture.
double fitting(Point from, double angle, double wanted, double w, double h, double margin) {
    const double dx = std::cos(angle * DEG), dy = std::sin(angle * DEG);
    double length = wanted;
    if (dx > 1e-6) length = std::min(length, (w - margin - from.x) / dx);
    if (dx < -1e-6) length = std::min(length, (from.x - margin) / -dx);
    if (dy > 1e-6) length = std::min(length, (h - margin - from.y) / dy);
    return std::max(0.0, length);
}

// A fan of broad leaves on short stalks from one point, for bromeliads on bark and sprays
// hanging from above; each leaf shortened to stay inside the picture.
void spray(Painter& p, Point from, double lowAngle, double highAngle, int count, double length, const Color& c,
           double w, double h, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        double angle = lowAngle + (highAngle - lowAngle) * (i + 0.5) / count + rng.uniform(-8, 8);
        double size = fitting(from, angle, length * rng.uniform(0.75, 1.05), w, h, 6);
        if (size < length * 0.25) continue;
        Foliage::leaf(p, from, angle, size, size * 0.42, c.shade(rng.uniform(-0.08, 0.08)));
    }
}

// A cushion of moss along the top of a stump or stone, from x0 to x1 at y.
void mossCap(Painter& p, double x0, double x1, double y, const Color& moss, Rng& rng) {
    const double r = (x1 - x0) / 9;
    for (double x = x0 + r; x < x1 - r * 0.5; x += r * rng.uniform(0.7, 1.1))
        p.circle(x, y + rng.uniform(-0.2, 0.3) * r, r * rng.uniform(0.8, 1.2));
    p.fillLinear({0, y - r}, {0, y + r}, {{0, moss.shade(0.15)}, {1, moss.shade(-0.2)}});
}

// A liana swaying down from above the picture's top to `end`, starting at x.
std::vector<Point> hangingVine(double x, double end, double sway, Rng& rng) {
    std::vector<Point> path;
    const double phase = rng.uniform(0, 6.28);
    for (int k = 0; k <= 12; ++k) {
        double t = k / 12.0;
        path.push_back({x + sway * std::sin(phase + t * 4.2) * t, -20 + (end + 20) * t});
    }
    return path;
}

}  // namespace

std::unique_ptr<Canvas> ColombiaForestObjects::_midTree(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 11));
    // Hangs from the top of the scene: a trunk leaving the picture upwards with its foot
    // in the undergrowth, or every third a palm whose crown shows below the top.
    const Depth d{0.34, 0};
    if (request.variant() % 3 == 0) {
        Jungle::palm(p, w / 2, h, h * 0.86, palmBarkAt(d), toned(Palette::CO_LEAF, d), rng);
        return canvas;
    }
    const double width = w * rng.uniform(0.2, 0.28);
    const double x = w / 2 + rng.uniform(-0.05, 0.05) * w;
    Jungle::trunk(p, x, h, -h * 0.05, width, barkAt(d), false, rng);
    if (rng.chance(0.6)) {
        double vx = x + width * rng.uniform(0.3, 0.8) * (rng.chance(0.5) ? 1 : -1);
        Jungle::liana(p, hangingVine(vx, h * rng.uniform(0.4, 0.7), width * 0.4, rng), 8, toned(BARK.mix(MOSS, 0.4), d),
                      toned(Palette::CO_LEAF, d), rng);
    }
    const double at = h * rng.uniform(0.3, 0.6);
    const bool left = rng.chance(0.5);
    spray(p, {x + (left ? -0.45 : 0.45) * width, at}, left ? -170 : -100, left ? -80 : -10, 5, width * 0.9,
          toned(Palette::CO_LEAF_LIGHT.mix(Palette::CO_LEAF, 0.5), d), w, h, rng);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestObjects::_light(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 12));
    // Sunbeams falling through the roof. The row lays them close and overlapping, so each
    // is faint; they all slant the same way, the sun standing high on the left.
    const double slope = 0.15;
    const int beams = request.variant() % 2 == 0 ? 2 : 1;
    for (int i = 0; i < beams; ++i) {
        double bottomWidth = w * rng.uniform(0.22, 0.36) / beams;
        double topWidth = bottomWidth * rng.uniform(0.55, 0.75);
        double room = w - slope * h - bottomWidth;
        double x = bottomWidth / 2 + 2 + room * rng.uniform(0.05, 0.95);
        Jungle::beam(p, {x, 0}, {x + slope * h, h}, topWidth, bottomWidth, Palette::CO_SUNBEAM, rng.uniform(0.3, 0.42));
    }
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestObjects::_bigTree(const ArtRequest& request, Depth depth) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, depth.haze > 0.08 ? 13 : 14));
    const Color leaves = toned(Palette::CO_LEAF, depth);
    // Near the track in nearly full colour: wax palms, and broad trunks on buttress roots
    // with lianas and bromeliads, leafy boughs at the top where the picture may end below
    // the scene's top.
    if (request.variant() % 3 == 2) {
        Jungle::palm(p, w / 2, h, h * 0.8, palmBarkAt(depth), leaves, rng);
        return canvas;
    }
    const double width = w * rng.uniform(0.19, 0.23);
    const double x = w / 2;
    const bool strangled = request.variant() % 3 == 0;
    // The crown spreads as wide as the picture like an umbrella, its rim sagging, on
    // boughs forking from the trunk's top; a darker layer of leaves behind a lighter one.
    const Color crown = leaves.mix(Palette::CO_LEAF_LIGHT, 0.2);
    const double sag = rng.uniform(0.05, 0.09), lean = rng.uniform(-0.04, 0.04);
    auto rim = [&](double t) -> Point {
        return {w * (0.2 + lean + 0.6 * t), h * (0.06 + sag * (2 * t - 1) * (2 * t - 1))};
    };
    for (int i = 0; i < 5; ++i) {
        Point end = rim(i / 4.0);
        cairo_move_to(p.cr(), x, h * 0.26);
        cairo_curve_to(p.cr(), x, h * 0.16, end.x, end.y + h * 0.08, end.x, end.y);
        p.stroke(toned(BARK_SHADE, depth), width * (i == 2 ? 0.3 : 0.16));
    }
    Jungle::trunk(p, x, h, h * 0.1, width, barkAt(depth), true, rng);
    for (int layer = 0; layer < 2; ++layer) {
        const int clumps = layer == 0 ? 7 : 5;
        for (int i = 0; i < clumps; ++i) {
            Point c = rim((i + 0.5 * layer) / (clumps - 1 + layer));
            double rx = w * rng.uniform(0.1, 0.14) * (layer == 0 ? 1 : 0.85);
            c.y += layer * h * 0.025;
            Foliage::clump(p, c, rx, std::min(rx * 0.65, c.y - 4),
                           crown.shade(layer == 0 ? -0.15 : rng.uniform(-0.02, 0.08)), rng);
        }
    }
    for (double t : {0.0, 1.0}) {
        Point from = rim(t);
        std::vector<Point> vine;
        for (int k = 0; k <= 6; ++k) vine.push_back({from.x + std::sin(k * 0.9) * 8, from.y + h * 0.05 + h * 0.05 * k});
        Jungle::liana(p, vine, 6, toned(BARK.mix(MOSS, 0.45), depth), leaves, rng);
    }
    const Color vine = toned(BARK.mix(MOSS, 0.45), depth);
    if (strangled) {
        // A strangler fig's roots criss-crossing the trunk on their way down.
        for (int i = 0; i < 4; ++i) {
            double y0 = h * rng.uniform(0.15, 0.5), y1 = y0 + h * rng.uniform(0.25, 0.45);
            double side = i % 2 ? 1 : -1;
            cairo_move_to(p.cr(), x - side * width * 0.5, y0);
            cairo_curve_to(p.cr(), x, y0 + (y1 - y0) * 0.3, x + side * width * 0.2, y1 - (y1 - y0) * 0.3,
                           x + side * width * 0.55, std::min(y1, h - 4));
            p.stroke(vine.shade(0.1), width * 0.12);
        }
    } else {
        double vx = x + width * rng.uniform(0.6, 1.2) * (rng.chance(0.5) ? 1 : -1);
        std::vector<Point> path = hangingVine(vx, h * rng.uniform(0.45, 0.7), width * 0.5, rng);
        for (Point& q : path) q.y = std::max(q.y, h * 0.1);
        Jungle::liana(p, path, 11, vine, leaves, rng);
    }
    const bool left = rng.chance(0.5);
    spray(p, {x + (left ? -0.45 : 0.45) * width, h * rng.uniform(0.35, 0.55)}, left ? -175 : -95, left ? -85 : -5, 6,
          width * 0.75, toned(Palette::CO_LEAF_LIGHT, depth), w, h, rng);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestObjects::_ferns(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 15));
    // Passing right in front of the camera: dark, soft and low.
    const Color c = Palette::CO_LEAF_DARK.shade(-0.3);
    for (int side : {-1, 1}) {
        double size = std::min(h * 0.5, w * 0.35);
        Foliage::fern(p, {w * (0.5 + side * 0.23), h}, size * rng.uniform(0.8, 1), c.shade(-0.1), rng);
    }
    for (int i = 0; i < 5; ++i)
        Foliage::grassTuft(p, {w * rng.uniform(0.2, 0.8), h}, h * rng.uniform(0.35, 0.6), 25, 6, c, rng);
    Foliage::fern(p, {w * rng.uniform(0.45, 0.55), h}, std::min(h * 0.72, w * 0.42), c.mix(Palette::CO_LEAF, 0.12),
                  rng);
    Blur::apply(*canvas, 2, Blur::Edges::CLAMP);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestObjects::_frontTree(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 16));
    // A trunk right in front of the camera, from below the picture out of its top: dark
    // and plain so it never holds the eye.
    const Jungle::BarkColors dark{BARK.shade(-0.55), BARK_SHADE.shade(-0.5), Palette::CO_LEAF_DARK.shade(-0.35)};
    const double width = w * rng.uniform(0.18, 0.21), x = w / 2 + rng.uniform(-0.04, 0.04) * w;
    Jungle::trunk(p, x, h, -h * 0.05, width, dark, true, rng);
    for (int i = 0; i < 3; ++i) {
        double y0 = h * rng.uniform(0.05, 0.6), y1 = y0 + h * rng.uniform(0.15, 0.3);
        cairo_move_to(p.cr(), x - width * 0.55, y0);
        cairo_curve_to(p.cr(), x - width * 0.1, y0 + (y1 - y0) * 0.2, x + width * 0.1, y1 - (y1 - y0) * 0.2,
                       x + width * 0.55, y1);
        p.stroke(dark.moss.shade(0.1), width * 0.1);
    }
    Foliage::fern(p, {x + width * 0.3, h}, std::min(w * 0.4, h * 0.2), Palette::CO_LEAF_DARK.shade(-0.35), rng);
    Blur::apply(*canvas, 2, Blur::Edges::CLAMP);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestObjects::_lianas(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 17));
    // Vines hanging into the picture from the roof, one of them in a loop, all dark.
    const Color stem = BARK.shade(-0.5).mix(Palette::CO_LEAF_DARK, 0.3);
    const Color leaves = Palette::CO_LEAF_DARK.shade(-0.25);
    const int count = rng.range(2, 3);
    for (int i = 0; i < count; ++i) {
        double x = w * (0.2 + 0.6 * (i + 0.5) / count) + rng.uniform(-20, 20);
        Jungle::liana(p, hangingVine(x, h * rng.uniform(0.55, 0.92), w * 0.1, rng), 14, stem, leaves, rng);
    }
    std::vector<Point> loop;
    const double a = w * rng.uniform(0.15, 0.3), b = w * rng.uniform(0.7, 0.85), sag = h * rng.uniform(0.35, 0.55);
    for (int k = 0; k <= 12; ++k) {
        double t = k / 12.0;
        loop.push_back({a + (b - a) * t, -20 + (sag + 20) * 4 * t * (1 - t)});
    }
    Jungle::liana(p, loop, 12, stem.shade(-0.1), leaves, rng);
    Blur::apply(*canvas, 1.5, Blur::Edges::CLAMP);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestObjects::_tallGrass(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 18));
    const Color c = Palette::CO_LEAF_DARK.shade(-0.32);
    spray(p, {w * rng.uniform(0.35, 0.65), h}, -160, -20, 5, h * 0.6, c.mix(Palette::CO_LEAF, 0.1), w, h, rng);
    for (int i = 0; i < 9; ++i)
        Foliage::grassTuft(p, {w * rng.uniform(0.18, 0.82), h}, h * rng.uniform(0.5, 0.8), 24, 8,
                           c.shade(rng.uniform(-0.1, 0.05)), rng);
    Blur::apply(*canvas, 2, Blur::Edges::CLAMP);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestObjects::_topLeaves(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 19));
    // Leaves hanging in from above the picture, darkest of all: sprays on stalks, a bough
    // reaching across, or long fronds, by turns.
    const Color c = Palette::CO_LEAF_DARK.shade(-0.35);
    const Color wood = BARK.shade(-0.6);
    switch (request.variant() % 3) {
        case 1: {
            const int stems = rng.range(3, 5);
            for (int i = 0; i < stems; ++i) {
                double x = w * (0.18 + 0.64 * (i + 0.5) / stems) + rng.uniform(-30, 30);
                Point end{x + rng.uniform(-60, 60), h * rng.uniform(0.1, 0.35)};
                cairo_move_to(p.cr(), x, -10);
                cairo_curve_to(p.cr(), x, end.y * 0.5, end.x, end.y * 0.6, end.x, end.y);
                p.stroke(wood, 10);
                double centre = rng.uniform(65, 115), spread = rng.uniform(35, 55);
                spray(p, end, centre - spread, centre + spread, rng.range(3, 4), h * rng.uniform(0.45, 0.65), c, w, h,
                      rng);
            }
            break;
        }
        case 2: {
            const bool fromLeft = rng.chance(0.5);
            auto side = [&](double t) { return fromLeft ? w * t : w * (1 - t); };
            std::vector<Point> bough;
            for (int k = 0; k <= 10; ++k) {
                double t = k / 10.0;
                bough.push_back({side(0.08 + 0.72 * t), -12 + h * 0.4 * std::sin(t * 1.7)});
            }
            p.smooth(bough, false);
            p.stroke(wood, 18);
            for (size_t k = 1; k < bough.size(); ++k) {
                for (int side2 : {-1, 1}) {
                    double angle = 90 + side2 * rng.uniform(15, 45);
                    double size = fitting(bough[k], angle, h * rng.uniform(0.25, 0.42), w, h, 6);
                    if (size > 30)
                        Foliage::leaf(p, bough[k], angle, size, size * 0.4, c.shade(rng.uniform(-0.08, 0.08)));
                }
            }
            break;
        }
        default: {
            const Foliage::FrondStyle style{14, 0.3, 60, 0.5, 0.2};
            const int fronds = rng.range(5, 7);
            for (int i = 0; i < fronds; ++i) {
                double x = w * (0.2 + 0.6 * (i + 0.5) / fronds) + rng.uniform(-25, 25);
                Foliage::frond(p, {x, -6}, 90 + rng.uniform(-25, 25), h * rng.uniform(0.6, 0.85), 0.05,
                               c.shade(rng.uniform(-0.08, 0.08)), style);
            }
            break;
        }
    }
    Blur::apply(*canvas, 2, Blur::Edges::CLAMP);
    return canvas;
}

std::unique_ptr<Canvas> ColombiaForestObjects::_paddingPiece(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 20));
    // On the dark floor below the scene: ferns, a mossy stump, broad leaves and a rock;
    // the last two are tall leaves that reach up over the scene's bottom edge.
    const Color c = Palette::CO_LEAF_DARK.shade(-0.12);
    const Point foot{w / 2, h * 0.96};
    switch (request.variant()) {
        case 1:
            Foliage::fern(p, foot, std::min(h * 0.75, w * 0.55), c, rng);
            break;
        case 2: {
            // A broken stump on flaring roots, moss on its splintered top.
            const double sw = w * 0.42, top = h * 0.5;
            std::vector<Point> stump{{foot.x - sw * 0.95, foot.y}};
            stump.push_back({foot.x - sw * 0.55, foot.y - h * 0.12});
            stump.push_back({foot.x - sw * 0.5, top + h * 0.05});
            for (int k = 0; k <= 6; ++k)
                stump.push_back({foot.x - sw * 0.5 + sw * k / 6, top - (k % 2 ? h * rng.uniform(0.05, 0.12) : 0)});
            stump.push_back({foot.x + sw * 0.5, top + h * 0.08});
            stump.push_back({foot.x + sw * 0.55, foot.y - h * 0.12});
            stump.push_back({foot.x + sw * 0.95, foot.y});
            p.polygon(stump);
            p.fillLinear({foot.x - sw / 2, 0}, {foot.x + sw / 2, 0},
                         {{0, BARK.shade(-0.4)}, {1, BARK_SHADE.shade(-0.5)}});
            mossCap(p, foot.x - sw * 0.5, foot.x + sw * 0.4, top + h * 0.03, c.mix(MOSS, 0.35), rng);
            Foliage::fern(p, {foot.x + sw * 0.55, foot.y}, w * 0.32, c, rng);
            break;
        }
        case 3:
            spray(p, foot, -165, -15, 6, std::min(h * 0.7, w * 0.55), c.mix(Palette::CO_LEAF, 0.1), w, h, rng);
            break;
        case 4: {
            p.ellipse(foot.x, foot.y, w * 0.36, h * 0.28);
            p.fillLinear({0, foot.y - h * 0.28}, {0, foot.y},
                         {{0, Color::hex("#56615A").shade(-0.35)}, {1, Color::hex("#2C332E").shade(-0.3)}});
            mossCap(p, foot.x - w * 0.3, foot.x + w * 0.15, foot.y - h * 0.25, c.mix(MOSS, 0.45), rng);
            Foliage::fern(p, {foot.x + w * 0.2, foot.y}, w * 0.3, c, rng);
            break;
        }
        default: {
            // Banana-like leaves on long stalks.
            for (int i = 0; i < 5; ++i) {
                double angle = -90 + (i - 2) * 22 + rng.uniform(-6, 6);
                double stalk = h * rng.uniform(0.35, 0.5);
                Point end{foot.x + std::cos(angle * DEG) * stalk, foot.y + std::sin(angle * DEG) * stalk};
                cairo_move_to(p.cr(), foot.x, foot.y);
                cairo_line_to(p.cr(), end.x, end.y);
                p.stroke(c.shade(-0.1), w * 0.025);
                double size = fitting(end, angle, h * 0.5, w, h, 6);
                Foliage::leaf(p, end, angle, size, std::min(size * 0.5, w * 0.32),
                              c.mix(Palette::CO_LEAF, rng.uniform(0.05, 0.18)));
            }
            Foliage::fern(p, foot, w * 0.3, c, rng);
            break;
        }
    }
    // Soil heaped round its foot, fading into the strip's own floor.
    p.ellipse(foot.x, h * 0.96, w * 0.46, h * 0.05);
    p.fillRadial({foot.x, h * 0.96}, 0, w * 0.46,
                 {{0, Palette::CO_LEAF_DARK.shade(-0.45)},
                  {0.6, Palette::CO_LEAF_DARK.shade(-0.45).withAlpha(0.8)},
                  {1, Palette::CO_LEAF_DARK.shade(-0.45).withAlpha(0)}});
    return canvas;
}

void ColombiaForestObjects::registerArt(ArtCatalog& catalog) {
    // Depths follow the layers' parallax factors: 0.6 among the far trunks, 0.8 and 0.85
    // near the track, above 1 in front of the skier.
    catalog.addFamily("colombia-forest_06_trees_", _midTree);
    catalog.addFamily("colombia-forest_11_light_", _light);
    catalog.addFamily("colombia-forest_12_trees_", [](const ArtRequest& r) { return _bigTree(r, {0.12, 0}); });
    catalog.addFamily("colombia-forest_13_trees_", [](const ArtRequest& r) { return _bigTree(r, {0.05, 0}); });
    catalog.addFamily("colombia-forest_19_front_grassies_", _ferns);
    catalog.addFamily("colombia-forest_20_front_tree_", _frontTree);
    catalog.addFamily("colombia-forest_21_lianas_", _lianas);
    catalog.addFamily("colombia-forest_22_front_grasss_", _tallGrass);
    catalog.addFamily("colombia-forest_23_top_leaves_", _topLeaves);
    catalog.addFamily("colombia-forest_ipad_front_layer_object_", _paddingPiece);
}

}  // namespace bundlegen
