#include "tools/bundlegen/objects/Washer.h"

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

const Color BODY = Color::hex("#F4F6F8");
const Color PANEL = Color::hex("#D9DEE4");
const Color CHROME = Color::hex("#AEB7C2");
const Color GLASS = Color::hex("#9FD3F0");
const Color WHITE{1, 1, 1, 1};
const Color LIGHT_ON = Color::hex("#3DDC84");
const Color LIGHT_OFF = Color::hex("#2A6B47");

constexpr double WIDTH = 250;
constexpr double HEIGHT = 270;
constexpr double DEPTH = 0.22;
constexpr double DOOR = 0.3;     // the door's radius, of the width
constexpr double PANEL_H = 0.2;  // the control panel strip, of the height
constexpr int BUBBLES = 6;

constexpr double STAY = 1.2;
constexpr double GOOD = 0.8;
constexpr double BAD = 1.4;

std::string bubbleName(int k) { return "foam" + std::to_string(k + 1); }

}  // namespace

void Washer::_drawBody(Painter& p, const BoxShape& box, double line) {
    const double w = box.frontWidth(), h = box.frontHeight();
    cairo_t* cr = p.cr();
    p.polygon(box.lid());
    p.fill(BODY.shade(0.5));
    p.polygon(box.side());
    p.fillLinear({box.right(), box.top()}, {box.right(), box.bottom()},
                 {{0, Color::hex("#C9D2DC")}, {1, Color::hex("#AEB9C6")}});
    p.polygon(box.front());
    p.fillLinear({box.left(), box.top()}, {box.right(), box.bottom()},
                 {{0, WHITE}, {0.6, BODY}, {1, BODY.shade(-0.08)}});
    // Control panel: a detergent drawer, buttons and a dial.
    const double panelB = box.top() + h * PANEL_H;
    p.rect(box.left(), box.top(), w, h * PANEL_H);
    p.fillLinear({0, box.top()}, {0, panelB}, {{0, PANEL.shade(0.3)}, {1, PANEL}});
    cairo_move_to(cr, box.left(), panelB);
    cairo_line_to(cr, box.right(), panelB);
    p.stroke(ObjectPaint::ink(BODY).withAlpha(0.6), line * 0.7);
    p.roundedRect(box.left() + w * 0.06, box.top() + h * 0.04, w * 0.28, h * PANEL_H * 0.6, 5);
    ObjectPaint::shaded(p, {box.left(), box.top()}, {box.left() + w * 0.34, panelB}, BODY, line * 0.6);
    p.roundedRect(box.left() + w * 0.12, box.top() + h * 0.085, w * 0.16, h * 0.03, 3);
    p.fill(PANEL.shade(-0.3));
    for (int k = 0; k < 3; ++k) {
        p.roundedRect(box.left() + w * (0.42 + 0.09 * k), box.top() + h * 0.07, w * 0.06, h * 0.05, 3);
        ObjectPaint::shaded(p, {0, box.top()}, {0, panelB}, Color::hex("#8EC5FF").shade(k * 0.1), line * 0.5);
    }
    // A little foot under each front corner, and a kick plate.
    for (double x : {box.left() + w * 0.12, box.right() - w * 0.12}) {
        p.roundedRect(x - w * 0.06, box.bottom() - h * 0.02, w * 0.12, h * 0.05, 3);
        p.fill(CHROME.shade(-0.4));
    }
    p.rect(box.left() + w * 0.08, box.bottom() - h * 0.1, w * 0.84, h * 0.05);
    p.fill(PANEL.withAlpha(0.7));
    // The porthole's recess, the door sits on it.
    const Point c{box.frontCentre().x, box.top() + h * (PANEL_H + (1 - PANEL_H) * 0.5)};
    p.circle(c.x, c.y, w * DOOR * 1.08);
    p.fillRadial({c.x - w * 0.05, c.y - w * 0.05}, 0, w * DOOR * 1.1, {{0, PANEL.shade(-0.1)}, {1, PANEL.shade(-0.3)}});
    p.polygon(box.outline());
    p.stroke(ObjectPaint::ink(Color::hex("#8793A0")), line);
    cairo_move_to(cr, box.right(), box.top());
    cairo_line_to(cr, box.right(), box.bottom());
    p.stroke(ObjectPaint::ink(Color::hex("#8793A0")).withAlpha(0.6), line * 0.6);
}

