/*
 * Draws the two pickups as vector art, hangs the pieces on bones and gives each pickup an idle and
 * a "collect" animation. registerArt hands the catalog a builder for each skeleton file; the
 * builder creates an ObjectRig, adds bones, slots and images, then the animations that refer to
 * them by name, and ends with finish(). The drawing code has y down while bones and keys have y
 * up, so a height changes sign between the two. The burst helpers are a pair: one rigs the
 * twinkles, the other moves them.
 */
#include "tools/bundlegen/objects/Pickups.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/objects/ObjectPaint.h"

namespace bundlegen {

namespace {

using M = ObjectMotion;
using W = SkeletonWriter;

const Color RED = Color::hex("#E63946");
const Color HEART = Color::hex("#E5383B");
const Color STEEL = Color::hex("#DDE3EA");
const Color FIELD = Color::hex("#8ECAE6");
const Color WHITE{1, 1, 1, 1};

// Sizes are in skeleton units. FLOAT and BEAT are the lengths of the idle loops, whose last keys
// repeat the first ones so that the loop closes without a jump; COLLECT is the length of the
// tapped animations.
constexpr double MAGNET = 200;
constexpr double HEALTH = 180;
constexpr int BURST = 5;
constexpr double FLOAT = 2.0;
constexpr double BEAT = 1.0;
constexpr double COLLECT = 0.6;

// Counts from 1 in the name: k = 0 gives "burst1". Rigging and animating both go through here, so
// their names cannot drift apart.
std::string burstName(int k) { return "burst" + std::to_string(k + 1); }

}  // namespace

void Pickups::_drawMagnet(Painter& p, double s, double line) {
    // A horseshoe opening downwards: a thick arc with two legs, their ends white.
    cairo_t* cr = p.cr();
    // At s = 200 the radii are 92 and 40, so each leg is 52 wide.
    const double outer = s * 0.46, inner = s * 0.2, top = -s * 0.12, legEnd = s * 0.42;
    auto shoe = [&](double to) {
        cairo_new_path(cr);
        cairo_move_to(cr, -outer, to);
        cairo_line_to(cr, -outer, top);
        // With y down, the angles from pi to 2 pi pass over the top from left to right. The inner
        // arc runs back the other way, so a single closed path bounds the whole band.
        cairo_arc(cr, 0, top, outer, std::numbers::pi, 2 * std::numbers::pi);
        cairo_line_to(cr, outer, to);
        cairo_line_to(cr, inner, to);
        cairo_line_to(cr, inner, top);
        cairo_arc_negative(cr, 0, top, inner, 2 * std::numbers::pi, std::numbers::pi);
        cairo_line_to(cr, -inner, to);
        cairo_close_path(cr);
    };
    shoe(legEnd);
    p.fillLinearPreserve({-outer, -outer}, {outer, legEnd}, {{0, RED.shade(0.35)}, {0.5, RED}, {1, RED.shade(-0.25)}});
    p.stroke(ObjectPaint::ink(RED), line);
    // The white tips.
    for (double side : {-1.0, 1.0}) {
        // The left edge of this leg: -92 on the left and 40 on the right at s = 200, both legs
        // reaching 52 further right.
        double x0 = side < 0 ? -outer : inner;
        p.rect(x0, legEnd - s * 0.17, outer - inner, s * 0.17);
        p.fillLinearPreserve({x0, 0}, {x0 + outer - inner, 0}, {{0, WHITE}, {1, STEEL}});
        p.stroke(ObjectPaint::ink(STEEL), line);
    }
    // A highlight along the top of the arc.
    cairo_new_path(cr);
    // At s = 200 this is a stroke 10 wide at radius 76, well inside the band from 40 to 92. It
    // runs from the left shoulder to just past the top.
    cairo_arc(cr, 0, top, (outer + inner) / 2 + s * 0.05, std::numbers::pi * 1.1, std::numbers::pi * 1.55);
    p.stroke(Color{1, 1, 1, 0.55}, s * 0.05);
}

void Pickups::_drawField(Painter& p, double s, double phase) {
    // Arcs of force between the tips, below them, jittered by phase for a crackle.
    cairo_t* cr = p.cr();
    for (int k = 0; k < 3; ++k) {
        // Phase 1 widens r by 8% and the angles below cut 0.05 pi off each end, so the two phases
        // differ enough to flicker. The outer arcs are fainter: alpha 0.9, 0.65, 0.4.
        double r = s * (0.18 + 0.1 * k) * (1 + 0.08 * phase);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -s * 0.2, r + s * 0.16, std::numbers::pi * (0.18 + 0.05 * phase),
                  std::numbers::pi * (0.82 - 0.05 * phase));
        p.stroke(FIELD.withAlpha(0.9 - 0.25 * k), s * 0.035);
    }
}

