#include "tools/bundlegen/sochi/SochiScenery.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Scenery.h"

namespace bundlegen {

namespace {

const Color FLAG_RED = Palette::SO_SHIELD;
const Color FLAG_BLUE = Palette::SO_FENCE;
const Color FLAG_YELLOW = Color::hex("#F4C430");
const Color FLAG_GREEN = Color::hex("#2A9D8F");
const Color FLAG_ORANGE = Color::hex("#F4A261");
const Color FLAG_SKY = Color::hex("#48A9E6");
const Color FLAG_WHITE = Color::hex("#FFFFFF");

// Narrower than the spruce, with more and shallower tiers.
const Scenery::SilhouetteShape FIR_SILHOUETTE{.halfWidth = 0.16,
                                              .tiers = 7,
                                              .topWidth = 0.3,
                                              .notchInset = 0.4,
                                              .notchDrop = 0.025,
                                              .capHalf = 0.26,
                                              .capSide = 0.84,
                                              .capBottom = 0.87};

void star(Painter& p, double cx, double cy, double r) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        double radius = i % 2 ? r * 0.42 : r;
        points.push_back({cx + std::cos(a) * radius, cy + std::sin(a) * radius});
    }
    p.polygon(points);
}

}  // namespace

Color SochiScenery::toned(const Color& c, Tone tone) { return c.mix(Palette::SO_SKY_LOW, tone.haze).shade(-tone.dark); }

void SochiScenery::fir(Painter& p, double x, double baseY, double height, const FirColors& c, double snowDepth) {
    const double width = height * 0.38;
    p.rect(x - width * 0.05, baseY - height * 0.1, width * 0.1, height * 0.11);
    p.fill(c.trunk);
    const int tiers = 6;
    // The lowest tier first, so every tier above hangs over the one below it and the snow
    // shows on the shoulders that reach out beyond it.
    for (int t = tiers - 1; t >= 0; --t) {
        const double top = baseY - height + t * height * 0.14;
        const double bottom = baseY - height * 0.06 - (tiers - 1 - t) * height * 0.145;
        const double half = width * (0.22 + 0.78 * (t + 1) / tiers) / 2;
        const double droop = (bottom - top) * 0.14;
        auto tier = [&] {
            cairo_t* cr = p.cr();
            double h = bottom - top;
            cairo_move_to(cr, x, top);
            cairo_curve_to(cr, x + half * 0.25, top + h * 0.45, x + half * 0.75, bottom - h * 0.2, x + half, bottom);
            // Branch tips droop along the lower edge.
            const int tips = 4 + t / 2;
            for (int k = 1; k <= tips; ++k) {
                double u = 1 - 2.0 * k / tips;
                double mid = 1 - 2.0 * (k - 0.5) / tips;
                cairo_line_to(cr, x + half * mid * 0.96, bottom - droop);
                cairo_line_to(cr, x + half * u, bottom + (k == tips ? 0 : droop * 0.3));
            }
            cairo_curve_to(cr, x - half * 0.75, bottom - h * 0.2, x - half * 0.25, top + h * 0.45, x, top);
            cairo_close_path(cr);
        };
        const Stops shading = {{0, c.needles.shade(0.14)}, {0.55, c.needles}, {1, c.needles.shade(-0.22)}};
        Scenery::snowOnTier(p, tier, x - half, x + half, shading, c.snow, (bottom - top) * snowDepth);
    }
}

void SochiScenery::firSilhouette(Painter& p, double x, double baseY, double height, const Color& fill,
                                 const Color& snow) {
    Scenery::spruceSilhouette(p, x, baseY, height, fill, snow, FIR_SILHOUETTE);
    // A fleck of snow on each left shoulder, where the light falls.
    const Scenery::SilhouetteShape& s = FIR_SILHOUETTE;
    const double half = height * s.halfWidth;
    for (int t = 2; t < s.tiers; t += 2) {
        double y = baseY - height + height * t / s.tiers;
        double w = half * (s.topWidth + (1 - s.topWidth) * t / s.tiers);
        p.polygon({{x - w, y}, {x - w * s.notchInset, y - height * s.notchDrop}, {x - w * 0.55, y - height * 0.05}});
        p.fill(snow);
    }
}

