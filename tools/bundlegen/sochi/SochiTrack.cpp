#include "tools/bundlegen/sochi/SochiTrack.h"

#include <cmath>
#include <numbers>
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

const Color WHITE = Color::hex("#FFFFFF");
const Color YELLOW = Color::hex("#F4C430");
const Color TEAL = Color::hex("#2A9D8F");
const Color SKY = Color::hex("#48A9E6");

}  // namespace

std::unique_ptr<Canvas> SochiTrack::_fence(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    // Panels alternate blue and white between white posts; one wave runs along the whole
    // fence, white on the blue panels and blue on the white ones. An even number of panels
    // keeps both the colours and the wave continuous across the seam. A thick bank of snow
    // lies along the top, the ledge the fans stand on.
    const Tone tone{0.06, 0};
    const int panels = 20;
    const double gap = w / panels, railTop = h * 0.12, railH = h * 0.045;
    const Color blue = toned(Palette::SO_FENCE, tone), white = toned(WHITE, tone);
    // Only the fence's top third shows over the shields, so the wave runs high.
    auto wave = [&](double x, double shift) {
        return h * (0.3 + shift) + h * 0.03 * std::sin(x / (gap * 2) * 2 * std::numbers::pi);
    };
    for (int k = 0; k < panels; ++k) {
        const double x0 = k * gap, x1 = x0 + gap;
        const bool isBlue = k % 2 == 0;
        p.rect(x0, railTop, gap, h - railTop);
        p.fillLinear({0, railTop}, {0, h},
                     {{0, (isBlue ? blue : white).shade(0.06)}, {1, (isBlue ? blue : white).shade(-0.12)}});
        std::vector<Point> band;
        for (double x = x0; x <= x1 + 0.1; x += gap / 12) band.push_back({x, wave(x, -0.035)});
        for (double x = x1; x >= x0 - 0.1; x -= gap / 12) band.push_back({x, wave(x, 0.035)});
        p.polygon(band);
        p.fill(isBlue ? white : blue);
        // The boards the panel is made of.
        for (double y = h * 0.38; y < h; y += h * 0.13) {
            p.rect(x0, y, gap, h * 0.012);
            p.fill((isBlue ? blue : white).shade(-0.18));
        }
    }
    for (int k = 0; k < panels; ++k) {
        const double x = k * gap, pw = gap * 0.09;
        strip.wrapped(x - pw, x + pw, [&](double dx) {
            p.roundedRect(x + dx - pw / 2, railTop - h * 0.03, pw, h, pw * 0.4);
            p.fillLinear({x + dx - pw / 2, 0}, {x + dx + pw / 2, 0},
                         {{0, toned(Color::hex("#F4F7FA"), tone)}, {1, toned(Color::hex("#B9C7D6"), tone)}});
        });
    }
    p.rect(0, railTop, w, railH);
    p.fillLinear({0, railTop}, {0, railTop + railH}, {{0, white}, {1, toned(Color::hex("#C6D3E0"), tone)}});
    p.rect(0, railTop + railH, w, h * 0.03);
    p.fillLinear({0, railTop + railH}, {0, railTop + railH + h * 0.03},
                 {{0, Color{0, 0, 0, 0.22}}, {1, Color{0, 0, 0, 0}}});
    Noise cap(2102, w, 14), drips(2103, w, 22);
    auto capTop = [&](double x) { return h * (0.05 - 0.02 * cap.at(x)); };
    auto capFoot = [&](double x) { return h * (0.17 + 0.03 * drips.fractal(x, 2)); };
    std::vector<Point> bank;
    for (double x = 0; x < w; x += 12) bank.push_back({x, capTop(x)});
    bank.push_back({w, capTop(w)});
    for (double x = w; x > 0; x -= 12) bank.push_back({x, capFoot(x)});
    bank.push_back({0, capFoot(0)});
    p.polygon(bank);
    p.fillLinear({0, h * 0.03}, {0, h * 0.2},
                 {{0, toned(Palette::SO_SNOW, tone)}, {1, toned(Palette::SO_SNOW_SHADE, tone)}});
    // Snow drifted against the foot of the fence.
    Noise drift(2101, w, 12);
    Scenery::ground(
        p, w, h, [&](double x) { return h * (0.82 - 0.06 * drift.fractal(x, 2)); }, toned(Palette::SO_SNOW, tone),
        toned(Palette::SO_SNOW_SHADE, tone), h * 0.78);
    return canvas;
}

