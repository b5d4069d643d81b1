/*
 * Builds the skeleton, pictures and animations of a striped boom that can swing open or be broken.
 * The catalogue gets one drawer for each matching file; it lays out bones, slots and regions, then
 * has the timelines added and returns the finished rig. The two steps meet through strings, so a
 * bone, slot or attachment renamed in one has to be renamed in the other. The boom is two halves
 * that meet at BREAK, each with a clean and a broken picture, so the snap is a swap of
 * attachments.
 */
#include "tools/bundlegen/objects/Barrier.h"

#include <cairo.h>

#include <vector>

#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/objects/ObjectPaint.h"

namespace bundlegen {

namespace {

using M = ObjectMotion;
using W = SkeletonWriter;

const Color RED = Color::hex("#E63946");
const Color WHITE{1, 1, 1, 1};
const Color STEEL = Color::hex("#8D99A6");
const Color HOUSING = Color::hex("#F1F3F5");
const Color LAMP_RED = Color::hex("#FF3B30");
const Color LAMP_DIM = Color::hex("#7A2A26");
const Color LAMP_GREEN = Color::hex("#3DDC84");
const Color SPLINTER = Color::hex("#F3E2C0");

// Skeleton units, x to the right from the post, heights above the snow.
constexpr double POST_X = -250;
constexpr double POST_HEIGHT = 330;
constexpr double PIVOT_HEIGHT = 255;
constexpr double BOOM_LENGTH = 640;
constexpr double COUNTER = 115;  // the counterweight's reach behind the pivot
constexpr double BOOM_WIDTH = 40;
constexpr double BREAK = 300;  // where the boom snaps, from the pivot
// The fork stands 50 short of the boom's tip, which is at -250 + 640 = 390.
constexpr double FORK_X = POST_X + 590;
constexpr double STRIPE = 72;

constexpr double STAY = 1.0;
constexpr double GOOD = 0.8;
constexpr double BAD = 1.2;

// A zigzag across the boom at x, for a break.
std::vector<Point> jag(double x, double sign) {
    // Six points run from y = -22 to 22, which is 2 beyond the boom on each side. Odd points lie
    // 14 forward in the direction of sign, even ones 6 back: with x = 300 and sign = 1 they
    // alternate between 294 and 314.
    std::vector<Point> points;
    const int teeth = 5;
    for (int k = 0; k <= teeth; ++k) {
        double y = -BOOM_WIDTH / 2 - 2 + (BOOM_WIDTH + 4) * k / teeth;
        points.push_back({x + sign * (k % 2 ? 14 : -6), y});
    }
    return points;
}

}  // namespace

// Each call draws the whole boom and lets the clip keep the wanted part, so stripes and shading
// run on across the split between two halves.
void Barrier::_drawBoom(Painter& p, double from, double to, double line, bool brokenAtStart, bool brokenAtEnd) {
    cairo_t* cr = p.cr();
    const double h = BOOM_WIDTH / 2;
    // The clip: [from, to] along the boom, its ends cut clean or broken.
    std::vector<Point> clip;
    // The clip goes up the start end and down the far one. jag lists its points from top to
    // bottom, so they are reversed here; otherwise the polygon would cross itself.
    if (brokenAtStart) {
        auto j = jag(from, -1);
        clip.insert(clip.end(), j.rbegin(), j.rend());
    } else {
        clip.push_back({from, h * 3});
        clip.push_back({from, -h * 3});
    }
    if (brokenAtEnd) {
        auto j = jag(to, 1);
        clip.insert(clip.end(), j.begin(), j.end());
    } else {
        clip.push_back({to, -h * 3});
        clip.push_back({to, h * 3});
    }
    p.save();
    p.polygon(clip);
    cairo_clip(cr);
    // Counterweight behind the pivot, then the striped arm with rounded ends.
    p.roundedRect(-COUNTER, -h * 1.6, COUNTER - 30, h * 3.2, 8);
    ObjectPaint::shaded(p, {-COUNTER, -h * 1.6}, {-30, h * 1.6}, STEEL, line);
    p.roundedRect(-40, -h, BOOM_LENGTH + 40, h * 2, h);
    // The path is kept for cairo_clip below. Clipping uses it up, which is why the same outline is
    // built again before the stroke.
    p.fillPreserve(WHITE);
    p.save();
    cairo_clip(cr);
    // Stripes start at -40 + 36 = -4, then 140, and so on, each 72 wide. Their top edge is shifted
    // 43.2 to the right, which gives the slant.
    for (double x = -40 + STRIPE * 0.5; x < BOOM_LENGTH; x += STRIPE * 2)
        p.polygon({{x, h}, {x + STRIPE * 0.6, -h}, {x + STRIPE * 1.6, -h}, {x + STRIPE, h}});
    p.fill(RED);
    // Light from above: a bright band along the top edge, shade along the bottom.
    p.rect(-40, -h, BOOM_LENGTH + 40, h * 0.55);
    p.fill(Color{1, 1, 1, 0.35});
    p.rect(-40, h * 0.45, BOOM_LENGTH + 40, h * 0.55);
    p.fill(Color{0, 0, 0, 0.12});
    p.restore();
    p.roundedRect(-40, -h, BOOM_LENGTH + 40, h * 2, h);
    p.stroke(ObjectPaint::ink(RED), line);
    // The hub the boom turns on.
    p.circle(0, 0, h * 0.55);
    ObjectPaint::shaded(p, {-h, -h}, {h, h}, STEEL, line * 0.8);
    p.restore();
    // The broken edge is stroked once the clip is gone: the clip runs along the same zigzag and
    // would cut away half the stroke's width.
    for (auto [broken, x, sign] : {std::tuple{brokenAtStart, from, -1.0}, std::tuple{brokenAtEnd, to, 1.0}}) {
        if (!broken) continue;
        auto j = jag(x, sign);
        // The first and last points lie outside the boom, so the stroke runs from point 1 to point
        // 4, y = -13.2 to 13.2.
        cairo_move_to(cr, j[1].x, j[1].y);
        for (size_t k = 2; k + 1 < j.size(); ++k) cairo_line_to(cr, j[k].x, j[k].y);
        p.strokePreserve(ObjectPaint::ink(RED), line * 1.8);
        p.stroke(SPLINTER, line * 0.8);
    }
}

void Barrier::_drawPost(Painter& p, double height, double line) {
    // Bottom at +height/2, the motor housing at the top.
    const double w = 54, top = -height / 2, bottom = height / 2;
    p.roundedRect(-w * 0.9, bottom - 22, w * 1.8, 22, 6);
    ObjectPaint::shaded(p, {-w, bottom - 22}, {w, bottom}, STEEL.shade(-0.1), line);
    // The column ends at bottom - 20, 2 below the top of the foot plate, so no gap shows between
    // them.
    p.roundedRect(-w / 2, top + 60, w, height - 80, 10);
    p.fillPreserve(WHITE);
    p.save();
    cairo_clip(p.cr());
    for (double y = top + 90; y < bottom; y += 70) p.polygon({{-w, y}, {w, y - 24}, {w, y + 12}, {-w, y + 36}});
    p.fill(RED);
    p.rect(-w / 2, top, w * 0.3, height);
    p.fill(Color{1, 1, 1, 0.3});
    p.restore();
    p.roundedRect(-w / 2, top + 60, w, height - 80, 10);
    p.stroke(ObjectPaint::ink(RED), line);
    // The housing covers the column's top 36 units. At a height of 330 it spans y = -165 to -69,
    // and the boom's pivot, 255 above the snow, falls inside it at 165 - 255 = -90.
    p.roundedRect(-w * 0.85, top, w * 1.7, 96, 14);
    ObjectPaint::shaded(p, {-w, top}, {w, top + 96}, HOUSING, line);
    p.roundedRect(-w * 0.55, top + 20, w * 1.1, 14, 5);
    p.fill(STEEL.shade(-0.2));
}

void Barrier::_drawFork(Painter& p, double height, double line) {
    // A slim stand whose fork holds the boom's tip; its foot at +height/2.
    const double top = -height / 2, bottom = height / 2;
    p.roundedRect(-26, bottom - 16, 52, 16, 5);
    ObjectPaint::shaded(p, {-26, bottom - 16}, {26, bottom}, STEEL.shade(-0.1), line);
    // The stem starts inside the cup: the curve's middle hangs 27 below the tips, three quarters
    // of 36, and its 14 wide stroke reaches down to 34.
    p.roundedRect(-9, top + 30, 18, height - 40, 6);
    ObjectPaint::shaded(p, {-9, top}, {9, bottom}, STEEL, line);
    cairo_t* cr = p.cr();
    cairo_move_to(cr, -26, top);
    cairo_curve_to(cr, -24, top + 36, 24, top + 36, 26, top);
    // A wider dark stroke under the steel one leaves a rim one line wide on each side. The curve
    // is built twice because stroke uses up the path.
    p.stroke(ObjectPaint::ink(STEEL), 14 + line * 2);
    cairo_move_to(cr, -26, top);
    cairo_curve_to(cr, -24, top + 36, 24, top + 36, 26, top);
    p.stroke(STEEL.shade(0.15), 14);
}

void Barrier::_animate(ObjectRig& rig) {
    SkeletonWriter& w = rig.skeleton();
    auto& stay = w.animation("stay");
    auto& good = w.animation("good");
    auto& bad = w.animation("bad");

    // Idle: the lamp blinks, the boom bobs on its rest.
    stay.color("lamp", {{0, LAMP_RED, W::Stepped{}}, {STAY / 2, LAMP_DIM, W::Stepped{}}, {STAY, LAMP_RED}});
    // The glow keeps the lamp's key times so that both change together. A stepped key holds its
    // value until the next one, and the last key repeats the first so that the loop closes without
    // a jump.
    stay.color("lamp_glow", {{0, LAMP_RED.withAlpha(0.8), W::Stepped{}},
                             {STAY / 2, LAMP_RED.withAlpha(0), W::Stepped{}},
                             {STAY, LAMP_RED.withAlpha(0.8)}});
    stay.rotate("boom", {{0, 0, M::EASE_IN_OUT}, {STAY / 2, 0.8, M::EASE_IN_OUT}, {STAY, 0}});

    // Swiped up: the boom swings up past upright's near side, settles, and the lamp goes green.
    good.rotate("boom", {{0, 0, M::EASE_OUT},
                         {0.26, 90, M::EASE_IN_OUT},
                         {0.4, 80, M::EASE_IN_OUT},
                         {0.54, 86, M::EASE_IN_OUT},
                         {0.68, 83}});
    good.color("lamp", {{0, LAMP_RED, W::Stepped{}}, {0.1, LAMP_GREEN}});
    good.color("lamp_glow", {{0, LAMP_RED.withAlpha(0.8), W::Stepped{}},
                             {0.1, LAMP_GREEN.withAlpha(0.9)},
                             {GOOD, LAMP_GREEN.withAlpha(0.6)}});

    // Run into: the boom bends, snaps at its middle, the outer half drops to the snow and
    // bounces, the inner half droops, splinters fly and the lamp flickers out.
    const double snap = 0.09;
    // Positive angles lift the boom, as in good, so these bend it down. The tip and the splinters
    // hang on this bone and turn with it.
    bad.rotate("boom", {{0, 0, M::EASE_OUT},
                        {snap, -6, M::EASE_OUT},
                        {0.3, -22, M::EASE_IN_OUT},
                        {0.45, -16, M::EASE_IN_OUT},
                        {0.6, -19}});
    // Both halves change pictures at the same moment; until then their clean cuts meet at BREAK
    // and look like one boom.
    bad.attachment("boom", {{snap, "boom_broken"}});
    bad.attachment("boom_tip", {{snap, "boom_tip_broken"}});
    // The outer half hangs off the break point: it turns down and falls to the snow.
    const double fall = PIVOT_HEIGHT - BOOM_WIDTH / 2;
    // These turns add to the parent's: at the end the boom stands at -19 and the tip at 11, so the
    // outer half lies at about -8.
    bad.rotate("boom_tip",
               {{0, 0}, {snap, -4, M::EASE_IN}, {0.42, 14, M::EASE_OUT}, {0.52, 8, M::EASE_IN_OUT}, {0.62, 11}});
    bad.translate("boom_tip", {{0, 0, 0},
                               {snap, 0, 0, M::EASE_IN},
                               {0.42, 60, -fall * 0.92, M::EASE_OUT},
                               {0.52, 70, -fall * 0.85, M::EASE_IN},
                               {0.62, 74, -fall * 0.92}});
    // The fixed seed repeats the same throws on each run. Values are drawn in sequence, so one
    // more draw changes those after it.
    Rng rng(3);
    for (int k = 1; k <= 3; ++k) {
        const std::string s = "splinter" + std::to_string(k);
        bad.attachment(s, {{0, std::nullopt}, {snap, s}});
        const Point v{rng.uniform(-250, 350), rng.uniform(350, 650)};
        // The floor is relative to the splinter's start at the break: -255 + 10 = -245, a little
        // above the snow.
        bad.translate(s, M::arc(snap, 0.7, {0, 0}, v, 2200, 6, -PIVOT_HEIGHT + 10));
        bad.rotate(s, M::spin(snap, 0.7, 0, rng.uniform(-1, 1) > 0 ? 400 : -400));
        bad.color(s, M::fade(0.45, 0.8, 1, 0));
    }
    bad.color("lamp", {{0, LAMP_RED, W::Stepped{}},
                       {0.1, LAMP_DIM, W::Stepped{}},
                       {0.18, LAMP_RED, W::Stepped{}},
                       {0.24, LAMP_DIM, W::Stepped{}},
                       {0.36, LAMP_RED, W::Stepped{}},
                       {0.42, LAMP_DIM}});
    // Same six times as the lamp, so the glow is out whenever the lamp is dim.
    bad.color("lamp_glow", {{0, LAMP_RED.withAlpha(0.8), W::Stepped{}},
                            {0.1, LAMP_RED.withAlpha(0), W::Stepped{}},
                            {0.18, LAMP_RED.withAlpha(0.8), W::Stepped{}},
                            {0.24, LAMP_RED.withAlpha(0), W::Stepped{}},
                            {0.36, LAMP_RED.withAlpha(0.8), W::Stepped{}},
                            {0.42, LAMP_RED.withAlpha(0)}});
    // The puff spreads from 0.42, when the outer half reaches the snow.
    bad.translate("dust", {{0, 0, 0}, {0.42, 0, 0, M::EASE_OUT}, {BAD, 60, 20}});
    bad.scale("dust", {{0, 0.3, 0.3}, {0.42, 0.3, 0.3, M::EASE_OUT}, {BAD, 1.3, 1.1}});
    bad.color("dust", {{0, WHITE.withAlpha(0)}, {0.42, WHITE.withAlpha(0.9)}, {BAD, WHITE.withAlpha(0)}});
}

SkeletonArt Barrier::_barrier(const ArtRequest& request) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const double g = rig.ground(), line = rig.line();
    w.bone({.name = "root"});
    w.bone({.name = "fork", .parent = "root", .x = FORK_X, .y = g});
    // The fork's tips rise 10 above the boom's lower edge, 255 - 20 + 10 = 245, so the boom lies
    // between them.
    const double forkH = PIVOT_HEIGHT - BOOM_WIDTH / 2 + 10;
    w.slot({.name = "fork", .bone = "fork", .attachment = "fork"});
    rig.region("fork", "fork", {0, forkH / 2}, 56, forkH, [&](Painter& p) { _drawFork(p, forkH, line); });
    w.bone({.name = "post", .parent = "root", .x = POST_X, .y = g});
    w.slot({.name = "post", .bone = "post", .attachment = "post"});
    rig.region("post", "post", {0, POST_HEIGHT / 2}, 100, POST_HEIGHT,
               [&](Painter& p) { _drawPost(p, POST_HEIGHT, line); });

