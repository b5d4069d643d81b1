#include "tools/bundlegen/mountains/MountainsStrips.h"

#include <algorithm>
#include <cmath>

#include "tools/bundlegen/kit/Noise.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/kit/Scenery.h"
#include "tools/bundlegen/kit/TileStrip.h"

namespace bundlegen {

namespace {

// The pale sky low over the ranges: far things lean towards it.
const Color HAZE = Color::hex("#D6E8F4");
const Color SHADE = Color::hex("#C3D6E6");
const Color ROCK = Color::hex("#5E6E82");
const Color HOLLOW = Color::hex("#AFC6DB");

Color hazed(const Color& c, double amount) { return c.mix(HAZE, amount); }

// A rock poking out of the snow, its top under a cap of snow; (x, baseY) is where it meets
// the snow.
void rockInSnow(Painter& p, double x, double baseY, double width, double height, const Color& rock, const Color& snow,
                Rng& rng) {
    std::vector<Point> outline{{x - width / 2, baseY}};
    const int steps = 7;
    for (int i = 1; i < steps; ++i) {
        double t = static_cast<double>(i) / steps;
        double bump = std::sin(t * 3.14159) * rng.uniform(0.75, 1.0);
        outline.push_back({x - width / 2 + width * t, baseY - height * bump});
    }
    outline.push_back({x + width / 2, baseY});
    p.polygon(outline);
    p.fillLinear({x - width / 2, baseY - height}, {x + width / 2, baseY},
                 {{0, rock.shade(0.12)}, {1, rock.shade(-0.25)}});
    p.ellipse(x - width * 0.06, baseY - height * 0.86, width * 0.36, height * 0.22);
    p.fill(snow);
}

// A small wooden chalet standing on (x, baseY), `height` to the roof's ridge, hazed by
// the distance it stands at.
void chalet(Painter& p, double x, double baseY, double height) {
    const double w = height * 1.1, wall = height * 0.5;
    const Color wood = hazed(Color::hex("#8A4B2F"), 0.3);
    p.rect(x - w / 2, baseY - wall, w, wall);
    p.fillLinear({x - w / 2, 0}, {x + w / 2, 0}, {{0, wood.shade(0.1)}, {1, wood.shade(-0.15)}});
    p.rect(x - w * 0.28, baseY - wall * 0.7, w * 0.18, wall * 0.32);
    p.rect(x + w * 0.1, baseY - wall * 0.7, w * 0.18, wall * 0.32);
    p.fill(hazed(Color::hex("#FFD166"), 0.25));
    p.polygon({{x - w * 0.66, baseY - wall + 4}, {x, baseY - height}, {x + w * 0.66, baseY - wall + 4}});
    p.fill(hazed(Palette::MT_SNOW, 0.25));
    p.polygon({{x - w * 0.66, baseY - wall + 4},
               {x + w * 0.66, baseY - wall + 4},
               {x + w * 0.6, baseY - wall + 12},
               {x - w * 0.6, baseY - wall + 12}});
    p.fill(hazed(Color::hex("#5B3322"), 0.3));
}

}  // namespace

std::unique_ptr<Canvas> MountainsStrips::_sky(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    p.rect(0, 0, w, h);
    p.fillLinear({0, 0}, {0, h},
                 {{0, Color::hex("#6FAFE0")}, {0.38, Palette::MT_SKY}, {0.7, Color::hex("#C4E0F3")}, {1, HAZE}});
    // The backdrop stands still and tiles side by side across a wider screen: the sun sits
    // where its neighbour tile's copy is off the screen.
    p.glow(w * 0.72, h * 0.17, h * 0.36, Color::hex("#FFF8DC").withAlpha(0.8));
    p.circle(w * 0.72, h * 0.17, h * 0.055);
    p.fill(Color::hex("#FFFBEA"));
    // Thin high clouds, long and faint, so the repeat never shows.
    TileStrip strip(w);
    Rng rng(1101);
    for (int i = 0; i < 6; ++i) {
        double cx = rng.uniform(0, w), cy = rng.uniform(h * 0.08, h * 0.42);
        double rx = rng.uniform(300, 560), ry = rng.uniform(22, 46);
        strip.wrapped(cx - rx * 1.4, cx + rx * 1.4, [&](double dx) {
            for (int k = -3; k <= 3; ++k) {
                double x = cx + dx + k * rx * 0.3, y = cy - (3 - std::abs(k)) * ry * 0.18;
                p.ellipse(x, y, rx * 0.42, ry);
                p.fillRadial({x, y}, 0, rx * 0.42, {{0, Color{1, 1, 1, 0.32}}, {1, Color{1, 1, 1, 0}}});
            }
        });
    }
    return canvas;
}

std::unique_ptr<Canvas> MountainsStrips::_snowField(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // The field's top edge hides the feet of the nearest range; the forest on it stands in
    // the mist at their foot.
    Noise back(1201, w, 7);
    auto backEdge = [&](double x) { return h * (0.16 - 0.03 * back.fractal(x, 2)); };
    Scenery::ground(p, w, h, backEdge, Palette::MT_SNOW.mix(Palette::MT_SKY, 0.4), SHADE.mix(Palette::MT_SKY, 0.45), 0);

    // The forest at the foot of the mountains, in long stands with clearings between.
    Rng rng(1202);
    const Color fir = hazed(Color::hex("#33586A"), 0.42);
    const Color firSnow = hazed(Palette::MT_SNOW, 0.3);
    for (double gx = rng.uniform(0, 200); gx < w; gx += rng.uniform(150, 450)) {
        double end = gx + rng.uniform(300, 900);
        for (double tx = gx; tx < end; tx += rng.uniform(22, 48)) {
            double th = rng.uniform(60, 125), x = tx;
            double ty = backEdge(std::fmod(x, w)) + h * 0.02;
            strip.wrapped(x - th * 0.2, x + th * 0.2,
                          [&](double dx) { Scenery::spruceSilhouette(p, x + dx, ty, th, fir, firSnow); });
        }
        gx = end;
    }
    // Nearer swells of snow in front of the forest: white on their crests, blue where the
    // next one rises in front.
    Noise swells(1203, w, 5);
    auto swell = [&](int k) {
        return [&, k](double x) { return h * (0.24 + 0.2 * k - 0.05 * swells.fractal(x + k * 977.0, 2)); };
    };
    for (int k = 0; k < 3; ++k) {
        auto edge = swell(k);
        double bottom = k < 2 ? h * (0.52 + 0.2 * k) : h;
        Scenery::ground(p, w, bottom, edge, Palette::MT_SNOW.mix(Palette::MT_SKY, 0.36 - 0.1 * k),
                        HOLLOW.mix(Palette::MT_SKY, 0.4 - 0.1 * k), h * (0.24 + 0.2 * k));
    }
    auto frontEdge = swell(0);
    // A couple of chalets up on the far swell, their roofs under snow.
    for (int i = 0; i < 2; ++i) {
        double cx = w * (0.3 + 0.45 * i) + rng.uniform(-150, 150);
        chalet(p, cx, frontEdge(cx) + 8, rng.uniform(95, 120));
    }
    for (int i = 0; i < 9; ++i) {
        double rx = rng.uniform(70, 150), x = rng.uniform(0, w);
        double y = frontEdge(x) + rng.uniform(4, 14);
        uint64_t seed = rng.nextRaw();
        strip.wrapped(x - rx, x + rx, [&](double dx) {
            Rng local(seed);
            rockInSnow(p, x + dx, y, rx, rx * 0.45, hazed(ROCK, 0.45), hazed(Palette::MT_SNOW, 0.15), local);
        });
    }
    // Soft blue hollows between the swells.
    for (int i = 0; i < 14; ++i) {
        double cx = rng.uniform(0, w), rx = rng.uniform(160, 380);
        double cy = frontEdge(cx) + h * rng.uniform(0.1, 0.5);
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            p.ellipse(cx + dx, cy, rx, rx * 0.12);
            p.fillRadial({cx + dx + rx * 0.2, cy}, 0, rx,
                         {{0, hazed(HOLLOW, 0.2).withAlpha(0.7)}, {1, hazed(HOLLOW, 0.2).withAlpha(0)}});
        });
    }
    return canvas;
}

