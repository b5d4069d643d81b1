/*
 * Draws the single airport pieces: scanner, trusses, queue barrier, luggage and columns.
 * registerArt ties image names to functions that make the requested canvas, paint it and hand it
 * over to the caller. Where one function serves two images, the difference comes from arguments
 * bound in a lambda or from the request's variant. Shapes are mostly sized from the canvas's width
 * and height, and later ones often hide the ends of earlier ones, so the drawing order matters.
 */
#include "tools/bundlegen/airport/AirportPieces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/bundlegen/SourceFiles.h"
#include "tools/bundlegen/kit/FontFace.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/kit/TileStrip.h"

namespace bundlegen {

namespace {

const Color CASING = Color::hex("#EDEAE4");
const Color ACCENT = Color::hex("#3D5A80");
const Color SIGN = Color::hex("#F4A261");
const Color METAL = Color::hex("#C0C7D0");
const Color SCREEN = Color::hex("#0F2D3A");

// Bag colours: bright, so the luggage reads against the pale floor.
const Color BAGS[] = {Color::hex("#D62828"), Color::hex("#F4A261"), Color::hex("#2A9D8F"), Color::hex("#1D3557"),
                      Color::hex("#F2C14E"), Color::hex("#6C757D"), Color::hex("#8E5EA2"), Color::hex("#3D5A80")};

}  // namespace

std::unique_ptr<Canvas> AirportPieces::_xray(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const double side = w * 0.15, head = h * 0.2, foot = h * 0.09;
    // The scanner's dark window, where the hero's bones show as he passes behind it.
    p.rect(side - 10, head - 10, w - 2 * side + 20, h - head - foot + 20);
    p.fill(SCREEN);
    p.rect(side, head, w - 2 * side, h - head - foot);
    p.fillRadial({w / 2, h * 0.55}, 0, w * 0.4,
                 {{0, Color::hex("#1F5566")}, {0.7, Color::hex("#143F4D")}, {1, SCREEN}});
    for (double x = side + 60; x < w - side; x += 60) {
        p.rect(x, head, 2, h - head - foot);
        p.fill(Color::hex("#48CAE4").withAlpha(0.12));
    }
    for (double y = head + 60; y < h - foot; y += 60) {
        p.rect(side, y, w - 2 * side, 2);
        p.fill(Color::hex("#48CAE4").withAlpha(0.12));
    }
    // Lead curtains hang at the tunnel's mouths.
    for (double x : {side, w - side - 70}) {
        for (int i = 0; i < 5; ++i) {
            // Five strips 12 wide at steps of 14 span 68, which fits the 70 kept for the right
            // curtain.
            p.rect(x + i * 14, head, 12, h - head - foot);
            p.fill(Color::hex("#0A1E27").withAlpha(0.75));
        }
    }
    // The casing: two pillars, the head with its sign and lamp, and the belt below.
    for (double x : {0.0, w - side}) {
        // A pillar starts behind the head and ends behind the belt; both are painted later and
        // hide its rounded ends.
        p.roundedRect(x, head * 0.5, side, h - head * 0.5 - foot * 0.5, 18);
        p.fillLinear({x, 0}, {x + side, 0}, {{0, CASING.shade(0.1)}, {1, CASING.shade(-0.15)}});
        p.rect(x + side * 0.2, h * 0.45, side * 0.6, 10);
        p.fill(ACCENT);
    }
    p.roundedRect(0, 0, w, head, 20);
    p.fillLinear({0, 0}, {0, head}, {{0, CASING.shade(0.12)}, {1, CASING.shade(-0.1)}});
    p.rect(0, head - 18, w, 18);
    p.fill(ACCENT);
    p.roundedRect(w / 2 - 150, head * 0.18, 300, head * 0.56, 12);
    p.fill(SIGN);
    FontFace font(SourceFiles::FONT);
    p.text(font, "X-RAY", head * 0.5, w / 2, head * 0.64);
    p.fill(Color{1, 1, 1, 1});
    p.circle(w - side * 0.5, head * 0.45, 16);
    p.fill(Color::hex("#7CD67C"));
    p.glow(w - side * 0.5, head * 0.45, 40, Color::hex("#7CD67C").withAlpha(0.5));
    p.roundedRect(-4, h - foot, w + 8, foot, 10);
    p.fill(Color::hex("#4A5563"));
    for (double x = 30; x < w; x += 60) {
        p.circle(x, h - foot * 0.5, foot * 0.22);
        p.fill(Color::hex("#2E3640"));
    }
    return canvas;
}

// The picture has to repeat sideways, so the bays fill the width exactly and whatever crosses one
// edge is drawn again at the other. With lamps, the truss gives up a third of the height to make
// room below.
std::unique_ptr<Canvas> AirportPieces::_truss(const ArtRequest& request, const Color& steel, bool lamps) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    TileStrip strip(w);
    const double depth = lamps ? h * 0.66 : h * 0.9;
    const double bar = depth * 0.1;
    // Rounding to whole bays lets the pattern close at the seam. A width of 2000 and a height of
    // 400 without lamps give a depth of 360 and 2000 / 396 = 5.05, so 5 bays of 400.
    const int bays = std::max(2, static_cast<int>(std::lround(w / (depth * 1.1))));
    const double bay = w / bays;
    // Lamps first, hanging from the lower chord at every other bay's middle.
    if (lamps) {
        for (int i = 0; i < bays; i += 2) {
            double x = (i + 0.5) * bay;
            // The range handed to wrapped has to enclose what the lambda draws, or a part crossing
            // the seam could be missed; the shade's half width of 50 fits within 60.
            strip.wrapped(x - 60, x + 60, [&](double dx) {
                p.rect(x + dx - 3, depth, 6, h * 0.12);
                p.fill(steel.shade(-0.2));
                p.polygon({{x + dx - 22, depth + h * 0.12},
                           {x + dx + 22, depth + h * 0.12},
                           {x + dx + 50, depth + h * 0.24},
                           {x + dx - 50, depth + h * 0.24}});
                p.fill(steel.shade(-0.1));
                p.ellipse(x + dx, depth + h * 0.24, 42, 8);
                p.fill(Color::hex("#FFF6D8"));
            });
        }
    }
    // Struts and diagonals of a Warren truss, each drawn where it crosses the seam too.
    for (int i = 0; i < bays; ++i) {
        double x0 = i * bay, xm = x0 + bay / 2, x1 = x0 + bay;
        strip.wrapped(x0 - bar, x1 + bar, [&](double dx) {
            // The two bars rise from the lower chord to the upper and come down again. Their ends
            // lie in the middle of the chords, which are painted later and cover them.
            p.capsule({x0 + dx, depth - bar / 2}, {xm + dx, bar / 2}, bar * 0.7);
            p.capsule({xm + dx, bar / 2}, {x1 + dx, depth - bar / 2}, bar * 0.7);
            p.fill(steel);
            p.rect(x0 + dx - bar * 0.3, 0, bar * 0.6, depth);
            p.fill(steel.shade(-0.15));
        });
    }
    // The chords run from edge to edge, so they join up with the next tile without wrapping.
    p.rect(0, 0, w, bar);
    p.fill(steel.shade(-0.1));
    p.rect(0, depth - bar, w, bar);
    p.fillLinear({0, depth - bar}, {0, depth}, {{0, steel.shade(0.15)}, {1, steel.shade(-0.2)}});
    return canvas;
}

