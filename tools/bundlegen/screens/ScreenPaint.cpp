/*
 * Draws the screens' shared pieces as vector shapes through a Painter and keeps nothing between
 * calls. A typical piece lays a path, fills it with a call that preserves the path, then strokes
 * that same path, so the outline lies over the edge of the fill. Later shapes cover earlier ones,
 * so the order of the steps is part of the picture. Sizes derive from the arguments, mostly as
 * fractions of the shorter side or multiples of `line`. For lettering, words() aligns by the width
 * from measure(), and paragraph() wraps by it and draws each line with words().
 */
#include "tools/bundlegen/screens/ScreenPaint.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

namespace bundlegen {

namespace {

// Lays a five-pointed star as the current path and leaves the fill to the caller. Ten corners, 36
// degrees apart, alternate between the outer and inner radius; starting at -90 degrees puts the
// first point at the top, since y runs down.
void star(Painter& p, Point c, double outer, double inner) {
    std::vector<Point> path;
    for (int i = 0; i < 10; ++i) {
        double a = -std::numbers::pi / 2 + std::numbers::pi * i / 5;
        double r = i % 2 ? inner : outer;
        path.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    p.polygon(path);
}

}  // namespace

void ScreenPaint::panel(Painter& p, double w, double h, double line) {
    const double r = std::min(w, h) * 0.08;
    // A soft shadow under the window, a little down and to the right.
    for (int i = 4; i >= 1; --i) {
        // The four layers overlap, so the shadow is darkest near the window, about 0.25 alpha (1 -
        // 0.93^4), and thins outwards. The largest layer grows by 6.4 lines and is shifted by 3
        // and 5, so it reaches 9.4 lines past the right edge and 11.4 past the bottom.
        // shadowRoom() allows 14 on each side; keep the two in step.
        double grow = i * line * 1.6;
        p.roundedRect(-w / 2 - grow + line * 3, -h / 2 - grow + line * 5, w + 2 * grow, h + 2 * grow, r + grow);
        p.fill(Color{0.02, 0.06, 0.14, 0.07});
    }
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    const Color base = Color::rgb8(0x1D, 0x35, 0x57);
    p.fillLinearPreserve({0, -h / 2}, {0, h / 2}, {{0, base.shade(0.14)}, {0.5, base}, {1, base.shade(-0.12)}});
    p.stroke(ink(base), line);
    // The inner border's corner radius shrinks with its inset: a shorter side of 100 and a line of
    // 1 give r = 8, an inset of 4 and a radius of 5.6. The radius stays positive while the shorter
    // side is more than about ten lines.
    const double inset = std::min(w, h) * 0.03 + line;
    p.roundedRect(-w / 2 + inset, -h / 2 + inset, w - 2 * inset, h - 2 * inset, r - inset * 0.6);
    p.stroke(Color::rgb8(0xA8, 0xDA, 0xDC), line * 1.2);
    // Light from the top left: a faint sheen across the upper part.
    p.roundedRect(-w / 2 + inset * 1.6, -h / 2 + inset * 1.6, w - 3.2 * inset, h * 0.22, r * 0.6);
    p.fillLinear({0, -h / 2}, {0, -h / 2 + h * 0.24}, {{0, Color{1, 1, 1, 0.08}}, {1, Color{1, 1, 1, 0}}});
}

void ScreenPaint::card(Painter& p, double w, double h, double line, const Color& fill) {
    const double r = std::min(w, h) * 0.12;
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    p.fillLinearPreserve({0, -h / 2}, {0, h / 2}, {{0, fill.shade(0.1)}, {1, fill.shade(-0.06)}});
    p.stroke(Color::rgb8(0xA8, 0xDA, 0xDC).withAlpha(0.55), line * 0.8);
}

void ScreenPaint::paper(Painter& p, double w, double h, double line) {
    const double r = std::min(w, h) * 0.05;
    // A single flat shadow, drawn first so that the sheet covers all but its right and bottom
    // edges. It reaches 2 lines past w / 2 and 3 past h / 2, which the image needs room for.
    p.roundedRect(-w / 2 + line * 2, -h / 2 + line * 3, w, h, r);
    p.fill(Color{0.02, 0.06, 0.14, 0.25});
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    p.fillLinearPreserve({-w / 2, -h / 2}, {w / 2, h / 2}, {{0, PAPER.shade(0.4)}, {1, PAPER.shade(-0.04)}});
    p.stroke(Color::rgb8(0xA8, 0xDA, 0xDC), line);
}

void ScreenPaint::framed(Painter& p, double w, double h, double line, const std::function<void()>& inside) {
    const double r = std::min(w, h) * 0.1;
    // The clip lasts until restore(), so `inside` may draw past the window but the rim strokes
    // keep their full width. cairo_clip consumes the path, which is why the outline is laid again
    // for the rim.
    p.save();
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    cairo_clip(p.cr());
    inside();
    p.restore();
    // The dark stroke goes first and is 2.2 lines wide; the white one over it covers the middle
    // line, leaving a dark edge of 0.6 lines on each side.
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    p.stroke(ink(STEEL), line * 2.2);
    p.roundedRect(-w / 2, -h / 2, w, h, r);
    p.stroke(WHITE, line);
}

void ScreenPaint::ribbon(Painter& p, double w, double h, const Color& fill, double line) {
    // The tails reach beyond w × h: with w = 400 and h = 100 they end at x = ±255 and their bottom
    // is at y = 72 instead of 50. The image must be large enough for that.
    const double tail = h * 0.55, fold = h * 0.22;
    // The tails behind the band, darker, with a notch.
    for (double side : {-1.0, 1.0}) {
        double x0 = side * (w / 2 - tail * 0.4), x1 = side * (w / 2 + tail);
        p.polygon({{x0, -h / 2 + fold},
                   {x1, -h / 2 + fold},
                   {x1 - side * tail * 0.45, fold / 2 + h * 0.05},
                   {x1, h / 2 + fold},
                   {x0, h / 2 + fold}});
        p.fillOutlined(fill.shade(-0.25), ink(fill), line);
        // The small triangle is the turned-under cloth between the band's lower edge and the tail,
        // so it has the darkest shade. The band comes after the loop and hides the inner ends of
        // both tails.
        p.polygon({{side * (w / 2 - tail * 0.4), h / 2},
                   {side * (w / 2 - tail * 0.4), h / 2 + fold},
                   {side * (w / 2 - tail * 0.4 - fold), h / 2}});
        p.fillOutlined(fill.shade(-0.5), ink(fill), line * 0.6);
    }
    p.roundedRect(-w / 2, -h / 2, w, h, h * 0.12);
    p.fillLinearPreserve({0, -h / 2}, {0, h / 2}, {{0, fill.shade(0.18)}, {0.6, fill}, {1, fill.shade(-0.1)}});
    p.stroke(ink(fill), line);
}

void ScreenPaint::button(Painter& p, double w, double h, const Color& fill, double line) {
    // The lip is taken out of h, so the whole button stays within it: for h = 100 the face spans
    // -50 to 41 and the lip's shape -41 to 50, showing 9 units below the face. The round form
    // needs w and h to be exactly equal.
    const double lip = h * 0.09;
    const double r = w == h ? w / 2 : h * 0.42;
    const double top = -h / 2, bodyH = h - lip;
    // The lip: the button's side seen below its face, so it reads as raised.
    p.roundedRect(-w / 2, top + lip, w, bodyH, r);
    p.fillPreserve(fill.shade(-0.35));
    p.stroke(ink(fill), line);
    p.roundedRect(-w / 2, top, w, bodyH, r);
    p.fillLinearPreserve({0, top}, {0, top + bodyH}, {{0, fill.shade(0.2)}, {0.55, fill}, {1, fill.shade(-0.08)}});
    p.stroke(ink(fill), line);
    // Gloss on the upper half, from the top left.
    const double inset = std::min(w, h) * 0.1;
    p.roundedRect(-w / 2 + inset, top + inset * 0.6, w - 2 * inset, bodyH * 0.38, r * 0.7);
    p.fillLinear({-w / 2, top}, {w / 4, top + bodyH * 0.4}, {{0, Color{1, 1, 1, 0.45}}, {1, Color{1, 1, 1, 0.06}}});
}

void ScreenPaint::glow(Painter& p, double w, double h) {
    // The lip and radius repeat the formulas in button(); change them together, or the glow no
    // longer fits the button's face.
    const double lip = h * 0.09;
    const double r = w == h ? w / 2 : h * 0.42;
    // Rings of white that fade outwards from the button's face.
    for (int i = 6; i >= 1; --i) {
        // The outermost ring extends 0.108 of the shorter side beyond the face. Where all six
        // overlap, the white adds up to about 0.43 alpha (1 - 0.91^6).
        double grow = i * std::min(w, h) * 0.018;
        p.roundedRect(-w / 2 - grow, -h / 2 - grow, w + 2 * grow, h - lip + 2 * grow, r + grow);
        p.fill(Color{1, 1, 1, 0.09});
    }
    p.roundedRect(-w / 2, -h / 2, w, h - lip, r);
    p.fillRadial({0, -h * 0.1}, 0, std::max(w, h) * 0.6, {{0, Color{1, 1, 1, 0.8}}, {1, Color{1, 1, 1, 0.4}}});
}

void ScreenPaint::home(Painter& p, double s, const Color& c) {
    const double half = s / 2;
    // Roof, walls and a door cut out of them.
    p.polygon({{0, -half},
               {half, -half * 0.05},
               {half * 0.72, -half * 0.05},
               {half * 0.72, half * 0.85},
               {half * 0.2, half * 0.85},
               {half * 0.2, half * 0.3},
               {-half * 0.2, half * 0.3},
               {-half * 0.2, half * 0.85},
               {-half * 0.72, half * 0.85},
               {-half * 0.72, -half * 0.05},
               {-half, -half * 0.05}});
    p.fillOutlined(c, ink(Color::rgb8(0xF4, 0xA2, 0x61)), s * 0.05);
    // The chimney's foot at -0.4 lies below the roof's slope, which is at about -0.64 and -0.45 of
    // `half` under its two sides, so no gap shows between them. The outline colour comes from a
    // fixed orange, whatever `c` is.
    p.rect(half * 0.38, -half * 0.85, half * 0.2, half * 0.45);
    p.fillOutlined(c, ink(Color::rgb8(0xF4, 0xA2, 0x61)), s * 0.04);
}

void ScreenPaint::close(Painter& p, double s, const Color& c) {
    const double a = s * 0.36;
    p.capsule({-a, -a}, {a, a}, s * 0.2);
    p.capsule({-a, a}, {a, -a}, s * 0.2);
    p.fillOutlined(c, ink(Color::rgb8(0xF4, 0xA2, 0x61)), s * 0.05);
}

void ScreenPaint::plus(Painter& p, double s, const Color& c) {
    // Half an arm's length and half its thickness: the cross spans 0.8 s and its bars are 0.26 s
    // thick. The twelve corners run clockwise from the top left of the upper arm.
    const double a = s * 0.4, t = s * 0.13;
    p.polygon(
        {{-t, -a}, {t, -a}, {t, -t}, {a, -t}, {a, t}, {t, t}, {t, a}, {-t, a}, {-t, t}, {-a, t}, {-a, -t}, {-t, -t}});
    p.fillOutlined(c, ink(Color::rgb8(0x2A, 0x9D, 0x8F)), s * 0.05);
}

void ScreenPaint::play(Painter& p, double s, const Color& c) {
    const double a = s * 0.42;
    // The left side stands at -0.7 a instead of -a, because a triangle's weight lies towards its
    // base: the centroid of the three points is at -0.13 a, where a full-width triangle would have
    // it at -0.33 a.
    p.smooth({{-a * 0.7, -a}, {a, 0}, {-a * 0.7, a}}, true);
    p.fillOutlined(c, ink(Color::rgb8(0x2A, 0x9D, 0x8F)), s * 0.05);
}

void ScreenPaint::arrow(Painter& p, double s, const Color& c) {
    const double a = s * 0.42;
    p.polygon({{-a, -a * 0.28}, {0, -a * 0.28}, {0, -a * 0.8}, {a, 0}, {0, a * 0.8}, {0, a * 0.28}, {-a, a * 0.28}});
    p.fillOutlined(c, ink(Color::rgb8(0x45, 0x7B, 0x9D)), s * 0.05);
}

void ScreenPaint::coin(Painter& p, double r, double line) {
    p.circle(0, 0, r);
    // The gradient starts up and to the left of the middle, matching the gloss spot drawn last.
    // Rim, inner ring and star go on between them, so the gloss lies over the stamp.
    p.fillRadialPreserve({-r * 0.35, -r * 0.4}, 0, r * 1.3,
                         {{0, GOLD.shade(0.45)}, {0.6, GOLD}, {1, GOLD.shade(-0.2)}});
    p.stroke(ink(GOLD), line);
    p.circle(0, 0, r * 0.74);
    p.stroke(GOLD.shade(-0.25), line * 0.8);
    star(p, {0, 0}, r * 0.5, r * 0.22);
    p.fill(GOLD.shade(-0.18));
    p.ellipse(-r * 0.38, -r * 0.42, r * 0.22, r * 0.12);
    p.fill(Color{1, 1, 1, 0.7});
}

void ScreenPaint::medallion(Painter& p, double r, double line, const Color& fill) {
    p.circle(0, 0, r);
    p.fillRadialPreserve({-r * 0.3, -r * 0.35}, 0, r * 1.2, {{0, fill.shade(0.35)}, {1, fill.shade(-0.1)}});
    p.stroke(ink(fill), line);
    star(p, {0, 0}, r * 0.55, r * 0.24);
    p.fill(WHITE.withAlpha(0.9));
}

// Both states use the same circle, so a filled marker can replace an empty one in the same place.
void ScreenPaint::marker(Painter& p, double r, double line, bool filled) {
    p.circle(0, 0, r);
    if (filled) {
        p.fillRadialPreserve({-r * 0.3, -r * 0.35}, 0, r * 1.2,
                             {{0, GOLD.shade(0.5)}, {0.7, GOLD}, {1, GOLD.shade(-0.15)}});
        p.stroke(ink(GOLD), line);
        p.ellipse(-r * 0.3, -r * 0.35, r * 0.3, r * 0.18);
        p.fill(Color{1, 1, 1, 0.75});
    } else {
        p.fillPreserve(Color::rgb8(0x1D, 0x35, 0x57).shade(-0.2));
        p.stroke(Color::rgb8(0xA8, 0xDA, 0xDC), line * 1.2);
    }
}

void ScreenPaint::energyBar(Painter& p, double w, double h, double line) {
    const Color wrapper = Color::rgb8(0xE6, 0x39, 0x46);
    // Crimped ends of the wrapper, then the body with a lightning bolt and a stripe.
    for (double side : {-1.0, 1.0}) {
        std::vector<Point> end;
        // The ends start at 0.42 w while the body reaches 0.43 w, so the body, drawn later, covers
        // the seam.
        const double x0 = side * w * 0.42, x1 = side * w / 2;
        end.push_back({x0, -h * 0.42});
        // Seven points make the crimped edge, the odd ones pulled in by 0.025 w: for w = 100 the
        // teeth alternate between x = 50 and 47.5.
        for (int i = 0; i <= 6; ++i)
            end.push_back({x1 + side * (i % 2 ? -w * 0.025 : 0), -h * 0.46 + h * 0.92 * i / 6});
        end.push_back({x0, h * 0.42});
        p.polygon(end);
        p.fillOutlined(Color::rgb8(0xC0, 0xC7, 0xD0), ink(Color::rgb8(0xC0, 0xC7, 0xD0)), line * 0.8);
    }
    p.roundedRect(-w * 0.43, -h / 2, w * 0.86, h, h * 0.2);
    p.fillLinearPreserve({0, -h / 2}, {0, h / 2}, {{0, wrapper.shade(0.25)}, {0.5, wrapper}, {1, wrapper.shade(-0.2)}});
    p.stroke(ink(wrapper), line);
    p.rect(-w * 0.43, -h * 0.08, w * 0.86, h * 0.16);
    p.fill(GOLD);
    const double s = h * 0.42;
    p.polygon({{s * 0.25, -s},
               {-s * 0.5, s * 0.12},
               {-s * 0.02, s * 0.12},
               {-s * 0.3, s},
               {s * 0.55, -s * 0.2},
               {s * 0.06, -s * 0.2},
               {s * 0.35, -s}});
    p.fillOutlined(WHITE, ink(GOLD), line * 0.8);
    p.roundedRect(-w * 0.38, -h * 0.4, w * 0.76, h * 0.16, h * 0.08);
    p.fill(Color{1, 1, 1, 0.35});
}

// Returns the advance, which is where a following character would start, so it counts the space
// around the glyphs and trailing blanks too. The save and restore keep the selected font from
// leaking into the caller's drawing.
double ScreenPaint::measure(Painter& p, const FontFace& face, const std::string& text, double size) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    face.select(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    return extents.x_advance;
}

void ScreenPaint::words(Painter& p, const FontFace& face, const std::string& text, double size, double x, double y,
                        Align align, const Color& c) {
    cairo_t* cr = p.cr();
    const double width = measure(p, face, text, size);
    double left = x;
    // With x = 100 and a width of 80 the text starts at 60 when centred and at 20 when
    // right-aligned; LEFT keeps x.
    if (align == Align::CENTRE) left = x - width / 2;
    if (align == Align::RIGHT) left = x - width;
    cairo_save(cr);
    face.select(cr, size);
    // Clears any leftover path, which would otherwise be filled with the letters. The text's path
    // outlives cairo_restore, since cairo doesn't keep the path in the saved state, so the fill
    // below still finds it.
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
    p.fill(c);
}

double ScreenPaint::paragraph(Painter& p, const FontFace& face, const std::string& text, double size, double x,
                              double y, double width, double leading, const Color& c) {
    // Extraction splits at any whitespace, so line breaks and repeated spaces in the text become
    // single spaces.
    std::istringstream in(text);
    std::string word, lineText;
    double baseline = y;
    auto flush = [&] {
        words(p, face, lineText, size, x, baseline, Align::LEFT, c);
        baseline += leading;
    };
    while (in >> word) {
        std::string tried = lineText.empty() ? word : lineText + " " + word;
        // A word is added while the line with it still fits. The check for an empty line lets a
        // word wider than `width` stand alone and run over, and avoids drawing an empty line
        // before it.
        if (!lineText.empty() && measure(p, face, tried, size) > width) {
            flush();
            lineText = word;
        } else {
            lineText = tried;
        }
    }
    if (!lineText.empty()) flush();
    // Each flush moves on to the next baseline, so one step is taken back: three lines from y = 0
    // with a leading of 20 leave 60 and return 40. Text without words draws nothing and returns y
    // - leading.
    return baseline - leading;
}

}  // namespace bundlegen
