#include "tools/bundlegen/objects/Camera.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/objects/ObjectPaint.h"

namespace bundlegen {

namespace {

using M = ObjectMotion;
using W = SkeletonWriter;

const Color TRUSS = Color::hex("#3D5A80");
const Color WEIGHT = Color::hex("#4A4E57");
const Color BODY = Color::hex("#2F3640");
const Color TRIM = Color::hex("#8D99A6");
const Color LENS = Color::hex("#1B2A3A");
const Color GLASS = Color::hex("#5DADE2");
const Color TALLY_ON = Color::hex("#FF3B30");
const Color TALLY_OFF = Color::hex("#5A1F1C");
const Color WHITE{1, 1, 1, 1};
const Color SMOKE = Color::hex("#6C757D");

// Skeleton units (the data shows the camera at half size). The camera hangs this far
// left of and below the pivot, which is where the kind's offset puts the anchor. The hint
// points 1000 design units left of the pivot and spotlights 600 below it: the camera's middle
// lies under the spotlight's centre, as high as it can hang while it still meets Brek's head.
constexpr double REACH_X = -1990;
constexpr double REACH_Y = -1370;
constexpr double COUNTER = 620;  // the boom's tail behind the pivot
constexpr double TRUSS_W = 90;
constexpr double MAST = 900;
constexpr double HEAD_W = 620;
constexpr double HEAD_H = 420;
constexpr int SPARKS = 5;

constexpr double STAY = 3.0;
constexpr double GOOD = 0.9;
constexpr double BAD = 1.3;

std::string sparkName(int k) { return "spark" + std::to_string(k + 1); }

}  // namespace

void Camera::_drawBoom(Painter& p, double length, double line) {
    // Along +x from the pivot at 0; the tail with its counterweights behind it.
    cairo_t* cr = p.cr();
    const double h = TRUSS_W / 2;
    p.roundedRect(-COUNTER, -h * 0.8, COUNTER + 40, h * 1.6, 20);
    ObjectPaint::shaded(p, {-COUNTER, -h}, {0, h}, TRUSS.shade(-0.1), line);
    for (int k = 0; k < 3; ++k) {
        double x = -COUNTER + 30 + k * 120;
        p.roundedRect(x, -h * 2, 100, h * 4, 14);
        ObjectPaint::shaded(p, {x, -h * 2}, {x + 100, h * 2}, WEIGHT, line);
    }
    // The truss: two rails and a zigzag of braces, narrowing towards the camera.
    auto rail = [&](double side) {
        cairo_move_to(cr, 0, side * h);
        cairo_line_to(cr, length, side * h * 0.45);
    };
    for (double x = 60, k = 0; x < length - 60; x += 150, ++k) {
        double w0 = h * (1 - 0.55 * x / length), w1 = h * (1 - 0.55 * (x + 150) / length);
        cairo_move_to(cr, x, (static_cast<int>(k) % 2 ? -1 : 1) * w0);
        cairo_line_to(cr, x + 150, (static_cast<int>(k) % 2 ? 1 : -1) * w1);
    }
    p.strokePreserve(ObjectPaint::ink(TRUSS), 16 + line * 2);
    p.stroke(TRUSS.shade(0.2), 16);
    for (double side : {-1.0, 1.0}) {
        rail(side);
        p.strokePreserve(ObjectPaint::ink(TRUSS), 26 + line * 2);
        p.stroke(side < 0 ? TRUSS.shade(0.3) : TRUSS, 26);
    }
    // The pivot hub and the joint at the far end.
    for (double x : {0.0, length}) {
        p.circle(x, 0, h * (x > 0 ? 0.7 : 1.1));
        ObjectPaint::shaded(p, {x - h, -h}, {x + h, h}, TRIM, line);
    }
}

void Camera::_drawMast(Painter& p, double height, double line) {
    // From the pivot at the bottom of the image up past the top of the picture.
    const double b = height / 2, t = -height / 2;
    p.roundedRect(-55, t, 110, height - 40, 16);
    ObjectPaint::shaded(p, {-55, t}, {55, b}, TRUSS.shade(-0.25), line);
    cairo_t* cr = p.cr();
    for (double y = t + 60; y < b - 80; y += 120) {
        cairo_move_to(cr, -40, y);
        cairo_line_to(cr, 40, y + 60);
        cairo_move_to(cr, 40, y + 60);
        cairo_line_to(cr, -40, y + 120);
    }
    p.stroke(TRUSS.shade(0.15), 12);
    p.roundedRect(-90, b - 120, 180, 100, 24);
    ObjectPaint::shaded(p, {-90, b - 120}, {90, b - 20}, TRIM.shade(-0.2), line);
}

void Camera::_drawHead(Painter& p, double line, bool broken) {
    // The joint at the top middle of the image; the camera hangs from it in a yoke, its
    // lens to the left, towards the skier coming down the track.
    const double top = -HEAD_H / 2;
    cairo_t* cr = p.cr();
    p.roundedRect(-30, top, 60, 140, 20);
    ObjectPaint::shaded(p, {-30, top}, {30, top + 140}, TRIM, line);
    const double bx = -100, by = top + 120, bw = 330, bh = 200;
    // The lens barrel and its hood.
    p.roundedRect(bx - 170, by + 40, 190, 120, 24);
    ObjectPaint::shaded(p, {bx - 170, by + 40}, {bx + 20, by + 160}, LENS, line);
    cairo_new_path(cr);
    cairo_move_to(cr, bx - 170, by + 30);
    cairo_line_to(cr, bx - 240, by + 5);
    cairo_line_to(cr, bx - 240, by + 195);
    cairo_line_to(cr, bx - 170, by + 170);
    cairo_close_path(cr);
    ObjectPaint::shaded(p, {bx - 240, by}, {bx - 170, by + 200}, BODY, line);
    p.ellipse(bx - 236, by + 100, 22, 86);
    p.fillRadial({bx - 242, by + 70}, 0, 90,
                 {{0, broken ? GLASS.shade(0.2) : GLASS.shade(0.5)}, {1, GLASS.shade(-0.4)}});
    if (broken) {
        for (double a : {-1.2, -0.3, 0.5, 1.3}) {
            cairo_move_to(cr, bx - 236, by + 100);
            cairo_line_to(cr, bx - 236 + std::cos(a) * 20, by + 100 + std::sin(a) * 80);
        }
        p.stroke(WHITE, line * 0.9);
    } else {
        p.ellipse(bx - 240, by + 66, 8, 24);
        p.fill(Color{1, 1, 1, 0.8});
    }
    // Body with a handle, a viewfinder to the right and the broadcaster's badge.
    p.roundedRect(bx, by, bw, bh, 30);
    ObjectPaint::shaded(p, {bx, by}, {bx + bw, by + bh}, BODY, line);
    p.roundedRect(bx + 40, by - 46, 170, 30, 14);
    p.strokePreserve(ObjectPaint::ink(TRIM), 22 + line * 2);
    p.stroke(TRIM, 22);
    p.roundedRect(bx + bw - 20, by + 20, 110, 80, 16);
    ObjectPaint::shaded(p, {bx + bw - 20, by + 20}, {bx + bw + 90, by + 100}, BODY.shade(0.1), line);
    p.roundedRect(bx + bw + 60, by + 30, 20, 60, 8);
    p.fill(GLASS.shade(-0.2));
    p.roundedRect(bx + 70, by + 80, 150, 70, 12);
    p.fillOutlined(WHITE, ObjectPaint::ink(BODY), line * 0.6);
    p.roundedRect(bx + 88, by + 98, 114, 34, 6);
    p.fill(Color::hex("#E63946"));
    p.rect(bx + 20, by + 14, bw - 40, 14);
    p.fill(Color{1, 1, 1, 0.18});
}

void Camera::_animate(ObjectRig& rig) {
    SkeletonWriter& w = rig.skeleton();
    auto& stay = w.animation("stay");
    auto& good = w.animation("good");
    auto& bad = w.animation("bad");

    // Idle: the boom drifts up and down, the camera pans about, the red light blinks.
    stay.rotate(
        "boom",
        {{0, 0, M::EASE_IN_OUT}, {STAY / 4, 1.6, M::EASE_IN_OUT}, {STAY * 3 / 4, -1.6, M::EASE_IN_OUT}, {STAY, 0}});
    stay.rotate("head", {{0, 0, M::EASE_IN_OUT}, {STAY / 2, -4, M::EASE_IN_OUT}, {STAY, 0}});
    M::Colors blink;
    for (int k = 0; k < 6; ++k) blink.push_back({STAY * k / 6, k % 2 ? TALLY_OFF : TALLY_ON, W::Stepped{}});
    blink.push_back({STAY, TALLY_ON});
    stay.color("tally", blink);

    // Swiped up: the boom swings the camera up out of the picture, the camera swaying level.
    good.rotate("boom", {{0, 0, M::EASE_IN}, {0.25, -20, M::EASE_OUT}, {0.75, -74, M::EASE_IN_OUT}, {GOOD, -72}});
    good.rotate("head", {{0, 0, M::EASE_IN_OUT}, {0.3, 14, M::EASE_IN_OUT}, {0.6, -8, M::EASE_IN_OUT}, {GOOD, 3}});
    good.color("tally", {{0, TALLY_ON, W::Stepped{}}, {0.2, TALLY_OFF}});

    // Run into: the camera swings hard on its joint and rocks to a crooked rest, the lens
    // cracks, sparks fly from it and smoke rises; the boom shudders; the light dies.
    bad.rotate("head", {{0, 0, M::EASE_OUT},
                        {0.16, 40, M::EASE_IN_OUT},
                        {0.42, -28, M::EASE_IN_OUT},
                        {0.64, 20, M::EASE_IN_OUT},
                        {0.86, 4, M::EASE_IN_OUT},
                        {1.05, 14}});
    bad.rotate("boom", {{0, 0, M::EASE_OUT},
                        {0.12, 3, M::EASE_IN_OUT},
                        {0.3, -2, M::EASE_IN_OUT},
                        {0.5, 0.8, M::EASE_IN_OUT},
                        {0.7, 0}});
    bad.attachment("head", {{0.05, "head_broken"}});
    bad.color("tally", {{0, TALLY_ON, W::Stepped{}},
                        {0.08, TALLY_OFF, W::Stepped{}},
                        {0.16, TALLY_ON, W::Stepped{}},
                        {0.22, TALLY_OFF}});
    Rng rng(29);
    for (int k = 0; k < SPARKS; ++k) {
        const std::string s = sparkName(k);
        const double t0 = 0.05 + 0.09 * k, t1 = t0 + 0.3;
        bad.attachment(s, {{0, std::nullopt}, {t0, s}, {t1, std::nullopt}});
        const Point v{rng.uniform(-900, 500), rng.uniform(300, 1100)};
        bad.translate(s, M::arc(t0, t1, {0, 0}, v, 3000, 4));
        bad.scale(s, {{0, 0.4, 0.4}, {t0, 0.4, 0.4, M::EASE_OUT}, {t0 + 0.06, 1.3, 1.3}, {t1, 0.5, 0.5}});
        bad.rotate(s, M::spin(t0, t1, 0, 180));
    }
    for (int k = 1; k <= 2; ++k) {
        const std::string s = "smoke" + std::to_string(k);
        const double t0 = 0.3 + 0.25 * k;
        bad.translate(s, {{0, 0, 0}, {t0, 0, 0, M::EASE_OUT}, {BAD, (k - 1.5) * 200, 520}});
        bad.scale(s, {{0, 0.4, 0.4}, {t0, 0.4, 0.4}, {BAD, 1.6, 1.6}});
        bad.color(s, {{0, SMOKE.withAlpha(0)}, {t0, SMOKE.withAlpha(0.85)}, {BAD, SMOKE.withAlpha(0)}});
    }
}

SkeletonArt Camera::_camera(const ArtRequest& request) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const double line = rig.line();
    const double length = std::hypot(REACH_X, REACH_Y);
    const double angle = std::atan2(REACH_Y, REACH_X) * 180 / std::numbers::pi;
    w.bone({.name = "root"});
    w.slot({.name = "mast", .bone = "root", .attachment = "mast"});
    rig.region("mast", "mast", {0, MAST / 2 - 40}, 200, MAST, [&](Painter& p) { _drawMast(p, MAST, line); });
    w.bone({.name = "boom", .parent = "root", .rotation = angle});
    w.slot({.name = "boom", .bone = "boom", .attachment = "boom"});
    const double boomW = length + COUNTER + 120;
    rig.region("boom", "boom", {(length - COUNTER) / 2, 0}, boomW, TRUSS_W * 4.2, [&](Painter& p) {
        p.translate(-(length - COUNTER) / 2, 0);
        _drawBoom(p, length, line);
    });
    // The camera stays level whatever the boom does: it hangs, it does not turn with it.
    w.bone({.name = "head", .parent = "boom", .x = length, .inheritRotation = false});
    w.slot({.name = "head", .bone = "head", .attachment = "head"});
    const Point headAt{-60, -HEAD_H / 2 + 10};
    for (auto [key, broken] : {std::pair{"head", false}, std::pair{"head_broken", true}})
        rig.region("head", key, headAt, HEAD_W + 200, HEAD_H, [&, broken = broken](Painter& p) {
            p.translate(60, 0);
            _drawHead(p, line, broken);
        });
    // A point of the head's picture (y down from its middle) in the head bone's frame.
    auto onHead = [&](Point picture) { return Point{headAt.x + picture.x + 60, headAt.y - picture.y}; };
    const Point tally = onHead({0, -HEAD_H / 2 + 80});
    w.bone({.name = "tally", .parent = "head", .x = tally.x, .y = tally.y});
    w.slot({.name = "tally", .bone = "tally", .color = TALLY_ON, .attachment = "tally"});
    rig.region("tally", "tally", {0, 0}, 56, 56, [line](Painter& p) {
        p.circle(0, 0, 24);
        p.fillRadialPreserve({-8, -8}, 0, 28, {{0, WHITE}, {1, Color::hex("#BBBBBB")}});
        p.stroke(Color::hex("#333333"), line * 0.7);
    });
    // Where the lens is, for the sparks and smoke.
    const Point lens = onHead({-336, -HEAD_H / 2 + 220});
    for (int k = 0; k < SPARKS; ++k) {
        const std::string s = sparkName(k);
        w.bone({.name = s, .parent = "head", .x = lens.x + 60 * k, .y = lens.y});
        w.slot({.name = s, .bone = s, .additive = true});
        rig.region(s, s, {0, 0}, 180, 180, [](Painter& p) { ObjectPaint::spark(p, 90); });
    }
    for (int k = 1; k <= 2; ++k) {
        const std::string s = "smoke" + std::to_string(k);
        w.bone({.name = s, .parent = "head", .x = 40.0 * k, .y = -80});
        w.slot({.name = s, .bone = s, .color = SMOKE.withAlpha(0), .attachment = s});
        rig.region(s, s, {0, 0}, 320, 260,
                   [k](Painter& p) { ObjectPaint::cloud(p, 320, 260, SMOKE, 40 + static_cast<uint64_t>(k)); });
    }
    _animate(rig);
    return rig.finish();
}

void Camera::registerArt(ArtCatalog& catalog) {
    auto camera = [](const ObjectKind& k) { return k.class_ == "SwipeObstacle" && k.ftue_class == "camera"; };
    for (const std::string& file : ObjectRig::files(camera)) catalog.addSkeleton(file, _camera);
}

}  // namespace bundlegen
