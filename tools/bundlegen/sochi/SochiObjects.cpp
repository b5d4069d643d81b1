#include "tools/bundlegen/sochi/SochiObjects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

namespace {

using Tone = SochiScenery::Tone;

Color toned(const Color& c, Tone t) { return SochiScenery::toned(c, t); }

// Each image of a family gets its own fixed seed from its number and the family's.
uint64_t seedOf(const ArtRequest& r, uint64_t family) { return family * 1000 + static_cast<uint64_t>(r.variant()); }

const Color BARK = Color::hex("#5A4030");
const Color CONE = Color::hex("#8B5A3C");

Point unit(double x, double y) {
    double len = std::hypot(x, y);
    return len > 0 ? Point{x / len, y / len} : Point{0, 1};
}

// A fir spray: a twig along `along` (t 0..1) with needles set in pairs down both sides,
// hanging forwards, shorter towards the tip.
void spray(Painter& p, const std::function<Point(double)>& along, double length, double needle, const Color& c,
           Rng& rng, int pairs) {
    for (int i = pairs; i >= 0; --i) {
        double t = static_cast<double>(i) / pairs;
        Point a = along(t), b = along(std::min(1.0, t + 0.02));
        Point d = unit(b.x - a.x, b.y - a.y);
        if (t >= 1) d = unit(a.x - along(0.98).x, a.y - along(0.98).y);
        Point n{-d.y, d.x};
        double len = needle * (0.45 + 0.55 * (1 - t)) * rng.uniform(0.85, 1.1);
        for (double side : {-1.0, 1.0}) {
            Point v = unit(d.x * 0.55 + n.x * side * 0.55, d.y * 0.55 + n.y * side * 0.55 + 0.75);
            cairo_move_to(p.cr(), a.x, a.y);
            cairo_curve_to(p.cr(), a.x + v.x * len * 0.4, a.y + v.y * len * 0.4, a.x + v.x * len * 0.8,
                           a.y + v.y * len * 0.75, a.x + v.x * len, a.y + v.y * len + len * 0.1);
            p.stroke(c.shade(rng.uniform(-0.12, 0.15)), length * rng.uniform(0.012, 0.018));
        }
    }
}

}  // namespace

