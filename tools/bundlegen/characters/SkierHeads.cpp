/*
 * Paints a head in side view straight onto a Painter, facing towards larger x, as a skin-coloured
 * face, a helmeted racer or a skull. The three painters share nothing but the head's centre and
 * radius R, and place their shapes as fractions of R, so the drawing scales with the head. Shapes
 * are layered back to front, so the order of the blocks decides what hides what. Raw cairo calls
 * and Painter calls build the same current path, which a fill or stroke must use up before the
 * next shape begins.
 */
#include "tools/bundlegen/characters/SkierHeads.h"

#include <cmath>

#include "tools/bundlegen/characters/CharacterKit.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
constexpr double R = SkierFigure::HEAD_RADIUS;
const Point HEAD = SkierFigure::HEAD_CENTRE;

}  // namespace

// The hair goes first because the head circle then covers nearly all of it: it reaches from 1.05 R
// behind the centre to 0.05 R behind it, leaving a thin rim at the back.
void SkierHeads::face(Painter& p, const SkierFigure::Look& look, Expression kind, double line) {
    const Point c = HEAD;
    // Hair showing below the hat at the back of the head.
    p.ellipse(c.x - R * 0.55, c.y - R * 0.05, R * 0.5, R * 0.6);
    K::lit(p, look.hair, line);
    p.circle(c.x, c.y, R);
    // The fill keeps the path, so the stroke below can outline the same circle.
    p.fillRadialPreserve({c.x - R * 0.3, c.y - R * 0.35}, R * 0.1, R * 1.25,
                         {{0, look.skin.shade(0.14)}, {1, look.skin.shade(-0.14)}});
    p.stroke(K::outlineOf(look.skin), line);
    // Ear, a little behind the middle.
    p.ellipse(c.x - R * 0.2, c.y + R * 0.1, R * 0.17, R * 0.23);
    K::lit(p, look.skin.shade(-0.06), line * 0.8);
    // Cheek.
    p.circle(c.x + R * 0.45, c.y + R * 0.42, R * 0.17);
    p.fill(Color::hex("#F28B82").withAlpha(0.6));
    Color ink = Color::hex("#2B2B2B");
    // Anchor for the open eye, the squeezed one, the dizzy spiral and the brow; moving it moves
    // them together, while the mouths are placed from the head's centre.
    Point eye{c.x + R * 0.5, c.y + R * 0.02};
    cairo_t* cr = p.cr();
    switch (kind) {
        case Expression::SMILE:
            K::eye(p, eye, R * 0.19, 0.5, 0.1);
            // A wide grin, open at the front.
            cairo_new_path(cr);
            cairo_move_to(cr, c.x + R * 0.3, c.y + R * 0.42);
            cairo_curve_to(cr, c.x + R * 0.45, c.y + R * 0.72, c.x + R * 0.8, c.y + R * 0.7, c.x + R * 0.9,
                           c.y + R * 0.4);
            // Closing the curve draws the straight upper edge of the mouth, from 0.9 R back to 0.3
            // R.
            cairo_close_path(cr);
            p.fillOutlined(Color::hex("#8C2F39"), ink, line);
            break;
        case Expression::OUCH:
            // Eyes squeezed shut, mouth open.
            cairo_move_to(cr, eye.x - R * 0.14, eye.y - R * 0.12);
            cairo_line_to(cr, eye.x + R * 0.1, eye.y);
            cairo_line_to(cr, eye.x - R * 0.14, eye.y + R * 0.12);
            p.stroke(ink, line * 1.2);
            p.ellipse(c.x + R * 0.62, c.y + R * 0.52, R * 0.14, R * 0.18);
            p.fillOutlined(Color::hex("#8C2F39"), ink, line);
            break;
        case Expression::DIZZY:
            cairo_new_path(cr);
            // A spiral of 40 short straight steps: the angle ends at 40 * 0.42 = 16.8 radians,
            // about 2.7 turns, and the radius grows evenly from 0 to 0.27 R.
            for (int i = 0; i <= 40; ++i) {
                double a = i * 0.42, r = R * 0.015 * i * 0.45;
                double x = eye.x + r * std::cos(a), y = eye.y + r * std::sin(a);
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            p.stroke(ink, line * 0.9);
            cairo_move_to(cr, c.x + R * 0.25, c.y + R * 0.55);
            // One control point lies above the ends and the other below, which bends the mouth
            // into a wave.
            cairo_curve_to(cr, c.x + R * 0.4, c.y + R * 0.45, c.x + R * 0.55, c.y + R * 0.65, c.x + R * 0.75,
                           c.y + R * 0.52);
            p.stroke(ink, line * 1.1);
            break;
    }
    // Brow and nose.
    if (kind != Expression::OUCH) {
        // An arc is joined by a line to any current point, so the path has to be empty here.
        cairo_new_path(cr);
        // With y pointing down, negative angles lie above the centre: -2.3 to -1.0 radians is the
        // top of the circle, 0.25 R above the eye at its highest.
        cairo_arc(cr, eye.x, eye.y + R * 0.05, R * 0.3, -2.3, -1.0);
        p.stroke(look.hair.shade(-0.3), line * 1.1);
    }
    // Painted last, since the nose reaches 1.12 R and must cover the head's outline.
    p.circle(c.x + R * 0.96, c.y + R * 0.18, R * 0.16);
    K::lit(p, look.skin.shade(-0.05), line * 0.8);
}

// No eye is painted, because the visor covers its place; skin, mouth and nose come before the
// shell and visor that overlap them.
void SkierHeads::helmet(Painter& p, const SkierFigure::Look& look, double line) {
    const Point c = HEAD;
    p.circle(c.x, c.y, R);
    p.fillRadialPreserve({c.x - R * 0.3, c.y - R * 0.35}, R * 0.1, R * 1.25,
                         {{0, look.skin.shade(0.12)}, {1, look.skin.shade(-0.16)}});
    p.stroke(K::outlineOf(look.skin), line);
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // The lower front quarter of a circle, so the mouth rises towards the front.
    cairo_arc(cr, c.x + R * 0.48, c.y + R * 0.36, R * 0.28, 0.2, 1.6);
    p.stroke(Color::hex("#2B2B2B"), line * 1.1);
    p.circle(c.x + R * 0.96, c.y + R * 0.2, R * 0.15);
    K::lit(p, look.skin.shade(-0.05), line * 0.8);
    // Shell: over the top and down the back.
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - R * 1.1, c.y + R * 0.35);
    cairo_curve_to(cr, c.x - R * 1.25, c.y - R * 1.3, c.x + R * 0.9, c.y - R * 1.55, c.x + R * 1.1, c.y - R * 0.2);
    // From the brow the edge runs back and down to behind the cheek, leaving the face open.
    cairo_line_to(cr, c.x + R * 0.2, c.y - R * 0.25);
    cairo_curve_to(cr, c.x - R * 0.1, c.y - R * 0.1, c.x - R * 0.35, c.y + R * 0.2, c.x - R * 0.5, c.y + R * 0.45);
    cairo_close_path(cr);
    K::lit(p, look.suit, line, 0.25);
    cairo_move_to(cr, c.x - R * 0.95, c.y - R * 0.2);
    cairo_curve_to(cr, c.x - R * 0.7, c.y - R * 1.1, c.x + R * 0.4, c.y - R * 1.25, c.x + R * 0.95, c.y - R * 0.45);
    p.stroke(look.stripe, R * 0.14);
    // Mirrored visor.
    p.roundedRect(c.x + R * 0.15, c.y - R * 0.32, R * 0.95, R * 0.48, R * 0.2);
    p.fillLinearPreserve({c.x, c.y - R * 0.3}, {c.x, c.y + R * 0.2},
                         {{0, Color::hex("#FFE08A")}, {0.5, Color::hex("#F4A261")}, {1, Color::hex("#8E3B1F")}});
    p.stroke(Color::hex("#1E1E24"), line);
    p.roundedRect(c.x + R * 0.35, c.y - R * 0.24, R * 0.35, R * 0.1, R * 0.05);
    p.fill(Color{1, 1, 1, 0.75});
}

