/*
 * Paints the widgets of the screens with cairo: button faces, panels, glows, signs and lettering.
 * The routines lay a path, fill or stroke it and go on to the next, so the order of calls is the
 * stacking order; buttons and panels stroke their outline last, over the fills it borders. note,
 * speaker and cross only lay paths, and glyph decides when to fill them. textWidth and label
 * measure by the same advance, so a layout sized with one fits the other. The only object kept
 * between calls is the font.
 */
#include "tools/bundlegen/hud/UiPaint.h"

#include <cmath>
#include <numbers>

#include "tools/bundlegen/SourceFiles.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/kit/Palette.h"

namespace bundlegen {

namespace {

constexpr double PI = std::numbers::pi;
using K = CharacterKit;

// Lays the path only; the caller fills it. Stems and beam are one outline whose feet end inside
// the note heads, so a single fill joins everything.
void note(Painter& p, Point c, double s) {
    // A pair of quavers joined by a beam.
    p.ellipse(c.x - s * 0.22, c.y + s * 0.28, s * 0.16, s * 0.12);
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

// Path only, from 0.42 s left of c to 0.04 s right of it, which leaves the right side free for the
// waves or the cross.
void speaker(Painter& p, Point c, double s) {
    p.polygon({{c.x - s * 0.42, c.y - s * 0.14},
               {c.x - s * 0.2, c.y - s * 0.14},
               {c.x + s * 0.04, c.y - s * 0.38},
               {c.x + s * 0.04, c.y + s * 0.38},
               {c.x - s * 0.2, c.y + s * 0.14},
               {c.x - s * 0.42, c.y + s * 0.14}});
}

// Here s is half the span, unlike in note and speaker: the arms end s away from c on both axes.
// Path only.
void cross(Painter& p, Point c, double s, double width) {
    p.capsule({c.x - s, c.y - s}, {c.x + s, c.y + s}, width);
    p.capsule({c.x - s, c.y + s}, {c.x + s, c.y - s}, width);
}

}  // namespace

// Loaded on the first call and kept until the program ends, so callers may hold on to the
// reference.
const FontFace& UiPaint::font() {
    static const FontFace face(SourceFiles::FONT);
    return face;
}

void UiPaint::button(Painter& p, Box b, const Color& c, double line, double radius) {
    // Face and lip are the same shape shifted by this amount. For a box 100 high the lip is 12:
    // the darker shape runs from 12 to 100, the face from 0 to 88, and 12 stay visible at the
    // bottom.
    const double lip = b.height() * 0.12;
    // The lip: the button's darker side showing below its face.
    p.roundedRect(b.x0, b.y0 + lip, b.width(), b.height() - lip, radius);
    p.fill(c.shade(-0.35));
    p.roundedRect(b.x0, b.y0, b.width(), b.height() - lip, radius);
    // Line width 0, because the outline goes round face and lip together at the end.
    K::lit(p, c, 0, 0.14);
    // A soft gloss across the upper half.
    p.roundedRect(b.x0 + radius * 0.5, b.y0 + line * 1.5, b.width() - radius, (b.height() - lip) * 0.42, radius * 0.7);
    p.fill(Color{1, 1, 1, 0.18});
    p.roundedRect(b.x0, b.y0, b.width(), b.height(), radius);
    p.stroke(K::outlineOf(c), line);
}

// c is the middle of the face, not of face and lip together. With r = 100 the lip is 14 and both
// circles have radius 95.8, so the paint runs from 95.8 above c to 109.8 below it, plus half the
// outline; the caller has to leave that room.
void UiPaint::roundButton(Painter& p, Point c, double r, const Color& colour, double line) {
    const double lip = r * 0.14;
    p.circle(c.x, c.y + lip, r - lip * 0.3);
    p.fill(colour.shade(-0.35));
    p.circle(c.x, c.y, r - lip * 0.3);
    K::lit(p, colour, 0, 0.15);
    p.ellipse(c.x - r * 0.12, c.y - r * 0.42, r * 0.55, r * 0.28);
    p.fill(Color{1, 1, 1, 0.2});
    // One contour for both circles: the upper half round c, straight sides down by the lip, the
    // lower half round the lowered centre. The y axis points down, so PI to 2 PI is the upper
    // half.
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), c.x, c.y, r - lip * 0.3, PI, 2 * PI);
    cairo_line_to(p.cr(), c.x + r - lip * 0.3, c.y + lip);
    cairo_arc(p.cr(), c.x, c.y + lip, r - lip * 0.3, 0, PI);
    cairo_close_path(p.cr());
    p.stroke(K::outlineOf(colour), line);
}

