#include "tools/bundlegen/finland/FinlandObjects.h"

#include <cmath>
#include <functional>
#include <vector>

#include "tools/bundlegen/kit/Noise.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/kit/Scenery.h"

namespace bundlegen {

namespace {

using Depth = FinlandObjects::Depth;

Color toned(const Color& c, Depth d) { return c.mix(Palette::FI_SKY_LOW, d.haze).shade(-d.dark); }

// Each image of a family gets its own fixed seed from its number and the family's.
uint64_t seedOf(const ArtRequest& r, uint64_t family) { return family * 1000 + static_cast<uint64_t>(r.variant()); }

const Color NEEDLES = Palette::FI_PINE;
const Color ROCK = Color::hex("#7D8B99");

// A lump of snow: a flattened blob, lit from the top left.
void snowLump(Painter& p, double cx, double cy, double rx, double ry, Depth d) {
    p.ellipse(cx, cy, rx, ry);
    p.fillRadial({cx - rx * 0.3, cy - ry * 0.5}, 0, rx * 1.2,
                 {{0, toned(Palette::SNOW, d)}, {0.7, toned(Palette::SNOW, d)}, {1, toned(Palette::SNOW_SHADE, d)}});
}

}  // namespace

std::unique_ptr<Canvas> FinlandObjects::_sauna(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // Far back in the wood: hazed towards the sky.
    const Depth d{0.3, 0};
    const Color wood = toned(Palette::FI_SAUNA_WOOD, d);
    const Color roof = toned(Color::hex("#B23A2E"), d);
    const double ground = h * 0.97, wallTop = h * 0.55, left = w * 0.14, right = w * 0.8;

    // Smoke from the chimney, drifting back.
    for (int i = 0; i < 6; ++i) {
        double t = i / 5.0;
        p.circle(w * (0.66 - 0.12 * t), h * (0.2 - 0.16 * t), h * (0.035 + 0.04 * t));
        p.fill(Color{1, 1, 1, 0.55 - 0.35 * t});
    }
    p.rect(w * 0.62, h * 0.22, w * 0.06, h * 0.16);
    p.fill(toned(Color::hex("#6B6B6B"), d));

    p.rect(left, wallTop, right - left, ground - wallTop);
    p.fillLinear({left, 0}, {right, 0}, {{0, wood.shade(0.1)}, {1, wood.shade(-0.15)}});
    for (int i = 1; i < 6; ++i) {
        double y = wallTop + (ground - wallTop) * i / 6;
        p.rect(left, y - 2, right - left, 4);
        p.fill(wood.shade(-0.35));
    }
    // A lit window and the door.
    p.roundedRect(w * 0.24, h * 0.66, w * 0.14, h * 0.13, 4);
    p.fill(toned(Color::hex("#FFD166"), d));
    p.roundedRect(w * 0.52, h * 0.64, w * 0.15, h * 0.33, 4);
    p.fill(wood.shade(-0.4));
    // The roof, with its load of snow.
    p.polygon({{left - w * 0.08, wallTop + h * 0.02}, {w * 0.47, h * 0.25}, {right + w * 0.08, wallTop + h * 0.02}});
    p.fill(roof);
    p.polygon({{left - w * 0.1, wallTop - h * 0.01},
               {w * 0.47, h * 0.2},
               {right + w * 0.1, wallTop - h * 0.01},
               {right + w * 0.06, wallTop + h * 0.03},
               {w * 0.47, h * 0.27},
               {left - w * 0.06, wallTop + h * 0.03}});
    p.fill(toned(Palette::SNOW, d));
    // Snow drifted against the walls.
    std::vector<Point> drift{{0, h}, {0, ground - h * 0.02}};
    for (double x = 0; x <= w; x += w / 16) drift.push_back({x, ground - h * (0.03 + 0.03 * std::sin(x / w * 9))});
    drift.push_back({w, h});
    p.smooth(drift, true);
    p.fill(toned(Palette::SNOW, d));
    return canvas;
}

std::unique_ptr<Canvas> FinlandObjects::_bough(const ArtRequest& request, Depth depth) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, depth.dark > 0 ? 3 : 2) + static_cast<uint64_t>(depth.dark * 100));
    // The end of a spruce bough reaching in from a tree above the picture: it enters at
    // the top edge, sags across and down, and fronds of needles hang from it.
    const Color needles = toned(NEEDLES, depth);
    const Color twig = toned(Palette::FI_SAUNA_WOOD.shade(-0.4), depth);
    const bool fromLeft = rng.chance(0.5);
    const double reach = rng.uniform(0.5, 0.62), drop = rng.uniform(0.25, 0.4);
    auto along = [&](double t) -> Point {
        double x = w * (0.08 + 0.84 * t);
        double y = h * (drop * std::sin(t * 1.9) + (reach - drop) * t * t);
        return {fromLeft ? x : w - x, y};
    };
    auto thickness = [&](double t) { return h * (0.05 - 0.04 * t); };

    for (int i = 70; i >= 0; --i) {
        double t = i / 70.0 * 0.98;
        Point c = along(t);
        double len = h * (0.1 + 0.18 * (1 - t)) * rng.uniform(0.7, 1.1);
        double curl = (fromLeft ? 1 : -1) * len * rng.uniform(0.05, 0.35);
        cairo_move_to(p.cr(), c.x, c.y);
        cairo_curve_to(p.cr(), c.x, c.y + len * 0.4, c.x + curl, c.y + len * 0.7, c.x + curl * 1.4, c.y + len);
        p.stroke(needles.shade(rng.uniform(-0.1, 0.18)), h * rng.uniform(0.02, 0.035));
    }
    std::vector<Point> top, bottom;
    for (int i = 0; i <= 20; ++i) {
        double t = i / 20.0;
        Point c = along(t);
        top.push_back({c.x, c.y - thickness(t) * 0.5});
        bottom.push_back({c.x, c.y + thickness(t) * 0.5});
    }
    top.insert(top.begin(), {top.front().x, -h * 0.02});
    bottom.insert(bottom.begin(), {bottom.front().x + (fromLeft ? 1 : -1) * thickness(0), -h * 0.02});
    std::vector<Point> shape = top;
    shape.insert(shape.end(), bottom.rbegin(), bottom.rend());
    p.polygon(shape);
    p.fill(twig);
    // Snow along the top, thickest where the bough is level.
    std::vector<Point> snow;
    for (int i = 1; i <= 20; ++i) {
        double t = i / 20.0;
        Point c = along(t);
        snow.push_back({c.x, c.y - thickness(t) * 0.4});
    }
    for (int i = 20; i >= 1; --i) {
        double t = i / 20.0;
        Point c = along(t);
        double lump = h * 0.12 * std::sin(t * 3.1416) * (0.8 + 0.4 * rng.next());
        snow.push_back({c.x, c.y - thickness(t) * 0.4 - lump});
    }
    p.smooth(snow, true);
    p.fillLinear({0, 0}, {0, h * 0.6}, {{0, toned(Palette::SNOW, depth)}, {1, toned(Palette::SNOW_SHADE, depth)}});
    return canvas;
}