std::unique_ptr<Canvas> SochiObjects::_boughs(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 21));
    // Two or three fir boughs reaching in from trees above the picture: each enters at the
    // top edge and sags sideways, a fringed mass of needles hanging under it, side sprays
    // below, snow along the top and now and then a cone. Shared by the rows at 0.6 and 0.8.
    const Tone tone{0.1, 0};
    const Color needles = toned(Palette::SO_PINE, tone);
    const int count = rng.range(2, 3);
    for (int b = 0; b < count; ++b) {
        // Side by side along the top, each leaning its own way, so they hang like a curtain.
        const double dir = rng.chance(0.5) ? 1 : -1;
        const double len = w * rng.uniform(0.5, 0.7);
        const double x0 = w * (b + 0.5) / count - dir * len * rng.uniform(0.3, 0.5);
        const double sag = h * rng.uniform(0.12, 0.22), drop = h * rng.uniform(0.1, 0.22);
        auto along = [&](double t) -> Point {
            return {x0 + dir * len * t, -h * 0.04 + sag * std::sin(std::min(t * 1.7, 1.5708)) + drop * t * t};
        };
        auto depth = [&](double t) { return h * 0.17 * (1 - 0.55 * t); };
        auto mass = [&](const std::function<Point(double)>& twig, const std::function<double(double)>& deep,
                        const Color& c) {
            const int n = 26;
            std::vector<Point> shape;
            for (int i = 0; i <= n; ++i) {
                Point a = twig(static_cast<double>(i) / n);
                shape.push_back({a.x, a.y - h * 0.01});
            }
            for (int i = n; i >= 0; --i) {
                double t = static_cast<double>(i) / n;
                Point a = twig(t);
                double d = deep(t) * (i % 2 ? 1.0 : 0.7) * rng.uniform(0.9, 1.1);
                shape.push_back({a.x + dir * d * 0.25, a.y + d});
            }
            p.polygon(shape);
            Point mid = twig(0.3);
            p.fillLinear({0, mid.y - h * 0.02}, {0, mid.y + deep(0.3)}, {{0, c.shade(0.08)}, {1, c.shade(-0.2)}});
        };
        const int sprays = rng.range(2, 4);
        for (int s = 0; s < sprays; ++s) {
            double t0 = 0.2 + 0.7 * (s + rng.uniform(0.1, 0.9)) / sprays;
            Point root = along(t0);
            double sl = h * rng.uniform(0.16, 0.26) * (1.1 - 0.4 * t0);
            double lean = dir * rng.uniform(0.4, 1.0);
            auto side = [&](double t) -> Point {
                return {root.x + lean * sl * t, root.y + sl * (0.3 * t + 0.7 * t * t)};
            };
            auto sideDepth = [&](double t) { return h * 0.08 * (1 - 0.5 * t); };
            mass(side, sideDepth, needles.shade(-0.12));
            spray(p, side, h, h * 0.08, needles.shade(-0.05), rng, 14);
        }
        mass(along, depth, needles);
        spray(p, along, h, h * 0.15, needles.shade(0.06), rng, 40);
        // Cones hang from the fringe of the older part.
        const int cones = rng.range(0, 1);
        for (int k = 0; k < cones; ++k) {
            double t = rng.uniform(0.2, 0.5);
            Point c = along(t);
            double rx = w * 0.014, ry = h * 0.036;
            double cy = c.y + depth(t) * 0.75 + ry * 0.6;
            p.ellipse(c.x, cy, rx, ry);
            p.fillLinear({c.x - rx, 0}, {c.x + rx, 0},
                         {{0, toned(CONE.shade(0.15), tone)}, {1, toned(CONE.shade(-0.3), tone)}});
            for (int s = 1; s <= 3; ++s) {
                p.rect(c.x - rx * 0.8, cy - ry + ry * 0.5 * s, rx * 1.6, ry * 0.07);
                p.fill(toned(CONE.shade(-0.45), tone));
            }
        }
        // Snow along the top, thickest where the bough is level.
        std::vector<Point> snow;
        const int steps = 20;
        for (int i = 0; i <= steps; ++i) {
            Point c = along(0.04 + 0.9 * i / steps);
            snow.push_back({c.x, c.y + h * 0.012});
        }
        for (int i = steps; i >= 0; --i) {
            Point c = along(0.04 + 0.9 * i / steps);
            double lump = h * 0.05 * std::sin(3.14159265 * i / steps) * rng.uniform(0.6, 1.1);
            snow.push_back({c.x, c.y - lump});
        }
        p.smooth(snow, true);
        p.fillLinear({0, 0}, {0, h * 0.45},
                     {{0, toned(Palette::SO_SNOW, tone)}, {1, toned(Palette::SO_SNOW_SHADE, tone)}});
    }
    return canvas;
}

std::unique_ptr<Canvas> SochiObjects::_banner(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const int v = request.variant();
    // A banner hanging over the meadow from a wire above the picture: a cord to a rod, the
    // cloth in soft upright folds, its foot cut into a swallowtail or a point.
    const Tone tone{0.05, 0};
    const double rodY = h * 0.12, left = w * 0.16, right = w * 0.84;
    cairo_move_to(p.cr(), w * 0.12, rodY);
    cairo_line_to(p.cr(), w * 0.5, -2);
    cairo_line_to(p.cr(), w * 0.88, rodY);
    p.stroke(toned(Color::hex("#5C6670"), tone), 4);
    const double foot = h * 0.94, notch = h * 0.82;
    std::vector<Point> cloth{{left, rodY}, {right, rodY}, {right, foot}};
    if (v % 2)
        cloth.insert(cloth.end(), {{w * 0.5, notch}, {left, foot}});
    else
        cloth.insert(cloth.end(), {{right, notch}, {w * 0.5, foot}, {left, notch}});
    p.save();
    p.polygon(cloth);
    cairo_clip(p.cr());
    SochiScenery::flagDesign(p, v * 3 + 1, left, rodY, right - left, foot - rodY, tone);
    const int folds = 4;
    Stops light;
    for (int i = 0; i <= folds * 4; ++i) {
        double u = static_cast<double>(i) / (folds * 4);
        double s = std::sin(u * folds * 2 * 3.14159265);
        light.push_back({u, s > 0 ? Color{1, 1, 1, 0.16 * s} : Color{0, 0, 0, -0.14 * s}});
    }
    p.rect(left, rodY, right - left, foot - rodY);
    p.fillLinear({left, 0}, {right, 0}, light);
    p.restore();
    p.capsule({w * 0.1, rodY}, {w * 0.9, rodY}, h * 0.028);
    p.fillLinear({0, rodY - h * 0.014}, {0, rodY + h * 0.014},
                 {{0, toned(Color::hex("#F4D06F"), tone)}, {1, toned(Color::hex("#B8860B"), tone)}});
    return canvas;
}

