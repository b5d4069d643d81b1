#include "tools/bundlegen/sochi/SochiStrips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/bundlegen/kit/Noise.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/kit/Scenery.h"
#include "tools/bundlegen/kit/TileStrip.h"
#include "tools/bundlegen/sochi/SochiScenery.h"

namespace bundlegen {

namespace {

using Tone = SochiScenery::Tone;

Color toned(const Color& c, Tone t) { return SochiScenery::toned(c, t); }

// A lit rim just under a ground's top edge, the light coming from above.
void rim(Painter& p, double width, const std::function<double(double)>& edge, double inset, const Color& c,
         double thickness) {
    std::vector<Point> line;
    for (double x = 0; x < width; x += 12) line.push_back({x, edge(x) + inset});
    line.push_back({width, edge(width) + inset});
    p.smooth(line, false);
    p.stroke(c, thickness);
}

// Soft hollows in a snowfield, offset to the right of their centres as the light comes
// from the top left.
void hollows(Painter& p, const TileStrip& strip, Rng& rng, int count, double y0, double y1, double r0, double r1,
             const Color& c) {
    for (int i = 0; i < count; ++i) {
        double cx = rng.uniform(0, strip.width()), cy = rng.uniform(y0, y1), rx = rng.uniform(r0, r1);
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            p.ellipse(cx + dx, cy, rx, rx * 0.14);
            p.fillRadial({cx + dx + rx * 0.2, cy}, 0, rx, {{0, c}, {1, c.withAlpha(0)}});
        });
    }
}

struct Tree {
    double x, height;
};

// Trees gathered in groves with gaps between them: taller towards each grove's middle,
// with a few strays between groves. Sorted tallest first, so the small ones stand in front.
std::vector<Tree> groves(Rng& rng, double width, int count, double tallest) {
    std::vector<Tree> trees;
    for (int g = 0; g < count; ++g) {
        double centre = width * (g + rng.uniform(0.1, 0.9)) / count;
        double spread = width / count * rng.uniform(0.2, 0.42);
        int n = rng.range(5, 13);
        for (int i = 0; i < n; ++i) {
            double off = rng.uniform(-1, 1);
            trees.push_back({centre + off * spread, tallest * rng.uniform(0.65, 1.0) * (1 - 0.4 * std::abs(off))});
        }
    }
    for (int i = 0; i < count; ++i) trees.push_back({rng.uniform(0, width), tallest * rng.uniform(0.35, 0.6)});
    std::sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.height > b.height; });
    return trees;
}

}  // namespace

std::unique_ptr<Canvas> SochiStrips::_sky(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    p.rect(0, 0, w, h);
    p.fillLinear({0, 0}, {0, h}, {{0, Color::hex("#72BCE6")}, {0.5, Palette::SO_SKY}, {0.85, Palette::SO_SKY_LOW}});
    // The backdrop stands still and repeats within one screen, so its clouds are faint
    // streaks and puffs that never catch the eye twice.
    TileStrip strip(w);
    Rng rng(1101);
    for (int i = 0; i < 6; ++i) {
        double cx = rng.uniform(0, w), cy = rng.uniform(h * 0.08, h * 0.3);
        double rx = rng.uniform(300, 600), ry = rng.uniform(12, 26);
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            p.ellipse(cx + dx, cy, rx, ry);
            p.fillRadial({cx + dx, cy}, 0, rx, {{0, Color{1, 1, 1, 0.3}}, {1, Color{1, 1, 1, 0}}});
        });
    }
    for (int i = 0; i < 5; ++i) {
        double cx = rng.uniform(0, w), cy = rng.uniform(h * 0.3, h * 0.5), r = rng.uniform(60, 110);
        strip.wrapped(cx - r * 3, cx + r * 3, [&](double dx) {
            for (int k = -2; k <= 2; ++k) {
                double x = cx + dx + k * r * 0.9, y = cy - (2 - std::abs(k)) * r * 0.3;
                p.circle(x, y, r * (1.1 - 0.15 * std::abs(k)));
                p.fillRadial({x - r * 0.2, y - r * 0.2}, 0, r * 1.1,
                             {{0, Color{1, 1, 1, 0.34}}, {0.7, Color{1, 1, 1, 0.2}}, {1, Color{1, 1, 1, 0}}});
            }
        });
    }
    return canvas;
}

