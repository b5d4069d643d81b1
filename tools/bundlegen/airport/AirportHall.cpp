/*
 * Paints one long terminal hall and delivers it as pictures that line up when laid side by side.
 * The registered images go through _half, which draws the whole hall in airport coordinates,
 * shifted so that its image's stretch lands on the canvas. Because the hall is painted afresh for
 * either image, random details must come from fixed seeds, or the two would disagree where they
 * meet. _draw sets the places and the back-to-front order; the helpers it calls rely on that order
 * to cover what lies behind them.
 */
#include "tools/bundlegen/airport/AirportHall.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "config/Config.h"
#include "config/GameConstants.h"
#include "tools/bundlegen/SourceFiles.h"
#include "tools/bundlegen/kit/FontFace.h"
#include "tools/bundlegen/kit/Noise.h"
#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

namespace {

const Color FLOOR = Color::hex("#D9D4CC");
const Color WALL = Color::hex("#EDEAE4");
// ACCENT and SIGN have the same values in AirportPieces.cpp, so the pieces match the hall; a
// change here needs the same change there.
const Color ACCENT = Color::hex("#3D5A80");
const Color SIGN = Color::hex("#F4A261");
const Color NIGHT_PANEL = Color::hex("#1D2B3F");
const Color GLASS_SKY = Color::hex("#A9D3EF");

// Cairo's y grows downwards, so heights are taken from this full scene height: FLOOR_TOP, 430,
// becomes canvas y 1106, and 1536 becomes 0, the top edge.
constexpr double SCENE = 1536;
// Canvas y of a scene height.
double Y(double sceneY) { return SCENE - sceneY; }

}  // namespace

// Searches the configured kinds for one that lists exactly this path and takes the first hit. The
// offset is treated as the picture's middle, hence the half width: an offset of 3000 and a width
// of 6000 give a left edge of 0.
double AirportHall::airportLeft(const std::string& imagePath, double width) {
    for (const auto& [name, kind] : config.game.objects)
        for (const auto& [state, path] : kind.images)
            if (path == imagePath) return kind.offset.x - width / 2;
    throw std::invalid_argument("no kind shows " + imagePath);
}

void AirportHall::_floor(Painter& p, double length) {
    p.rect(0, Y(FLOOR_TOP), length, FLOOR_TOP);
    p.fillLinear({0, Y(FLOOR_TOP)}, {0, SCENE}, {{0, FLOOR.shade(-0.08)}, {1, FLOOR.shade(0.15)}});
    // Tile joints: rows closing up towards the wall, and slanting joints across them.
    for (double s : {360.0, 280.0, 180.0, 60.0}) {
        p.rect(0, Y(s), length, 3);
        p.fill(FLOOR.shade(-0.18).withAlpha(0.6));
    }
    // A joint slips 236.5 to the left on its way down (430 * 0.55), so the run must go on past the
    // right end for the lower right corner to get joints too.
    for (double x = -400; x < length + 400; x += 330) {
        cairo_move_to(p.cr(), x, Y(FLOOR_TOP));
        cairo_line_to(p.cr(), x - FLOOR_TOP * 0.55, SCENE);
        p.stroke(FLOOR.shade(-0.18).withAlpha(0.5), 3);
    }
    // The skirting along the foot of the wall.
    p.rect(0, Y(FLOOR_TOP + 22), length, 22);
    p.fill(ACCENT.shade(-0.15));
}

void AirportHall::_ceiling(Painter& p, double length) {
    p.rect(0, 0, length, Y(WALL_TOP));
    p.fillLinear({0, 0}, {0, Y(WALL_TOP)}, {{0, Color::hex("#CFCAC1")}, {1, Color::hex("#E2DDD4")}});
    // Slats of the suspended ceiling and the beam it hangs over the wall.
    for (double s = WALL_TOP + 60; s < SCENE; s += 70) {
        p.rect(0, Y(s), length, 4);
        p.fill(Color::hex("#BDB7AC").withAlpha(0.6));
    }
    p.rect(0, Y(WALL_TOP + 40), length, 40);
    p.fill(ACCENT);
    p.rect(0, Y(WALL_TOP + 40), length, 6);
    p.fill(ACCENT.shade(0.3));
    // Long light panels, each spilling a soft glow down the wall.
    for (double x = 150; x < length; x += 520) {
        p.roundedRect(x, Y(WALL_TOP + 120), 300, 22, 8);
        p.fill(Color::hex("#FFFDF4"));
        // The glow is centred 20 above the wall's top and reaches 90 down, so its lowest 70 fall
        // on the wall, which must therefore be painted before the ceiling.
        p.ellipse(x + 150, Y(WALL_TOP + 20), 260, 90);
        p.fillRadial({x + 150, Y(WALL_TOP + 20)}, 0, 260, {{0, Color{1, 1, 0.95, 0.35}}, {1, Color{1, 1, 0.95, 0}}});
    }
}

