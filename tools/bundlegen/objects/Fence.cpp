/*
 * Builds the animated skeleton of the fence obstacle and registers it for each matching file. A
 * request first sets up the bones, slots and painted images, then the keyframes, and only then is
 * the rig finished. The animations reach the parts purely by name, so a bone, slot or image key
 * renamed in one place must be renamed in the other. Painting runs with y down around a part's
 * middle, while bones and keys have y up, so signs flip between the two. The size constants are
 * shared by the drawing and the rigging, which keeps legs, hinge and feet lined up.
 */
#include "tools/bundlegen/objects/Fence.h"

#include <cairo.h>

#include <cmath>

#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/objects/ObjectPaint.h"

namespace bundlegen {

namespace {

using M = ObjectMotion;
using W = SkeletonWriter;

const Color ORANGE = Color::hex("#F28C28");
const Color WHITE{1, 1, 1, 1};
const Color MESH = Color::hex("#6C757D");
const Color CONCRETE = Color::hex("#A3A8AE");
const Color SIGN = Color::hex("#FFD166");
const Color SNOW = Color::hex("#F4FAFD");

// Skeleton units: the panel's size and how high it stands in its feet.
constexpr double PANEL_W = 440;
constexpr double PANEL_H = 300;
// Length of leg between the panel's lower edge and the hinge; the drawing, the image height and
// the panel bone all depend on it.
constexpr double LIFT = 26;
constexpr double FOOT_W = 96;
constexpr double FOOT_H = 40;
// A foot reaches out to 170 + 96 / 2 = 218, just inside the panel's half width of 220.
constexpr double FOOT_X = 170;
constexpr double TUBE = 20;

// Seconds. STAY is a full cycle whose last keys equal its first, so it can repeat without a jump;
// GOOD and BAD mark when the snow puff has faded, later than the panel's own last key.
constexpr double STAY = 1.2;
constexpr double GOOD = 0.7;
constexpr double BAD = 1.2;

}  // namespace

void Fence::_drawPanel(Painter& p, double line) {
    const double l = -PANEL_W / 2, t = -PANEL_H / 2, r = PANEL_W / 2, b = PANEL_H / 2;
    cairo_t* cr = p.cr();
    // Two legs that reach down into the feet.
    for (double x : {-FOOT_X, FOOT_X}) {
        // Starts 6 units inside the panel so no gap shows at the joint, and ends LIFT below it.
        p.roundedRect(x - TUBE * 0.4, b - 6, TUBE * 0.8, LIFT + 6, 3);
        ObjectPaint::shaded(p, {x - TUBE, b}, {x + TUBE, b + LIFT}, MESH.shade(0.2), line * 0.7);
    }
    // The mesh: a see-through wire grid behind a banner of orange and white stripes.
    p.roundedRect(l + TUBE / 2, t + TUBE / 2, PANEL_W - TUBE, PANEL_H - TUBE, 10);
    p.fillPreserve(WHITE.withAlpha(0.18));
    // The fill above kept the path so that it can become the clip here; wires and banner are then
    // cut off at the panel's edge.
    p.save();
    cairo_clip(cr);
    // Each wire runs as far across as the panel is high, so it slants at 45 degrees. Going on to r
    // + PANEL_H lets the slanted wires fill the far corners too.
    for (double x = l; x < r + PANEL_H; x += 22) {
        cairo_move_to(cr, x, t);
        cairo_line_to(cr, x - PANEL_H, b);
        cairo_move_to(cr, x - PANEL_H, t);
        cairo_line_to(cr, x, b);
    }
    p.stroke(MESH.withAlpha(0.75), line * 0.35);
    const double bandT = t + PANEL_H * 0.3, bandH = PANEL_H * 0.34;
    p.rect(l, bandT, PANEL_W, bandH);
    p.fillPreserve(WHITE);
    p.save();
    cairo_clip(cr);
    // Stripes are 35 wide every 70, so orange and white share the banner equally. Starting bandH
    // to the left puts the first stripe's top corner exactly at l, leaving no bare wedge; the
    // inner clip trims the overhang.
    for (double x = l - bandH; x < r + bandH; x += 70)
        p.polygon({{x, bandT + bandH}, {x + bandH, bandT}, {x + bandH + 35, bandT}, {x + 35, bandT + bandH}});
    p.fill(ORANGE.shade(0.05));
    p.restore();
    p.rect(l, bandT, PANEL_W, bandH);
    p.stroke(ObjectPaint::ink(ORANGE).withAlpha(0.8), line * 0.6);
    p.restore();
    // A warning sign hung on the mesh, right of the middle.
    const double sx = PANEL_W * 0.2, sy = t + PANEL_H * 0.47, s = PANEL_H * 0.36;
    p.roundedRect(sx - s / 2, sy - s / 2, s, s, s * 0.12);
    ObjectPaint::shaded(p, {sx - s / 2, sy - s / 2}, {sx + s / 2, sy + s / 2}, WHITE.shade(-0.03), line);
    p.polygon({{sx, sy - s * 0.34}, {sx + s * 0.36, sy + s * 0.3}, {sx - s * 0.36, sy + s * 0.3}});
    p.fillOutlined(SIGN, Color::hex("#1B1F2A"), line * 1.1);
    // A bar with a dot below it forms the exclamation mark.
    p.roundedRect(sx - s * 0.035, sy - s * 0.14, s * 0.07, s * 0.24, s * 0.03);
    p.fill(Color::hex("#1B1F2A"));
    p.circle(sx, sy + s * 0.18, s * 0.04);
    p.fill(Color::hex("#1B1F2A"));
    // The orange tube frame, lit from the top left.
    p.roundedRect(l + TUBE / 2, t + TUBE / 2, PANEL_W - TUBE, PANEL_H - TUBE, 14);
    // The dark stroke is wider by two line widths, so one line of ink shows on either side of the
    // orange tube laid over it.
    p.strokePreserve(ObjectPaint::ink(ORANGE), TUBE + line * 2);
    p.strokePreserve(ORANGE, TUBE);
    // Both strokes kept the frame's path; it has to be dropped or the highlight's stroke would
    // trace it again.
    cairo_new_path(cr);
    cairo_move_to(cr, l + TUBE * 0.35, b - TUBE);
    cairo_line_to(cr, l + TUBE * 0.35, t + TUBE * 1.2);
    cairo_curve_to(cr, l + TUBE * 0.35, t + TUBE * 0.35, l + TUBE * 0.6, t + TUBE * 0.35, l + TUBE * 1.4,
                   t + TUBE * 0.35);
    cairo_line_to(cr, r - TUBE, t + TUBE * 0.35);
    p.stroke(ORANGE.shade(0.45), TUBE * 0.3);
    // Clamps where the feet hold the legs.
    for (double x : {-FOOT_X, FOOT_X}) {
        p.roundedRect(x - TUBE * 0.8, b - TUBE * 0.9, TUBE * 1.6, TUBE * 0.9, 4);
        ObjectPaint::shaded(p, {x - TUBE, b - TUBE}, {x + TUBE, b}, MESH, line * 0.6);
    }
}

void Fence::_drawFoot(Painter& p, double line) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, -FOOT_W / 2, FOOT_H / 2);
    cairo_line_to(cr, -FOOT_W * 0.38, -FOOT_H / 2);
    cairo_line_to(cr, FOOT_W * 0.38, -FOOT_H / 2);
    cairo_line_to(cr, FOOT_W / 2, FOOT_H / 2);
    cairo_close_path(cr);
    ObjectPaint::shaded(p, {-FOOT_W / 2, -FOOT_H / 2}, {FOOT_W / 2, FOOT_H / 2}, CONCRETE, line);
    p.circle(0, -FOOT_H * 0.1, TUBE * 0.45);
    p.fill(CONCRETE.shade(-0.45));
}