std::unique_ptr<Canvas> AirportPieces::_barrier(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // Queue posts with belts between them; in front of the skier, so in shadow.
    const double dark = 0.25;
    // Posts stand from 60 to w - 60, about 560 apart: a width of 1800 gives 1680 / 560 = 3 gaps
    // and so 4 posts. The minimum of two keeps the division for gap from being by zero, and the
    // margin of 60 holds a foot's radius of 55.
    const int posts = std::max(2, static_cast<int>(std::lround((w - 120) / 560)) + 1);
    const double gap = (w - 120) / (posts - 1);
    const double beltY = h * 0.18;
    for (int i = 0; i + 1 < posts; ++i) {
        double a = 60 + i * gap, b = a + gap;
        cairo_move_to(p.cr(), a, beltY);
        // Both control points hang 0.12 h lower, and a cubic curve reaches three quarters of that,
        // so the belt sags 0.09 h at its middle.
        cairo_curve_to(p.cr(), a + gap * 0.3, beltY + h * 0.12, b - gap * 0.3, beltY + h * 0.12, b, beltY);
        p.stroke(ACCENT.shade(-dark), h * 0.09);
        // The highlight follows the same curve 0.03 h higher, which keeps it inside the belt,
        // whose half width is 0.045 h.
        cairo_move_to(p.cr(), a, beltY - h * 0.03);
        cairo_curve_to(p.cr(), a + gap * 0.3, beltY + h * 0.09, b - gap * 0.3, beltY + h * 0.09, b, beltY - h * 0.03);
        p.stroke(ACCENT.shade(0.3 - dark), h * 0.015);
    }
    for (int i = 0; i < posts; ++i) {
        double x = 60 + i * gap;
        p.ellipse(x, h * 0.94, 55, h * 0.06);
        p.fill(Color::hex("#39424D").shade(-dark));
        p.rect(x - 12, h * 0.1, 24, h * 0.84);
        p.fillLinear({x - 12, 0}, {x + 12, 0}, {{0, METAL.shade(0.2 - dark)}, {1, METAL.shade(-0.3 - dark)}});
        p.roundedRect(x - 20, h * 0.06, 40, h * 0.12, 10);
        p.fill(METAL.shade(-dark));
    }
    return canvas;
}

