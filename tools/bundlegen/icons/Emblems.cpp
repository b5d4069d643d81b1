/*
 * Paints the small pictures used as emblems: obstacles, coins, medals, faces and the like. Sizes
 * are shares of s around the centre c, so an emblem scales with s, while the outline width comes
 * separately as line. Parts are painted from back to front, and many joints rely on a later part
 * covering the end of an earlier one, so reordering the calls changes the picture. Turned or
 * clipped parts sit between save and restore, which keeps their state from reaching the next
 * emblem. A few build on others: coinStack ends with coin, heart paints heartPath, and brekJumping
 * hands over to BrekFigure.
 */
#include "tools/bundlegen/icons/Emblems.h"

#include <cmath>
#include <numbers>

#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/kit/Mood.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/loading/BrekFigure.h"

namespace bundlegen {

namespace {

constexpr double PI = std::numbers::pi;
using K = CharacterKit;

const Color ICE = Color::hex("#A8DADC");
const Color WOOD = Color::hex("#C68B59");
const Color GOLD = Color::hex("#F4C430");
const Color SILVER = Color::hex("#C0C7D0");
const Color BRONZE = Color::hex("#CD7F32");
// Equal to HEART_RED but separate, so either can change without the other.
const Color MAGNET_RED = Color::hex("#E63946");
const Color HEART_RED = Color::hex("#E63946");
const Color BEAR = Color::hex("#7B4B2A");
const Color FENCE_ORANGE = Color::hex("#F77F00");

}  // namespace

// Gold leaves the switch and shares the final return, so each path through the function gives a
// colour.
Color Emblems::medalColor(Medal kind) {
    switch (kind) {
        case Medal::BRONZE:
            return BRONZE;
        case Medal::SILVER:
            return SILVER;
        case Medal::GOLD:
            break;
    }
    return GOLD;
}

void Emblems::iceCube(Painter& p, Point c, double s, double line) {
    // h is half the front's side, d the depth by which the back edges move right and up. With s =
    // 100 the front covers -36 to 36 across and -20 to 52 down, and the whole cube -36 to 52 both
    // ways, so it sits 8 right of and below c.
    const double h = s * 0.36, d = s * 0.16;
    // Front face, top face and side face of a cube seen from above right.
    p.roundedRect(c.x - h, c.y - h + d, 2 * h, 2 * h, s * 0.06);
    K::lit(p, ICE.withAlpha(0.95), line);
    // Shares its lower edge with the front's upper edge and leans right by d.
    p.polygon({{c.x - h, c.y - h + d}, {c.x - h + d, c.y - h}, {c.x + h + d, c.y - h}, {c.x + h, c.y - h + d}});
    K::lit(p, ICE.shade(0.45), line);
    // Shares the front's right edge and the top face's right corner, closing the cube.
    p.polygon({{c.x + h, c.y - h + d}, {c.x + h + d, c.y - h}, {c.x + h + d, c.y + h}, {c.x + h, c.y + h + d}});
    K::lit(p, ICE.shade(-0.2), line);
    // Glints.
    p.capsule({c.x - h * 0.6, c.y - h * 0.3 + d}, {c.x - h * 0.6, c.y + h * 0.4 + d}, s * 0.06);
    p.fill(Color{1, 1, 1, 0.85});
    p.capsule({c.x - h * 0.3, c.y - h * 0.5 + d}, {c.x + h * 0.1, c.y - h * 0.5 + d}, s * 0.05);
    p.fill(Color{1, 1, 1, 0.7});
}

void Emblems::crate(Painter& p, Point c, double s, double line) {
    const double h = s * 0.4;
    p.rect(c.x - h, c.y - h, 2 * h, 2 * h);
    K::lit(p, WOOD, line);
    const double b = s * 0.1;
    // The two battens, flush with the top and bottom edges of the crate.
    for (double y : {c.y - h, c.y + h - b}) {
        p.rect(c.x - h, y, 2 * h, b);
        K::lit(p, WOOD.shade(-0.15), line * 0.8);
    }
    // The brace is clipped to the crate, otherwise its round ends and outline would stick out at
    // the sides.
    p.save();
    p.rect(c.x - h, c.y - h, 2 * h, 2 * h);
    cairo_clip(p.cr());
    p.capsule({c.x - h, c.y + h - b}, {c.x + h, c.y - h + b}, b * 1.1);
    K::lit(p, WOOD.shade(-0.15), line * 0.8);
    p.restore();
    // A nail in each corner, half a batten in from both edges: at s = 100 that is 35 from c each
    // way. They come last so that neither battens nor brace cover them.
    for (double x : {c.x - h + b * 0.5, c.x + h - b * 0.5})
        for (double y : {c.y - h + b * 0.5, c.y + h - b * 0.5}) {
            p.circle(x, y, s * 0.018);
            p.fill(Color::hex("#4A3020"));
        }
}

void Emblems::barrel(Painter& p, Point c, double s, double line) {
    // w and h are half sizes. The side curves have control points at 1.15 w but bulge only to
    // 1.075 w at mid height.
    const double w = s * 0.34, h = s * 0.44;
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - w * 0.85, c.y - h);
    cairo_curve_to(cr, c.x - w * 1.15, c.y - h * 0.4, c.x - w * 1.15, c.y + h * 0.4, c.x - w * 0.85, c.y + h);
    cairo_line_to(cr, c.x + w * 0.85, c.y + h);
    cairo_curve_to(cr, c.x + w * 1.15, c.y + h * 0.4, c.x + w * 1.15, c.y - h * 0.4, c.x + w * 0.85, c.y - h);
    cairo_close_path(cr);
    K::lit(p, Color::hex("#A0643A"), line);
    // At this height the wall is about 0.99 w from the middle, so hoops of 1.05 w stand slightly
    // proud of it.
    for (double t : {-0.62, 0.62}) {
        p.rect(c.x - w * 1.05, c.y + h * t - s * 0.04, w * 2.1, s * 0.08);
        K::lit(p, Color::hex("#6C757D"), line * 0.7);
    }
    // A herring's tail over the rim.
    p.polygon({{c.x + w * 0.2, c.y - h * 0.95},
               {c.x + w * 0.55, c.y - h * 1.35},
               {c.x + w * 0.4, c.y - h * 1.0},
               {c.x + w * 0.85, c.y - h * 1.3},
               {c.x + w * 0.6, c.y - h * 0.9}});
    // The tail tips rise to 1.35 h, about 0.59 s above c, which is more than half the size; leave
    // room above the barrel.
    K::lit(p, Color::hex("#9FB4C7"), line * 0.8);
    // The rim is painted after the tail and hides its foot, so the fish seems to come out of the
    // barrel.
    p.ellipse(c.x, c.y - h, w * 0.85, s * 0.05);
    K::lit(p, Color::hex("#7A4A2A"), line * 0.8);
}