void Washer::_drawDrum(Painter& p, double r, double line) {
    // Laundry and suds behind the glass, in a disc that turns as a whole.
    p.circle(0, 0, r);
    p.fillRadial({0, 0}, 0, r, {{0, Color::hex("#CFE8F7")}, {1, Color::hex("#6A8CA8")}});
    p.save();
    p.circle(0, 0, r);
    cairo_clip(p.cr());
    const Color clothes[] = {Color::hex("#E63946"), Color::hex("#F4A261"), Color::hex("#2A9D8F"),
                             Color::hex("#8E7DBE")};
    Rng rng(44);
    for (int k = 0; k < 4; ++k) {
        double a = k * std::numbers::pi / 2 + 0.4;
        double x = std::cos(a) * r * 0.45, y = std::sin(a) * r * 0.45;
        p.save();
        p.translate(x, y);
        p.rotate(k * 70.0);
        p.roundedRect(-r * 0.38, -r * 0.18, r * 0.76, r * 0.36, r * 0.14);
        ObjectPaint::shaded(p, {-r * 0.38, -r * 0.18}, {r * 0.38, r * 0.18}, clothes[k], line * 0.5);
        p.restore();
    }
    for (int k = 0; k < 14; ++k) {
        double a = rng.uniform(0, 2 * std::numbers::pi), d = rng.uniform(0.2, 0.95) * r;
        p.circle(std::cos(a) * d, std::sin(a) * d, r * rng.uniform(0.05, 0.13));
        p.fill(Color{1, 1, 1, 0.8});
    }
    p.restore();
}

void Washer::_drawDoor(Painter& p, double r, double line, bool open) {
    cairo_t* cr = p.cr();
    if (open) {
        // Swung open on its hinge at the left: the ring seen from the side.
        p.ellipse(-r * 0.85, 0, r * 0.3, r);
        p.fillRadialPreserve({-r, -r * 0.3}, 0, r * 1.2, {{0, CHROME.shade(0.35)}, {1, CHROME.shade(-0.1)}});
        p.stroke(ObjectPaint::ink(CHROME), line);
        p.ellipse(-r * 0.85, 0, r * 0.17, r * 0.75);
        p.fill(GLASS.withAlpha(0.55));
        return;
    }
    // A chrome ring, tinted glass with a highlight, and a handle on the right.
    p.circle(0, 0, r * 0.8);
    p.fill(GLASS.withAlpha(0.35));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.68, 3.6, 4.9);
    p.stroke(Color{1, 1, 1, 0.75}, r * 0.1);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * std::numbers::pi);
    cairo_arc_negative(cr, 0, 0, r * 0.8, 2 * std::numbers::pi, 0);
    cairo_close_path(cr);
    p.fillLinearPreserve({-r, -r}, {r, r}, {{0, CHROME.shade(0.5)}, {0.5, CHROME}, {1, CHROME.shade(-0.25)}});
    p.stroke(ObjectPaint::ink(CHROME), line);
    p.roundedRect(r * 0.82, -r * 0.22, r * 0.22, r * 0.44, r * 0.08);
    ObjectPaint::shaded(p, {r * 0.8, -r * 0.2}, {r * 1.05, r * 0.2}, CHROME, line * 0.7);
}

