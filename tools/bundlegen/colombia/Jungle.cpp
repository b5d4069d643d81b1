/*
 * Draws large forest shapes with cairo. The trunk, palm and liana follow their stem from one end
 * to the other and take their variation from the caller's Rng, so a call moves that sequence on
 * and the order of calls affects the picture. The beam is built in a temporary cairo group and
 * then masked. The fog bypasses Painter and blends straight into the canvas's pixels, so it veils
 * only what has been painted before it.
 */
#include "tools/bundlegen/colombia/Jungle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/bundlegen/kit/Foliage.h"
#include "tools/bundlegen/kit/Noise.h"

namespace bundlegen {

namespace {

constexpr double PI = std::numbers::pi;

// Eases from 0 to 1 with no slope at either end: 0.25 gives about 0.16 and 0.5 gives 0.5. The
// clamp makes anything below 0 exactly 0, which lets fog skip whole rows.
double smoothStep(double v) {
    v = std::clamp(v, 0.0, 1.0);
    return v * v * (3 - 2 * v);
}

}  // namespace

void Jungle::trunk(Painter& p, double x, double baseY, double topY, double width, const BarkColors& c, bool roots,
                   Rng& rng) {
    const double height = baseY - topY;
    const double bend = width * rng.uniform(-0.5, 0.5);
    // Here t is 0 at baseY and 1 at topY. The sine is 0 at the foot, so the trunk stands on x,
    // bows furthest at t = 0.625 and comes partly back by the top.
    auto xAt = [&](double t) { return x + bend * std::sin(t * PI * 0.8); };
    // Tapering upwards, flared a little where it meets the ground.
    auto half = [&](double t) {
        // The flare is 1 at the ground and gone 1.2 widths up. A trunk 100 wide has a half width
        // of 50 * 1.35 = 67.5 at its foot and 50 * 0.7 = 35 at its top, if it is taller than 120.
        double flare = std::max(0.0, 1 - t * height / (width * 1.2));
        return width / 2 * (1 - 0.3 * t) * (1 + 0.35 * flare * flare);
    };
    const Stops barkLight = {{0, c.bark.shade(0.15)}, {0.4, c.bark}, {1, c.shade}};

    if (roots) {
        // Buttress fins, the far ones first and darker.
        for (int k = 1; k >= 0; --k) {
            for (int side : {-1, 1}) {
                double spread = width * (0.7 + 0.55 * k) * rng.uniform(0.8, 1.2);
                double rootTop = baseY - width * (1.3 + 0.6 * k) * rng.uniform(0.85, 1.15);
                Point a{x + side * width * 0.12, rootTop};
                Point tip{x + side * (width * 0.45 + spread), baseY};
                cairo_move_to(p.cr(), a.x, a.y);
                cairo_curve_to(p.cr(), a.x + side * width * 0.15, a.y + (baseY - a.y) * 0.6,
                               tip.x - side * spread * 0.5, baseY - width * 0.06, tip.x, tip.y);
                // The fin's base runs past the trunk's centre line, so the trunk painted
                // afterwards covers its inner end without a gap.
                cairo_line_to(p.cr(), x - side * width * 0.1, baseY);
                cairo_close_path(p.cr());
                Color fin = side < 0 ? c.bark : c.shade;
                p.fill(k == 1 ? fin.shade(-0.12) : fin);
            }
        }
    }

    // Kept as a lambda because the same path is needed twice, for the fill and for the clip. It
    // goes up the left side and back down the right, so the polygon doesn't cross itself.
    auto outline = [&] {
        const int steps = 24;
        std::vector<Point> shape;
        for (int i = 0; i <= steps; ++i) {
            double t = static_cast<double>(i) / steps;
            shape.push_back({xAt(t) - half(t), baseY - height * t});
        }
        for (int i = steps; i >= 0; --i) {
            double t = static_cast<double>(i) / steps;
            shape.push_back({xAt(t) + half(t), baseY - height * t});
        }
        p.polygon(shape);
    };
    outline();
    p.fillLinear({x - width / 2, 0}, {x + width / 2, 0}, barkLight);

    p.save();
    outline();
    cairo_clip(p.cr());
    // Furrows of the bark along the trunk, and moss on the damp side facing the light.
    const int furrows = rng.range(5, 8);
    for (int i = 0; i < furrows; ++i) {
        double across = rng.uniform(-0.38, 0.38);
        // t1 can reach 1.1, past the top of the trunk; the clip cuts off the excess.
        double t0 = rng.uniform(0, 0.5), t1 = t0 + rng.uniform(0.2, 0.6);
        cairo_move_to(p.cr(), xAt(t0) + across * 2 * half(t0), baseY - height * t0);
        for (int k = 1; k <= 8; ++k) {
            double t = t0 + (t1 - t0) * k / 8;
            double wobble = std::sin(t * 40 + i) * width * 0.03;
            cairo_line_to(p.cr(), xAt(t) + across * 2 * half(t) + wobble, baseY - height * t);
        }
        p.stroke(c.shade.withAlpha(0.45), width * 0.035);
    }
    // Moss grows in cushions hugging the lit side.
    const int patches = rng.range(4, 7);
    for (int i = 0; i < patches; ++i) {
        const double t = rng.uniform(0.02, 0.9), y = baseY - height * t;
        const double edge = xAt(t) - half(t);
        for (int k = 0; k < 5; ++k) {
            double r = width * rng.uniform(0.06, 0.12);
            p.circle(edge + width * rng.uniform(0.02, 0.2), y + width * rng.uniform(-0.4, 0.4), r);
        }
        p.fill(c.moss.withAlpha(0.6));
    }
    p.restore();
}

void Jungle::palm(Painter& p, double x, double baseY, double height, const BarkColors& c, const Color& leaves,
                  Rng& rng) {
    const double width = height * 0.032;
    const double lean = height * rng.uniform(-0.06, 0.06);
    auto xAt = [&](double t) { return x + lean * t * t; };
    auto half = [&](double t) { return width / 2 * (1.15 - 0.3 * t); };
    std::vector<Point> shape;
    for (int i = 0; i <= 16; ++i) shape.push_back({xAt(i / 16.0) - half(i / 16.0), baseY - height * i / 16.0});
    for (int i = 16; i >= 0; --i) shape.push_back({xAt(i / 16.0) + half(i / 16.0), baseY - height * i / 16.0});
    p.polygon(shape);
    p.fillLinear({x - width, 0}, {x + width, 0}, {{0, c.bark.shade(0.15)}, {0.45, c.bark}, {1, c.shade}});
    // The rings the fallen fronds leave.
    for (double y = baseY - width; y > baseY - height * 0.95; y -= width * rng.uniform(0.7, 1.1)) {
        double t = (baseY - y) / height;
        cairo_move_to(p.cr(), xAt(t) - half(t), y);
        cairo_curve_to(p.cr(), xAt(t) - half(t) * 0.3, y + width * 0.15, xAt(t) + half(t) * 0.3, y + width * 0.15,
                       xAt(t) + half(t), y);
        p.stroke(c.shade.withAlpha(0.5), width * 0.08);
    }
    const Point top{xAt(1), baseY - height};
    const Foliage::FrondStyle style{16, 0.26, 70, 0.55, 0.18};
    const double reach = height * 0.2;
    for (int pass = 0; pass < 2; ++pass) {
        const int fronds = 7;
        for (int i = 0; i < fronds; ++i) {
            // With y down, negative angles point upwards. Before the random part, the first pass
            // starts at about -166 degrees and steps by 23.4; the second is shifted by half a
            // step, so its lighter fronds fill the gaps between the darker ones.
            double angle = -172 + 164 * (i + 0.5 * pass + 0.25) / fronds + rng.uniform(-6, 6);
            double upright = std::abs(std::sin(angle * PI / 180));
            Foliage::frond(p, top, angle, reach * rng.uniform(0.8, 1.1), 0.35 + 0.4 * (1 - upright),
                           pass == 0 ? leaves.shade(-0.15) : leaves, style);
        }
    }
    for (int i = 0; i < 2; ++i)
        Foliage::frond(p, top, rng.uniform(55, 125), reach * 0.7, 0.1, c.shade.mix(leaves, 0.4), style);
    p.ellipse(top.x, top.y + width * 0.6, width * 0.9, width * 1.4);
    p.fill(leaves.shade(-0.2));
}

void Jungle::liana(Painter& p, const std::vector<Point>& path, double width, const Color& stem, const Color& leaves,
                   Rng& rng) {
    p.smooth(path, false);
    p.stroke(stem, width);
    std::vector<Point> lit;
    for (const Point& q : path) lit.push_back({q.x - width * 0.22, q.y});
    p.smooth(lit, false);
    p.stroke(stem.shade(0.2).withAlpha(0.6), width * 0.3);
    const double spacing = width * 7;
    double carried = 0;
    int side = 1;
    for (size_t i = 1; i < path.size(); ++i) {
        const Point a = path[i - 1], b = path[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double heading = std::atan2(b.y - a.y, b.x - a.x) * 180 / PI;
        // carried is the distance since the last leaf, so spacing runs on across the path's
        // points. With a spacing of 70 and segments of 100, leaves fall at 70, then at 40 in the
        // second segment (140 in all) and at 10 in the third. A repeated point has length 0 and
        // never enters the loop, so nothing is divided by zero.
        for (double s = spacing - carried; s < length; s += spacing) {
            Point at{a.x + (b.x - a.x) * s / length, a.y + (b.y - a.y) * s / length};
            double size = width * rng.uniform(2.6, 4.2);
            Foliage::leaf(p, at, heading + side * rng.uniform(55, 80), size, size * 0.5,
                          leaves.shade(rng.uniform(-0.1, 0.08)));
            side = -side;
        }
        carried = std::fmod(carried + length, spacing);
    }
}

void Jungle::fog(Canvas& canvas, double centreY, double halfHeight, const Color& color, double alpha, uint64_t seed) {
    cairo_surface_t* surface = canvas.surface();
    const int w = canvas.pixelWidth(), h = canvas.pixelHeight();
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Pixels per canvas unit. The noise is sampled in canvas units, so the wisps keep their shape
    // at any pixel resolution.
    const double sx = w / canvas.width(), sy = h / canvas.height();
    const Noise wisps(seed, canvas.width(), 8);
    for (int py = 0; py < h; ++py) {
        const double y = (py + 0.5) / sy;
        // Full at centreY, one half at half of halfHeight, and 0 from halfHeight outwards.
        // halfHeight must be above 0, as it divides here.
        const double envelope = smoothStep(1 - std::abs(y - centreY) / halfHeight);
        if (envelope <= 0) continue;
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride);
        for (int px = 0; px < w; ++px) {
            const double x = (px + 0.5) / sx;
            // Stretched along x; the second octave has half the period, so it still repeats.
            double n = 0.65 * wisps.at(x, y * 3) + 0.35 * wisps.at(2 * x, y * 6 + 900);
            double a = alpha * envelope * std::clamp(0.55 + 0.7 * n, 0.0, 1.0);
            uint32_t d = row[px];
            // Blends one channel over the old pixel, held in d. The pixels are premultiplied, so
            // the colour is multiplied by a and the old value, alpha included, only by 1 - a. On
            // an empty pixel, a = 0.4 turns a full channel into 102 and alpha into 102 as well.
            auto over = [&](double src, int shift) {
                double dst = ((d >> shift) & 0xFF) / 255.0;
                return static_cast<uint32_t>(std::lround(std::clamp(src * a + dst * (1 - a), 0.0, 1.0) * 255)) << shift;
            };
            row[px] = over(1, 24) | over(color.r, 16) | over(color.g, 8) | over(color.b, 0);
        }
    }
    // Tells cairo that the pixels were changed behind its back; without it, later drawing may use
    // stale contents.
    cairo_surface_mark_dirty(surface);
}

void Jungle::beam(Painter& p, Point top, Point bottom, double topWidth, double bottomWidth, const Color& color,
                  double alpha) {
    cairo_t* cr = p.cr();
    // The group holds the beam with its sideways fade, so that the lengthwise fade can then be
    // applied to it as a mask and the two multiply.
    cairo_push_group(cr);
    p.polygon({{top.x - topWidth / 2, top.y},
               {top.x + topWidth / 2, top.y},
               {bottom.x + bottomWidth / 2, bottom.y},
               {bottom.x - bottomWidth / 2, bottom.y}});
    // Across the beam at mid height: clear at both sides, full in the middle.
    const double midX = (top.x + bottom.x) / 2, midY = (top.y + bottom.y) / 2, halfWidth = (topWidth + bottomWidth) / 4;
    const double dx = bottom.x - top.x, dy = bottom.y - top.y, len = std::hypot(dx, dy);
    // At right angles to the beam's axis, so a slanted beam fades evenly to both sides. For widths
    // of 100 and 300, halfWidth is 100 and the gradient reaches 105 each way. top and bottom must
    // differ, or len is 0.
    const Point across{dy / len * halfWidth * 1.05, -dx / len * halfWidth * 1.05};
    p.fillLinear({midX - across.x, midY - across.y}, {midX + across.x, midY + across.y},
                 {{0, color.withAlpha(0)}, {0.5, color.withAlpha(alpha)}, {1, color.withAlpha(0)}});
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(top.x, top.y, bottom.x, bottom.y);
    // A mask uses only the pattern's alpha, so the black has no effect. The beam is full at 18
    // percent of its length and gone at its foot.
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0.18, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.55, 0, 0, 0, 0.7);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

}  // namespace bundlegen