void Emblems::camera(Painter& p, Point c, double s, double line) {
    const Color body = Color::hex("#3D5A80");
    p.roundedRect(c.x - s * 0.36, c.y - s * 0.14, s * 0.56, s * 0.34, s * 0.05);
    K::lit(p, body, line);
    // The lens hood starts on the body's right edge and widens towards the front.
    p.polygon({{c.x + s * 0.2, c.y - s * 0.06},
               {c.x + s * 0.42, c.y - s * 0.16},
               {c.x + s * 0.42, c.y + s * 0.22},
               {c.x + s * 0.2, c.y + s * 0.12}});
    K::lit(p, body.shade(-0.25), line);
    // The reels' lower edges reach 0.13 s above c and the body starts at 0.14 s, so they overlap
    // it slightly and leave no gap.
    for (double dx : {-0.22, 0.02}) {
        p.circle(c.x + s * dx, c.y - s * 0.24, s * 0.11);
        K::lit(p, body.shade(0.15), line);
        p.circle(c.x + s * dx, c.y - s * 0.24, s * 0.04);
        p.fill(body.shade(-0.5));
    }
    p.circle(c.x - s * 0.27, c.y + s * 0.03, s * 0.035);
    p.fill(Color::hex("#E63946"));
    // The stand begins exactly at the body's lower edge, 0.2 s below c.
    p.capsule({c.x - s * 0.08, c.y + s * 0.2}, {c.x - s * 0.08, c.y + s * 0.44}, s * 0.06);
    K::lit(p, Color::hex("#6C757D"), line * 0.7);
}