std::unique_ptr<Canvas> MountainsStrips::_bank(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    Noise bank(1301, w, 11);
    auto edge = [&](double x) { return h * (0.09 - 0.06 * bank.fractal(x, 3)); };
    // Trail poles and stretches of slatted snow fence stand on the crest, drawn before the
    // snow so that it covers their feet.
    Rng rng(1302);
    const Color wood = Color::hex("#8A5A3B");
    for (double x = rng.uniform(100, 400); x < w; x += rng.uniform(700, 1300)) {
        if (rng.chance(0.5)) {
            double px = x, top = edge(px) - h * 0.3;
            strip.wrapped(px - 10, px + 10, [&](double dx) {
                for (int band = 0; band < 4; ++band) {
                    double y0 = top + band * h * 0.075;
                    p.rect(px + dx - 7, y0, 14, h * 0.075 + 1);
                    p.fill(band % 2 ? Color::hex("#2F3B4A") : Color::hex("#E76F51"));
                }
            });
            continue;
        }
        double length = rng.uniform(300, 600), fx = x;
        strip.wrapped(fx, fx + length, [&](double dx) {
            for (double sx = fx; sx < fx + length; sx += 34) {
                double base = edge(std::fmod(sx, w)) + 30;
                p.rect(sx + dx, base - h * 0.2 - 30, 14, h * 0.2 + 30);
                p.fill(wood.shade(std::fmod(sx, 68) < 34 ? 0.05 : -0.08));
            }
            for (double rail : {0.12, 0.2}) {
                p.rect(fx + dx - 6, edge(std::fmod(fx, w)) - h * rail, length + 12, 10);
                p.fill(wood.shade(-0.25));
            }
        });
    }
    Scenery::ground(p, w, h, edge, Palette::MT_SNOW, SHADE, h * 0.05);
    for (int i = 0; i < 6; ++i) {
        double x = rng.uniform(0, w), rx = rng.uniform(90, 170);
        double y = edge(x) + rng.uniform(60, 140);
        uint64_t seed = rng.nextRaw();
        strip.wrapped(x - rx, x + rx, [&](double dx) {
            Rng local(seed);
            rockInSnow(p, x + dx, y, rx, rx * 0.4, hazed(ROCK, 0.2), Palette::MT_SNOW, local);
        });
    }
    // Wind ripples across the bank, lit on their upper side.
    for (int i = 0; i < 22; ++i) {
        double cx = rng.uniform(0, w), rx = rng.uniform(120, 300);
        double cy = edge(cx) + h * rng.uniform(0.12, 0.8);
        strip.wrapped(cx - rx, cx + rx, [&](double dx) {
            p.ellipse(cx + dx, cy, rx, rx * 0.1);
            p.fillRadial({cx + dx + rx * 0.15, cy + rx * 0.03}, 0, rx,
                         {{0, HOLLOW.withAlpha(0.6)}, {1, HOLLOW.withAlpha(0)}});
        });
    }
    return canvas;
}