// baseY is the ground. The handle goes up to 1.14 h, so a case stands taller than h; the handle's
// bars end at 0.92 h, behind the shell, which must be painted after them.
void AirportPieces::_suitcase(Painter& p, double x, double baseY, double w, double h, const Color& c) {
    // The pull handle, then the shell with its ribs, a tag and the wheels.
    p.rect(x + w * 0.3, baseY - h * 1.12, 8, h * 0.2);
    p.rect(x + w * 0.7 - 8, baseY - h * 1.12, 8, h * 0.2);
    p.rect(x + w * 0.3, baseY - h * 1.14, w * 0.4, 10);
    // The three bars above gather in one path, so this single fill colours them together.
    p.fill(Color::hex("#6C757D"));
    p.roundedRect(x, baseY - h, w, h * 0.94, std::min(w, h) * 0.14);
    p.fillLinear({x, 0}, {x + w, 0}, {{0, c.shade(0.15)}, {1, c.shade(-0.2)}});
    for (double t : {0.3, 0.5, 0.7}) {
        p.rect(x + w * t - 3, baseY - h * 0.95, 6, h * 0.82);
        p.fill(c.shade(-0.25).withAlpha(0.6));
    }
    p.roundedRect(x + w * 0.08, baseY - h * 0.8, w * 0.18, h * 0.14, 4);
    p.fill(Color::hex("#F4F1EA"));
    for (double t : {0.15, 0.85}) {
        p.circle(x + w * t, baseY - h * 0.04, std::max(6.0, w * 0.05));
        p.fill(Color::hex("#2B2F36"));
    }
}