std::unique_ptr<Canvas> SochiStrips::_mountains(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // Two ranges of jagged peaks: the far one higher and paler. Each peak is lit on its left
    // face, shaded on its right, with a snow cap whose lower edge runs down the gullies.
    struct Range {
        int peaks;
        double topLo, topHi;
        Tone tone;
        uint64_t seed;
    };
    const Range ranges[] = {{9, 0.05, 0.32, {0.64, 0}, 1201}, {13, 0.3, 0.52, {0.5, 0}, 1202}};
    const Color rock = Color::hex("#7393BA");
    for (const Range& range : ranges) {
        Rng rng(range.seed);
        struct Peak {
            double x, top, left, right, snow;
            uint64_t seed;
        };
        std::vector<Peak> peaks;
        for (int i = 0; i < range.peaks; ++i) {
            double top = h * rng.uniform(range.topLo, range.topHi);
            double rise = h - top;
            peaks.push_back({w * (i + rng.uniform(0.1, 0.9)) / range.peaks, top, rise * rng.uniform(0.9, 1.4),
                             rise * rng.uniform(0.9, 1.4), rng.uniform(0.22, 0.38), rng.nextRaw()});
        }
        std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.top < b.top; });
        const Color lit = toned(rock, range.tone), shadow = toned(rock.shade(-0.25), range.tone);
        const Color snow = toned(Palette::SO_SNOW, {range.tone.haze * 0.5, 0});
        const Color snowShade = toned(Color::hex("#C3D6E6"), {range.tone.haze * 0.5, 0});
        for (const Peak& pk : peaks) {
            strip.wrapped(pk.x - pk.left, pk.x + pk.right, [&](double dx) {
                Rng local(pk.seed);
                const double x = pk.x + dx, rise = h - pk.top;
                // Crags along both flanks.
                std::vector<Point> shape{{x, pk.top}};
                for (int k = 1; k <= 7; ++k) {
                    double t = k / 7.0;
                    shape.push_back({x + pk.right * t + local.uniform(-0.04, 0.04) * pk.right,
                                     pk.top + rise * t + local.uniform(-0.03, 0.02) * rise});
                }
                shape.push_back({x + pk.right, h + 2});
                shape.push_back({x - pk.left, h + 2});
                for (int k = 7; k >= 1; --k) {
                    double t = k / 7.0;
                    shape.push_back({x - pk.left * t + local.uniform(-0.04, 0.04) * pk.left,
                                     pk.top + rise * t + local.uniform(-0.03, 0.02) * rise});
                }
                // The crest line from the summit down, between the lit and the shaded face.
                std::vector<Point> crest{{x, pk.top}};
                for (int k = 1; k <= 5; ++k)
                    crest.push_back({x + pk.right * (0.05 * k + local.uniform(-0.05, 0.06)), pk.top + rise * k / 5.0});
                std::vector<Point> face = crest;
                face.push_back({x + pk.right * 1.1, h + 2});
                face.push_back({x + pk.right * 1.1, pk.top});

                p.save();
                p.polygon(shape);
                cairo_clip(p.cr());
                p.rect(x - pk.left, pk.top, pk.left + pk.right, rise + 2);
                p.fillLinear({0, pk.top}, {0, h}, {{0, lit.shade(0.08)}, {1, lit}});
                // The cap, its lower edge dipping down the gullies.
                std::vector<Point> cap{{x - pk.left, pk.top - 2}, {x + pk.right, pk.top - 2}};
                const int teeth = 9;
                for (int k = teeth; k >= 0; --k) {
                    double u = static_cast<double>(k) / teeth;
                    double px = x + pk.right - (pk.left + pk.right) * u;
                    double near = 1 - std::abs(px - x) / std::max(pk.left, pk.right);
                    double depth = rise * pk.snow * near * (k % 2 ? local.uniform(1.1, 1.6) : local.uniform(0.6, 0.9));
                    cap.push_back({px, pk.top + depth});
                }
                p.polygon(cap);
                p.fill(snow);
                p.polygon(face);
                cairo_clip(p.cr());
                p.rect(x - pk.left, pk.top, pk.left + pk.right, rise + 2);
                p.fill(shadow);
                p.polygon(cap);
                p.fill(snowShade);
                p.restore();
            });
        }
    }
    // Mist gathers in the valleys at the foot of the range.
    p.rect(0, h * 0.5, w, h * 0.5);
    p.fillLinear({0, h * 0.5}, {0, h},
                 {{0, Palette::SO_SKY_LOW.withAlpha(0)}, {1, Palette::SO_SKY_LOW.withAlpha(0.85)}});
    return canvas;
}