void SochiScenery::snowflake(Painter& p, double cx, double cy, double r, const Color& c, double width) {
    for (int i = 0; i < 6; ++i) {
        double a = std::numbers::pi / 2 + i * std::numbers::pi / 3;
        double ux = std::cos(a), uy = -std::sin(a);
        cairo_move_to(p.cr(), cx, cy);
        cairo_line_to(p.cr(), cx + ux * r, cy + uy * r);
        for (double at : {0.5, 0.75}) {
            double bx = cx + ux * r * at, by = cy + uy * r * at, tick = r * (at > 0.6 ? 0.2 : 0.28);
            for (double side : {-1.0, 1.0}) {
                double ta = a + side * std::numbers::pi / 4;
                cairo_move_to(p.cr(), bx, by);
                cairo_line_to(p.cr(), bx + std::cos(ta) * tick, by - std::sin(ta) * tick);
            }
        }
    }
    p.stroke(c, width);
}

void SochiScenery::flagDesign(Painter& p, int design, double x, double y, double w, double h, Tone tone) {
    auto c = [&](const Color& col) { return toned(col, tone); };
    auto block = [&](double x0, double y0, double x1, double y1, const Color& col) {
        p.rect(x + w * x0, y + h * y0, w * (x1 - x0), h * (y1 - y0));
        p.fill(c(col));
    };
    const double r = std::min(w, h);
    switch ((design % FLAG_DESIGNS + FLAG_DESIGNS) % FLAG_DESIGNS) {
        case 0:  // split on the diagonal, a white disc over the join
            block(0, 0, 1, 1, FLAG_YELLOW);
            p.polygon({{x, y}, {x + w, y}, {x, y + h}});
            p.fill(c(FLAG_BLUE));
            p.circle(x + w / 2, y + h / 2, r * 0.2);
            p.fill(c(FLAG_WHITE));
            break;
        case 1:  // green, white, green upright bands with a red disc
            block(0, 0, 1, 1, FLAG_WHITE);
            block(0, 0, 0.3, 1, FLAG_GREEN);
            block(0.7, 0, 1, 1, FLAG_GREEN);
            p.circle(x + w / 2, y + h / 2, r * 0.13);
            p.fill(c(FLAG_RED));
            break;
        case 2: {  // red with a white wave and a yellow star by the hoist
            block(0, 0, 1, 1, FLAG_RED);
            std::vector<Point> wave;
            for (int i = 0; i <= 12; ++i) wave.push_back({x + w * i / 12.0, y + h * (0.5 + 0.07 * std::sin(i))});
            for (int i = 12; i >= 0; --i) wave.push_back({x + w * i / 12.0, y + h * (0.68 + 0.07 * std::sin(i))});
            p.polygon(wave);
            p.fill(c(FLAG_WHITE));
            star(p, x + w * 0.2, y + h * 0.25, r * 0.15);
            p.fill(c(FLAG_YELLOW));
            break;
        }
        case 3:  // an orange cross on teal, set towards the hoist
            block(0, 0, 1, 1, FLAG_GREEN);
            block(0.28, 0, 0.42, 1, FLAG_ORANGE);
            block(0, 0.42, 1, 0.58, FLAG_ORANGE);
            break;
        case 4:  // teal over white, an orange wedge from the hoist holding a white star
            block(0, 0, 1, 0.5, FLAG_GREEN);
            block(0, 0.5, 1, 1, FLAG_WHITE);
            p.polygon({{x, y}, {x + w * 0.42, y + h / 2}, {x, y + h}});
            p.fill(c(FLAG_ORANGE));
            star(p, x + w * 0.13, y + h / 2, r * 0.12);
            p.fill(c(FLAG_WHITE));
            break;
        case 5:  // quartered red and yellow with a blue ring
            block(0, 0, 1, 1, FLAG_RED);
            block(0.5, 0, 1, 0.5, FLAG_YELLOW);
            block(0, 0.5, 0.5, 1, FLAG_YELLOW);
            p.circle(x + w / 2, y + h / 2, r * 0.22);
            p.stroke(c(FLAG_BLUE), r * 0.09);
            break;
        case 6:  // sky blue, a yellow sun in the canton, white lines below
            block(0, 0, 1, 1, FLAG_SKY);
            for (int i = 0; i < 3; ++i) block(0, 0.55 + i * 0.15, 1, 0.62 + i * 0.15, FLAG_WHITE);
            p.circle(x + w * 0.22, y + h * 0.26, r * 0.14);
            p.fill(c(FLAG_YELLOW));
            break;
        default:  // yellow with a green band rising to the fly and a white peak
            block(0, 0, 1, 1, FLAG_YELLOW);
            p.polygon({{x, y + h * 0.8},
                       {x, y + h},
                       {x + w * 0.25, y + h},
                       {x + w, y + h * 0.2},
                       {x + w, y},
                       {x + w * 0.75, y}});
            p.fill(c(FLAG_GREEN));
            p.polygon({{x + w * 0.12, y + h * 0.45}, {x + w * 0.27, y + h * 0.15}, {x + w * 0.42, y + h * 0.45}});
            p.fill(c(FLAG_WHITE));
            break;
    }
}