void Fence::_drawPennant(Painter& p, double line, double wave) {
    // The pole rises from the bottom of the image; the flag flies to the right.
    cairo_t* cr = p.cr();
    // The pole does not depend on wave, so swapping the two images moves only the flag.
    p.roundedRect(-42, -40, 6, 80, 3);
    ObjectPaint::shaded(p, {-42, -40}, {-36, 40}, MESH, line * 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -36, -38);
    // The flag's two corners at the pole stay fixed while wave bends its edges opposite ways: the
    // tip lies at -24 + 4 = -20 for 1 and at -28 for -1.
    cairo_curve_to(cr, -10, -38 - 10 * wave, 14, -30 + 10 * wave, 40, -24 + 4 * wave);
    cairo_curve_to(cr, 14, -18 + 8 * wave, -10, -8 - 8 * wave, -36, -6);
    cairo_close_path(cr);
    ObjectPaint::shaded(p, {-36, -38}, {40, -6}, ORANGE, line * 0.8);
}

void Fence::_animate(ObjectRig& rig) {
    SkeletonWriter& w = rig.skeleton();
    auto& stay = w.animation("stay");
    auto& good = w.animation("good");
    auto& bad = w.animation("bad");

    // Idle: the pennant flaps between its two shapes and sways, the panel rocks a touch.
    stay.attachment(
        "pennant", {{0, "pennant"}, {0.3, "pennant_flap"}, {0.6, "pennant"}, {0.9, "pennant_flap"}, {STAY, "pennant"}});
    stay.rotate("pennant", {{0, 0, M::EASE_IN_OUT}, {STAY / 2, -7, M::EASE_IN_OUT}, {STAY, 0}});
    stay.scale("pennant", {{0, 1, 1, M::EASE_IN_OUT},
                           {STAY / 4, 0.9, 1, M::EASE_IN_OUT},
                           {STAY / 2, 1, 1, M::EASE_IN_OUT},
                           {STAY * 3 / 4, 0.92, 1, M::EASE_IN_OUT},
                           {STAY, 1, 1}});
    stay.rotate("fence", {{0, 0, M::EASE_IN_OUT}, {STAY / 2, 0.6, M::EASE_IN_OUT}, {STAY, 0}});

    // Swiped down: the panel is pressed flat into the snow, spreading a little, with a puff.
    good.scale("fence", {{0, 1, 1, M::EASE_IN},
                         {0.18, 1.06, 0.07, M::EASE_OUT},
                         {0.28, 1.04, 0.13, M::EASE_IN_OUT},
                         {0.38, 1.06, 0.09}});
    good.translate("foot_left", {{0, 0, 0}, {0.18, -24, 0}});
    good.translate("foot_right", {{0, 0, 0}, {0.18, 24, 0}});
    good.scale("puff", {{0, 0.3, 0.3}, {0.12, 0.5, 0.5, M::EASE_OUT}, {GOOD, 1.4, 1}});
    good.color("puff", {{0, SNOW.withAlpha(0)}, {0.12, SNOW}, {GOOD, SNOW.withAlpha(0)}});

    // Run into: it wobbles to and fro on its feet, then falls forwards onto the snow in front
    // of them, showing its back, and bounces once.
    bad.rotate("fence", {{0, 0, M::EASE_OUT},
                         {0.1, -8, M::EASE_IN_OUT},
                         {0.24, 6, M::EASE_IN_OUT},
                         {0.36, -4, M::EASE_IN_OUT},
                         {0.46, 0}});
    // The fall is a vertical scale through zero: a negative value mirrors the panel below its
    // hinge, foreshortened. At -0.34 the top edge, 326 above the hinge, lies about 111 below it;
    // the bounce lifts that to about 85.
    bad.scale("hinge", {{0, 1, 1},
                        {0.46, 1, 1, M::EASE_IN},
                        {0.78, 1.02, -0.34, M::EASE_OUT},
                        {0.88, 1.02, -0.26, M::EASE_IN},
                        {0.98, 1.02, -0.34}});
    bad.rotate("pennant", {{0, 0}, {0.3, 20, M::EASE_IN_OUT}, {0.6, -25, M::EASE_IN_OUT}, {0.9, 10}});
    bad.translate("puff", {{0, 0, 0}, {0.8, 0, 0, M::EASE_OUT}, {BAD, 120, 20}});
    bad.scale("puff", {{0, 0.3, 0.3}, {0.8, 0.4, 0.4, M::EASE_OUT}, {BAD, 1.5, 1.1}});
    bad.color("puff", {{0, SNOW.withAlpha(0)}, {0.8, SNOW}, {BAD, SNOW.withAlpha(0)}});
}