std::unique_ptr<Canvas> SochiStrips::_groves(const ArtRequest& request, bool near) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // The far groves are flat shapes in the haze. The near ones are whole firs with snow on
    // their shoulders along a high ridge, the ground the distant fans stand on, with young
    // firs dotted down its slope.
    const Tone tone{near ? 0.3 : 0.5, 0};
    const double groundAt = h * (near ? 0.25 : 0.55);
    Noise ridge(1300 + near, w, near ? 9 : 6);
    auto edge = [&](double x) { return groundAt - h * (near ? 0.06 : 0.07) * ridge.fractal(x, 2); };
    Rng rng(1310 + near);
    const double tallest = h * (near ? 0.3 : 0.5);
    const SochiScenery::FirColors fir{toned(Palette::SO_PINE, tone), toned(Palette::SO_SNOW, {tone.haze * 0.4, 0}),
                                      toned(Color::hex("#5A4030"), tone)};
    for (const Tree& t : groves(rng, w, near ? 11 : 14, tallest)) {
        const double base = edge(t.x) + h * (near ? 0.02 : 0.04);
        // No tip may reach the strip's top, where it would be cut off straight.
        const double height = std::min(t.height, base - h * 0.02);
        strip.wrapped(t.x - height * 0.2, t.x + height * 0.2, [&](double dx) {
            if (near)
                SochiScenery::fir(p, t.x + dx, base, height, fir, 0.2);
            else
                SochiScenery::firSilhouette(p, t.x + dx, base, height, fir.needles, fir.snow);
        });
    }
    Scenery::ground(p, w, h, edge, toned(Palette::SO_SNOW, {tone.haze * 0.6, 0}),
                    toned(Palette::SO_SNOW_SHADE, {tone.haze * 0.6, 0}), groundAt - h * 0.08);
    if (near) {
        std::vector<Point> slope;
        for (int i = 0; i < 30; ++i) slope.push_back({rng.uniform(0, w), rng.uniform(0.12, 0.45)});
        std::sort(slope.begin(), slope.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
        for (const Point& at : slope) {
            const double base = edge(at.x) + h * at.y, height = h * (0.06 + 0.3 * at.y);
            strip.wrapped(at.x - height * 0.2, at.x + height * 0.2,
                          [&](double dx) { SochiScenery::fir(p, at.x + dx, base, height, fir, 0.24); });
        }
    }
    return canvas;
}

std::unique_ptr<Canvas> SochiStrips::_hills(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // Two bands of rolling snow hills behind the near ridge, a small grove or two on the
    // back one; their crests show where the ridge dips.
    const Tone back{0.5, 0}, front{0.32, 0};
    Noise far(1401, w, 5), nearHills(1402, w, 7);
    auto backEdge = [&](double x) { return h * (0.13 - 0.08 * far.fractal(x, 2)); };
    auto frontEdge = [&](double x) { return h * (0.42 - 0.12 * nearHills.fractal(x, 2)); };
    Rng rng(1403);
    for (int g = 0; g < 5; ++g) {
        double centre = rng.uniform(0, w);
        int n = rng.range(4, 8);
        for (int i = 0; i < n; ++i) {
            double x = centre + rng.uniform(-90, 90);
            const double th = std::min(rng.uniform(60, 120), backEdge(x) + 10 - h * 0.02);
            strip.wrapped(x - th * 0.2, x + th * 0.2, [&](double dx) {
                SochiScenery::firSilhouette(p, x + dx, backEdge(x) + 10, th, toned(Palette::SO_PINE, {0.62, 0}),
                                            toned(Palette::SO_SNOW, {0.3, 0}));
            });
        }
    }
    Scenery::ground(p, w, h, backEdge, toned(Palette::SO_SNOW, back), toned(Palette::SO_SNOW_SHADE, back), h * 0.1);
    Scenery::ground(p, w, h, frontEdge, toned(Palette::SO_SNOW, front), toned(Palette::SO_SNOW_SHADE, front), h * 0.32);
    rim(p, w, frontEdge, 3, toned(Color::hex("#BBD2E3"), front).withAlpha(0.6), 5);
    hollows(p, strip, rng, 10, h * 0.55, h * 0.9, 150, 320, toned(Color::hex("#C6DAE8"), front).withAlpha(0.5));
    return canvas;
}

