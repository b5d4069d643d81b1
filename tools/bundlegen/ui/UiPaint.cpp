/*
 * Paints the interface's building blocks, from windows, buttons and symbols to coins and
 * lettering, as vector shapes through `Painter` and cairo. Functions that take a `Box` draw at
 * that place, while those that take a width and height or a radius draw around the origin, so the
 * caller moves the context first. Most shapes are traced once, filled with a call that preserves
 * the path and then stroked, so the order of those calls matters. The small helpers at the top
 * mostly leave a path for their caller to fill. Text is measured and traced through the same font
 * selection, so layout and drawing agree.
 */
#include "tools/bundlegen/ui/UiPaint.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "tools/bundlegen/SourceFiles.h"

namespace bundlegen {

namespace {

constexpr double PI = std::numbers::pi;

// Ten points, 36 degrees apart, alternate between the two radii. The first is an outer one at -90
// degrees, so the star stands on two points with one straight up. The path is left for the caller
// to fill.
void star(Painter& p, Point c, double outer, double inner) {
    std::vector<Point> path;
    for (int i = 0; i < 10; ++i) {
        double a = -PI / 2 + PI * i / 5;
        double r = i % 2 ? inner : outer;
        path.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    p.polygon(path);
}

// Fills the current path, outlined when the glyph has an outline colour.
void fillGlyph(Painter& p, const Color& fill, const std::optional<Color>& outline, double width) {
    if (outline)
        p.fillOutlined(fill, *outline, width);
    else
        p.fill(fill);
}

void note(Painter& p, Point c, double s) {
    // A pair of quavers joined by a beam.
    p.ellipse(c.x - s * 0.22, c.y + s * 0.28, s * 0.16, s * 0.12);
    // The polygon goes up the outside of the left stem, along the beam, down the right stem and
    // back along the inside. Both stems are 0.08 of `s` thick, and the beam climbs 0.1 from left
    // to right.
    p.ellipse(c.x + s * 0.26, c.y + s * 0.2, s * 0.16, s * 0.12);
    p.polygon({{c.x - s * 0.1, c.y + s * 0.28},
               {c.x - s * 0.1, c.y - s * 0.3},
               {c.x + s * 0.38, c.y - s * 0.4},
               {c.x + s * 0.38, c.y + s * 0.2},
               {c.x + s * 0.3, c.y + s * 0.2},
               {c.x + s * 0.3, c.y - s * 0.22},
               {c.x - s * 0.02, c.y - s * 0.14},
               {c.x - s * 0.02, c.y + s * 0.28}});
}

// Reaches from 0.42 left of the centre to just 0.04 right of it, which leaves the right side free
// for the sound waves or the cross.
void speaker(Painter& p, Point c, double s) {
    p.polygon({{c.x - s * 0.42, c.y - s * 0.14},
               {c.x - s * 0.2, c.y - s * 0.14},
               {c.x + s * 0.04, c.y - s * 0.38},
               {c.x + s * 0.04, c.y + s * 0.38},
               {c.x - s * 0.2, c.y + s * 0.14},
               {c.x - s * 0.42, c.y + s * 0.14}});
}

// `s` is the reach of each arm from the centre, not the full size. Both bars go into one path, so
// a single fill joins them without a seam.
void cross(Painter& p, Point c, double s, double width) {
    p.capsule({c.x - s, c.y - s}, {c.x + s, c.y + s}, width);
    p.capsule({c.x - s, c.y + s}, {c.x + s, c.y - s}, width);
}

// What a button's face and its glow share: the lip below the face, the corner radius.
struct Face {
    double lip, radius;
};

// The lip takes 9% of the height. A square box gets half its width as radius and so looks round;
// other boxes get 0.42 of their height. For 100 by 100 that is a lip of 9 and a radius of 50, for
// 200 by 100 a radius of 42.
Face shapeOf(Box b, std::optional<double> radius) {
    const double w = b.width(), h = b.height();
    return {h * 0.09, radius.value_or(w == h ? w / 2 : h * 0.42)};
}

cairo_text_extents_t extentsOf(Painter& p, const FontFace& face, const std::string& text, double size) {
    cairo_t* cr = p.cr();
    // The save and restore keep the chosen font and size from leaking into whatever the caller
    // draws next.
    cairo_save(cr);
    face.select(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    return extents;
}

// The outline of the lettering as the current path, its baseline starting at (x, y).
void letterPath(Painter& p, const FontFace& face, const std::string& text, double size, double x, double y) {
    cairo_t* cr = p.cr();
    // In cairo the path is not part of the saved state, so the restore undoes the font choice and
    // leaves the lettering in place for the caller.
    cairo_save(cr);
    face.select(cr, size);
    // Drops any leftover path, which would otherwise be painted together with the letters.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

}  // namespace

// Paints beyond `b`: the shadow reaches 9.4 lines to the right, 11.4 below, 3.4 to the left and
// 1.4 above. A canvas or piece that holds a panel needs that much room.
void UiPaint::panel(Painter& p, Box b, double line, std::optional<double> radius) {
    const double w = b.width(), h = b.height();
    const double r = radius.value_or(std::min(w, h) * 0.08);
    // A soft shadow under the window, a little down and to the right.
    for (int i = 4; i >= 1; --i) {
        // Four translucent layers, the largest first. Where they all overlap they add up to about
        // 25% darkness, and towards the outside fewer of them lie on top of each other, which
        // gives the soft edge.
        double grow = i * line * 1.6;
        p.roundedRect(b.x0 - grow + line * 3, b.y0 - grow + line * 5, w + 2 * grow, h + 2 * grow, r + grow);
        p.fill(Color{0.02, 0.06, 0.14, 0.07});
    }
    const Color base = Palette::DEEP_BLUE;
    const double x = b.centre().x;
    p.roundedRect(b.x0, b.y0, w, h, r);
    // The path is kept for the outline on the next step; a plain fill would leave nothing to
    // stroke.
    p.fillLinearPreserve({x, b.y0}, {x, b.y1}, {{0, base.shade(0.14)}, {0.5, base}, {1, base.shade(-0.12)}});
    p.stroke(ink(base), line);
    // Scales with the window but includes one full line, so that even on a small panel the inner
    // border stays clear of the outer outline. For 600 by 210 with a line of 3 it is 9.3.
    const double inset = std::min(w, h) * 0.03 + line;
    // The radius shrinks along with the inset so that the inner corners follow the outer ones.
    p.roundedRect(b.x0 + inset, b.y0 + inset, w - 2 * inset, h - 2 * inset, r - inset * 0.6);
    p.stroke(Palette::PANEL_BORDER, line * 1.2);
    // Light from the top left: a faint sheen across the upper part.
    p.roundedRect(b.x0 + inset * 1.6, b.y0 + inset * 1.6, w - 3.2 * inset, h * 0.22, r * 0.6);
    p.fillLinear({x, b.y0}, {x, b.y0 + h * 0.24}, {{0, Color{1, 1, 1, 0.08}}, {1, Color{1, 1, 1, 0}}});
}

// A lighter relative of `panel`, centred on the origin and without a shadow, so it needs no room
// beyond half its outline.
void UiPaint::card(Painter& p, double w, double h, double line, const Color& fill) {
    const double r = std::min(w, h) * 0.12;
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    p.fillLinearPreserve({0, -h / 2}, {0, h / 2}, {{0, fill.shade(0.1)}, {1, fill.shade(-0.06)}});
    p.stroke(Palette::PANEL_BORDER.withAlpha(0.55), line * 0.8);
}

void UiPaint::paper(Painter& p, double w, double h, double line) {
    const double r = std::min(w, h) * 0.05;
    // The shadow is the same sheet moved 2 lines right and 3 down, so the drawing extends past the
    // given size on those two sides.
    p.roundedRect(-w / 2 + line * 2, -h / 2 + line * 3, w, h, r);
    p.fill(Color{0.02, 0.06, 0.14, 0.25});
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    p.fillLinearPreserve({-w / 2, -h / 2}, {w / 2, h / 2},
                         {{0, Palette::PAPER.shade(0.4)}, {1, Palette::PAPER.shade(-0.04)}});
    p.stroke(Palette::PANEL_BORDER, line);
}

// Clips whatever `inside` paints to the rounded shape, then draws the frame. The callback runs
// with the clip in force and must leave the save stack as it found it.
void UiPaint::framed(Painter& p, double w, double h, double line, const std::function<void()>& inside) {
    const double r = std::min(w, h) * 0.1;
    p.save();
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    cairo_clip(p.cr());
    inside();
    // The clip has to be lifted before the frame is drawn, or the outer half of its strokes would
    // be cut off.
    p.restore();
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    // Dark and wide first, white and narrow on top, which leaves 0.6 of a line of dark showing on
    // either side of the white.
    p.stroke(ink(Palette::STEEL), line * 2.2);
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    p.stroke(WHITE, line);
}

void UiPaint::ribbon(Painter& p, double w, double h, const Color& fill, double line) {
    const double tail = h * 0.55, fold = h * 0.22;
    // The tails behind the band, darker, with a notch.
    for (double side : {-1.0, 1.0}) {
        // For 400 by 100 the right tail runs from x 178 to 255: 22 of it lie under the band, which
        // is painted later and hides the join.
        double x0 = side * (w / 2 - tail * 0.4), x1 = side * (w / 2 + tail);
        p.polygon({{x0, -h / 2 + fold},
                   {x1, -h / 2 + fold},
                   {x1 - side * tail * 0.45, fold / 2 + h * 0.05},
                   {x1, h / 2 + fold},
                   {x0, h / 2 + fold}});
        p.fillOutlined(fill.shade(-0.25), ink(fill), line);
        // The small triangle under the band's end is the ribbon's fold. It gets the darkest shade,
        // so the tail seems to pass behind the band.
        p.polygon({{side * (w / 2 - tail * 0.4), h / 2},
                   {side * (w / 2 - tail * 0.4), h / 2 + fold},
                   {side * (w / 2 - tail * 0.4 - fold), h / 2}});
        p.fillOutlined(fill.shade(-0.5), ink(fill), line * 0.6);
    }
    p.roundedRect(-w / 2, -h / 2, w, h, h * 0.12);
    p.fillLinearPreserve({0, -h / 2}, {0, h / 2}, {{0, fill.shade(0.18)}, {0.6, fill}, {1, fill.shade(-0.1)}});
    p.stroke(ink(fill), line);
}

// Splits the box into a face and the lip under it; both are `h - lip` high, and the lower one is
// moved down by the lip. For a height of 100 the side covers 9 to 100 and the face 0 to 91.
void UiPaint::button(Painter& p, Box b, const Color& fill, double line, std::optional<double> radius) {
    const Face face = shapeOf(b, radius);
    const double w = b.width(), h = b.height(), x = b.centre().x;
    const double top = b.y0, bodyH = h - face.lip;
    // The lip: the button's side seen below its face, so it reads as raised.
    p.roundedRect(b.x0, top + face.lip, w, bodyH, face.radius);
    p.fillPreserve(fill.shade(-0.35));
    p.stroke(ink(fill), line);
    p.roundedRect(b.x0, top, w, bodyH, face.radius);
    p.fillLinearPreserve({x, top}, {x, top + bodyH}, {{0, fill.shade(0.2)}, {0.55, fill}, {1, fill.shade(-0.08)}});
    p.stroke(ink(fill), line);
    // Gloss on the upper half, from the top left.
    const double inset = std::min(w, h) * 0.1;
    // Kept a tenth of the shorter side away from the edges and drawn after the outline, so the
    // shine does not touch it.
    p.roundedRect(b.x0 + inset, top + inset * 0.6, w - 2 * inset, bodyH * 0.38, face.radius * 0.7);
    p.fillLinear({b.x0, top}, {b.x0 + w * 0.75, top + bodyH * 0.4},
                 {{0, Color{1, 1, 1, 0.45}}, {1, Color{1, 1, 1, 0.06}}});
}

// The area to centre a symbol or caption in, since the middle of the whole box would look too low.
// The lip does not depend on the radius, so none is needed here.
Box UiPaint::faceOf(Box b) { return {b.x0, b.y0, b.x1, b.y1 - shapeOf(b, std::nullopt).lip}; }

// Needs the same box and radius as the button it belongs to, because both take their shape from
// `shapeOf`. The light follows the face and reaches 10.8% of the shorter side beyond it, so it
// paints outside `b`.
void UiPaint::glow(Painter& p, Box b, std::optional<double> radius) {
    const Face face = shapeOf(b, radius);
    const double w = b.width(), h = b.height();
    // Rings of white that fade outwards from the button's face.
    for (int i = 6; i >= 1; --i) {
        // Six faint layers overlap at the face's edge and add up to about 43% white there,
        // thinning to 9% in the outermost ring.
        double grow = i * std::min(w, h) * 0.018;
        p.roundedRect(b.x0 - grow, b.y0 - grow, w + 2 * grow, h - face.lip + 2 * grow, face.radius + grow);
        p.fill(Color{1, 1, 1, 0.09});
    }
    p.roundedRect(b.x0, b.y0, w, h - face.lip, face.radius);
    p.fillRadial({b.centre().x, b.y0 + h * 0.4}, 0, std::max(w, h) * 0.6,
                 {{0, Color{1, 1, 1, 0.8}}, {1, Color{1, 1, 1, 0.4}}});
}

// Draws one symbol of nominal size `s` around `c`. The outline is used for HOME, CLOSE, PLUS,
// PLAY, ARROW and PAUSE; the other symbols ignore it. A new value of `Glyph` needs its own case,
// as there is no default and nothing would be painted.
void UiPaint::glyph(Painter& p, Glyph g, Point c, double s, const Color& colour, std::optional<Color> outline) {
    cairo_t* cr = p.cr();
    // Clears leftovers once for all cases. HEART relies on this, since it starts with a move and
    // does not clear the path itself.
    cairo_new_path(cr);
    auto at = [c](double x, double y) { return Point{c.x + x, c.y + y}; };
    switch (g) {
        case Glyph::HOME: {
            const double half = s / 2;
            // Roof, walls and a door cut out of them, and the chimney.
            p.polygon({at(0, -half), at(half, -half * 0.05), at(half * 0.72, -half * 0.05),
                       at(half * 0.72, half * 0.85), at(half * 0.2, half * 0.85), at(half * 0.2, half * 0.3),
                       at(-half * 0.2, half * 0.3), at(-half * 0.2, half * 0.85), at(-half * 0.72, half * 0.85),
                       at(-half * 0.72, -half * 0.05), at(-half, -half * 0.05)});
            fillGlyph(p, colour, outline, s * 0.05);
            // The chimney's foot is at -0.40 of `half`, just below the roof line, which is at
            // -0.45 at its outer side, so no gap shows between them.
            p.rect(c.x + half * 0.38, c.y - half * 0.85, half * 0.2, half * 0.45);
            fillGlyph(p, colour, outline, s * 0.04);
            break;
        }
        case Glyph::CLOSE:
            cross(p, c, s * 0.36, s * 0.2);
            fillGlyph(p, colour, outline, s * 0.05);
            break;
        case Glyph::PLUS: {
            const double a = s * 0.4, t = s * 0.13;
            p.polygon({at(-t, -a), at(t, -a), at(t, -t), at(a, -t), at(a, t), at(t, t), at(t, a), at(-t, a), at(-t, t),
                       at(-a, t), at(-a, -t), at(-t, -t)});
            fillGlyph(p, colour, outline, s * 0.05);
            break;
        }
        case Glyph::PLAY: {
            const double a = s * 0.42;
            p.smooth({at(-a * 0.7, -a), at(a, 0), at(-a * 0.7, a)}, true);
            fillGlyph(p, colour, outline, s * 0.05);
            break;
        }
        // Points to the right; for another direction the caller has to turn the context.
        case Glyph::ARROW: {
            const double a = s * 0.42;
            p.polygon({at(-a, -a * 0.28), at(0, -a * 0.28), at(0, -a * 0.8), at(a, 0), at(0, a * 0.8), at(0, a * 0.28),
                       at(-a, a * 0.28)});
            fillGlyph(p, colour, outline, s * 0.05);
            break;
        }
        case Glyph::PAUSE:
            p.roundedRect(c.x - s * 0.3, c.y - s * 0.36, s * 0.2, s * 0.72, s * 0.06);
            p.roundedRect(c.x + s * 0.1, c.y - s * 0.36, s * 0.2, s * 0.72, s * 0.06);
            fillGlyph(p, colour, outline, s * 0.05);
            break;
        case Glyph::SOUND_ON:
        case Glyph::SOUND_OFF:
            speaker(p, {c.x - s * 0.06, c.y}, s);
            p.fill(colour);
            if (g == Glyph::SOUND_ON) {
                for (int i = 0; i < 2; ++i) {
                    // Without a fresh path cairo would join the arc to the current point with a
                    // straight line.
                    cairo_new_path(cr);
                    // The waves have radii of 0.2 and 0.36 of `s` and open 56 degrees up and down
                    // from the horizontal.
                    cairo_arc(cr, c.x - s * 0.02, c.y, s * (0.2 + 0.16 * i), -PI / 3.2, PI / 3.2);
                    p.stroke(colour, s * 0.08);
                }
            } else {
                // Sits where the waves would be, so the symbol keeps its overall shape when the
                // sound is switched off.
                cross(p, {c.x + s * 0.28, c.y}, s * 0.12, s * 0.08);
                p.fill(colour);
            }
            break;
        case Glyph::MUSIC_ON:
        case Glyph::MUSIC_OFF:
            note(p, {c.x - s * 0.04, c.y}, s);
            p.fill(colour);
            if (g == Glyph::MUSIC_OFF) {
                // The crossing bar has the same colour as the note, so the two read as one
                // silhouette.
                p.capsule({c.x - s * 0.42, c.y - s * 0.42}, {c.x + s * 0.42, c.y + s * 0.42}, s * 0.09);
                p.fill(colour);
            }
            break;
        case Glyph::BOOK: {
            // An open book: two pages bent from a spine.
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, c.x, c.y - s * 0.26);
                cairo_curve_to(cr, c.x + side * s * 0.16, c.y - s * 0.36, c.x + side * s * 0.34, c.y - s * 0.36,
                               c.x + side * s * 0.46, c.y - s * 0.3);
                cairo_line_to(cr, c.x + side * s * 0.46, c.y + s * 0.32);
                cairo_curve_to(cr, c.x + side * s * 0.34, c.y + s * 0.26, c.x + side * s * 0.16, c.y + s * 0.26, c.x,
                               c.y + s * 0.36);
                cairo_close_path(cr);
                p.fill(colour);
            }
            // The darker spine is painted over the seam between the two pages, so it has to come
            // after both.
            p.capsule({c.x, c.y - s * 0.22}, {c.x, c.y + s * 0.3}, s * 0.05);
            p.fill(colour.shade(-0.3));
            break;
        }
        case Glyph::HEART: {
            cairo_move_to(cr, c.x, c.y + s * 0.38);
            // Two mirrored curves: from the bottom tip up the left side to the dip, then down the
            // right side to the tip again. A change to one needs the same change with opposite x
            // in the other.
            cairo_curve_to(cr, c.x - s * 0.62, c.y - s * 0.04, c.x - s * 0.34, c.y - s * 0.56, c.x, c.y - s * 0.2);
            cairo_curve_to(cr, c.x + s * 0.34, c.y - s * 0.56, c.x + s * 0.62, c.y - s * 0.04, c.x, c.y + s * 0.38);
            cairo_close_path(cr);
            p.fill(colour);
            break;
        }
        case Glyph::FB: {
            // A lower-case "f" of two strokes.
            cairo_new_path(cr);
            cairo_move_to(cr, c.x + s * 0.26, c.y - s * 0.36);
            cairo_curve_to(cr, c.x - s * 0.04, c.y - s * 0.44, c.x - s * 0.06, c.y - s * 0.24, c.x - s * 0.06,
                           c.y - s * 0.08);
            cairo_line_to(cr, c.x - s * 0.06, c.y + s * 0.44);
            p.stroke(colour, s * 0.17);
            // The crossbar is a shape of its own because it is thinner than the stem, 0.14 of `s`
            // against 0.17.
            p.capsule({c.x - s * 0.24, c.y - s * 0.04}, {c.x + s * 0.2, c.y - s * 0.04}, s * 0.14);
            p.fill(colour);
            break;
        }
        case Glyph::BIRD: {
            // A small round songbird with a raised wing.
            p.ellipse(c.x - s * 0.02, c.y + s * 0.06, s * 0.3, s * 0.24);
            p.fill(colour);
            p.circle(c.x + s * 0.22, c.y - s * 0.14, s * 0.15);
            p.fill(colour);
            p.polygon(
                {{c.x + s * 0.34, c.y - s * 0.18}, {c.x + s * 0.48, c.y - s * 0.12}, {c.x + s * 0.34, c.y - s * 0.06}});
            p.fill(colour);
            cairo_move_to(cr, c.x - s * 0.2, c.y - s * 0.02);
            cairo_curve_to(cr, c.x - s * 0.34, c.y - s * 0.36, c.x - s * 0.1, c.y - s * 0.44, c.x + s * 0.06,
                           c.y - s * 0.04);
            cairo_close_path(cr);
            p.fill(colour);
            p.polygon(
                {{c.x - s * 0.28, c.y + s * 0.08}, {c.x - s * 0.5, c.y + s * 0.0}, {c.x - s * 0.36, c.y + s * 0.24}});
            p.fill(colour);
            break;
        }
    }
}

// Centred on the origin, with the bright spot of the gradient up and to the left like the light on
// the other shapes. The outline straddles the edge, so the coin needs half a line more room than
// `r`.
void UiPaint::coin(Painter& p, double r, double line) {
    const Color gold = Palette::COIN_GOLD;
    p.circle(0, 0, r);
    p.fillRadialPreserve({-r * 0.35, -r * 0.4}, 0, r * 1.3,
                         {{0, gold.shade(0.45)}, {0.6, gold}, {1, gold.shade(-0.2)}});
    p.stroke(ink(gold), line);
    p.circle(0, 0, r * 0.74);
    p.stroke(gold.shade(-0.25), line * 0.8);
    star(p, {0, 0}, r * 0.5, r * 0.22);
    p.fill(gold.shade(-0.18));
    p.ellipse(-r * 0.38, -r * 0.42, r * 0.22, r * 0.12);
    p.fill(Color{1, 1, 1, 0.7});
}

// The coin's plainer relative in any colour: the same star and lighting, but no inner rim and no
// highlight.
void UiPaint::medallion(Painter& p, double r, double line, const Color& fill) {
    p.circle(0, 0, r);
    p.fillRadialPreserve({-r * 0.3, -r * 0.35}, 0, r * 1.2, {{0, fill.shade(0.35)}, {1, fill.shade(-0.1)}});
    p.stroke(ink(fill), line);
    star(p, {0, 0}, r * 0.55, r * 0.24);
    p.fill(WHITE.withAlpha(0.9));
}

void UiPaint::marker(Painter& p, double r, double line, bool filled) {
    const Color gold = Palette::COIN_GOLD;
    // The circle is traced before the choice, so a filled and an empty marker have the same size
    // and can replace each other in a row.
    p.circle(0, 0, r);
    if (filled) {
        p.fillRadialPreserve({-r * 0.3, -r * 0.35}, 0, r * 1.2,
                             {{0, gold.shade(0.5)}, {0.7, gold}, {1, gold.shade(-0.15)}});
        p.stroke(ink(gold), line);
        p.ellipse(-r * 0.3, -r * 0.35, r * 0.3, r * 0.18);
        p.fill(Color{1, 1, 1, 0.75});
    } else {
        p.fillPreserve(Palette::DEEP_BLUE.shade(-0.2));
        p.stroke(Palette::PANEL_BORDER, line * 1.2);
    }
}

void UiPaint::energyBar(Painter& p, double w, double h, double line) {
    const Color wrapper = Palette::BADGE_RED;
    // Crimped ends of the wrapper, then the body with a lightning bolt and a stripe.
    for (double side : {-1.0, 1.0}) {
        // One crimped end, traced from the body's side down the jagged outer edge and back. Of the
        // seven edge points the odd ones are pulled inwards by 0.025 of the width: for a width of
        // 200 they alternate between 100 and 95.
        std::vector<Point> end;
        const double x0 = side * w * 0.42, x1 = side * w / 2;
        end.push_back({x0, -h * 0.42});
        for (int i = 0; i <= 6; ++i)
            end.push_back({x1 + side * (i % 2 ? -w * 0.025 : 0), -h * 0.46 + h * 0.92 * i / 6});
        end.push_back({x0, h * 0.42});
        p.polygon(end);
        p.fillOutlined(Palette::COIN_SILVER, ink(Palette::COIN_SILVER), line * 0.8);
    }
    // The body reaches to 0.43 of the width while the ends start at 0.42, so it covers their inner
    // edge and no seam shows.
    p.roundedRect(-w * 0.43, -h / 2, w * 0.86, h, h * 0.2);
    p.fillLinearPreserve({0, -h / 2}, {0, h / 2}, {{0, wrapper.shade(0.25)}, {0.5, wrapper}, {1, wrapper.shade(-0.2)}});
    p.stroke(ink(wrapper), line);
    p.rect(-w * 0.43, -h * 0.08, w * 0.86, h * 0.16);
    p.fill(Palette::COIN_GOLD);
    const double s = h * 0.42;
    // The bolt lies over the stripe, and the highlight after it runs across both, so these steps
    // have to stay in order.
    p.polygon({{s * 0.25, -s},
               {-s * 0.5, s * 0.12},
               {-s * 0.02, s * 0.12},
               {-s * 0.3, s},
               {s * 0.55, -s * 0.2},
               {s * 0.06, -s * 0.2},
               {s * 0.35, -s}});
    p.fillOutlined(WHITE, ink(Palette::COIN_GOLD), line * 0.8);
    p.roundedRect(-w * 0.38, -h * 0.4, w * 0.76, h * 0.16, h * 0.08);
    p.fill(Color{1, 1, 1, 0.35});
}

// The face is created on the first call and then shared, so callers can keep the reference and the
// font is set up just once per run.
const FontFace& UiPaint::font() {
    static const FontFace face(SourceFiles::FONT);
    return face;
}

const FontFace& UiPaint::bookFont() {
    static const FontFace face(SourceFiles::FONT_BOOK);
    return face;
}

// Uses the advance, not the width of the ink, so spaces at the ends count and the result fits the
// place where a following text would start.
double UiPaint::measure(Painter& p, const FontFace& face, const std::string& text, double size) {
    return extentsOf(p, face, text, size).x_advance;
}

// `y` is the baseline, not the top of the text. What `x` means depends on `align`: the left edge,
// the middle or the right edge. For a width of 80 and x = 100, centred text starts at 60 and
// right-aligned text at 20.
void UiPaint::words(Painter& p, const FontFace& face, const std::string& text, double size, double x, double y,
                    Align align, const Color& c) {
    const double width = measure(p, face, text, size);
    double left = x;
    if (align == Align::CENTRE) left = x - width / 2;
    if (align == Align::RIGHT) left = x - width;
    letterPath(p, face, text, size, left, y);
    p.fill(c);
}

// Wraps the text by filling each line with as many words as fit, and returns the baseline of the
// last line. The caller can place the next item from there.
double UiPaint::paragraph(Painter& p, const FontFace& face, const std::string& text, double size, double x, double y,
                          double width, double leading, const Color& c) {
    std::istringstream in(text);
    std::string word, lineText;
    double baseline = y;
    // Draws the collected line and moves the baseline on, but does not empty `lineText`; the loop
    // puts the next word in its place.
    auto flush = [&] {
        words(p, face, lineText, size, x, baseline, Align::LEFT, c);
        baseline += leading;
    };
    // Splits at any whitespace, so line breaks and double spaces in the text become single gaps.
    while (in >> word) {
        std::string tried = lineText.empty() ? word : lineText + " " + word;
        // The check for an empty line lets a word that is wider than the column through on a line
        // of its own; it sticks out instead of being broken.
        if (!lineText.empty() && measure(p, face, tried, size) > width) {
            flush();
            lineText = word;
        } else {
            lineText = tried;
        }
    }
    if (!lineText.empty()) flush();
    // Takes back the step after the last line: three lines from 100 with a leading of 20 end at
    // 140. For a text without words nothing is drawn and the result is `y - leading`.
    return baseline - leading;
}

void UiPaint::label(Painter& p, const FontFace& face, const std::string& text, double size, Point c, const Color& fill,
                    const Color& outline, double line) {
    const cairo_text_extents_t e = extentsOf(p, face, text, size);
    // Centres by the advance across and by the ink upright. `y_bearing` is negative above the
    // baseline: with -20 and a height of 24 the baseline goes 8 below `c`, and the ink reaches 12
    // up and 12 down. Texts with and without descenders therefore get different baselines.
    letterPath(p, face, text, size, c.x - e.x_advance / 2, c.y - (e.y_bearing + e.height / 2));
    // Round joins keep sharp letter corners from growing spikes in the outline. The setting stays
    // on the context afterwards.
    cairo_set_line_join(p.cr(), CAIRO_LINE_JOIN_ROUND);
    // Stroked at twice the width because the fill then covers the inner half, which leaves one
    // `line` visible around the letters. A width of zero gives plain text.
    if (line > 0) p.strokePreserve(outline, line * 2);
    p.fill(fill);
}

}  // namespace bundlegen