std::unique_ptr<Canvas> FinlandObjects::_bush(const ArtRequest& request, Depth depth) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, depth.dark > 0 ? 5 : 4) + static_cast<uint64_t>(depth.haze * 100));
    // A young spruce or juniper nearly buried: a few green humps under thick caps of
    // snow, rising from a drift.
    const Color leaves = toned(NEEDLES.mix(Color::hex("#3C6E57"), 0.4), depth);
    const int humps = rng.range(2, 4);
    for (int i = 0; i < humps; ++i) {
        double cx = w * (0.25 + 0.5 * i / std::max(1, humps - 1)) + rng.uniform(-0.06, 0.06) * w;
        double rx = w * rng.uniform(0.14, 0.2), ry = h * rng.uniform(0.3, 0.5);
        double cy = h * 0.88 - ry * 0.6;
        p.ellipse(cx, cy, rx, ry);
        p.fillRadial({cx - rx * 0.3, cy - ry * 0.4}, 0, std::max(rx, ry) * 1.2,
                     {{0, leaves.shade(0.12)}, {1, leaves.shade(-0.25)}});
        // The cap: scalloped along its lower edge where it clings to the needles.
        std::vector<Point> cap;
        for (int k = 0; k <= 10; ++k) {
            double a = 3.1416 * (1 + k / 10.0);
            cap.push_back({cx + std::cos(a) * rx * 1.05, cy - ry * 0.25 + std::sin(a) * ry * 0.85});
        }
        for (int k = 8; k >= 0; --k) {
            double x = cx - rx + 2 * rx * (k + 0.5) / 9;
            cap.push_back({x, cy - ry * (0.05 + 0.15 * (k % 2))});
        }
        p.smooth(cap, true);
        p.fillLinear({0, cy - ry}, {0, cy}, {{0, toned(Palette::SNOW, depth)}, {1, toned(Palette::SNOW_SHADE, depth)}});
    }
    std::vector<Point> base{{0, h}};
    for (double x = 0; x <= w; x += w / 10) base.push_back({x, h * (0.86 - 0.08 * std::sin(x / w * 3.1416))});
    base.push_back({w, h});
    p.smooth(base, true);
    p.fillLinear({0, h * 0.7}, {0, h}, {{0, toned(Palette::SNOW, depth)}, {1, toned(Palette::SNOW_SHADE, depth)}});
    return canvas;
}