// x is the tail end and baseY the ground under the wheels. Placement is in fractions of length and
// multiples of body, so the plane scales with length: at 900, body is 99 and the tail fin tops out
// about 356 above the ground.
void AirportHall::_plane(Painter& p, double x, double baseY, double length, const Color& tail) {
    const double body = length * 0.11;
    const Color white = Color::hex("#F7F7F5");
    const Color grey = Color::hex("#8C96A3");
    // The far wing and engine, the fuselage, then the near wing over it.
    p.polygon({{x + length * 0.42, baseY - body * 1.2},
               {x + length * 0.62, baseY - body * 1.9},
               {x + length * 0.68, baseY - body * 1.9},
               {x + length * 0.56, baseY - body * 1.2}});
    p.fill(grey.shade(-0.1));
    p.polygon({{x + length * 0.02, baseY - body * 1.6},
               {x + length * 0.1, baseY - body * 3.6},
               {x + length * 0.2, baseY - body * 3.6},
               {x + length * 0.2, baseY - body * 1.6}});
    p.fill(tail);
    p.capsule({x + length * 0.06, baseY - body * 1.1}, {x + length * 0.96, baseY - body * 1.1}, body);
    p.fill(white);
    // The nose.
    p.ellipse(x + length * 0.95, baseY - body * 1.05, body * 0.9, body * 0.5);
    p.fill(white);
    p.rect(x + length * 0.1, baseY - body * 0.95, length * 0.8, body * 0.22);
    p.fill(tail.withAlpha(0.85));
    for (double t = 0.2; t < 0.86; t += 0.035) {
        p.roundedRect(x + length * t, baseY - body * 1.35, length * 0.014, body * 0.22, 3);
        p.fill(Color::hex("#4A6075"));
    }
    p.polygon({{x + length * 0.92, baseY - body * 1.42},
               {x + length * 0.97, baseY - body * 1.32},
               {x + length * 0.9, baseY - body * 1.3}});
    p.fill(Color::hex("#2B3A4C"));
    p.polygon({{x + length * 0.4, baseY - body * 0.9},
               {x + length * 0.3, baseY - body * 0.2},
               {x + length * 0.38, baseY - body * 0.2},
               {x + length * 0.58, baseY - body * 0.9}});
    p.fill(grey);
    p.capsule({x + length * 0.4, baseY - body * 0.45}, {x + length * 0.5, baseY - body * 0.45}, body * 0.5);
    p.fill(Color::hex("#C8CED6"));
    for (double t : {0.2, 0.52}) {
        p.rect(x + length * t, baseY - body * 0.6, body * 0.12, body * 0.6);
        p.fill(Color::hex("#39424D"));
        p.circle(x + length * t + body * 0.06, baseY - body * 0.08, body * 0.12);
        p.fill(Color::hex("#22272E"));
    }
}