void SkierHeads::skull(Painter& p, double line) {
    const Point c = HEAD;
    Color bone = Color::hex("#E8FBFF");
    cairo_t* cr = p.cr();
    p.glow(c.x, c.y, R * 1.5, Color::hex("#7FE8FF").withAlpha(0.35));
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - R * 0.7, c.y + R * 0.6);
    cairo_curve_to(cr, c.x - R * 1.2, c.y - R * 0.2, c.x - R * 0.6, c.y - R * 1.05, c.x + R * 0.2, c.y - R * 0.95);
    cairo_curve_to(cr, c.x + R * 0.9, c.y - R * 0.85, c.x + R * 1.1, c.y - R * 0.1, c.x + R * 0.95, c.y + R * 0.3);
    cairo_line_to(cr, c.x + R * 0.75, c.y + R * 0.45);
    cairo_line_to(cr, c.x + R * 0.8, c.y + R * 0.8);
    cairo_line_to(cr, c.x + R * 0.05, c.y + R * 0.85);
    cairo_close_path(cr);
    // Slightly see-through, so the glow painted first shines through the bone.
    p.fillPreserve(bone.withAlpha(0.85));
    p.stroke(Color::hex("#9BE7FF"), line);
    p.ellipse(c.x + R * 0.5, c.y - R * 0.05, R * 0.2, R * 0.24);
    p.fill(Color::hex("#12384A"));
    p.ellipse(c.x + R * 0.88, c.y + R * 0.22, R * 0.08, R * 0.12);
    p.fill(Color::hex("#12384A"));
    // Gaps between the teeth at 0.2, 0.35, 0.5 and 0.65 R, gathered in one path for the single
    // stroke below.
    for (int i = 0; i < 4; ++i) {
        double x = c.x + R * (0.2 + 0.15 * i);
        cairo_move_to(cr, x, c.y + R * 0.55);
        cairo_line_to(cr, x, c.y + R * 0.78);
    }
    p.stroke(Color::hex("#5FB8D6"), line * 0.6);
    // The goggles show up as metal.
    p.roundedRect(c.x + R * 0.1, c.y - R * 0.62, R * 0.95, R * 0.4, R * 0.16);
    p.stroke(Color::hex("#FFFFFF"), line * 1.2);
}

}  // namespace bundlegen