void Emblems::fence(Painter& p, Point c, double s, double line) {
    const double w = s * 0.44, top = c.y - s * 0.3, bottom = c.y + s * 0.38;
    // The posts come first, so the boards pass in front of them.
    for (double x : {c.x - w * 0.85, c.x + w * 0.85}) {
        p.rect(x - s * 0.035, top - s * 0.06, s * 0.07, bottom - top + s * 0.06);
        K::lit(p, Color::hex("#8D99AE"), line * 0.8);
    }
    for (double y : {top + s * 0.06, top + s * 0.34}) {
        p.save();
        p.rect(c.x - w, y, 2 * w, s * 0.17);
        // Keeps the rectangle as the current path, so the same outline that clips the stripes is
        // filled with the ground colour.
        cairo_clip_preserve(p.cr());
        p.fill(Palette::SNOW);
        // Stripes lean right by 0.1 s, so they start one step before the board to cover its left
        // end. With s = 100 the board runs from -44 to 44 and the stripes start at -64, -44, -24,
        // -4, 16 and 36.
        for (double x = c.x - w - s * 0.2; x < c.x + w; x += s * 0.2) {
            p.polygon({{x, y + s * 0.17}, {x + s * 0.1, y}, {x + s * 0.2, y}, {x + s * 0.1, y + s * 0.17}});
            p.fill(FENCE_ORANGE);
        }
        // The clip has to go before the outline is stroked, or the outer half of the line would be
        // cut off.
        p.restore();
        p.rect(c.x - w, y, 2 * w, s * 0.17);
        p.stroke(K::outlineOf(FENCE_ORANGE), line);
    }
}

void Emblems::barrier(Painter& p, Point c, double s, double line) {
    // A post on the left, the striped boom reaching right.
    p.rect(c.x - s * 0.4, c.y - s * 0.12, s * 0.12, s * 0.52);
    K::lit(p, Color::hex("#6C757D"), line);
    // The boom's corner radius is half its height, which makes both ends half circles.
    const double y0 = c.y - s * 0.16, bh = s * 0.12;
    p.save();
    p.roundedRect(c.x - s * 0.44, y0, s * 0.9, bh, bh / 2);
    cairo_clip_preserve(p.cr());
    p.fill(Palette::SNOW);
    // With s = 100 the stripes start at -44, -24, -4, 16 and 36; the clip trims them to the
    // rounded ends.
    for (double x = c.x - s * 0.44; x < c.x + s * 0.5; x += s * 0.2) {
        p.polygon({{x, y0 + bh}, {x + s * 0.06, y0}, {x + s * 0.16, y0}, {x + s * 0.1, y0 + bh}});
        p.fill(Color::hex("#E63946"));
    }
    p.restore();
    p.roundedRect(c.x - s * 0.44, y0, s * 0.9, bh, bh / 2);
    p.stroke(K::outlineOf(Color::hex("#E63946")), line);
    // The pivot lies on the middle of the post, which runs from 0.4 s to 0.28 s left of c.
    p.circle(c.x - s * 0.34, y0 + bh / 2, s * 0.05);
    K::lit(p, Color::hex("#ADB5BD"), line * 0.7);
}

void Emblems::washer(Painter& p, Point c, double s, double line) {
    const double h = s * 0.4;
    p.roundedRect(c.x - h * 0.9, c.y - h, h * 1.8, 2 * h, s * 0.06);
    K::lit(p, Color::hex("#F1F3F5"), line);
    // The seam under the control panel is a rectangle as high as the outline is wide.
    p.rect(c.x - h * 0.9, c.y - h * 0.72, h * 1.8, line);
    p.fill(Color::hex("#ADB5BD"));
    p.circle(c.x + h * 0.5, c.y - h * 0.86, s * 0.03);
    p.fill(Color::hex("#2A9D8F"));
    p.circle(c.x, c.y + h * 0.12, h * 0.6);
    K::lit(p, Color::hex("#ADB5BD"), line);
    p.circle(c.x, c.y + h * 0.12, h * 0.44);
    // The gradient's centre sits up and left of the door's, so the glass looks lit from that side.
    p.fillRadial({c.x - h * 0.15, c.y}, 0, h * 0.5, {{0, Color::hex("#CFEAF7")}, {1, Color::hex("#5FA8D3")}});
    cairo_new_path(p.cr());
    // From 198 to 261 degrees, which with y pointing down is the upper left of the glass.
    cairo_arc(p.cr(), c.x, c.y + h * 0.12, h * 0.32, PI * 1.1, PI * 1.45);
    p.stroke(Color{1, 1, 1, 0.8}, s * 0.04);
}