// The seed settles both the ridge and the planes, so a window looks the same in whichever image it
// is drawn. The outside is painted under a clip, which has to be dropped before the frame, as that
// sticks out 20 beyond the glass on either side.
void AirportHall::_window(Painter& p, double x0, double x1, uint64_t seed) {
    const double top = Y(1220), bottom = Y(520);
    p.save();
    p.rect(x0, top, x1 - x0, bottom - top);
    // cairo_clip uses up the current path, so the rectangle is laid again below for the sky.
    cairo_clip(p.cr());
    // Outside: sky, a far snowy ridge, the apron and its runway.
    p.rect(x0, top, x1 - x0, bottom - top);
    p.fillLinear({0, top}, {0, bottom}, {{0, Color::hex("#8EC3E8")}, {1, Color::hex("#DDEEF8")}});
    Noise ridge(seed, 11619, 40);
    std::vector<Point> hills{{x0, bottom}};
    for (double x = x0; x <= x1; x += 20) hills.push_back({x, Y(700 + 80 * ridge.fractal(x, 3))});
    hills.push_back({x1, bottom});
    p.polygon(hills);
    p.fill(Color::hex("#C9D8E8"));
    p.rect(x0, Y(650), x1 - x0, 130);
    p.fill(Color::hex("#B8BFC6"));
    p.rect(x0, Y(600), x1 - x0, 26);
    p.fill(Color::hex("#8E969F"));
    for (double x = x0 + 20; x < x1; x += 140) {
        p.rect(x, Y(590), 70, 6);
        p.fill(Color{1, 1, 1, 0.9});
    }
    Rng rng(seed);
    const Color tails[] = {ACCENT, SIGN.shade(-0.1), Color::hex("#2A9D8F"), Color::hex("#D62828")};
    // Planes start at least 1300 apart and are at most 1000 long, so they don't overlap. The
    // window from 7050 to 10350 gets two: one starting between 7200 and 7550, one between 8500 and
    // 9350, while a third would pass the limit of 9450. A plane may run up to 100 past x1, where
    // the clip cuts it.
    for (double x = x0 + rng.uniform(150, 500); x + 900 < x1; x += rng.uniform(1300, 1800))
        _plane(p, x, Y(560), rng.uniform(800, 1000), tails[rng.range(0, 3)]);
    // Sky light on the glass, in long slanting bands.
    for (double x = x0 - 300; x < x1; x += 700) {
        p.polygon({{x, bottom}, {x + 160, bottom}, {x + 560, top}, {x + 400, top}});
        p.fill(Color{1, 1, 1, 0.16});
    }
    p.restore();
    // Mullions, a transom and the frame.
    for (double x = x0; x <= x1 + 1; x += (x1 - x0) / std::max(1.0, std::round((x1 - x0) / 340))) {
        // The step splits the width into whole panes of about 340: 2400 makes 7 panes of 342.9,
        // and 3300 makes 10 of 330. The minimum of one pane prevents a division by zero, and the
        // loop's slack of 1 keeps rounding from dropping the mullion at x1.
        p.rect(x - 9, top, 18, bottom - top);
        p.fill(ACCENT);
    }
    p.rect(x0 - 20, top - 20, x1 - x0 + 40, 20);
    p.fill(ACCENT.shade(-0.2));
    p.rect(x0 - 20, Y(880), x1 - x0 + 40, 14);
    p.fill(ACCENT);
    p.rect(x0 - 20, bottom, x1 - x0 + 40, 24);
    p.fill(ACCENT.shade(-0.2));
    // The window's light lies on the polished floor.
    for (double x = x0; x < x1; x += 340) {
        p.polygon({{x + 20, Y(FLOOR_TOP - 10)}, {x + 300, Y(FLOOR_TOP - 10)}, {x + 180, Y(40)}, {x - 100, Y(40)}});
        p.fillLinear({0, Y(FLOOR_TOP)}, {0, Y(40)}, {{0, Color{1, 1, 1, 0.35}}, {1, Color{1, 1, 1, 0}}});
    }
}

// y is a canvas y here, not a scene height, which is why _draw passes Y(1235). With a height of
// 340 the board ends at scene height 895, 35 above the desk panels.
void AirportHall::_board(Painter& p, const FontFace& font, double x, double y, double w, double h) {
    p.roundedRect(x, y, w, h, 16);
    p.fill(NIGHT_PANEL);
    p.roundedRect(x + 10, y + 10, w - 20, h - 20, 10);
    p.stroke(ACCENT.shade(0.2), 4);
    p.text(font, "DEPARTURES", 64, x + w / 2, y + 78);
    p.fill(SIGN);
    // The rest of the journey, as the board lists it.
    const char* rows[][2] = {{"SK 101  BOGOTA", "10:45"},
                             {"SK 202  SOCHI", "11:20"},
                             {"SK 303  HELSINKI", "12:05"},
                             {"SK 404  OSLO", "12:40"}};
    for (int i = 0; i < 4; ++i) {
        double by = y + 140 + i * 46;
        p.text(font, rows[i][0], 38, x + w * 0.38, by);
        p.fill(Color::hex("#F4F1EA"));
        p.text(font, rows[i][1], 38, x + w * 0.82, by);
        p.fill(i == 1 ? SIGN : Color::hex("#9BE59B"));
    }
}