std::unique_ptr<Canvas> MountainsStrips::_track(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Noise lip(1401, w, 10);
    auto edge = [&](double x) { return h * (0.08 - 0.05 * lip.at(x)); };
    Scenery::ground(p, w, h, edge, Palette::MT_SNOW, Color::hex("#CFDEEA"), h * 0.1);
    // The groomed piste: fine corduroy along the track and two long grooves of skis before.
    for (int i = 0; i < 16; ++i) {
        double y = h * (0.22 + 0.045 * i);
        p.rect(0, y, w, h * 0.006);
        p.fill(SHADE.withAlpha(0.22));
    }
    for (double y : {0.52, 0.56}) {
        p.rect(0, h * y, w, h * 0.012);
        p.fill(Color::hex("#B9CEDF").withAlpha(0.55));
        p.rect(0, h * y + h * 0.012, w, h * 0.005);
        p.fill(Color{1, 1, 1, 0.8});
    }
    Rng rng(1402);
    TileStrip strip(w);
    for (int i = 0; i < 45; ++i) {
        double cx = rng.uniform(0, w), cy = rng.uniform(h * 0.15, h * 0.95), r = rng.uniform(3, 7);
        strip.wrapped(cx - r, cx + r, [&](double dx) {
            p.circle(cx + dx, cy, r);
            p.fill(Color{1, 1, 1, 0.9});
        });
    }
    return canvas;
}