void Emblems::coin(Painter& p, Point c, double s, double line, bool gold) {
    const Color face = gold ? GOLD : SILVER;
    // The parts nest inside this radius: the inner ring at 0.76 r, the star within it, and the
    // shine at 0.88 r on the rim between ring and edge.
    const double r = s * 0.42;
    p.circle(c.x, c.y, r);
    K::lit(p, face, line, 0.22);
    p.circle(c.x, c.y, r * 0.76);
    p.stroke(face.shade(-0.25), line * 0.9);
    K::star(p, c, r * 0.46, r * 0.2);
    p.fill(face.shade(-0.18));
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), c.x, c.y, r * 0.88, PI * 1.05, PI * 1.4);
    p.stroke(Color{1, 1, 1, 0.7}, s * 0.04);
}

void Emblems::coinStack(Painter& p, Point c, double s, double line) {
    const double w = s * 0.3, t = s * 0.09;
    // Built from the bottom up, so each coin covers part of the one below. At s = 100 the coins
    // sit at 32, 23, 14 and 5 below c, and the odd ones shift 3 to the right so that the pile
    // looks uneven.
    for (int i = 0; i < 4; ++i) {
        double y = c.y + s * 0.32 - i * t;
        double x = c.x - s * 0.12 + (i % 2) * s * 0.03;
        p.ellipse(x, y + t * 0.5, w, t * 0.7);
        p.fill(GOLD.shade(-0.3));
        // The straight edge between the lower and upper ellipse; together the three shapes make a
        // flat cylinder.
        p.rect(x - w, y - t * 0.2, 2 * w, t * 0.7);
        p.fill(GOLD.shade(-0.3));
        p.ellipse(x, y - t * 0.2, w, t * 0.7);
        K::lit(p, GOLD, line * 0.8);
    }
    // The upright coin comes last and stands in front of the pile, covering part of its right
    // side.
    coin(p, {c.x + s * 0.2, c.y - s * 0.02}, s * 0.56, line);
}

void Emblems::magnet(Painter& p, Point c, double s, double line, double angle) {
    // Moving to c before turning makes the magnet turn about its own middle; from here on the
    // coordinates are relative to c.
    p.save();
    p.translate(c.x, c.y);
    p.rotate(angle);
    const double ro = s * 0.4, ri = s * 0.18, leg = s * 0.28;
    cairo_t* cr = p.cr();
    // Fill, clip and stroke each use up the path, so the shape is laid afresh for each of them. It
    // runs over the outer arch, down and up the right leg, back along the inner arch and round the
    // left leg.
    auto shoe = [&] {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, ro, PI, 2 * PI);
        cairo_line_to(cr, ro, leg);
        cairo_line_to(cr, ri, leg);
        cairo_line_to(cr, ri, 0);
        // Runs against the direction of the outer arch, from right to left, so the contour
        // continues into the left leg.
        cairo_arc_negative(cr, 0, 0, ri, 2 * PI, PI);
        cairo_line_to(cr, -ri, leg);
        cairo_line_to(cr, -ro, leg);
        cairo_close_path(cr);
    };
    // Opening downwards; the whole magnet sits a little high so the tips fit.
    p.translate(0, -s * 0.02);
    shoe();
    // No outline yet: the pale tips still follow and would cover its inner half.
    K::lit(p, MAGNET_RED, 0, 0.25);
    p.save();
    shoe();
    cairo_clip(cr);
    // Wider and lower than the legs on purpose, as the clip sets the edges. At s = 100 the legs
    // end at 28 and the tips start at 12.6.
    p.rect(-ro - 2, leg * 0.45, 2 * ro + 4, leg);
    p.fill(Color::hex("#F8F9FA"));
    p.restore();
    shoe();
    p.stroke(K::outlineOf(MAGNET_RED), line);
    cairo_new_path(cr);
    // The shine follows the middle of the band, halfway between the inner and outer radius.
    cairo_arc(cr, 0, 0, (ro + ri) / 2, PI * 1.15, PI * 1.45);
    p.stroke(Color{1, 1, 1, 0.6}, s * 0.05);
    p.restore();
}

