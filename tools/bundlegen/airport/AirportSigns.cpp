/*
 * Draws the hanging signs with one shared routine. registerArt() binds each picture's path to a
 * face, two heights and a darkness, and _sign() later paints from back to front: rods, lip, plate,
 * then the pictogram and words for that face. That order matters, since each layer covers part of
 * the one before. Positions are fractions of the canvas or board, so the design scales with the
 * requested picture, apart from the rods' fixed thickness.
 */
#include "tools/bundlegen/airport/AirportSigns.h"

#include <cmath>
#include <numbers>

#include "tools/bundlegen/SourceFiles.h"
#include "tools/bundlegen/kit/FontFace.h"

namespace bundlegen {

namespace {

const Color SIGN = Color::hex("#F4A261");
const Color ROD = Color::hex("#8C96A3");
const Color WHITE = Color::hex("#FFFFFF");

}  // namespace

void AirportSigns::_plane(Painter& p, double cx, double cy, double size, double degrees, const Color& c) {
    // Seen from above, nose to the right.
    p.save();
    // Points are scaled first, then turned, then moved, so the outline below is written for a
    // plane one unit long around the origin. With y growing downwards, a negative angle lifts the
    // nose: -30 climbs and 30 descends.
    p.translate(cx, cy);
    p.rotate(degrees);
    p.scale(size, size);
    p.capsule({-0.48, 0}, {0.48, 0}, 0.13);
    // Wing and tailplane are given once and mirrored across the fuselage by the sign of `side`.
    for (double side : {-1.0, 1.0}) {
        p.polygon({{0.12, side * 0.05}, {-0.12, side * 0.48}, {-0.24, side * 0.48}, {-0.1, side * 0.05}});
        p.polygon({{-0.32, side * 0.04}, {-0.44, side * 0.2}, {-0.5, side * 0.2}, {-0.44, side * 0.04}});
    }
    // Cairo does not keep the path in the saved state, so the outline survives the restore with
    // its placement already applied and can be filled afterwards.
    p.restore();
    p.fill(c);
}

void AirportSigns::_arrow(Painter& p, double cx, double cy, double size, const Color& c) {
    // The outline reaches `s` either side of the centre. At size 100 the tip is 50 to the right,
    // the shaft is 22 thick and the head 60 tall, starting 7.5 right of the centre.
    const double s = size / 2;
    p.polygon({{cx - s, cy - s * 0.22},
               {cx + s * 0.15, cy - s * 0.22},
               {cx + s * 0.15, cy - s * 0.6},
               {cx + s, cy},
               {cx + s * 0.15, cy + s * 0.6},
               {cx + s * 0.15, cy + s * 0.22},
               {cx - s, cy + s * 0.22}});
    p.fill(c);
}

void AirportSigns::_runner(Painter& p, double cx, double cy, double size, const Color& c) {
    // A figure running out through a door.
    const double s = size;
    // The door frame is stroked on its own before the figure, which is filled.
    p.rect(cx + s * 0.05, cy - s * 0.5, s * 0.45, s);
    p.stroke(c, s * 0.05);
    p.circle(cx - s * 0.05, cy - s * 0.36, s * 0.09);
    p.fill(c);
    // Limbs meet by repeating coordinates: the torso and both thighs share the hip at (-0.2,
    // 0.08), so moving a joint means changing every capsule that ends there. The torso is 1.3
    // limbs thick.
    const double limb = s * 0.085;
    p.capsule({cx - s * 0.1, cy - s * 0.22}, {cx - s * 0.2, cy + s * 0.08}, limb * 1.3);
    p.capsule({cx - s * 0.12, cy - s * 0.18}, {cx + s * 0.08, cy - s * 0.08}, limb);
    p.capsule({cx + s * 0.08, cy - s * 0.08}, {cx + s * 0.16, cy - s * 0.2}, limb);
    p.capsule({cx - s * 0.13, cy - s * 0.15}, {cx - s * 0.33, cy - s * 0.05}, limb);
    p.capsule({cx - s * 0.2, cy + s * 0.08}, {cx - s * 0.02, cy + s * 0.22}, limb);
    p.capsule({cx - s * 0.02, cy + s * 0.22}, {cx - s * 0.05, cy + s * 0.45}, limb);
    p.capsule({cx - s * 0.2, cy + s * 0.08}, {cx - s * 0.38, cy + s * 0.3}, limb);
    p.capsule({cx - s * 0.38, cy + s * 0.3}, {cx - s * 0.48, cy + s * 0.26}, limb);
    p.fill(c);
}

void AirportSigns::_exchange(Painter& p, const FontFace& font, double cx, double cy, double size, const Color& c,
                             const Color& ground) {
    // Two arrows chasing each other round a coin.
    const double r = size * 0.42;
    const double pi = std::numbers::pi;
    for (int k = 0; k < 2; ++k) {
        // The arcs run from about 14 to 140 degrees and from 194 to 320, half a turn apart. The 54
        // degree gaps leave room for the heads, whose tips reach about 7 degrees past the arc's
        // end.
        double a0 = pi * (k + 0.08), a1 = pi * (k + 0.78);
        // Without a new sub-path, cairo would draw a line from any current point to the start of
        // the arc.
        cairo_new_sub_path(p.cr());
        cairo_arc(p.cr(), cx, cy, r, a0, a1);
        p.stroke(c, size * 0.08);
        Point tip{cx + std::cos(a1 + 0.12) * r, cy + std::sin(a1 + 0.12) * r};
        // The head's base lies 0.5 radians before the arc's end, with one corner outside the ring
        // and one inside, so the head overlaps the stroke and follows its curve.
        Point back{std::cos(a1 - 0.5), std::sin(a1 - 0.5)};
        p.polygon({tip,
                   {cx + back.x * (r + size * 0.1), cy + back.y * (r + size * 0.1)},
                   {cx + back.x * (r - size * 0.1), cy + back.y * (r - size * 0.1)}});
        p.fill(c);
    }
    p.circle(cx, cy, r * 0.6);
    p.fill(c);
    // Filled in the board's colour, the sign on the coin looks cut out of it.
    p.text(font, "$", r * 0.95, cx, cy + r * 0.34);
    p.fill(ground);
}

std::unique_ptr<Canvas> AirportSigns::_sign(const ArtRequest& request, Face face, double rods, double board,
                                            double dark) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    FontFace font(SourceFiles::FONT);
    // The mark darkens by only 0.8 of the plate's amount: at `dark` 0.3 the plate is shaded by
    // -0.3 and the mark by -0.24, so the pictogram stands out on near signs too.
    const Color plate = SIGN.shade(-dark), mark = WHITE.shade(-dark * 0.8);
    const double top = h * rods, bottom = h * board, bh = bottom - top;
    for (double x : {w * 0.2, w * 0.8}) {
        // Rods run 10 units past the board's top edge, and the board painted next hides their
        // ends.
        p.rect(x - 5, 0, 10, top + 10);
        p.fill(ROD.shade(-dark));
    }
    // The board with a darker lip along its foot, lit from above.
    p.roundedRect(w * 0.02, top, w * 0.96, bh, std::min(w, bh) * 0.08);
    p.fill(plate.shade(-0.25));
    // The plate covers 95% of the board's height, leaving the darker shape visible as a lip below
    // it.
    p.roundedRect(w * 0.02, top, w * 0.96, bh * 0.95, std::min(w, bh) * 0.08);
    p.fillLinear({0, top}, {0, bottom}, {{0, plate.shade(0.08)}, {1, plate}});
    // Centred on the plate rather than the whole board, hence 0.47 instead of 0.5.
    const double cx = w / 2, cy = top + bh * 0.47;
    switch (face) {
        case Face::DEPARTURES:
        case Face::ARRIVALS: {
            const bool up = face == Face::DEPARTURES;
            // On these wide boards the plane is sized by the board's height and sits over a runway
            // bar, left of the word.
            _plane(p, w * 0.2, cy - bh * 0.06, bh * 0.55, up ? -30 : 30, mark);
            p.rect(w * 0.08, cy + bh * 0.27, w * 0.24, bh * 0.04);
            p.fill(mark);
            p.text(font, up ? "DEPARTURES" : "ARRIVALS", bh * 0.33, w * 0.65, cy + bh * 0.12);
            p.fill(mark);
            break;
        }
        case Face::GATES:
            // Here the plane stands above the word, so the width sets its size.
            _plane(p, cx, top + bh * 0.3, w * 0.55, -30, mark);
            p.text(font, "GATES", bh * 0.24, cx, top + bh * 0.8);
            p.fill(mark);
            break;
        case Face::ARROW:
            _arrow(p, cx, cy, w * 0.7, mark);
            break;
        case Face::EXIT:
            _runner(p, w * 0.3, top + bh * 0.42, bh * 0.55, mark);
            _arrow(p, w * 0.74, top + bh * 0.42, w * 0.3, mark);
            p.text(font, "EXIT", bh * 0.26, cx, top + bh * 0.9);
            p.fill(mark);
            break;
        case Face::CHANGE:
            _exchange(p, font, cx, top + bh * 0.4, w * 0.5, mark, plate);
            p.text(font, "CHANGE", bh * 0.2, cx, top + bh * 0.9);
            p.fill(mark);
            break;
    }
    return canvas;
}

void AirportSigns::registerArt(ArtCatalog& catalog) {
    auto sign = [&catalog](const char* path, Face face, double rods, double board, double dark) {
        // The inner lambda copies the face and numbers, so it stays valid after this helper
        // returns.
        catalog.add(path, [=](const ArtRequest& r) { return _sign(r, face, rods, board, dark); });
    };
    // The first four hang just in front of the skier, the last two right by the camera.
    sign("airport_01_sign_departures.png", Face::DEPARTURES, 0.3, 1, 0);
    sign("airport_01_sign_arrivals.png", Face::ARRIVALS, 0.3, 1, 0);
    sign("airport_01_sign_takeoff.png", Face::GATES, 0.3, 1, 0);
    sign("airport_01_sign_arrow.png", Face::ARROW, 0.4, 1, 0);
    // These boards stop short of the picture's foot: at a height of 500 this one spans 140 to 390.
    sign("airport_09_sign_exit.png", Face::EXIT, 0.28, 0.78, 0.3);
    sign("airport_10_sign_change.png", Face::CHANGE, 0.32, 0.9, 0.3);
}

}  // namespace bundlegen