void Washer::_animate(ObjectRig& rig) {
    SkeletonWriter& w = rig.skeleton();
    auto& stay = w.animation("stay");
    auto& good = w.animation("good");
    auto& bad = w.animation("bad");

    // Idle: the drum turns, the machine shudders on its spin, the light blinks.
    M::Angles drum;
    for (int k = 0; k <= 4; ++k) drum.push_back({STAY * k / 4, -90.0 * k});
    stay.rotate("drum", drum);
    M::Keys shake;
    for (int k = 0; k < 12; ++k) shake.push_back({STAY * k / 12, k % 2 ? 2.5 : -2.5, k % 3 ? 0 : 1.5});
    shake.push_back({STAY, shake.front().x, shake.front().y});
    stay.translate("washer", shake);
    stay.color("light", {{0, LIGHT_ON, W::Stepped{}}, {STAY / 2, LIGHT_OFF, W::Stepped{}}, {STAY, LIGHT_ON}});

    // Swiped down: crushed flat from the top, the door pops off spinning, foam spurts up.
    good.scale(
        "base",
        {{0, 1, 1, M::EASE_IN}, {0.16, 1.14, 0.3, M::EASE_OUT}, {0.26, 1.1, 0.4, M::EASE_IN_OUT}, {0.36, 1.12, 0.34}});
    good.translate("door", M::arc(0.1, GOOD, {0, 0}, {260, 900}, 2600, 6));
    good.rotate("door", M::spin(0.1, GOOD, 0, -540));
    good.color("door", M::fade(0.45, GOOD, 1, 0));
    good.color("light", {{0, LIGHT_ON, W::Stepped{}}, {0.12, LIGHT_OFF}});
    Rng rng(8);
    for (int k = 0; k < BUBBLES; ++k) {
        const std::string b = bubbleName(k);
        const double t0 = 0.1 + 0.03 * k;
        good.translate(b, M::arc(t0, GOOD, {0, 0}, {rng.uniform(-260, 260), rng.uniform(500, 800)}, 900, 5));
        good.scale(b, {{0, 0.2, 0.2}, {t0, 0.3, 0.3, M::EASE_OUT}, {GOOD, 1.2, 1.2}});
        good.color(
            b, {{0, WHITE.withAlpha(0)}, {t0, WHITE}, {GOOD * 0.7, WHITE.withAlpha(0.9)}, {GOOD, WHITE.withAlpha(0)}});
    }

    // Run into: it tips over its bottom right edge with a thud, the door swings open and foam
    // pours out onto the snow, where it stays in a heap.
    const double down = 0.34;
    bad.rotate("tip",
               {{0, 0, M::EASE_IN}, {down, -90, M::EASE_OUT}, {down + 0.08, -84, M::EASE_IN}, {down + 0.16, -90}});
    bad.attachment("door", {{down + 0.1, "door_open"}});
    bad.color(
        "light",
        {{0, LIGHT_ON, W::Stepped{}}, {0.1, LIGHT_OFF, W::Stepped{}}, {0.2, LIGHT_ON, W::Stepped{}}, {0.3, LIGHT_OFF}});
    for (int k = 0; k < BUBBLES; ++k) {
        const std::string b = bubbleName(k);
        const double t0 = down + 0.12 + 0.07 * k;
        // In the tipped frame the machine's right is down towards the snow and its up is to
        // the right: the foam flows out of the door, down onto the snow and along it both ways.
        const double across = (k % 2 ? -1 : 1) * (60 + 40 * k), drop = rng.uniform(40, 90);
        bad.translate(b, {{0, 0, 0}, {t0, 0, 0, M::EASE_OUT}, {std::min(BAD, t0 + 0.5), drop, across}});
        bad.scale(
            b, {{0, 0.2, 0.2}, {t0, 0.2, 0.2, M::EASE_OUT}, {std::min(BAD, t0 + 0.5), 1.3 - 0.08 * k, 1.3 - 0.08 * k}});
        bad.color(b, {{0, WHITE.withAlpha(0)}, {t0, WHITE}});
    }
}