void Emblems::heartPath(Painter& p, Point c, double s) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, c.x, c.y + s * 0.42);
    cairo_curve_to(cr, c.x - s * 0.7, c.y - s * 0.02, c.x - s * 0.38, c.y - s * 0.62, c.x, c.y - s * 0.24);
    cairo_curve_to(cr, c.x + s * 0.38, c.y - s * 0.62, c.x + s * 0.7, c.y - s * 0.02, c.x, c.y + s * 0.42);
    cairo_close_path(cr);
}

void Emblems::heart(Painter& p, Point c, double s, double line) {
    heartPath(p, c, s);
    K::lit(p, HEART_RED, line, 0.2);
    p.ellipse(c.x - s * 0.2, c.y - s * 0.18, s * 0.09, s * 0.06);
    p.fill(Color{1, 1, 1, 0.75});
}

void Emblems::rocket(Painter& p, Point c, double s, double line) {
    // The rocket is drawn nose up round the origin and turned as a whole, so the numbers below
    // belong to its upright position.
    p.save();
    p.translate(c.x, c.y);
    p.rotate(45);
    cairo_t* cr = p.cr();
    // Flame first, behind the body.
    cairo_new_path(cr);
    // The flame starts at 0.26 s, just inside the hull's end at 0.28 s, so no gap shows between
    // them.
    cairo_move_to(cr, -s * 0.1, s * 0.26);
    cairo_curve_to(cr, -s * 0.12, s * 0.4, 0, s * 0.5, 0, s * 0.52);
    cairo_curve_to(cr, 0, s * 0.5, s * 0.12, s * 0.4, s * 0.1, s * 0.26);
    cairo_close_path(cr);
    p.fillLinear({0, s * 0.26}, {0, s * 0.52},
                 {{0, Color::hex("#FFF3B0")}, {0.5, Color::hex("#F4A261")}, {1, Color::hex("#E63946")}});
    // The fins come before the hull, which then covers their roots.
    for (int side : {-1, 1}) {
        p.polygon({{side * s * 0.1, s * 0.02},
                   {side * s * 0.24, s * 0.22},
                   {side * s * 0.24, s * 0.3},
                   {side * s * 0.1, s * 0.24}});
        K::lit(p, Color::hex("#E63946"), line);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -s * 0.46);
    cairo_curve_to(cr, s * 0.2, -s * 0.3, s * 0.16, s * 0.1, s * 0.12, s * 0.28);
    cairo_line_to(cr, -s * 0.12, s * 0.28);
    cairo_curve_to(cr, -s * 0.16, s * 0.1, -s * 0.2, -s * 0.3, 0, -s * 0.46);
    cairo_close_path(cr);
    K::lit(p, Color::hex("#F1F3F5"), line);
    p.circle(0, -s * 0.12, s * 0.07);
    K::lit(p, Color::hex("#5FA8D3"), line * 0.8);
    p.restore();
}

void Emblems::medal(Painter& p, Point c, double s, double line, Medal kind) {
    const Color face = medalColor(kind);
    // Ribbon in two tails above the disc.
    for (int side : {-1, 1}) {
        // The tails slant across the middle. At s = 100 the left one runs from -26..-6 at the top
        // to -14..6 at the bottom, the right one mirrors it, and being painted second it lies on
        // top where they cross.
        p.polygon({{c.x + side * s * 0.26, c.y - s * 0.48},
                   {c.x + side * s * 0.06, c.y - s * 0.48},
                   {c.x - side * s * 0.06, c.y - s * 0.02},
                   {c.x + side * s * 0.14, c.y - s * 0.02}});
        K::lit(p, side < 0 ? Color::hex("#1D6FB8") : Color::hex("#E63946"), line);
    }
    // The disc's upper edge is 0.14 s above c, while the ribbon ends 0.02 s above it, so the disc
    // hides the cut ends.
    const Point d{c.x, c.y + s * 0.16};
    const double r = s * 0.3;
    p.circle(d.x, d.y, r);
    K::lit(p, face, line, 0.25);
    p.circle(d.x, d.y, r * 0.72);
    p.stroke(face.shade(-0.3), line * 0.9);
    K::star(p, d, r * 0.46, r * 0.2);
    p.fill(face.shade(0.35));
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), d.x, d.y, r * 0.86, PI * 1.05, PI * 1.4);
    p.stroke(Color{1, 1, 1, 0.75}, s * 0.035);
}