std::unique_ptr<Canvas> SochiObjects::_poleFlag(const ArtRequest& request, int family, Tone tone) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const int v = request.variant();
    // A flag on a tall pole planted in the snow in front of the skier: the pole is thin and
    // the cloth flies high above the track, so nothing on it is hidden for long.
    const double poleX = w * 0.1, poleTop = h * 0.04, poleW = w * 0.035;
    p.roundedRect(poleX - poleW / 2, poleTop, poleW, h - poleTop, poleW / 2);
    p.fillLinear({poleX - poleW / 2, 0}, {poleX + poleW / 2, 0},
                 {{0, toned(Color::hex("#E3E8ED"), tone)}, {1, toned(Color::hex("#8D99A6"), tone)}});
    p.circle(poleX, poleTop, poleW * 0.9);
    p.fillRadial({poleX - poleW * 0.3, poleTop - poleW * 0.3}, 0, poleW,
                 {{0, toned(Color::hex("#FFE08A"), tone)}, {1, toned(Color::hex("#C9962A"), tone)}});
    const double flagW = w * 0.86, flagH = std::min(h * 0.3, flagW * 0.64);
    SochiScenery::wavingFlag(p, v * 5 + family, poleX + poleW * 0.4, poleTop + poleW, flagW, flagH,
                             family == 12 ? 1.3 : 1.6, tone);
    // Snow heaped round the foot.
    p.ellipse(poleX, h, w * 0.12, h * 0.025);
    p.fill(toned(Palette::SO_SNOW_SHADE, tone));
    return canvas;
}

std::unique_ptr<Canvas> SochiObjects::_frontPine(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 22));
    // Right in front of the camera: an old fir whose crown starts above the track, so only
    // its bare trunk crosses the band where the skier and the obstacles are. Dark and plain
    // so it never holds the eye; its top is out of the picture.
    const Color bark = Color::hex("#3A2A22");
    const double x = w * rng.uniform(0.45, 0.55);
    const double crownLow = h * rng.uniform(0.45, 0.52), crownHeight = h * rng.uniform(0.75, 0.85);
    p.rect(0, 0, w, h);
    cairo_clip(p.cr());
    p.polygon({{x - w * 0.05, h + 2},
               {x + w * 0.05, h + 2},
               {x + w * 0.03, crownLow - h * 0.1},
               {x - w * 0.03, crownLow - h * 0.1}});
    p.fillLinear({x - w * 0.05, 0}, {x + w * 0.05, 0}, {{0, bark.shade(0.12)}, {1, bark.shade(-0.3)}});
    // A broken-off branch or two on the trunk.
    for (int i = 0; i < 2; ++i) {
        double y = crownLow + h * rng.uniform(0.05, 0.25), side = i % 2 ? 1 : -1;
        p.capsule({x, y}, {x + side * w * rng.uniform(0.06, 0.1), y - h * 0.02}, w * 0.018);
        p.fill(bark);
    }
    SochiScenery::fir(p, x, crownLow, crownHeight, {Palette::SO_PINE.shade(-0.55), Color::hex("#6D8595"), bark}, 0.08);
    return canvas;
}