std::unique_ptr<Canvas> SochiStrips::_meadowSnow(const ArtRequest& request, bool near) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // Snowfields that step down towards the track, with young firs half buried along
    // their tops; the nearer field is brighter and its firs greener.
    const Tone tone{near ? 0.06 : 0.16, 0};
    Noise field(1500 + near, w, near ? 11 : 8);
    auto edge = [&](double x) { return h * (0.22 - 0.13 * field.fractal(x, 2)); };
    Rng rng(1510 + near);
    const SochiScenery::FirColors fir{toned(Palette::SO_PINE, tone), toned(Palette::SO_SNOW, tone),
                                      toned(Color::hex("#5A4030"), tone)};
    // Clumps of two to six, the tallest in the middle.
    const int clumps = near ? 9 : 7;
    for (int c = 0; c < clumps; ++c) {
        const double centre = w * (c + rng.uniform(0.1, 0.9)) / clumps;
        const int n = rng.range(2, 6);
        std::vector<Tree> clump;
        for (int i = 0; i < n; ++i) {
            double off = rng.uniform(-1, 1);
            clump.push_back(
                {centre + off * h * 0.35, h * rng.uniform(0.3, near ? 0.75 : 0.5) * (1 - 0.4 * std::abs(off))});
        }
        std::sort(clump.begin(), clump.end(), [](const Tree& a, const Tree& b) { return a.height > b.height; });
        for (const Tree& t : clump) {
            const double sunk = rng.uniform(0.05, 0.2);
            // No tip may reach the strip's top, where it would be cut off straight.
            const double height = std::min(t.height, (edge(t.x) - h * 0.03) / (1 - sunk));
            const double base = edge(t.x) + height * sunk;
            strip.wrapped(t.x - height * 0.2, t.x + height * 0.2,
                          [&](double dx) { SochiScenery::fir(p, t.x + dx, base, height, fir, 0.24); });
        }
    }
    Scenery::ground(p, w, h, edge, toned(Palette::SO_SNOW, tone), toned(Palette::SO_SNOW_SHADE, tone), h * 0.15);
    rim(p, w, edge, 4, Color{1, 1, 1, 0.8}, 6);
    hollows(p, strip, rng, 14, h * 0.4, h * 0.92, 140, 300, toned(Color::hex("#C3D8E7"), tone).withAlpha(0.55));
    return canvas;
}

std::unique_ptr<Canvas> SochiStrips::_track(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // The top of the strip stays clear so the side shields behind the race show over the
    // track's far lip.
    Noise lip(1601, w, 10);
    auto edge = [&](double x) { return h * (0.27 - 0.025 * lip.at(x)); };
    Scenery::ground(p, w, h, edge, Palette::SO_SNOW, Color::hex("#D4E4EE"), h * 0.3);
    // A soft shadow under the far lip, then the groomed corduroy, its lines further apart
    // the nearer they come.
    p.rect(0, h * 0.2, w, h * 0.2);
    p.fillLinear({0, h * 0.27}, {0, h * 0.4},
                 {{0, Color::hex("#C5D9E8").withAlpha(0.6)}, {1, Color::hex("#C5D9E8").withAlpha(0)}});
    double y = h * 0.42;
    for (int i = 0; y < h; ++i) {
        p.rect(0, y, w, 3 + i);
        p.fill(Color::hex("#C9DCEA").withAlpha(0.4));
        y += h * (0.05 + 0.02 * i);
    }
    // Two long ski grooves that wander gently.
    Noise wander(1602, w, 4);
    for (int g = 0; g < 2; ++g) {
        std::vector<Point> groove;
        for (double x = 0; x < w; x += 24) groove.push_back({x, h * (0.62 + 0.04 * g) + 14 * wander.at(x)});
        groove.push_back({w, h * (0.62 + 0.04 * g) + 14 * wander.at(w)});
        p.smooth(groove, false);
        p.stroke(Color::hex("#B9D0E2").withAlpha(0.5), 7);
    }
    Rng rng(1603);
    TileStrip strip(w);
    for (int i = 0; i < 50; ++i) {
        double cx = rng.uniform(0, w), cy = rng.uniform(h * 0.3, h * 0.95), r = rng.uniform(3, 7);
        strip.wrapped(cx - r, cx + r, [&](double dx) {
            p.circle(cx + dx, cy, r);
            p.fill(Color{1, 1, 1, 0.95});
        });
    }
    return canvas;
}