void Emblems::bearFace(Painter& p, Point c, double s, double line) {
    // The ears come first, so the head overlaps their lower parts.
    for (int side : {-1, 1}) {
        p.circle(c.x + side * s * 0.3, c.y - s * 0.28, s * 0.13);
        K::lit(p, BEAR, line);
        p.circle(c.x + side * s * 0.3, c.y - s * 0.28, s * 0.06);
        p.fill(BEAR.shade(0.3));
    }
    p.ellipse(c.x, c.y + s * 0.02, s * 0.4, s * 0.36);
    K::lit(p, BEAR, line);
    p.ellipse(c.x, c.y + s * 0.16, s * 0.18, s * 0.14);
    K::lit(p, BEAR.shade(0.45), line * 0.8);
    p.ellipse(c.x, c.y + s * 0.09, s * 0.07, s * 0.05);
    p.fill(Color::hex("#2B2B2B"));
    // Brows down: he means it, in a friendly way.
    for (int side : {-1, 1}) {
        K::eye(p, {c.x + side * s * 0.15, c.y - s * 0.06}, s * 0.05, -0.2 * side, 0.2);
        p.capsule({c.x + side * s * 0.08, c.y - s * 0.16}, {c.x + side * s * 0.22, c.y - s * 0.13}, s * 0.035);
        p.fill(BEAR.shade(-0.5));
    }
    cairo_new_path(p.cr());
    // The lower part of a circle round the muzzle's centre; 0.3 radians are left off at each end,
    // which gives a smile instead of a half ring.
    cairo_arc(p.cr(), c.x, c.y + s * 0.16, s * 0.08, 0.3, PI - 0.3);
    p.stroke(Color::hex("#2B2B2B"), line);
}

void Emblems::brekFace(Painter& p, Point c, double s, double line) {
    const Color skin = Palette::BREK_SKIN;
    p.circle(c.x, c.y + s * 0.06, s * 0.34);
    K::lit(p, skin, line);
    // Knitted hat with a white band and a bobble.
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // The hat is a half disc slightly wider than the face, so it covers the top of the head
    // completely.
    cairo_arc(cr, c.x, c.y + s * 0.02, s * 0.35, PI, 2 * PI);
    cairo_close_path(cr);
    K::lit(p, Palette::HAT_FINLAND, line);
    // The band runs from 0.04 s above c to 0.08 s below it and hides the hat's flat edge at 0.02
    // s.
    p.roundedRect(c.x - s * 0.38, c.y - s * 0.04, s * 0.76, s * 0.12, s * 0.05);
    K::lit(p, Palette::SNOW, line * 0.8);
    p.circle(c.x, c.y - s * 0.37, s * 0.08);
    K::lit(p, Palette::SNOW, line * 0.8);
    // Goggles pushed up onto the band, eyes and a grin below.
    p.roundedRect(c.x - s * 0.26, c.y - s * 0.08, s * 0.52, s * 0.1, s * 0.05);
    K::lit(p, Color::hex("#F4A261"), line * 0.8);
    for (int side : {-1, 1}) K::eye(p, {c.x + side * s * 0.12, c.y + s * 0.12}, s * 0.045, 0.2, 0);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y + s * 0.2, s * 0.12, 0.25, PI - 0.25);
    p.stroke(skin.shade(-0.6), line);
    for (int side : {-1, 1}) {
        p.circle(c.x + side * s * 0.22, c.y + s * 0.22, s * 0.05);
        p.fill(Color::hex("#F28B82").withAlpha(0.6));
    }
}