void UiPaint::panel(Painter& p, Box b, double radius, double line) {
    p.roundedRect(b.x0, b.y0, b.width(), b.height(), radius);
    p.fillLinear(
        {b.x0, b.y0}, {b.x0, b.y1},
        {{0, Palette::DEEP_BLUE.shade(0.12)}, {0.5, Palette::DEEP_BLUE}, {1, Palette::DEEP_BLUE.shade(-0.18)}});
    // With line = 5 the border is 6 wide about an inset of 11 and covers 8 to 14 from the edge,
    // while the outline reaches 2.5 inwards, so 5.5 of blue part them. Taking the inset off the
    // radius keeps the two curves parallel, which needs a radius above 2.2 times line.
    const double inset = line * 2.2;
    p.roundedRect(b.x0 + inset, b.y0 + inset, b.width() - 2 * inset, b.height() - 2 * inset, radius - inset);
    p.stroke(Palette::PANEL_BORDER, line * 1.2);
    p.roundedRect(b.x0, b.y0, b.width(), b.height(), radius);
    p.stroke(K::outlineOf(Palette::DEEP_BLUE), line);
}

void UiPaint::highlight(Painter& p, Box b, double radius) {
    p.save();
    p.roundedRect(b.x0, b.y0, b.width(), b.height(), radius);
    // The clip gives the glow its shape, since cairo_paint covers everything inside it; the
    // restore lifts it for later painting.
    cairo_clip(p.cr());
    Point c = b.centre();
    // The fade ends at 0.6 of the longer side, and beyond the last stop cairo keeps that stop's
    // colour. In a square box of side 100 the radius is 60 and the corners, 70.7 away, stay at 0.1
    // white.
    cairo_pattern_t* pat = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, std::max(b.width(), b.height()) * 0.6);
    cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(pat, 0.7, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0.1);
    cairo_set_source(p.cr(), pat);
    cairo_paint(p.cr());
    cairo_pattern_destroy(pat);
    p.restore();
}

