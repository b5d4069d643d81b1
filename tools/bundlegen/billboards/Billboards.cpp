/*
 * Paints billboard images, one for each sponsor brand, through one shared routine. registerArt
 * ties an image path to _board with a brand. _board takes its canvas from the request, draws posts
 * and frame, clips to the poster area, lets the brand's painter fill that area, then adds light
 * and lamps. Later shapes cover earlier ones, so the order of drawing matters. The painters place
 * their shapes as fractions of the area they are given, so a poster follows the picture's size.
 */
#include "tools/bundlegen/billboards/Billboards.h"

#include <cmath>
#include <numbers>

#include "tools/bundlegen/SourceFiles.h"
#include "tools/bundlegen/kit/FontFace.h"

namespace bundlegen {

namespace {

const Color FRAME = Color::hex("#2B3440");
const Color CREAM = Color::hex("#FFF4E0");
const Color WHITE = Color::hex("#FFFFFF");

// A word in the brand's colour with a soft drop shadow, centred on cx.
void word(Painter& p, const FontFace& font, const char* text, double size, double cx, double baseline, const Color& c) {
    // The offset lives between save and restore, so the second text lands on the true centre and
    // covers most of the shadow. It grows with the lettering: at size 100 the shadow sits 4 to the
    // right and 5 down.
    p.save();
    p.translate(size * 0.04, size * 0.05);
    p.text(font, text, size, cx, baseline);
    p.fill(Color{0, 0, 0, 0.25});
    p.restore();
    p.text(font, text, size, cx, baseline);
    p.fill(c);
}

}  // namespace

void Billboards::_cocoa(Painter& p, const FontFace& font, double x, double y, double w, double h) {
    p.rect(x, y, w, h);
    p.fillLinear({0, y}, {0, y + h}, {{0, Color::hex("#C8412E")}, {1, Color::hex("#8E2A1F")}});
    // A steaming mug.
    const double mx = x + w * 0.3, my = y + h * 0.58, mw = w * 0.3, mh = h * 0.42;
    for (int i = 0; i < 3; ++i) {
        double sx = mx - mw * 0.25 + i * mw * 0.25;
        cairo_move_to(p.cr(), sx, my - mh * 0.6);
        cairo_curve_to(p.cr(), sx - mw * 0.12, my - mh * 0.8, sx + mw * 0.12, my - mh * 0.95, sx, my - mh * 1.15);
        p.stroke(CREAM.withAlpha(0.8), w * 0.02);
    }
    // The handle is a ring centred on the mug's right edge. The body painted next hides its inner
    // half, so the ring must come first.
    p.circle(mx + mw * 0.5, my, mh * 0.26);
    p.stroke(CREAM, w * 0.035);
    p.roundedRect(mx - mw / 2, my - mh / 2, mw, mh, mw * 0.12);
    p.fill(CREAM);
    p.ellipse(mx, my - mh / 2, mw / 2, mh * 0.08);
    p.fill(Color::hex("#6B3A24"));
    p.rect(mx - mw / 2, my - mh * 0.05, mw, mh * 0.14);
    p.fill(Color::hex("#C8412E"));
    word(p, font, "POLAR", h * 0.3, x + w * 0.7, y + h * 0.45, CREAM);
    word(p, font, "COCOA", h * 0.3, x + w * 0.7, y + h * 0.8, Color::hex("#F2C14E"));
}

void Billboards::_wax(Painter& p, const FontFace& font, double x, double y, double w, double h) {
    p.rect(x, y, w, h);
    p.fillLinear({0, y}, {0, y + h}, {{0, Color::hex("#1D6FB8")}, {1, Color::hex("#1D3557")}});
    // Speed lines behind a pair of skis.
    for (int i = 0; i < 4; ++i) {
        // Each line further down is shorter and fainter: the first ends at 0.5 of the width with
        // alpha 0.85, the fourth at 0.26 with alpha 0.4.
        double ly = y + h * (0.62 + 0.08 * i);
        p.capsule({x + w * 0.05, ly}, {x + w * (0.5 - 0.08 * i), ly}, h * 0.03);
        p.fill(Color::hex("#F4A261").withAlpha(0.85 - 0.15 * i));
    }
    for (double dy : {0.0, 0.12}) {
        p.save();
        p.translate(x + w * 0.62, y + h * (0.7 + dy));
        p.rotate(-8);
        p.roundedRect(-w * 0.3, -h * 0.03, w * 0.6, h * 0.06, h * 0.03);
        p.fill(dy > 0 ? Color::hex("#F2C14E") : Color::hex("#E63946"));
        p.restore();
    }
    word(p, font, "GLIDE", h * 0.42, x + w / 2, y + h * 0.46, WHITE);
    word(p, font, "SKI WAX", h * 0.14, x + w * 0.78, y + h * 0.18, Color::hex("#F2C14E"));
}

void Billboards::_goggles(Painter& p, const FontFace& font, double x, double y, double w, double h) {
    p.rect(x, y, w, h);
    p.fillLinear({0, y}, {0, y + h}, {{0, Color::hex("#2A9D8F")}, {1, Color::hex("#1B5F57")}});
    // Goggles with mountains mirrored in the lens.
    const double gx = x + w / 2, gy = y + h * 0.38, gw = w * 0.62, gh = h * 0.34;
    p.capsule({x + w * 0.08, gy}, {x + w * 0.92, gy}, gh * 0.25);
    p.fill(Color::hex("#1D3557"));
    p.roundedRect(gx - gw / 2, gy - gh / 2, gw, gh, gh * 0.45);
    p.fill(WHITE);
    p.save();
    p.roundedRect(gx - gw / 2 + gw * 0.05, gy - gh / 2 + gh * 0.12, gw * 0.9, gh * 0.76, gh * 0.35);
    // Preserving the path lets the gradient fill the lens outline that was just used as the clip.
    // The mountains and the glint run past the lens, to 0.5 and 0.53 of the goggles' width against
    // its 0.45, and are cut there until restore lifts the clip for the lettering.
    cairo_clip_preserve(p.cr());
    p.fillLinear({0, gy - gh / 2}, {0, gy + gh / 2}, {{0, Color::hex("#F4A261")}, {1, Color::hex("#E63946")}});
    p.polygon({{gx - gw * 0.5, gy + gh * 0.4},
               {gx - gw * 0.2, gy - gh * 0.15},
               {gx, gy + gh * 0.1},
               {gx + gw * 0.22, gy - gh * 0.25},
               {gx + gw * 0.5, gy + gh * 0.4}});
    p.fill(Color::hex("#7A2E3A").withAlpha(0.8));
    p.polygon({{gx - gw * 0.35, gy - gh * 0.4},
               {gx - gw * 0.22, gy - gh * 0.4},
               {gx - gw * 0.4, gy + gh * 0.4},
               {gx - gw * 0.53, gy + gh * 0.4}});
    p.fill(Color{1, 1, 1, 0.35});
    p.restore();
    word(p, font, "SNOWEYE", h * 0.26, x + w / 2, y + h * 0.84, WHITE);
}

void Billboards::_radio(Painter& p, const FontFace& font, double x, double y, double w, double h) {
    p.rect(x, y, w, h);
    p.fillLinear({0, y}, {0, y + h}, {{0, Color::hex("#102040")}, {1, Color::hex("#1D3557")}});
    // Northern lights in soft bands across the night.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(p.cr(), x, y + h * (0.3 + 0.08 * i));
        cairo_curve_to(p.cr(), x + w * 0.3, y + h * (0.05 + 0.08 * i), x + w * 0.6, y + h * (0.45 + 0.05 * i), x + w,
                       y + h * (0.15 + 0.08 * i));
        p.stroke(Color::hex(i == 1 ? "#6BE3B0" : "#48CAE4").withAlpha(0.45), h * 0.07);
    }
    // Waves from a mast.
    const double mx = x + w * 0.2, my = y + h * 0.55;
    for (int i = 1; i <= 3; ++i) {
        // A fresh sub-path keeps cairo_arc from joining a line from an earlier point. The arcs
        // open to the right, 63 degrees above and below the horizontal, with radii of 0.07, 0.14
        // and 0.21 of the height, around the point where the mast has its tip.
        cairo_new_sub_path(p.cr());
        cairo_arc(p.cr(), mx, my, h * 0.07 * i, -std::numbers::pi * 0.35, std::numbers::pi * 0.35);
        p.stroke(WHITE, h * 0.025);
    }
    p.polygon({{mx - h * 0.05, my + h * 0.3}, {mx, my}, {mx + h * 0.05, my + h * 0.3}});
    p.fill(WHITE);
    word(p, font, "AURORA", h * 0.3, x + w * 0.62, y + h * 0.55, WHITE);
    word(p, font, "101.5 FM", h * 0.2, x + w * 0.62, y + h * 0.82, Color::hex("#6BE3B0"));
}