std::unique_ptr<Canvas> SochiTrack::_shields(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // Red boards along the far edge of the track. Only their tops show over the track's
    // lip, so the emblems sit high: a snowflake, a row of peaks, stars, a wave.
    const int boards = 8;
    const double gap = w / boards, top = h * 0.05;
    const Color red = Palette::SO_SHIELD;
    for (int k = 0; k < boards; ++k) {
        const double x0 = k * gap + gap * 0.015, bw = gap * 0.97, cx = x0 + bw / 2, cy = h * 0.3;
        p.roundedRect(x0, top, bw, h, h * 0.04);
        p.fillLinear({0, top}, {0, h}, {{0, red.shade(0.1)}, {0.5, red}, {1, red.shade(-0.2)}});
        // A bevel: lit left edge, shaded right edge.
        p.rect(x0, top + h * 0.02, bw * 0.012, h);
        p.fill(Color{1, 1, 1, 0.25});
        p.rect(x0 + bw * 0.988, top + h * 0.02, bw * 0.012, h);
        p.fill(Color{0, 0, 0, 0.2});
        p.roundedRect(x0 + bw * 0.03, top + h * 0.045, bw * 0.94, h * 0.5, h * 0.03);
        p.stroke(WHITE.withAlpha(0.9), h * 0.018);
        switch (k % 4) {
            case 0:
                SochiScenery::snowflake(p, cx, cy, h * 0.14, WHITE, h * 0.025);
                break;
            case 1:
                for (int i = -1; i <= 1; ++i) {
                    double px = cx + i * bw * 0.14, peak = cy - h * (i == 0 ? 0.14 : 0.09);
                    p.polygon({{px - bw * 0.12, cy + h * 0.12}, {px, peak}, {px + bw * 0.12, cy + h * 0.12}});
                    p.fill(i == 0 ? WHITE : WHITE.withAlpha(0.75));
                }
                break;
            case 2:
                for (int i = -2; i <= 2; ++i) {
                    std::vector<Point> star;
                    double sx = cx + i * bw * 0.16, sy = cy, r = h * (i == 0 ? 0.12 : 0.08);
                    for (int j = 0; j < 10; ++j) {
                        double a = -std::numbers::pi / 2 + j * std::numbers::pi / 5;
                        double rr = j % 2 ? r * 0.42 : r;
                        star.push_back({sx + std::cos(a) * rr, sy + std::sin(a) * rr});
                    }
                    p.polygon(star);
                    p.fill(i == 0 ? Color::hex("#FFE08A") : WHITE);
                }
                break;
            default:
                for (int i = 0; i < 3; ++i) {
                    std::vector<Point> line;
                    for (int j = 0; j <= 16; ++j) {
                        double u = j / 16.0;
                        line.push_back({x0 + bw * (0.12 + 0.76 * u),
                                        cy + h * (0.07 * (i - 1)) + h * 0.035 * std::sin(u * 4 * std::numbers::pi)});
                    }
                    p.smooth(line, false);
                    p.stroke(WHITE, h * 0.028);
                }
                break;
        }
        // A crust of snow on the board's top.
        Rng rng(2200 + static_cast<uint64_t>(k));
        for (int i = 0; i < 5; ++i) {
            double sx = x0 + bw * rng.uniform(0.05, 0.95), rx = bw * rng.uniform(0.04, 0.09);
            p.ellipse(sx, top + h * 0.005, rx, h * 0.022);
            p.fill(Palette::SO_SNOW);
        }
    }
    // Snow banked against the boards' feet, hidden behind the track's lip.
    Noise bank(2202, w, 10);
    Scenery::ground(
        p, w, h, [&](double x) { return h * (0.8 - 0.05 * bank.at(x)); }, Palette::SO_SNOW, Palette::SO_SNOW_SHADE,
        h * 0.75);
    return canvas;
}