// Offsets are shares of s around c. The switch has no default, so a new Glyph value paints nothing
// until it gets a case.
void UiPaint::glyph(Painter& p, Glyph g, Point c, double s, const Color& colour) {
    cairo_t* cr = p.cr();
    // Drops a path the caller may have left, which HEART would otherwise fill along with its own.
    cairo_new_path(cr);
    switch (g) {
        case Glyph::HOME:
            p.polygon({{c.x, c.y - s * 0.45},
                       {c.x + s * 0.48, c.y - s * 0.02},
                       {c.x + s * 0.32, c.y - s * 0.02},
                       {c.x + s * 0.32, c.y + s * 0.42},
                       {c.x + s * 0.1, c.y + s * 0.42},
                       {c.x + s * 0.1, c.y + s * 0.14},
                       {c.x - s * 0.1, c.y + s * 0.14},
                       {c.x - s * 0.1, c.y + s * 0.42},
                       {c.x - s * 0.32, c.y + s * 0.42},
                       {c.x - s * 0.32, c.y - s * 0.02},
                       {c.x - s * 0.48, c.y - s * 0.02}});
            p.fill(colour);
            break;
        case Glyph::CLOSE:
            cross(p, c, s * 0.3, s * 0.16);
            p.fill(colour);
            break;
        case Glyph::PLUS:
            p.capsule({c.x - s * 0.36, c.y}, {c.x + s * 0.36, c.y}, s * 0.2);
            p.fill(colour);
            p.capsule({c.x, c.y - s * 0.36}, {c.x, c.y + s * 0.36}, s * 0.2);
            p.fill(colour);
            break;
        case Glyph::PLAY:
            p.polygon({{c.x - s * 0.26, c.y - s * 0.4}, {c.x + s * 0.4, c.y}, {c.x - s * 0.26, c.y + s * 0.4}});
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // The path is kept for a stroke in the same colour, whose round joins blunt the three
            // corners and widen the triangle by 0.04 s all round.
            p.fillPreserve(colour);
            p.stroke(colour, s * 0.08);
            break;
        case Glyph::PAUSE:
            p.roundedRect(c.x - s * 0.3, c.y - s * 0.36, s * 0.2, s * 0.72, s * 0.06);
            p.roundedRect(c.x + s * 0.1, c.y - s * 0.36, s * 0.2, s * 0.72, s * 0.06);
            p.fill(colour);
            break;
        case Glyph::SOUND_ON:
        case Glyph::SOUND_OFF:
            speaker(p, {c.x - s * 0.06, c.y}, s);
            p.fill(colour);
            if (g == Glyph::SOUND_ON) {
                // Two waves centred on the mouth of the cone, 0.02 s left of c after the shift
                // above: radii 0.2 s and 0.36 s, opening 56.25 degrees up and down.
                for (int i = 0; i < 2; ++i) {
                    cairo_new_path(cr);
                    cairo_arc(cr, c.x - s * 0.02, c.y, s * (0.2 + 0.16 * i), -PI / 3.2, PI / 3.2);
                    p.stroke(colour, s * 0.08);
                }
            } else {
                cross(p, {c.x + s * 0.28, c.y}, s * 0.12, s * 0.08);
                p.fill(colour);
            }
            break;
        case Glyph::MUSIC_ON:
        case Glyph::MUSIC_OFF:
            note(p, {c.x - s * 0.04, c.y}, s);
            p.fill(colour);
            if (g == Glyph::MUSIC_OFF) {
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
            // Painted after the pages and darker, to mark the seam where two areas of one colour
            // meet.
            p.capsule({c.x, c.y - s * 0.22}, {c.x, c.y + s * 0.3}, s * 0.05);
            p.fill(colour.shade(-0.3));
            break;
        }
        case Glyph::HEART: {
            cairo_move_to(cr, c.x, c.y + s * 0.38);
            // The control points lie up to 0.62 s out, but the curve itself gets only about 0.37 s
            // from the middle.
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
            // The hook is an open path and gets its thickness from the stroke; a fill would close
            // it into a solid patch.
            p.stroke(colour, s * 0.17);
            p.capsule({c.x - s * 0.24, c.y - s * 0.04}, {c.x + s * 0.2, c.y - s * 0.04}, s * 0.14);
            p.fill(colour);
            break;
        }
        case Glyph::BIRD: {
            // A small round songbird with a raised wing.
            p.ellipse(c.x - s * 0.02, c.y + s * 0.06, s * 0.3, s * 0.24);
            // Body, head, beak, wing and tail are filled one by one and merge into a single
            // silhouette as long as the colour is opaque.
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

// Gives the advance, not the width of the ink, so spaces at the end count and an empty text gives
// 0. The font choice is undone before returning.
double UiPaint::textWidth(Painter& p, const FontFace& font, const std::string& text, double size) {
    cairo_save(p.cr());
    font.select(p.cr(), size);
    cairo_text_extents_t e;
    cairo_text_extents(p.cr(), text.c_str(), &e);
    cairo_restore(p.cr());
    return e.x_advance;
}

void UiPaint::label(Painter& p, const FontFace& font, const std::string& text, double size, Point c, const Color& fill,
                    const Color& outline, double line) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    font.select(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_new_path(cr);
    // Sideways this centres the advance, but vertically the ink of this very text. With y_bearing
    // -30 and height 40 the baseline lands 10 below c.y and the ink reaches 20 either way, so
    // texts with different letters can get different baselines.
    cairo_move_to(cr, c.x - e.x_advance / 2, c.y - (e.y_bearing + e.height / 2));
    cairo_text_path(cr, text.c_str());
    // The path is not part of cairo's saved state, so it outlives this restore, which puts the
    // font back.
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half of the doubled stroke falls inside the letters, where the fill covers it, and `line`
    // remains outside. A line of 0 leaves the outline out.
    if (line > 0) p.strokePreserve(outline, line * 2);
    p.fill(fill);
}

}  // namespace bundlegen