void Billboards::_travel(Painter& p, const FontFace& font, double x, double y, double w, double h) {
    p.rect(x, y, w, h);
    p.fillLinear({0, y}, {0, y + h}, {{0, Color::hex("#F2C14E")}, {1, Color::hex("#F4A261")}});
    p.circle(x + w * 0.22, y + h * 0.55, h * 0.3);
    p.fill(Color::hex("#FFF4E0").withAlpha(0.8));
    // A plane climbing away over the sun, its trail behind it.
    cairo_move_to(p.cr(), x + w * 0.04, y + h * 0.85);
    cairo_curve_to(p.cr(), x + w * 0.15, y + h * 0.75, x + w * 0.25, y + h * 0.55, x + w * 0.33, y + h * 0.35);
    p.stroke(WHITE.withAlpha(0.8), h * 0.035);
    p.save();
    p.translate(x + w * 0.36, y + h * 0.3);
    p.rotate(-35);
    // From here one unit is 0.35 of the poster's height. The plane is drawn about one unit long
    // with its nose towards positive x, and the turn set before lifts that nose.
    p.scale(h * 0.35, h * 0.35);
    p.capsule({-0.48, 0}, {0.48, 0}, 0.13);
    for (double side : {-1.0, 1.0}) {
        p.polygon({{0.12, side * 0.05}, {-0.12, side * 0.48}, {-0.24, side * 0.48}, {-0.1, side * 0.05}});
        p.polygon({{-0.32, side * 0.04}, {-0.44, side * 0.2}, {-0.5, side * 0.2}, {-0.44, side * 0.04}});
    }
    p.restore();
    p.fill(Color::hex("#1D3557"));
    word(p, font, "NORTHWIND", h * 0.3, x + w * 0.66, y + h * 0.47, Color::hex("#1D3557"));
    word(p, font, "FLY THE SNOW ROUTE", h * 0.13, x + w * 0.66, y + h * 0.72, WHITE);
}

