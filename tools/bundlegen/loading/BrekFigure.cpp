/*
 * Paints the jumping skier as layers of simple shapes, later ones covering earlier ones, so the
 * order of calls in drawJump decides which limbs lie in front of the body. drawJump fixes the
 * joints of the pose as points and hands them to the limb, ski and head helpers. These share the
 * small geometry functions and the base outline width below. Colours pass through the mood, apart
 * from the goggles' white glint, so the same shapes serve day and night.
 */
#include "tools/bundlegen/loading/BrekFigure.h"

#include <cmath>

#include "tools/bundlegen/kit/Palette.h"

namespace bundlegen {

namespace {

// Linear interpolation: from {0, 0} to {9, -28}, a t of 0.45 gives {4.05, -12.6}.
Point along(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Unit normal of a→b, pointing to the left of the direction of travel on the picture.
Point normal(Point a, Point b) {
    // With y down, travel to the right, {1, 0}, gives {0, -1}, which is up. Coinciding points give
    // a zero vector instead of a division by zero.
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    return len > 0 ? Point{dy / len, -dx / len} : Point{0, 0};
}

constexpr double LINE = 1.1;

}  // namespace

// The stripe lies to the left of a→b, so swapping the ends moves it to the limb's other side.
// drawJump passes joints from the body outwards, which keeps it on the front. At width 9 it sits
// 1.98 off the axis and is 1.8 wide.
void BrekFigure::_limb(Painter& p, const Mood& mood, Point a, Point b, double width, bool stripe) {
    Color suit = mood(Palette::BREK_SUIT);
    p.capsule(a, b, width);
    p.fillOutlined(suit, suit.shade(-0.65), LINE);
    if (!stripe) return;
    Point n = normal(a, b);
    double off = width * 0.22;
    p.capsule({a.x + n.x * off, a.y + n.y * off}, {b.x + n.x * off, b.y + n.y * off}, width * 0.2);
    p.fill(mood(Palette::BREK_STRIPE));
}

void BrekFigure::_ski(Painter& p, const Mood& mood, Point tail, Point tip) {
    Color ski = mood(Palette::BREK_SKI);
    Point n = normal(tail, tip);
    // The tip curls up (to the left of the direction of travel is up for a ski pointing right).
    Point curl{tip.x + n.x * 4.5 + (tip.x - tail.x) * 0.04, tip.y + n.y * 4.5 + (tip.y - tail.y) * 0.04};
    p.capsule(tail, tip, 2.6);
    p.fillOutlined(ski, ski.shade(-0.6), LINE * 0.8);
    // Starts at 0.97 of the ski, not at the tip, so the two pieces overlap at the bend. For {-33,
    // 32} to {38, 15} the curl ends near {39.8, 9.9}.
    p.capsule(along(tail, tip, 0.97), curl, 2.4);
    p.fillOutlined(ski, ski.shade(-0.6), LINE * 0.8);
    p.capsule(along(tail, tip, 0.05), along(tail, tip, 0.8), 0.7);
    p.fill(ski.shade(0.55));
}

// Shapes scale with r, but outlines based on LINE keep their width. The hat comes last because its
// cuff overlaps the goggle strap.
void BrekFigure::_head(Painter& p, const Mood& mood, Point c, double r) {
    Color skin = mood(Palette::BREK_SKIN);
    p.circle(c.x, c.y, r);
    p.fillRadialPreserve({c.x - r * 0.35, c.y - r * 0.35}, r * 0.1, r * 1.2,
                         {{0, skin.shade(0.12)}, {1, skin.shade(-0.12)}});
    p.stroke(skin.shade(-0.6), LINE);

    // Cheek and smile on the side he faces.
    p.circle(c.x + r * 0.45, c.y + r * 0.35, r * 0.16);
    p.fill(mood(Color::hex("#F28B82")).withAlpha(0.55));
    cairo_t* cr = p.cr();
    // cairo_arc joins any current point to the arc's start with a line, so the path is emptied
    // first. With y down, angles 0.3 to 1.9 pass through the bottom of the circle, hence a smile.
    cairo_new_path(cr);
    cairo_arc(cr, c.x + r * 0.42, c.y + r * 0.38, r * 0.28, 0.3, 1.9);
    p.stroke(skin.shade(-0.6), LINE * 0.9);

    // Goggles: strap round the head, lens to the front.
    Color strap = mood(Palette::DEEP_BLUE);
    p.save();
    p.translate(c.x, c.y - r * 0.08);
    p.rotate(-6);
    p.roundedRect(-r * 1.02, -r * 0.2, r * 2.04, r * 0.4, r * 0.1);
    p.fill(strap);
    p.roundedRect(r * 0.05, -r * 0.34, r * 1.0, r * 0.62, r * 0.26);
    p.fillLinearPreserve({0, -r * 0.34}, {0, r * 0.3},
                         {{0, mood(Color::hex("#FFD166"))}, {1, mood(Color::hex("#F4A261"))}});
    p.stroke(strap, LINE);
    p.roundedRect(r * 0.22, -r * 0.24, r * 0.3, r * 0.14, r * 0.07);
    p.fill(Color{1, 1, 1, 0.8});
    p.restore();

    // Knitted hat: a dome over the top, a ribbed cuff and a pom-pom blown back by the jump.
    Color hat = mood(Palette::HAT_FINLAND);
    Color hatStripe = mood(Palette::BREK_STRIPE);
    p.save();
    p.translate(c.x, c.y);
    p.rotate(-10);
    cairo_t* h = p.cr();
    cairo_new_path(h);
    cairo_move_to(h, -r * 1.05, -r * 0.3);
    cairo_curve_to(h, -r * 1.1, -r * 1.35, r * 0.9, -r * 1.55, r * 1.05, -r * 0.35);
    cairo_close_path(h);
    p.fillOutlined(hat, hat.shade(-0.6), LINE);
    cairo_move_to(h, -r * 1.0, -r * 0.78);
    cairo_curve_to(h, -r * 0.5, -r * 1.02, r * 0.5, -r * 1.05, r * 1.0, -r * 0.82);
    p.stroke(hatStripe, r * 0.16);
    p.roundedRect(-r * 1.12, -r * 0.5, r * 2.24, r * 0.34, r * 0.15);
    p.fillOutlined(hatStripe, hat.shade(-0.6), LINE);
    for (int i = -4; i <= 4; ++i) {
        double x = i * r * 0.24;
        cairo_move_to(h, x, -r * 0.46);
        cairo_line_to(h, x, -r * 0.2);
    }
    p.stroke(hat.withAlpha(0.45), LINE * 0.7);
    p.circle(-r * 1.05, -r * 1.15, r * 0.3);
    p.fillOutlined(hatStripe, hat.shade(-0.6), LINE);
    p.restore();
}

void BrekFigure::drawJump(Painter& p, const Mood& mood) {
    const Point hip{0, 0};
    const Point shoulder{9, -28};
    const Point headCentre{17, -45};
    const double headRadius = 12.5;

    Color pole = mood(Palette::BREK_POLE);
    auto drawPole = [&](Point hand, Point end) {
        p.capsule(hand, end, 1.4);
        p.fillOutlined(pole, pole.shade(-0.6), LINE * 0.6);
        Point basket = along(hand, end, 0.9);
        p.ellipse(basket.x, basket.y, 2.6, 1.2);
        p.fillOutlined(pole.shade(-0.3), pole.shade(-0.7), LINE * 0.6);
    };
    Color glove = mood(Palette::DEEP_BLUE);
    Color boot = mood(Palette::DEEP_BLUE).shade(-0.2);

    // Far side first: back leg, back arm and its pole.
    Point backKnee{12, 15}, backAnkle{0, 27};
    _limb(p, mood, hip, backKnee, 8, false);
    _limb(p, mood, backKnee, backAnkle, 7, false);
    Point backElbow{-3, -16}, backHand{-12, -7};
    // Drawn before the arm and glove, so the hand covers the pole and seems to grip it.
    drawPole(backHand, {-50, 20});
    _limb(p, mood, {shoulder.x - 2, shoulder.y + 1}, backElbow, 6, false);
    _limb(p, mood, backElbow, backHand, 5.5, false);
    p.circle(backHand.x, backHand.y, 3);
    p.fillOutlined(glove, glove.shade(-0.6), LINE);

    // Skis, nearly parallel, tips raised.
    _ski(p, mood, {-33, 32}, {38, 15});
    _ski(p, mood, {-29, 37}, {42, 21});
    p.roundedRect(-2, 26, 9, 6, 2);
    p.fillOutlined(boot, boot.shade(-0.5), LINE);
    p.roundedRect(3, 30, 9, 6, 2);
    p.fillOutlined(boot, boot.shade(-0.5), LINE);

    // Near leg over the skis.
    Point knee{17, 13}, ankle{7, 31};
    _limb(p, mood, hip, knee, 9, true);
    _limb(p, mood, knee, ankle, 7.5, true);

    // Body, a little hunched forward.
    _limb(p, mood, hip, shoulder, 17, false);
    p.save();
    p.capsule(hip, shoulder, 17);
    // The bands below are longer than the body is wide, so this clip trims them to its outline. It
    // has to be lifted before the final stroke, or the line's outer half would be cut off.
    cairo_clip(p.cr());
    for (double t : {0.45, 0.62}) {
        Point m = along(hip, shoulder, t);
        Point n = normal(hip, shoulder);
        p.capsule({m.x - n.x * 12, m.y - n.y * 12}, {m.x + n.x * 12, m.y + n.y * 12}, 2.4);
        p.fill(mood(Palette::BREK_STRIPE));
    }
    p.restore();
    // Outlined again because the bands have painted over the inner part of the first outline.
    p.capsule(hip, shoulder, 17);
    p.stroke(mood(Palette::BREK_SUIT).shade(-0.65), LINE);

    _head(p, mood, headCentre, headRadius);

    // Near arm reaching forward, its pole swept back under it.
    Point elbow{22, -17}, hand{32, -22};
    drawPole(hand, {-22, 14});
    _limb(p, mood, {shoulder.x + 2, shoulder.y}, elbow, 6.5, true);
    _limb(p, mood, elbow, hand, 6, true);
    p.circle(hand.x, hand.y, 3.3);
    p.fillOutlined(glove, glove.shade(-0.6), LINE);
}

}  // namespace bundlegen