// The handle's ends at 0.8 h are hidden by the bag painted over them, and its curve peaks at about
// 1.18 h.
void AirportPieces::_duffel(Painter& p, double x, double baseY, double w, double h, const Color& c) {
    cairo_move_to(p.cr(), x + w * 0.25, baseY - h * 0.8);
    cairo_curve_to(p.cr(), x + w * 0.3, baseY - h * 1.3, x + w * 0.7, baseY - h * 1.3, x + w * 0.75, baseY - h * 0.8);
    p.stroke(c.shade(-0.35), std::max(8.0, h * 0.08));
    p.roundedRect(x, baseY - h, w, h, h * 0.45);
    p.fillLinear({0, baseY - h}, {0, baseY}, {{0, c.shade(0.15)}, {1, c.shade(-0.25)}});
    p.rect(x + w * 0.1, baseY - h * 0.78, w * 0.8, 5);
    p.fill(c.shade(-0.4));
}

// x is the foot, and the bag leans to the right. The slant of 0.35 across and 0.93 up is close to
// a unit vector, so the bag stays about length long.
void AirportPieces::_skiBag(Painter& p, double x, double baseY, double length, const Color& c) {
    // A ski bag leaning on the pile: long, with the tips' bulge at the top.
    Point foot{x, baseY - 10}, top{x + length * 0.35, baseY - length * 0.93};
    p.capsule(foot, top, length * 0.12);
    p.fillLinear(foot, top, {{0, c.shade(-0.2)}, {1, c.shade(0.1)}});
    p.capsule({foot.x + length * 0.02, foot.y - length * 0.1}, {top.x - length * 0.02, top.y + length * 0.1}, 6);
    p.fill(c.shade(-0.4));
}

// dark both darkens the bags and picks the seed, so the strips for 0.12 and 0.3 get different
// piles. The random numbers are drawn in sequence: one more rng call shifts everything placed
// after it.
std::unique_ptr<Canvas> AirportPieces::_luggage(const ArtRequest& request, double dark) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(3000 + static_cast<uint64_t>(dark * 100));
    // Low piles of luggage with the floor showing between them, so the coins over the floor
    // stay in view.
    const double base = h * 0.97;
    // A pile is planned 350 to 800 long and cut short near the right edge; the next starts 700 to
    // 1500 after its end. Once end is held at w - 60, the next x lies past the canvas and the loop
    // stops.
    for (double x = rng.uniform(80, 300); x < w - 500;) {
        double end = std::min(w - 60, x + rng.uniform(350, 800));
        double cx = x;
        // A piece is placed as long as cx lies before end, so the last one may stick out beyond
        // it. Each branch must move cx on, or the loop would not finish.
        while (cx < end) {
            const Color c = BAGS[rng.range(0, 7)].shade(-dark);
            double kind = rng.next();
            // One number picks the piece: below 0.55 a suitcase, from there to 0.85 a duffel, and
            // above that a ski bag.
            if (kind < 0.55) {
                double bw = rng.uniform(0.28, 0.4) * h, bh = rng.uniform(0.4, 0.52) * h;
                _suitcase(p, cx, base, bw, bh, c);
                // Now and then a smaller case lies on top.
                if (rng.chance(0.4))
                    _duffel(p, cx - 10, base - bh * 0.92, bw + 20, h * 0.1, BAGS[rng.range(0, 7)].shade(-dark));
                cx += bw + rng.uniform(-10, 20);
            } else if (kind < 0.85) {
                double bw = rng.uniform(0.45, 0.7) * h;
                _duffel(p, cx, base, bw, rng.uniform(0.22, 0.3) * h, c);
                cx += bw * 0.9;
            } else {
                _skiBag(p, cx + 20, base, h * rng.uniform(0.5, 0.6), c);
                cx += h * 0.3;
            }
        }
        x = end + rng.uniform(700, 1500);
    }
    return canvas;
}