// Desks stand 470 apart as long as a whole 380-wide counter fits before x1. From 300 to 2500 that
// gives four, since a fifth at 2180 would end at 2560.
void AirportHall::_checkIn(Painter& p, const FontFace& font, double x0, double x1) {
    int number = 1;
    for (double x = x0; x + 380 <= x1; x += 470, ++number) {
        // A backlit panel with the desk's number over each desk.
        p.roundedRect(x + 40, Y(860), 300, 110, 12);
        p.fill(Color::hex("#FAF8F3"));
        p.rect(x + 40, Y(860) + 86, 300, 24);
        p.fill(SIGN);
        std::string label = std::to_string(number);
        p.text(font, label.c_str(), 76, x + 190, Y(860) + 78);
        p.fill(ACCENT);
        // The desk: a counter top over a blue front, a scale for the bags beside it.
        p.roundedRect(x, Y(640), 380, 30, 8);
        p.fill(Color::hex("#F4F1EA"));
        p.rect(x + 10, Y(610), 360, 610 - FLOOR_TOP);
        p.fillLinear({x, 0}, {x + 380, 0}, {{0, ACCENT.shade(0.12)}, {1, ACCENT.shade(-0.15)}});
        p.rect(x + 10, Y(560), 360, 10);
        p.fill(SIGN);
        p.rect(x + 390, Y(470), 70, 30);
        p.fill(Color::hex("#9AA3AD"));
        // The agent's screen on the counter.
        p.roundedRect(x + 240, Y(720), 90, 70, 6);
        p.fill(Color::hex("#39424D"));
    }
}

void AirportHall::_seats(Painter& p, double x0, double x1) {
    for (double x = x0; x + 90 <= x1; x += 105) {
        p.rect(x + 40, Y(540), 10, 540 - FLOOR_TOP);
        p.fill(Color::hex("#8C96A3"));
        p.roundedRect(x, Y(660), 90, 130, 22);
        p.fillLinear({x, 0}, {x + 90, 0}, {{0, ACCENT.shade(0.18)}, {1, ACCENT.shade(-0.1)}});
        p.roundedRect(x - 4, Y(560), 98, 28, 10);
        p.fill(ACCENT.shade(-0.2));
    }
}

void AirportHall::_plant(Painter& p, double x) {
    // The place is the seed, so a plant keeps its shape in both images. x must not be negative,
    // because converting a negative double to an unsigned type is undefined.
    Rng rng(static_cast<uint64_t>(x));
    for (int i = 0; i < 9; ++i) {
        double a = -1.2 + 2.4 * i / 8.0 + rng.uniform(-0.1, 0.1);
        double len = rng.uniform(160, 260);
        Point tip{x + std::sin(a) * len, Y(600) - std::cos(a) * len * 0.9};
        cairo_move_to(p.cr(), x, Y(560));
        cairo_curve_to(p.cr(), x + std::sin(a) * len * 0.3, Y(600) - len * 0.6, tip.x - std::sin(a) * 20, tip.y, tip.x,
                       tip.y + 30);
        p.stroke(Color::hex("#4E9A3A").shade(rng.uniform(-0.2, 0.1)), 26);
    }
    // The pot is painted last, because the leaves start at 560, below its rim at 580, and have to
    // vanish into it.
    p.polygon({{x - 70, Y(580)}, {x + 70, Y(580)}, {x + 50, Y(FLOOR_TOP + 6)}, {x - 50, Y(FLOOR_TOP + 6)}});
    p.fillLinear({x - 70, 0}, {x + 70, 0}, {{0, Color::hex("#F4F1EA")}, {1, Color::hex("#C9C3B8")}});
}

void AirportHall::_security(Painter& p, const FontFace& font, double x0, double x1) {
    // A solid wall in the accent colour with the sign band across it.
    p.rect(x0, Y(1220), x1 - x0, 1220 - FLOOR_TOP - 22);
    p.fillLinear({0, Y(1220)}, {0, Y(FLOOR_TOP)}, {{0, ACCENT.shade(0.25)}, {1, ACCENT.shade(0.05)}});
    for (double x = x0 + 220; x < x1; x += 440) {
        p.rect(x, Y(1220), 6, 1220 - FLOOR_TOP - 22);
        p.fill(ACCENT.shade(-0.1));
    }
    double cx = (x0 + x1) / 2;
    p.roundedRect(cx - 520, Y(1180), 1040, 150, 18);
    p.fill(NIGHT_PANEL);
    p.text(font, "SECURITY CHECK", 110, cx, Y(1180) + 118);
    p.fill(Color::hex("#F4F1EA"));
    // Trays stacked by the scanner.
    for (int i = 0; i < 5; ++i) {
        p.roundedRect(x0 + 160, Y(FLOOR_TOP + 40 + i * 26), 200, 22, 6);
        p.fill(Color::hex("#9AA3AD").shade(i % 2 ? 0.1 : -0.05));
    }
}