std::unique_ptr<Canvas> FinlandObjects::_tree(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 6));
    // Every third is a birch; the rest are spruce reaching the picture's top.
    if (request.variant() % 3 == 0) {
        Scenery::birch(p, w / 2, h, h * 0.98, Color::hex("#F4F1EA"), Palette::FI_BIRCH_MARK, rng);
    } else {
        double height = std::min(h, w / 0.46);
        Scenery::spruce(p, w / 2, h, height, {NEEDLES, Palette::SNOW, Palette::FI_SAUNA_WOOD.shade(-0.35)});
    }
    return canvas;
}

std::unique_ptr<Canvas> FinlandObjects::_rock(const ArtRequest& request, Depth depth) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Noise outline(seedOf(request, 7) + static_cast<uint64_t>(depth.dark * 100), 1.0, 7);
    // A boulder: a noisy dome on the bottom edge, its top buried in snow.
    std::vector<Point> dome;
    const int steps = 28;
    for (int i = 0; i <= steps; ++i) {
        double a = 3.14159265 * i / steps;
        double r = 1 + 0.12 * outline.at(static_cast<double>(i) / steps);
        dome.push_back({w / 2 - std::cos(a) * w * 0.46 * r, h - std::sin(a) * h * 0.86 * r});
    }
    p.smooth(dome, true);
    const Color stone = toned(ROCK, depth);
    p.fillLinear({w * 0.2, h * 0.2}, {w * 0.8, h}, {{0, stone.shade(0.2)}, {1, stone.shade(-0.25)}});
    p.save();
    p.smooth(dome, true);
    cairo_clip(p.cr());
    std::vector<Point> cap{{0, 0}, {w, 0}};
    for (double x = w; x >= 0; x -= w / 12) cap.push_back({x, h * (0.42 + 0.08 * outline.at(x / w * 0.5 + 0.25))});
    p.polygon(cap);
    p.fill(toned(Palette::SNOW, depth));
    p.restore();
    std::vector<Point> drift{{0, h}};
    for (double x = 0; x <= w; x += w / 12) drift.push_back({x, h * (0.93 - 0.05 * std::cos(x / w * 6.283))});
    drift.push_back({w, h});
    p.smooth(drift, true);
    p.fill(toned(Palette::SNOW_SHADE, depth));
    return canvas;
}