void Pickups::_drawHeart(Painter& p, double s, double line) {
    cairo_t* cr = p.cr();
    const double w = s * 0.5, h = s * 0.46;
    cairo_new_path(cr);
    // Starts at the bottom tip, climbs the left lobe to the notch at -0.45 h and returns down the
    // mirrored right lobe. The control points reach past w and h, but the curve itself does not
    // touch them.
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, -w * 1.25, h * 0.15, -w * 1.05, -h * 1.05, 0, -h * 0.45);
    cairo_curve_to(cr, w * 1.05, -h * 1.05, w * 1.25, h * 0.15, 0, h);
    cairo_close_path(cr);
    p.fillRadialPreserve({-w * 0.4, -h * 0.45}, s * 0.05, s * 0.7,
                         {{0, HEART.shade(0.35)}, {0.6, HEART}, {1, HEART.shade(-0.3)}});
    p.stroke(ObjectPaint::ink(HEART), line);
    // The white cross, with a soft shadow, and a gloss at the top left.
    const double a = s * 0.1, b = s * 0.25;
    // Counts down so that the shadow, shifted right and down by 0.02 s, is painted before the
    // white cross that covers it.
    for (int shadow = 1; shadow >= 0; --shadow) {
        double o = shadow * s * 0.02;
        p.roundedRect(-a + o, -b * 0.9 + o, a * 2, b * 1.8, a * 0.4);
        p.roundedRect(-b * 0.9 + o, -a + o, b * 1.8, a * 2, a * 0.4);
        p.fill(shadow ? Color{0, 0, 0, 0.18} : WHITE);
    }
    p.ellipse(-w * 0.5, -h * 0.45, w * 0.2, h * 0.12);
    p.fill(Color{1, 1, 1, 0.7});
}

void Pickups::_rigBurst(ObjectRig& rig, const std::string& parent, double s) {
    SkeletonWriter& w = rig.skeleton();
    for (int k = 0; k < BURST; ++k) {
        const std::string b = burstName(k);
        w.bone({.name = b, .parent = parent});
        // Alpha 0 keeps the twinkles hidden while idle; only the colour keys of _animateBurst
        // bring them out.
        w.slot({.name = b, .bone = b, .color = WHITE.withAlpha(0), .additive = true, .attachment = b});
        // The drawing is the same each time, but region() refuses a key used twice, so each
        // twinkle gets its own image.
        rig.region(b, b, {0, 0}, s * 0.36, s * 0.36, [s](Painter& p) { ObjectPaint::twinkle(p, s * 0.18); });
    }
}

// Needs the bones and slots of _rigBurst. The twinkles fly out by s in the parent's frame, so any
// scaling of the parent widens the burst too.
void Pickups::_animateBurst(SkeletonWriter::Animation& a, double s, double duration) {
    for (int k = 0; k < BURST; ++k) {
        const std::string b = burstName(k);
        // Five directions 72 degrees apart, turned by half a radian so that none points straight
        // sideways. At s = 200 the first twinkle ends near (176, 96).
        const double angle = 2 * std::numbers::pi * k / BURST + 0.5;
        a.translate(b, {{0, 0, 0, M::EASE_OUT}, {duration, std::cos(angle) * s, std::sin(angle) * s}});
        a.scale(b, {{0, 0.3, 0.3, M::EASE_OUT}, {duration * 0.3, 1.2, 1.2, M::EASE_IN}, {duration, 0.2, 0.2}});
        a.color(b, {{0, WHITE, M::EASE_IN}, {duration, WHITE.withAlpha(0)}});
    }
}