// The trunk comes first, then the leaves from one point at its top, and the nuts last over the
// place where the leaves meet.
void Emblems::palm(Painter& p, Point c, double s, double line) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - s * 0.04, c.y + s * 0.46);
    cairo_curve_to(cr, c.x - s * 0.02, c.y + s * 0.1, c.x + s * 0.1, c.y - s * 0.1, c.x + s * 0.06, c.y - s * 0.2);
    cairo_line_to(cr, c.x + s * 0.12, c.y - s * 0.2);
    cairo_curve_to(cr, c.x + s * 0.18, c.y - s * 0.08, c.x + s * 0.06, c.y + s * 0.1, c.x + s * 0.06, c.y + s * 0.46);
    cairo_close_path(cr);
    K::lit(p, Color::hex("#9C5B34"), line);
    const Point top{c.x + s * 0.09, c.y - s * 0.22};
    // Degrees with y pointing down, so the first four leaves set out upwards and the one at 15 to
    // the right and slightly down.
    for (double a : {200.0, 240.0, 290.0, 335.0, 15.0}) {
        double r = a * PI / 180;
        // The added 0.08 s pulls the tip down while mid is lifted by 0.04 s, which makes the leaf
        // arch. For 290 degrees the tip lies 0.14 s right of and 0.20 s above the crown, and mid
        // 0.28 s above it.
        Point tip{top.x + std::cos(r) * s * 0.42, top.y + std::sin(r) * s * 0.3 + s * 0.08};
        Point mid{top.x + std::cos(r) * s * 0.24, top.y + std::sin(r) * s * 0.26 - s * 0.04};
        cairo_new_path(cr);
        cairo_move_to(cr, top.x, top.y);
        cairo_curve_to(cr, mid.x, mid.y - s * 0.06, tip.x, tip.y - s * 0.04, tip.x, tip.y);
        cairo_curve_to(cr, tip.x, tip.y, mid.x, mid.y + s * 0.06, top.x, top.y);
        cairo_close_path(cr);
        K::lit(p, Palette::CO_LEAF, line * 0.8);
    }
    for (int i = 0; i < 2; ++i) {
        p.circle(top.x - s * 0.03 + i * s * 0.07, top.y + s * 0.04, s * 0.045);
        K::lit(p, Color::hex("#7A4A2A"), line * 0.6);
    }
}

void Emblems::skis(Painter& p, Point c, double s, double line) {
    for (int side : {-1, 1}) {
        // Each ski runs from a lower corner to the opposite upper one, so the two form an X, with
        // the second on top.
        Point a{c.x - side * s * 0.34, c.y + s * 0.4}, b{c.x + side * s * 0.3, c.y - s * 0.38};
        p.capsule(a, b, s * 0.09);
        K::lit(p, side < 0 ? Palette::BREK_SUIT : Palette::BREK_SKI, line);
        // The skis cross 0.53 of the way up from a, which lies between the two shares used here,
        // so the bindings meet at the crossing.
        p.capsule(K::along(a, b, 0.45), K::along(a, b, 0.58), s * 0.12);
        K::lit(p, Color::hex("#343A40"), line * 0.7);
    }
}

void Emblems::flags(Painter& p, Point c, double s, double line) {
    const Color colours[] = {Color::hex("#E63946"), Color::hex("#1D6FB8"), Color::hex("#F2C14E")};
    for (int i = 0; i < 3; ++i) {
        double x = c.x - s * 0.32 + i * s * 0.3;
        // The middle pole stands 0.08 s higher than its neighbours.
        double top = c.y - s * 0.4 + (i == 1 ? -s * 0.04 : s * 0.04);
        p.rect(x - s * 0.015, top, s * 0.03, s * 0.8);
        p.fill(Color::hex("#495057"));
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        // The lower edge repeats this wave 0.18 s further down, so the cloth keeps its height. It
        // is 0.24 s long and the poles are 0.3 s apart, so a flag ends before the next pole.
        cairo_curve_to(cr, x + s * 0.08, top - s * 0.03, x + s * 0.14, top + s * 0.04, x + s * 0.24, top);
        cairo_line_to(cr, x + s * 0.24, top + s * 0.18);
        cairo_curve_to(cr, x + s * 0.14, top + s * 0.22, x + s * 0.08, top + s * 0.15, x, top + s * 0.18);
        cairo_close_path(cr);
        K::lit(p, colours[i], line * 0.8);
    }
}

void Emblems::brekJumping(Painter& p, Point c, double s) {
    p.save();
    p.translate(c.x, c.y);
    // Scales the figure from its own height to s. The translation comes first, so c itself is not
    // scaled; there is no line argument, as the figure brings its own outlines.
    double k = s / BrekFigure::HEIGHT;
    p.scale(k, k);
    BrekFigure::drawJump(p, Mood::day());
    p.restore();
}

}  // namespace bundlegen