std::unique_ptr<Canvas> Billboards::_board(const ArtRequest& request, Brand brand) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    FontFace font(SourceFiles::FONT);
    // The board takes the height from 0.04 to 0.6: in a picture 1000 high, from 40 to 600. The
    // rest below is left to the posts.
    const double top = h * 0.04, bottom = h * 0.6;
    // Two steel posts with a cross brace, standing on the ground below the picture's foot.
    for (double x : {w * 0.25, w * 0.75}) {
        // The posts reach 10 above the board's lower edge. The frame painted after them covers
        // that overlap, so no gap shows at the joint.
        p.rect(x - w * 0.025, bottom - 10, w * 0.05, h - bottom + 10);
        p.fillLinear({x - w * 0.025, 0}, {x + w * 0.025, 0}, {{0, Color::hex("#8C96A3")}, {1, Color::hex("#4F5864")}});
    }
    cairo_move_to(p.cr(), w * 0.25, bottom + (h - bottom) * 0.15);
    cairo_line_to(p.cr(), w * 0.75, bottom + (h - bottom) * 0.55);
    cairo_move_to(p.cr(), w * 0.75, bottom + (h - bottom) * 0.15);
    cairo_line_to(p.cr(), w * 0.25, bottom + (h - bottom) * 0.55);
    p.stroke(Color::hex("#5F6874"), w * 0.015);
    // The frame, the poster, and lamps leaning over its top.
    p.roundedRect(w * 0.02, top, w * 0.96, bottom - top, w * 0.02);
    p.fill(FRAME);
    // The poster keeps a margin of 0.03 of the width inside the frame on all four sides. In a
    // picture 1000 by 1000 the frame runs from 40 to 600 down the page and the poster from 70 to
    // 570.
    const double px = w * 0.05, py = top + w * 0.03, pw = w * 0.9, ph = bottom - top - w * 0.06;
    p.save();
    p.rect(px, py, pw, ph);
    cairo_clip(p.cr());
    // There is no default: a brand added to the enum needs a case here, or its board would show
    // the bare frame.
    switch (brand) {
        case Brand::COCOA:
            _cocoa(p, font, px, py, pw, ph);
            break;
        case Brand::WAX:
            _wax(p, font, px, py, pw, ph);
            break;
        case Brand::GOGGLES:
            _goggles(p, font, px, py, pw, ph);
            break;
        case Brand::RADIO:
            _radio(p, font, px, py, pw, ph);
            break;
        case Brand::TRAVEL:
            _travel(p, font, px, py, pw, ph);
            break;
    }
    // Top-left light across the poster.
    p.rect(px, py, pw, ph);
    // White fades from alpha 0.14 in the corner to nothing halfway along the diagonal. It comes
    // before the restore, so the clip keeps it off the frame.
    p.fillLinear({px, py}, {px + pw, py + ph}, {{0, Color{1, 1, 1, 0.14}}, {0.5, Color{1, 1, 1, 0}}});
    p.restore();
    for (double x : {w * 0.3, w * 0.7}) {
        // The lamps lie above the poster, outside its clip, so they have to wait for the restore.
        // Each arm runs from the picture's top edge to 6 below the frame's.
        p.rect(x - 4, 0, 8, top + 6);
        p.fill(FRAME);
        p.roundedRect(x - w * 0.05, 0, w * 0.1, top * 0.7, top * 0.3);
        p.fill(Color::hex("#5F6874"));
    }
    return canvas;
}

// The lambdas differ only in the brand. A new board takes an enum value, a case in _board and a
// line here.
void Billboards::registerArt(ArtCatalog& catalog) {
    catalog.add("billboards/cocoa.png", [](const ArtRequest& r) { return _board(r, Brand::COCOA); });
    catalog.add("billboards/wax.png", [](const ArtRequest& r) { return _board(r, Brand::WAX); });
    catalog.add("billboards/goggles.png", [](const ArtRequest& r) { return _board(r, Brand::GOGGLES); });
    catalog.add("billboards/radio.png", [](const ArtRequest& r) { return _board(r, Brand::RADIO); });
    catalog.add("billboards/travel.png", [](const ArtRequest& r) { return _board(r, Brand::TRAVEL); });
}

}  // namespace bundlegen