std::unique_ptr<Canvas> SochiObjects::_paddingPiece(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 23));
    // Below the scene, on the deep snow of the padding strip: young firs, drifts, course
    // stakes and stumps, in the strip's own shaded blues.
    const Tone d{0, 0.15};
    auto lump = [&](double cx, double cy, double rx, double ry) {
        p.ellipse(cx, cy, rx, ry);
        p.fillRadial({cx - rx * 0.3, cy - ry * 0.5}, 0, rx * 1.2,
                     {{0, toned(Palette::SO_SNOW, d)},
                      {0.7, toned(Palette::SO_SNOW, d)},
                      {1, toned(Palette::SO_SNOW_SHADE, d)}});
    };
    switch (request.variant() % 4) {
        case 0:
            SochiScenery::fir(p, w / 2, h * 0.96, std::min(h * 0.92, w / 0.4),
                              {toned(Palette::SO_PINE, d), toned(Palette::SO_SNOW, d), toned(BARK, d)}, 0.2);
            break;
        case 1:
            lump(w * 0.5, h * 0.8, w * 0.45, h * 0.18);
            lump(w * rng.uniform(0.3, 0.7), h * 0.66, w * 0.26, h * 0.12);
            break;
        case 2: {
            // Two course stakes with a rope between them and a pennant on the taller.
            const double a = w * 0.22, b = w * 0.78, top = h * 0.3;
            cairo_move_to(p.cr(), a, top + h * 0.05);
            cairo_curve_to(p.cr(), a + (b - a) * 0.3, top + h * 0.2, b - (b - a) * 0.3, top + h * 0.2, b,
                           top + h * 0.12);
            p.stroke(toned(Color::hex("#F2F6F9"), d), w * 0.015);
            for (double x : {a, b}) {
                double y = x == a ? top : top + h * 0.08;
                p.roundedRect(x - w * 0.02, y, w * 0.04, h - y, w * 0.01);
                p.fill(toned(Palette::SO_FENCE, d));
                p.rect(x - w * 0.02, y, w * 0.04, h * 0.05);
                p.fill(toned(Palette::SO_SHIELD, d));
            }
            p.polygon({{a + w * 0.02, top + h * 0.01}, {a + w * 0.2, top + h * 0.06}, {a + w * 0.02, top + h * 0.11}});
            p.fill(toned(Color::hex("#F4C430"), d));
            break;
        }
        default:
            // A stump with its roots spreading into the snow and a cap of snow on the cut.
            p.polygon({{w * 0.37, h * 0.52},
                       {w * 0.63, h * 0.52},
                       {w * 0.65, h * 0.86},
                       {w * 0.74, h * 0.96},
                       {w * 0.26, h * 0.96},
                       {w * 0.35, h * 0.86}});
            p.fillLinear({w * 0.3, 0}, {w * 0.7, 0}, {{0, toned(BARK.shade(0.1), d)}, {1, toned(BARK.shade(-0.4), d)}});
            for (double x : {0.43, 0.5, 0.57}) {
                p.rect(w * x, h * 0.58, w * 0.012, h * 0.3);
                p.fill(toned(BARK.shade(-0.45), d));
            }
            lump(w * 0.5, h * 0.52, w * 0.17, h * 0.055);
            break;
    }
    // Snow heaped round its foot, fading into the strip's own snow.
    p.ellipse(w / 2, h * 0.94, w * 0.48, h * 0.06);
    p.fillRadial({w / 2, h * 0.94}, 0, w * 0.48,
                 {{0, Color::hex("#E0EBF3")},
                  {0.6, Color::hex("#E0EBF3").withAlpha(0.8)},
                  {1, Color::hex("#E0EBF3").withAlpha(0)}});
    return canvas;
}

void SochiObjects::registerArt(ArtCatalog& catalog) {
    // Depths follow the layers' parallax factors: the boughs and banners near 1 keep most
    // of their colour, the flags and firs above 1 darken the nearer they are.
    catalog.addFamily("sochi_06_trees_", _boughs);
    catalog.addFamily("sochi_09_flag_", _banner);
    catalog.addFamily("sochi_12_flag_", [](const ArtRequest& r) { return _poleFlag(r, 12, {0, 0.2}); });
    catalog.addFamily("sochi_14_flag_", [](const ArtRequest& r) { return _poleFlag(r, 14, {0, 0.32}); });
    catalog.addFamily("sochi_16_trees_", _frontPine);
    catalog.addFamily("sochi_ipad_front_layer_object_", _paddingPiece);
}

}  // namespace bundlegen