std::unique_ptr<Canvas> AirportPieces::_column(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // A round column right by the camera: dark, lit along its left flank.
    const Color stone = ACCENT.shade(-0.45);
    const double left = w * 0.14, right = w * 0.86;
    p.rect(left, 0, right - left, h);
    p.fillLinear({left, 0}, {right, 0},
                 {{0, stone.shade(0.1)}, {0.25, stone.shade(0.28)}, {0.6, stone}, {1, stone.shade(-0.35)}});
    p.rect(0, 0, w, h * 0.07);
    p.fillLinear({0, 0}, {w, 0}, {{0, stone.shade(0.15)}, {1, stone.shade(-0.3)}});
    p.rect(w * 0.06, h * 0.07, w * 0.88, h * 0.02);
    p.fill(stone.shade(-0.2));
    p.rect(w * 0.04, h * 0.9, w * 0.92, h * 0.1);
    p.fillLinear({0, 0}, {w, 0}, {{0, stone.shade(0.2)}, {1, stone.shade(-0.3)}});
    p.rect(w * 0.08, h * 0.885, w * 0.84, h * 0.015);
    p.fill(stone.shade(-0.25));
    // A clock or a flight screen on the column, at eye height.
    const double cy = h * 0.42;
    // Variant 1 gets the clock and any other the screen. Both are measured in w, so they keep
    // their proportions when the height changes.
    if (request.variant() == 1) {
        p.circle(w / 2, cy, w * 0.22);
        p.fill(stone.shade(-0.3));
        p.circle(w / 2, cy, w * 0.19);
        p.fill(CASING.shade(-0.3));
        for (int i = 0; i < 12; ++i) {
            // The marks are 30 degrees apart. Sine for x and minus cosine for y put i = 0 at the
            // top and go clockwise, so i = 3 lies to the right.
            double a = i * 3.14159265 / 6;
            p.capsule({w / 2 + std::sin(a) * w * 0.15, cy - std::cos(a) * w * 0.15},
                      {w / 2 + std::sin(a) * w * 0.17, cy - std::cos(a) * w * 0.17}, 8);
            p.fill(stone.shade(-0.2));
        }
        p.capsule({w / 2, cy}, {w / 2 + w * 0.07, cy - w * 0.08}, 12);
        p.capsule({w / 2, cy}, {w / 2 - w * 0.02, cy - w * 0.15}, 8);
        p.fill(stone.shade(-0.3));
    } else {
        p.roundedRect(w * 0.22, cy - w * 0.3, w * 0.56, w * 0.6, 14);
        p.fill(Color::hex("#141C27"));
        p.rect(w * 0.26, cy - w * 0.26, w * 0.48, w * 0.09);
        p.fill(SIGN.shade(-0.35));
        for (int i = 0; i < 5; ++i) {
            // Five rows at steps of 0.075 w end 0.215 w below the centre, within the screen's 0.3
            // w. Odd rows are shorter, so the bars read as uneven lines of text.
            p.rect(w * 0.26, cy - w * 0.12 + i * w * 0.075, w * (i % 2 ? 0.3 : 0.42), w * 0.035);
            p.fill(CASING.shade(-0.45));
        }
    }
    return canvas;
}

void AirportPieces::registerArt(ArtCatalog& catalog) {
    catalog.add("airport_02_xray.png", _xray);
    // The lambda fixes the colour and the lamps, so that what the catalog gets takes the request
    // alone, like _xray.
    catalog.add("airport_03_farm.png", [](const ArtRequest& r) { return _truss(r, Color::hex("#55657A"), false); });
    catalog.add("airport_04_farm.png", [](const ArtRequest& r) { return _truss(r, Color::hex("#3F4D60"), true); });
    catalog.add("airport_05_fence.png", _barrier);
    catalog.add("airport_06_bags.png", [](const ArtRequest& r) { return _luggage(r, 0.12); });
    catalog.add("airport_07_column_01.png", _column);
    catalog.add("airport_07_column_02.png", _column);
    catalog.add("airport_08_bags.png", [](const ArtRequest& r) { return _luggage(r, 0.3); });
}

}  // namespace bundlegen