void SochiScenery::wavingFlag(Painter& p, int design, double hoistX, double topY, double w, double h, double waves,
                              Tone tone) {
    // The design is painted in thin upright slices, each shifted with the wave, so its bands
    // follow the ripples; one gradient along the cloth then lights and shades the folds.
    const int slices = 48;
    const double turn = waves * 2 * std::numbers::pi;
    auto lift = [&](double u) { return h * 0.08 * u * std::sin(u * turn); };
    std::vector<Point> cloth;
    for (int i = 0; i <= slices; ++i) {
        double u = static_cast<double>(i) / slices;
        cloth.push_back({hoistX + w * u, topY + lift(u)});
    }
    for (int i = slices; i >= 0; --i) {
        double u = static_cast<double>(i) / slices;
        cloth.push_back({hoistX + w * u, topY + h + lift(u)});
    }
    // The design is flattened into one picture first: painting its layers slice by slice
    // would let the lower layers show through the slices' soft edges.
    cairo_push_group(p.cr());
    flagDesign(p, design, hoistX, topY, w, h, tone);
    cairo_pattern_t* flat = cairo_pop_group(p.cr());
    p.save();
    p.polygon(cloth);
    cairo_clip(p.cr());
    for (int i = 0; i < slices; ++i) {
        double u0 = static_cast<double>(i) / slices, u1 = static_cast<double>(i + 1) / slices;
        p.save();
        // Each slice overlaps the next by a hair so no seam shows between them.
        p.rect(hoistX + w * u0, topY - h, w * (u1 - u0) + 1.5, h * 3);
        cairo_clip(p.cr());
        p.translate(0, lift((u0 + u1) / 2));
        cairo_set_source(p.cr(), flat);
        cairo_paint(p.cr());
        p.restore();
    }
    cairo_pattern_destroy(flat);
    Stops folds;
    const int stops = static_cast<int>(waves * 8) + 1;
    for (int i = 0; i <= stops; ++i) {
        double u = static_cast<double>(i) / stops;
        double s = std::cos(u * turn) * std::min(1.0, u * 4);
        folds.push_back({u, s > 0 ? Color{1, 1, 1, 0.22 * s} : Color{0, 0, 0, -0.2 * s}});
    }
    p.rect(hoistX, topY - h, w, h * 3);
    p.fillLinear({hoistX, 0}, {hoistX + w, 0}, folds);
    p.restore();
}

}  // namespace bundlegen