SkeletonArt Washer::_washer(const ArtRequest& request) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const double g = rig.ground(), line = rig.line();
    const BoxShape box(WIDTH, HEIGHT, WIDTH * DEPTH);
    const Point fc = box.frontCentre();
    w.bone({.name = "root"});
    // It tips over its front face's bottom right edge; it is crushed from its bottom's middle.
    w.bone({.name = "tip", .parent = "root", .x = WIDTH / 2, .y = g});
    w.bone({.name = "base", .parent = "tip", .x = -WIDTH / 2});
    w.bone({.name = "washer", .parent = "base", .x = -fc.x, .y = HEIGHT / 2 + fc.y});
    w.slot({.name = "washer", .bone = "washer", .attachment = "washer"});
    rig.region("washer", "washer", {0, 0}, box.width(), box.height(), [&](Painter& p) { _drawBody(p, box, line); });
    // The porthole, in the front face below the panel.
    const Point door{fc.x, box.top() + HEIGHT * (PANEL_H + (1 - PANEL_H) * 0.5)};
    const double r = WIDTH * DOOR;
    w.bone({.name = "drum", .parent = "washer", .x = door.x, .y = -door.y});
    w.slot({.name = "drum", .bone = "drum", .attachment = "drum"});
    rig.region("drum", "drum", {0, 0}, r * 1.64, r * 1.64, [&](Painter& p) { _drawDrum(p, r * 0.82, line); });
    // The door and the foam hang from the tipping edge, not the body, so crushing the body
    // does not squash their flight.
    const Point doorAtTip{-WIDTH / 2 - fc.x + door.x, HEIGHT / 2 + fc.y - door.y};
    w.bone({.name = "door", .parent = "tip", .x = doorAtTip.x, .y = doorAtTip.y});
    w.slot({.name = "door", .bone = "door", .attachment = "door"});
    rig.region("door", "door", {0, 0}, r * 2.2, r * 2.2, [&](Painter& p) { _drawDoor(p, r, line, false); });
    rig.region("door", "door_open", {0, 0}, r * 2.2, r * 2.2, [&](Painter& p) { _drawDoor(p, r, line, true); });
    w.bone({.name = "light", .parent = "washer", .x = fc.x + WIDTH * 0.4, .y = -(box.top() + HEIGHT * 0.095)});
    w.slot({.name = "light", .bone = "light", .color = LIGHT_ON, .attachment = "light"});
    rig.region("light", "light", {0, 0}, 18, 18, [line](Painter& p) {
        p.circle(0, 0, 8);
        p.fillRadialPreserve({-2, -2}, 0, 9, {{0, WHITE}, {1, Color::hex("#BBBBBB")}});
        p.stroke(Color::hex("#555555"), line * 0.5);
    });
    for (int k = 0; k < BUBBLES; ++k) {
        const std::string b = bubbleName(k);
        w.bone({.name = b, .parent = "tip", .x = doorAtTip.x + (k % 3 - 1) * 20.0, .y = doorAtTip.y + (k / 3) * 20.0});
        w.slot({.name = b, .bone = b, .color = WHITE.withAlpha(0), .attachment = b});
        const double br = 44 + 8 * (k % 3);
        rig.region(b, b, {0, 0}, br * 2.6, br * 2, [br, k](Painter& p) {
            ObjectPaint::cloud(p, br * 2.2, br * 1.6, WHITE.shade(-0.04), 60 + static_cast<uint64_t>(k));
            p.translate(br * 0.5, -br * 0.35);
            ObjectPaint::bubble(p, br * 0.32);
            p.translate(-br * 1.1, br * 0.2);
            ObjectPaint::bubble(p, br * 0.22);
        });
    }
    _animate(rig);
    return rig.finish();
}

void Washer::registerArt(ArtCatalog& catalog) {
    auto washer = [](const ObjectKind& k) { return k.class_ == "SwipeObstacle" && k.ftue_class == "washer"; };
    for (const std::string& file : ObjectRig::files(washer)) catalog.addSkeleton(file, _washer);
}

}  // namespace bundlegen