std::unique_ptr<Canvas> FinlandObjects::_frontTree(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 8));
    // Right in front of the camera: a spruce so close that its top and the ends of its
    // boughs are out of the picture, dark and plain so it never holds the eye.
    const double height = h * rng.uniform(1.15, 1.35);
    p.rect(0, 0, w, h);
    cairo_clip(p.cr());
    Scenery::spruce(p, w * rng.uniform(0.45, 0.55), h, height,
                    {NEEDLES.shade(-0.55), Palette::SNOW_SHADE.shade(-0.3), Color::hex("#2B2420")}, 0.12);
    return canvas;
}

std::unique_ptr<Canvas> FinlandObjects::_paddingPiece(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 9));
    // Below the scene, on the deep snow of the padding strip: stumps, small firs and
    // drifts, in the strip's own shaded blues.
    const Depth d{0, 0.12};
    switch (request.variant() % 3) {
        case 0: {
            p.rect(w * 0.38, h * 0.45, w * 0.24, h * 0.5);
            p.fill(toned(Palette::FI_SAUNA_WOOD.shade(-0.25), d));
            snowLump(p, w * 0.5, h * 0.45, w * 0.16, h * 0.06, d);
            break;
        }
        case 1:
            Scenery::spruce(p, w / 2, h * 0.95, std::min(h * 0.9, w / 0.46),
                            {toned(NEEDLES, d), toned(Palette::SNOW, d), toned(Palette::FI_SAUNA_WOOD, d)});
            break;
        default:
            snowLump(p, w * 0.5, h * 0.8, w * 0.45, h * 0.18, d);
            snowLump(p, w * rng.uniform(0.3, 0.7), h * 0.68, w * 0.25, h * 0.12, d);
            break;
    }
    // Snow heaped round its foot, fading into the strip's own snow.
    p.ellipse(w / 2, h * 0.93, w * 0.48, h * 0.07);
    p.fillRadial({w / 2, h * 0.93}, 0, w * 0.48,
                 {{0, Color::hex("#E4EEF5")},
                  {0.6, Color::hex("#E4EEF5").withAlpha(0.8)},
                  {1, Color::hex("#E4EEF5").withAlpha(0)}});
    return canvas;
}

void FinlandObjects::registerArt(ArtCatalog& catalog) {
    // Depths follow the layers' parallax factors: 0.2 to 0.5 far, 0.67 to 0.77 near the
    // track, above 1 in front of the skier.
    catalog.add("finland_0_1_2_sauna.png", _sauna);
    catalog.addFamily("finland_04_vetka_", [](const ArtRequest& r) { return _bough(r, {0.25, 0}); });
    catalog.addFamily("finland_05_kust_", [](const ArtRequest& r) { return _bush(r, {0.1, 0}); });
    catalog.addFamily("finland_06_tree_", _tree);
    catalog.addFamily("finland_09_vetka_", [](const ArtRequest& r) { return _bough(r, {0, 0.35}); });
    catalog.add("finland_10_front_rock.png", [](const ArtRequest& r) { return _rock(r, {0, 0.1}); });
    catalog.addFamily("finland_13_fron_rock_", [](const ArtRequest& r) { return _rock(r, {0, 0.3}); });
    catalog.addFamily("finland_14_front_rock_", [](const ArtRequest& r) { return _rock(r, {0, 0.4}); });
    catalog.addFamily("finland_15_front_tree_", _frontTree);
    catalog.addFamily("finland_16_front_topstuff_", [](const ArtRequest& r) { return _bough(r, {0, 0.55}); });
    catalog.addFamily("finland_17_front_bottomstuff_", [](const ArtRequest& r) { return _bush(r, {0, 0.45}); });
    catalog.addFamily("finland_ipad_front_layer_object_", _paddingPiece);
}

}  // namespace bundlegen