SkeletonArt Fence::_fence(const ArtRequest& request) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const double g = rig.ground(), line = rig.line();
    w.bone({.name = "root"});
    // It wobbles on its feet about its middle; the panel folds down about its hinge where
    // the legs enter the feet: flat onto them, or forwards onto the snow in front.
    w.bone({.name = "fence", .parent = "root", .y = g});
    w.bone({.name = "hinge", .parent = "fence", .y = FOOT_H * 0.4});
    // The panel's middle is 26 + 150 = 176 above the hinge, and its legs reach 176 down, so they
    // end right on the hinge and stay in place as it scales.
    w.bone({.name = "panel", .parent = "hinge", .y = LIFT + PANEL_H / 2});
    w.slot({.name = "panel", .bone = "panel", .attachment = "panel"});
    // The image is LIFT taller than the panel to hold the legs, so its centre sits 13 below the
    // bone; the matching shift in the painter puts the panel back around the bone.
    rig.region("panel", "panel", {0, -LIFT / 2}, PANEL_W, PANEL_H + LIFT, [&](Painter& p) {
        p.translate(0, -LIFT / 2);
        _drawPanel(p, line);
    });
    w.bone({.name = "pennant", .parent = "panel", .x = -PANEL_W / 2 + 40, .y = PANEL_H / 2 + 20});
    w.slot({.name = "pennant", .bone = "pennant", .attachment = "pennant"});
    // Two images under one slot, which the idle animation switches between by key.
    for (auto [key, wave] : {std::pair{"pennant", 1.0}, std::pair{"pennant_flap", -1.0}})
        rig.region("pennant", key, {0, 40}, 90, 84, [&, wave = wave](Painter& p) { _drawPennant(p, line, wave); });
    for (auto [name, x] : {std::pair{"foot_left", -FOOT_X}, std::pair{"foot_right", FOOT_X}}) {
        // Children of the fence, not of the hinge: the feet share the wobble and the squash but
        // stay standing when the panel falls.
        w.bone({.name = name, .parent = "fence", .x = x, .y = FOOT_H / 2});
        w.slot({.name = name, .bone = name, .attachment = name});
        rig.region(name, name, {0, 0}, FOOT_W, FOOT_H, [&](Painter& p) { _drawFoot(p, line); });
    }
    // Hangs from the root so that the fence's squash and wobble do not distort it.
    w.bone({.name = "puff", .parent = "root", .x = 80, .y = g + 40});
    // Transparent by default, which keeps it hidden in the idle animation, where it has no keys.
    w.slot({.name = "puff", .bone = "puff", .color = SNOW.withAlpha(0), .attachment = "puff"});
    rig.region("puff", "puff", {0, 0}, 520, 150, [](Painter& p) { ObjectPaint::cloud(p, 520, 150, SNOW, 21); });
    _animate(rig);
    return rig.finish();
}

void Fence::registerArt(ArtCatalog& catalog) {
    auto fence = [](const ObjectKind& k) { return k.class_ == "SwipeObstacle" && k.ftue_class == "fence"; };
    for (const std::string& file : ObjectRig::files(fence)) catalog.addSkeleton(file, _fence);
}

}  // namespace bundlegen