// x is the middle of the sign. The hanger joins the sign's top at 1200 to the upper edge of the
// window frame at 1240, so a gate belongs over a window drawn before it.
void AirportHall::_gate(Painter& p, const FontFace& font, double x, const char* number) {
    p.roundedRect(x - 170, Y(1200), 340, 130, 14);
    p.fill(SIGN);
    std::string label = std::string("GATE ") + number;
    p.text(font, label.c_str(), 96, x, Y(1200) + 104);
    p.fill(Color{1, 1, 1, 1});
    p.rect(x - 8, Y(1240), 16, 40);
    p.fill(Color::hex("#8C96A3"));
}

void AirportHall::_doors(Painter& p, double x0, double x1) {
    const double top = Y(1100);
    p.rect(x0, top, x1 - x0, Y(FLOOR_TOP) - top);
    p.fillLinear({x0, 0}, {x1, 0}, {{0, Color::hex("#F3FAFF")}, {1, Color::hex("#CFE6F5")}});
    // Daylight through the open doors, falling in on the floor.
    p.polygon({{x0, Y(FLOOR_TOP)}, {x1, Y(FLOOR_TOP)}, {x1 - 80, Y(60)}, {x0 - 280, Y(60)}});
    // The light widens and drifts left towards the viewer: doors from 10520 to 11280 throw it onto
    // 10240 to 11200 at height 60, where it has faded to nothing.
    p.fillLinear({0, Y(FLOOR_TOP)}, {0, Y(60)}, {{0, Color{1, 1, 1, 0.6}}, {1, Color{1, 1, 1, 0}}});
    const double mid = (x0 + x1) / 2;
    for (double x : {x0 + 60, mid - 40, mid + 40, x1 - 60}) {
        p.rect(x - 10, top, 20, Y(FLOOR_TOP) - top);
        p.fill(ACCENT.shade(0.1));
    }
    p.rect(x0 - 30, top - 40, x1 - x0 + 60, 40);
    p.fill(ACCENT.shade(-0.2));
}

// Runs the full height of the scene, over ceiling and floor alike, so it has to come after them.
void AirportHall::_facade(Painter& p, double x0, double x1) {
    // The end of the building: its outer wall, cut where the hall begins.
    p.rect(x0, 0, x1 - x0, SCENE);
    p.fillLinear({x0, 0}, {x1, 0}, {{0, ACCENT.shade(-0.35)}, {0.5, ACCENT.shade(-0.15)}, {1, ACCENT.shade(-0.35)}});
    for (double s = 300; s < SCENE; s += 300) {
        p.rect(x0, Y(s), x1 - x0, 8);
        p.fill(ACCENT.shade(-0.5));
    }
}

// The places are fixed numbers; length moves just the far facade and the ends of wall, ceiling and
// floor. The lintel over the doors ends at 11310, so below a length of 11470 the right facade
// would start to cover it.
void AirportHall::_draw(Painter& p, const FontFace& font, double length) {
    p.rect(0, Y(WALL_TOP), length, WALL_TOP - FLOOR_TOP);
    p.fillLinear({0, Y(WALL_TOP)}, {0, Y(FLOOR_TOP)}, {{0, WALL.shade(-0.06)}, {1, WALL}});
    _ceiling(p, length);
    _floor(p, length);
    _checkIn(p, font, 300, 2500);
    _board(p, font, 1020, Y(1235), 760, 340);
    // A window goes before the seats, plants and gate signs in front of it, as its glass would
    // otherwise paint over them.
    _window(p, 2650, 5050, 2101);
    _seats(p, 2760, 4100);
    _plant(p, 4350);
    _security(p, font, 5150, 6950);
    _window(p, 7050, 10350, 2102);
    _gate(p, font, 7600, "7");
    _gate(p, font, 9500, "8");
    _seats(p, 7250, 8400);
    _plant(p, 8650);
    _seats(p, 8900, 10000);
    _doors(p, 10520, 11280);
    _facade(p, 0, 160);
    _facade(p, length - 160, length);
}

std::unique_ptr<Canvas> AirportHall::_half(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double left = airportLeft(request.entry.path, canvas->width());
    // One face per picture: cairo's font objects are not shared between the drawing threads.
    FontFace font(SourceFiles::FONT);
    // Brings airport x = left onto the canvas's left edge; whatever falls outside the canvas is
    // cut off by cairo.
    p.translate(-left, 0);
    _draw(p, font, AIRPORT_LEN);
    return canvas;
}

void AirportHall::registerArt(ArtCatalog& catalog) {
    catalog.add("airport_00_background_01.png", _half);
    catalog.add("airport_00_background_02.png", _half);
}

}  // namespace bundlegen