SkeletonArt Pickups::_magnet(const ArtRequest& request) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const double line = rig.line(), s = MAGNET;
    w.bone({.name = "root"});
    // The idle bobbing moves this bone, and glow, magnet and burst go with it. The tapped jump
    // moves only "magnet", so glow and burst stay behind.
    w.bone({.name = "float", .parent = "root"});
    w.slot({.name = "glow", .bone = "float", .color = WHITE.withAlpha(0.5), .additive = true, .attachment = "glow"});
    rig.region("glow", "glow", {0, 0}, s * 1.6, s * 1.6,
               [s](Painter& p) { ObjectPaint::glow(p, s * 0.8, Color::hex("#FFB3B8")); });
    w.bone({.name = "magnet", .parent = "float"});
    w.slot({.name = "magnet", .bone = "magnet", .attachment = "magnet"});
    rig.region("magnet", "magnet", {0, 0}, s, s, [&](Painter& p) { _drawMagnet(p, s, line); });
    // The bone sits at the leg ends, which _drawMagnet puts at +0.42 s with y down. Scaling the
    // field therefore pulses it from the tips, and its image hangs another 0.12 s below.
    w.bone({.name = "field", .parent = "magnet", .y = -s * 0.42});
    w.slot({.name = "field", .bone = "field", .color = WHITE.withAlpha(0.8), .additive = true, .attachment = "field"});
    for (auto [key, phase] : {std::pair{"field", 0.0}, std::pair{"field_crackle", 1.0}})
        rig.region("field", key, {0, -s * 0.12}, s, s * 0.6,
                   [s, phase = phase](Painter& p) { _drawField(p, s, phase); });
    _rigBurst(rig, "float", s);

    // Idle: it floats up and down, rocking, its field flickering between two shapes.
    auto& idle = w.animation("levitation");
    idle.translate("float", {{0, 0, 0, M::EASE_IN_OUT}, {FLOAT / 2, 0, s * 0.1, M::EASE_IN_OUT}, {FLOAT, 0, 0}});
    // The tilt peaks at 0.5 and 1.5, midway through the rise and the fall, and passes upright at
    // the top.
    idle.rotate(
        "magnet",
        {{0, 0, M::EASE_IN_OUT}, {FLOAT / 4, 7, M::EASE_IN_OUT}, {FLOAT * 3 / 4, -7, M::EASE_IN_OUT}, {FLOAT, 0}});
    M::Keys pulse;
    std::vector<SkeletonWriter::AttachmentKey> crackle;
    // Eight steps of 0.25: even ones show the plain field slightly shrunk, odd ones the crackle
    // shape enlarged. The keys added after the loop return to step 0 at FLOAT.
    for (int k = 0; k < 8; ++k) {
        crackle.push_back({FLOAT * k / 8, k % 2 ? "field_crackle" : "field"});
        pulse.push_back({FLOAT * k / 8, k % 2 ? 1.08 : 0.95, k % 2 ? 1.12 : 0.95});
    }
    pulse.push_back({FLOAT, pulse.front().x, pulse.front().y});
    crackle.push_back({FLOAT, "field"});
    idle.attachment("field", crackle);
    idle.scale("field", pulse);
    idle.color("glow", {{0, WHITE.withAlpha(0.5), M::EASE_IN_OUT},
                        {FLOAT / 2, WHITE.withAlpha(0.8), M::EASE_IN_OUT},
                        {FLOAT, WHITE.withAlpha(0.5)}});

    // Tapped: it jumps up and away, shrinking, and fades in a burst of twinkles.
    auto& collect = w.animation("collect");
    collect.translate("magnet", {{0, 0, 0, M::EASE_IN}, {COLLECT, 0, s * 2.6}});
    collect.scale("magnet", {{0, 1, 1, M::EASE_OUT}, {0.12, 1.25, 1.25, M::EASE_IN}, {COLLECT, 0.6, 0.6}});
    collect.rotate("magnet", M::spin(0, COLLECT, 0, 30));
    collect.color("magnet", M::fade(COLLECT * 0.4, COLLECT, 1, 0));
    // Starts from the slot's own alpha of 0.8 and is gone by 0.15, before the magnet it hangs from
    // has travelled far.
    collect.color("field", {{0, WHITE.withAlpha(0.8)}, {0.15, WHITE.withAlpha(0)}});
    collect.color("glow", {{0, WHITE}, {0.3, WHITE.withAlpha(0)}});
    // Also enlarges the burst, whose bones hang from "float": a reach of 200 becomes 260.
    collect.scale("float", {{0, 1, 1}, {0.3, 1.3, 1.3}});
    _animateBurst(collect, s, COLLECT * 0.8);
    return rig.finish();
}