std::unique_ptr<Canvas> SochiStrips::_frontSnow(const ArtRequest& request, int depth) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // Drifts between the skier and the camera: low enough to leave his skis in sight, each
    // nearer one darker and smoother.
    Noise drifts(1700 + depth, w, depth == 0 ? 9 : 6);
    auto edge = [&](double x) {
        double n = depth == 0 ? drifts.fractal(x, 2) : drifts.at(x);
        return h * (0.62 - 0.16 * std::max(-0.5, n));
    };
    const Color top = depth == 0 ? Color::hex("#E8F1F7") : Color::hex("#D0E1EC");
    const Color low = depth == 0 ? Color::hex("#C8DBE8") : Color::hex("#A8C2D6");
    Scenery::ground(p, w, h, edge, top, low, h * 0.3);
    rim(p, w, edge, 5, Color{1, 1, 1, depth == 0 ? 0.75 : 0.45}, 8);
    return canvas;
}

std::unique_ptr<Canvas> SochiStrips::_frontLine(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // The nearest line of the course: a roped boundary on the last drift, dark and plain,
    // low at the scene's foot so the rope never crosses the skier.
    const Tone tone{0, 0.4};
    const int stakes = 6;
    const double gap = w / stakes;
    Noise drift(1801, w, 6);
    auto edge = [&](double x) { return h * (0.68 - 0.12 * drift.at(x)); };
    auto stakeX = [&](int k) { return gap * (k + 0.5); };
    const double ropeTop = h * 0.42;
    for (int k = 0; k < stakes; ++k) {
        double a = stakeX(k), b = a + gap;
        strip.wrapped(a, b, [&](double dx) {
            cairo_move_to(p.cr(), a + dx, ropeTop);
            cairo_curve_to(p.cr(), a + dx + gap * 0.3, ropeTop + h * 0.14, b + dx - gap * 0.3, ropeTop + h * 0.14,
                           b + dx, ropeTop);
            p.stroke(toned(Color::hex("#F2F6F9"), tone), 7);
        });
    }
    for (int k = 0; k < stakes; ++k) {
        double x = stakeX(k);
        p.roundedRect(x - 8, ropeTop - 12, 16, h, 5);
        p.fill(toned(Palette::SO_FENCE, tone));
        p.rect(x - 8, ropeTop - 12, 16, 14);
        p.fill(toned(Palette::SO_SHIELD, tone));
    }
    Scenery::ground(p, w, h, edge, Color::hex("#B8CDDD"), Color::hex("#8EA9BF"), h * 0.35);
    rim(p, w, edge, 4, Color{1, 1, 1, 0.35}, 6);
    return canvas;
}

std::unique_ptr<Canvas> SochiStrips::_padding(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // The top lies over the scene's bottom edge; below it the deep snow goes on to the
    // screen's bottom, darkening downwards like the nearest drifts.
    Noise top(1901, w, 6);
    auto edge = [&](double x) { return h * (0.27 - 0.06 * top.fractal(x, 2)); };
    Scenery::ground(p, w, h, edge, Color::hex("#D3E3EE"), Color::hex("#93B0C8"), h * 0.22);
    rim(p, w, edge, 5, Color{1, 1, 1, 0.4}, 8);
    Rng rng(1902);
    TileStrip strip(w);
    for (int i = 0; i < 12; ++i) {
        double cx = rng.uniform(0, w), cy = rng.uniform(h * 0.4, h * 0.92), rx = rng.uniform(200, 420);
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            p.ellipse(cx + dx, cy, rx, rx * 0.16);
            p.fillRadial({cx + dx - rx * 0.2, cy - rx * 0.04}, 0, rx,
                         {{0, Color{1, 1, 1, 0.3}}, {1, Color{1, 1, 1, 0}}});
        });
    }
    return canvas;
}

void SochiStrips::registerArt(ArtCatalog& catalog) {
    catalog.add("sochi_00_background.png", _sky);
    catalog.add("sochi_01_mountains.png", _mountains);
    catalog.add("sochi_02_trees.png", [](const ArtRequest& r) { return _groves(r, false); });
    catalog.add("sochi_03_snow.png", _hills);
    catalog.add("sochi_04_trees.png", [](const ArtRequest& r) { return _groves(r, true); });
    catalog.add("sochi_05_snow.png", [](const ArtRequest& r) { return _meadowSnow(r, false); });
    catalog.add("sochi_07_snow.png", [](const ArtRequest& r) { return _meadowSnow(r, true); });
    catalog.add("sochi_10_track.png", _track);
    catalog.add("sochi_11_track_front.png", [](const ArtRequest& r) { return _frontSnow(r, 0); });
    catalog.add("sochi_13_front_snow.png", [](const ArtRequest& r) { return _frontSnow(r, 1); });
    catalog.add("sochi_15_front_line.png", _frontLine);
    catalog.add("sochi_ipad_front_layer_0.png", _padding);
}

}  // namespace bundlegen