    w.bone({.name = "boom", .parent = "root", .x = POST_X, .y = g + PIVOT_HEIGHT});
    // As a child of the boom, the outer half swings up with it in good, which has no keys for this
    // bone.
    w.bone({.name = "boom_tip", .parent = "boom", .x = BREAK});
    w.bone({.name = "dust", .parent = "root", .x = POST_X + BREAK + 160, .y = g + 40});
    // The setup alpha of 0 keeps the dust unseen in stay and good, which don't key it.
    w.slot({.name = "dust", .bone = "dust", .color = WHITE.withAlpha(0), .attachment = "dust"});
    rig.region("dust", "dust", {0, 0}, 300, 120,
               [](Painter& p) { ObjectPaint::cloud(p, 300, 120, Color::hex("#F4FAFD"), 12); });
    const double inLen = BREAK + COUNTER, outLen = BOOM_LENGTH - BREAK, boomH = BOOM_WIDTH * 2;
    const double inMid = (BREAK - COUNTER) / 2, outMid = outLen / 2;
    w.slot({.name = "boom_tip", .bone = "boom_tip", .attachment = "boom_tip"});
    // The region's centre is 170 out from the break, so the pivot is drawn 300 + 170 = 470 to its
    // left. The far limit lies 10 past the tip to keep the clip off its outline.
    rig.region("boom_tip", "boom_tip", {outMid, 0}, outLen + 20, boomH, [&](Painter& p) {
        p.translate(-BREAK - outMid, 0);
        _drawBoom(p, BREAK, BOOM_LENGTH + 10, line, false, false);
    });
    // The broken picture is 20 wider: its teeth reach back to 300 - 14 = 286 along the boom, and
    // the region now starts at 280 instead of 290.
    rig.region("boom_tip", "boom_tip_broken", {outMid, 0}, outLen + 40, boomH, [&](Painter& p) {
        p.translate(-BREAK - outMid, 0);
        _drawBoom(p, BREAK, BOOM_LENGTH + 10, line, true, false);
    });
    w.slot({.name = "boom", .bone = "boom", .attachment = "boom"});
    rig.region("boom", "boom", {inMid, 0}, inLen + 20, boomH, [&](Painter& p) {
        p.translate(-inMid, 0);
        _drawBoom(p, -COUNTER - 10, BREAK, line, false, false);
    });
    rig.region("boom", "boom_broken", {inMid, 0}, inLen + 40, boomH, [&](Painter& p) {
        p.translate(-inMid, 0);
        _drawBoom(p, -COUNTER - 10, BREAK, line, false, true);
    });
    for (int k = 1; k <= 3; ++k) {
        const std::string s = "splinter" + std::to_string(k);
        w.bone({.name = s, .parent = "boom", .x = BREAK, .y = (k - 2) * 10.0});
        // No attachment in the setup, so a splinter stays hidden until bad gives its slot one.
        w.slot({.name = s, .bone = s});
        rig.region(s, s, {0, 0}, 46, 12, [line, k](Painter& p) {
            p.polygon({{-23, -6}, {23, 0}, {-23, 6}});
            p.fillOutlined(k == 2 ? WHITE : RED, ObjectPaint::ink(RED), line * 0.6);
        });
    }
    w.bone({.name = "lamp", .parent = "root", .x = POST_X, .y = g + POST_HEIGHT + 6});
    w.slot({.name = "lamp_glow",
            .bone = "lamp",
            .color = LAMP_RED.withAlpha(0.8),
            .additive = true,
            .attachment = "lamp_glow"});
    rig.region("lamp_glow", "lamp_glow", {0, 12}, 150, 150,
               [](Painter& p) { ObjectPaint::glow(p, 75, WHITE.withAlpha(0.8)); });
    // The lamp is drawn white: its slot's colour lights it red, dim or green.
    w.slot({.name = "lamp", .bone = "lamp", .color = LAMP_RED, .attachment = "lamp"});
    rig.region("lamp", "lamp", {0, 14}, 44, 30, [line](Painter& p) {
        cairo_t* cr = p.cr();
        // A leftover point would be joined to the arc by a line. From pi to 0 cairo runs on to 2
        // pi, which with y pointing down is the upper half: a dome on a flat base.
        cairo_new_path(cr);
        cairo_arc(cr, 0, 12, 20, 3.14159265, 0);
        cairo_close_path(cr);
        p.fillRadialPreserve({-7, 2}, 0, 24, {{0, WHITE}, {1, Color::hex("#C8C8C8")}});
        p.stroke(Color::hex("#555555"), line * 0.8);
        p.circle(-7, 3, 4);
        p.fill(WHITE);
    });
    _animate(rig);
    return rig.finish();
}

void Barrier::registerArt(ArtCatalog& catalog) {
    // Both fields have to match; swipe obstacles of another tutorial class are passed over.
    auto barrier = [](const ObjectKind& k) { return k.class_ == "SwipeObstacle" && k.ftue_class == "schlagbaum"; };
    for (const std::string& file : ObjectRig::files(barrier)) catalog.addSkeleton(file, _barrier);
}

}  // namespace bundlegen