std::unique_ptr<Canvas> MountainsStrips::_lip(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // The snow's front edge, just below the skis: low, so it never reaches the skier.
    Noise lip(1501, w, 13);
    auto edge = [&](double x) { return h * (0.3 - 0.16 * lip.fractal(x, 2)); };
    Scenery::ground(p, w, h, edge, Color::hex("#E8F0F6"), Color::hex("#C0D2E2"), h * 0.15);
    std::vector<Point> rim;
    for (double x = 0; x <= w; x += 12) rim.push_back({x, edge(x) + 5});
    p.smooth(rim, false);
    p.stroke(Color{1, 1, 1, 0.85}, 7);
    return canvas;
}

std::unique_ptr<Canvas> MountainsStrips::_drift(const ArtRequest& request, bool nearer) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // The nearer the drift, the darker and plainer it is, so what passes behind it still reads.
    Noise drift(1601 + nearer, w, nearer ? 5 : 8);
    auto edge = [&](double x) {
        double n = nearer ? drift.at(x) : drift.fractal(x, 2);
        return h * (0.5 - 0.3 * std::max(-0.5, n));
    };
    const Color top = nearer ? Color::hex("#B9CBDD") : Color::hex("#D4E1EC");
    const Color low = nearer ? Color::hex("#8BA3BD") : Color::hex("#AEC3D6");
    Scenery::ground(p, w, h, edge, top, low, h * 0.2);
    // Spindrift: snow blown off the crests in long thin veils.
    TileStrip strip(w);
    Rng rng(1603 + nearer);
    for (int i = 0; i < (nearer ? 7 : 10); ++i) {
        double cx = rng.uniform(0, w), rx = rng.uniform(180, 360);
        double cy = edge(cx) - rng.uniform(4, 20);
        strip.wrapped(cx - rx, cx + rx * 1.2, [&](double dx) {
            for (int k = 0; k < 3; ++k) {
                double x = cx + dx + k * rx * 0.35, y = cy - k * 9;
                p.ellipse(x, y, rx * (0.7 - 0.15 * k), 10 + 4 * k);
                p.fillRadial({x, y}, 0, rx * (0.7 - 0.15 * k),
                             {{0, Color{1, 1, 1, 0.45 - 0.1 * k}}, {1, Color{1, 1, 1, 0}}});
            }
        });
    }
    if (!nearer) {
        std::vector<Point> rim;
        for (double x = 0; x <= w; x += 12) rim.push_back({x, edge(x) + 5});
        p.smooth(rim, false);
        p.stroke(Color{1, 1, 1, 0.6}, 7);
    }
    return canvas;
}

void MountainsStrips::registerArt(ArtCatalog& catalog) {
    catalog.add("mountains_00_background.png", _sky);
    catalog.add("mountains_04_snow.png", _snowField);
    catalog.add("mountains_05_track.png", _bank);
    catalog.add("mountains_06_track.png", _track);
    catalog.add("mountains_07_front.png", _lip);
    catalog.add("mountains_10_snow.png", [](const ArtRequest& r) { return _drift(r, false); });
    catalog.add("mountains_11_snow.png", [](const ArtRequest& r) { return _drift(r, true); });
}

}  // namespace bundlegen