std::unique_ptr<Canvas> SochiTrack::_arch(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // A decor arch by the camera: slim legs and a thin band so the skier shows through it,
    // covered in a patchwork of the games' colours, darkened as the nearest things are.
    const Tone tone{0, 0.25};
    const double band = w * 0.085, outer = w * 0.46, inner = outer - band, cx = w / 2, cy = outer + h * 0.01;
    auto archPath = [&] {
        cairo_t* cr = p.cr();
        cairo_move_to(cr, cx - outer, h);
        cairo_line_to(cr, cx - outer, cy);
        cairo_arc(cr, cx, cy, outer, std::numbers::pi, 2 * std::numbers::pi);
        cairo_line_to(cr, cx + outer, h);
        cairo_line_to(cr, cx + inner, h);
        cairo_line_to(cr, cx + inner, cy);
        cairo_arc_negative(cr, cx, cy, inner, 2 * std::numbers::pi, std::numbers::pi);
        cairo_line_to(cr, cx - inner, h);
        cairo_close_path(cr);
    };
    const Color patches[] = {Palette::SO_FENCE, WHITE, Palette::SO_SHIELD, YELLOW, TEAL, SKY};
    p.save();
    archPath();
    cairo_clip(p.cr());
    Rng rng(2301);
    const double cell = band * 0.75;
    for (double y = 0; y < h; y += cell) {
        for (double x = 0; x < w; x += cell) {
            const Color a = toned(patches[rng.range(0, 5)], tone), b = toned(patches[rng.range(0, 5)], tone);
            bool flip = rng.chance(0.5);
            p.polygon({{x, y}, {x + cell, y}, flip ? Point{x + cell, y + cell} : Point{x, y + cell}});
            p.fill(a);
            p.polygon({{x + cell, y + cell}, {x, y + cell}, flip ? Point{x, y} : Point{x + cell, y}});
            p.fill(b);
        }
    }
    // Light from the top left: the right leg and the arch's underside in shade.
    p.rect(cx + inner, 0, band, h);
    p.fill(Color{0, 0, 0, 0.18});
    p.restore();
    archPath();
    p.stroke(toned(WHITE, tone).withAlpha(0.8), w * 0.008);
    // The medallion at the crown.
    const double my = cy - outer + band / 2, mr = band * 0.95;
    p.circle(cx, my, mr);
    p.fill(toned(WHITE, tone));
    p.circle(cx, my, mr * 0.86);
    p.fill(toned(Palette::SO_FENCE, tone));
    SochiScenery::snowflake(p, cx, my, mr * 0.65, toned(WHITE, tone), mr * 0.12);
    // Weighted feet sunk in the snow.
    for (double side : {-1.0, 1.0}) {
        double fx = cx + side * (outer - band / 2);
        p.roundedRect(fx - band * 0.8, h - h * 0.05, band * 1.6, h * 0.05 + 2, band * 0.2);
        p.fill(toned(Color::hex("#33475B"), tone));
        p.ellipse(fx, h, band * 1.2, h * 0.02);
        p.fill(toned(Palette::SO_SNOW_SHADE, tone));
    }
    return canvas;
}

void SochiTrack::registerArt(ArtCatalog& catalog) {
    catalog.add("sochi_t08_fence.png", _fence);
    catalog.add("sochi_t08_side_shield.png", _shields);
    catalog.add("sochi_t17_decor.png", _arch);
}

}  // namespace bundlegen