SkeletonArt Pickups::_health(const ArtRequest& request) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const double line = rig.line(), s = HEALTH;
    w.bone({.name = "root"});
    w.bone({.name = "heart", .parent = "root"});
    w.slot({.name = "glow", .bone = "heart", .color = WHITE.withAlpha(0.5), .additive = true, .attachment = "glow"});
    rig.region("glow", "glow", {0, 0}, s * 1.6, s * 1.6,
               [s](Painter& p) { ObjectPaint::glow(p, s * 0.8, Color::hex("#FF8FA3")); });
    w.slot({.name = "heart", .bone = "heart", .attachment = "heart"});
    rig.region("heart", "heart", {0, 0}, s, s, [&](Painter& p) { _drawHeart(p, s, line); });
    // Ring and burst hang from the root, not the heart, so the heart's beating and its swelling to
    // twice its size leave their paths alone.
    w.bone({.name = "ring", .parent = "root"});
    w.slot({.name = "ring", .bone = "ring", .color = WHITE.withAlpha(0), .additive = true, .attachment = "ring"});
    rig.region("ring", "ring", {0, 0}, s * 1.3, s * 1.3,
               [s](Painter& p) { ObjectPaint::ring(p, s * 0.65, s * 0.1, Color::hex("#FFD6DE")); });
    _rigBurst(rig, "root", s);

    // Idle: a heartbeat, two quick beats and a rest, the glow swelling with each.
    auto& pulse = w.animation("pulse");
    pulse.scale("heart", {{0, 1, 1, M::EASE_OUT},
                          {0.1, 1.14, 1.14, M::EASE_IN_OUT},
                          {0.22, 0.98, 0.98, M::EASE_OUT},
                          {0.32, 1.09, 1.09, M::EASE_IN_OUT},
                          {0.5, 1, 1},
                          {BEAT, 1, 1}});
    // Glow peaks share their times with the scale peaks at 0.1 and 0.32, the second weaker in
    // both. Everything but the slow bob rests from 0.6 to the end.
    pulse.color("glow", {{0, WHITE.withAlpha(0.45)},
                         {0.1, WHITE.withAlpha(0.9)},
                         {0.22, WHITE.withAlpha(0.5)},
                         {0.32, WHITE.withAlpha(0.75)},
                         {0.6, WHITE.withAlpha(0.45)},
                         {BEAT, WHITE.withAlpha(0.45)}});
    pulse.translate("heart", {{0, 0, 0, M::EASE_IN_OUT}, {BEAT / 2, 0, s * 0.05, M::EASE_IN_OUT}, {BEAT, 0, 0}});

    // Tapped: it swells and fades, a ring spreads and twinkles fly out.
    auto& collect = w.animation("collect");
    collect.scale("heart", {{0, 1, 1, M::EASE_OUT}, {COLLECT * 0.7, 2, 2}});
    collect.color("heart", {{0, WHITE, M::EASE_IN}, {COLLECT * 0.7, WHITE.withAlpha(0)}});
    collect.color("glow", {{0, WHITE}, {COLLECT * 0.5, WHITE.withAlpha(0)}});
    // The ring's radius of 117 grows from about 47 to 211 while it fades, finishing at 0.36,
    // before the heart at 0.42 and the twinkles at 0.6.
    collect.scale("ring", {{0, 0.4, 0.4, M::EASE_OUT}, {COLLECT * 0.6, 1.8, 1.8}});
    collect.color("ring", {{0, WHITE}, {COLLECT * 0.6, WHITE.withAlpha(0)}});
    _animateBurst(collect, s, COLLECT);
    return rig.finish();
}

void Pickups::registerArt(ArtCatalog& catalog) {
    // files() lists a skeleton once even when several kinds share it, so this loop registers it a
    // single time.
    for (const std::string& file : ObjectRig::files([](const ObjectKind& k) { return k.class_ == "Magnet"; }))
        catalog.addSkeleton(file, _magnet);
    for (const std::string& file : ObjectRig::files([](const ObjectKind& k) { return k.class_ == "Health"; }))
        catalog.addSkeleton(file, _health);
}

}  // namespace bundlegen
