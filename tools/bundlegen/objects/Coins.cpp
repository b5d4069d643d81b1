#include "tools/bundlegen/objects/Coins.h"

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

const Coins::Metal GOLD{Color::hex("#F4C430"), Color::hex("#C9971C"), Color::hex("#FFE28A")};
const Coins::Metal SILVER{Color::hex("#C0C7D0"), Color::hex("#8E98A5"), Color::hex("#EEF2F6")};
const Color WHITE{1, 1, 1, 1};

constexpr double BIG = 150;
constexpr double SMALL = 105;
constexpr int SPARKLES = 6;
constexpr double SPIN = 1.0;
constexpr double COLLECT = 0.45;
constexpr double MAGNET = 0.45;
// The face at its narrowest, seen edge on; the rim behind it stays a little wider.
constexpr double EDGE = 0.1;
constexpr double RIM_EDGE = 0.22;

std::string sparkleName(int k) { return "sparkle" + std::to_string(k + 1); }

}  // namespace

void Coins::_drawFace(Painter& p, const Metal& m, double r, double line) {
    p.circle(0, 0, r);
    p.fillRadialPreserve({-r * 0.35, -r * 0.35}, r * 0.1, r * 1.3,
                         {{0, m.face.shade(0.45)}, {0.55, m.face}, {1, m.rim}});
    p.stroke(ObjectPaint::ink(m.face), line);
    // A raised inner ring and the star stamp, lit from the top left.
    p.circle(0, 0, r * 0.76);
    p.stroke(m.rim, r * 0.07);
    p.circle(0, 0, r * 0.76);
    p.stroke(m.stamp.withAlpha(0.6), r * 0.025);
    ObjectPaint::star(p, {r * 0.03, r * 0.04}, r * 0.5, r * 0.22, 5);
    p.fill(m.rim.shade(-0.2));
    ObjectPaint::star(p, {0, 0}, r * 0.5, r * 0.22, 5);
    p.fillLinear({-r * 0.5, -r * 0.5}, {r * 0.5, r * 0.5}, {{0, m.stamp}, {1, m.face.shade(0.1)}});
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), 0, 0, r * 0.88, 3.5, 4.6);
    p.stroke(Color{1, 1, 1, 0.75}, r * 0.06);
}

void Coins::_animate(ObjectRig& rig, double d) {
    SkeletonWriter& w = rig.skeleton();
    auto& spin = w.animation("rotate");
    auto& collect = w.animation("collect");
    auto& magnet = w.animation("collect_magnet");

    // Idle: two half turns a second, the face narrowing to its edge and darkening as it turns
    // away from the light; the coin bobs and its glow breathes.
    M::Keys face, rim;
    M::Colors tone;
    for (int k = 0; k <= 4; ++k) {
        const double t = SPIN * k / 4;
        const bool edge = k % 2 == 1;
        // Like |cos|: slow at the full face, fast through the edge.
        const W::Curve curve = edge ? W::Curve{W::Bezier{0.1, 0.5, 0.4, 1}} : W::Curve{W::Bezier{0.6, 0, 0.9, 0.5}};
        face.push_back({t, edge ? EDGE : 1, 1, curve});
        rim.push_back({t, edge ? RIM_EDGE : 1, 1, curve});
        tone.push_back({t, edge ? Color::hex("#C8C8C8") : WHITE, curve});
    }
    spin.scale("face", face);
    spin.scale("rim", rim);
    spin.color("coin", tone);
    spin.translate("coin_float", {{0, 0, 0, M::EASE_IN_OUT}, {SPIN / 2, 0, d * 0.05, M::EASE_IN_OUT}, {SPIN, 0, 0}});
    spin.scale("glow", {{0, 1, 1, M::EASE_IN_OUT}, {SPIN / 2, 1.12, 1.12, M::EASE_IN_OUT}, {SPIN, 1, 1}});
    spin.color("glow", {{0, WHITE.withAlpha(0.45), M::EASE_IN_OUT},
                        {SPIN / 2, WHITE.withAlpha(0.7), M::EASE_IN_OUT},
                        {SPIN, WHITE.withAlpha(0.45)}});
    // A twinkle at the top left while the face is full on.
    spin.color("shine", {{0, WHITE.withAlpha(0)},
                         {SPIN * 0.38, WHITE.withAlpha(0), M::EASE_OUT},
                         {SPIN * 0.5, WHITE, M::EASE_IN},
                         {SPIN * 0.62, WHITE.withAlpha(0)},
                         {SPIN, WHITE.withAlpha(0)}});
    spin.rotate("shine", {{0, 0}, {SPIN * 0.38, 0}, {SPIN * 0.62, 70}, {SPIN, 0}});

    // Tapped: the coin swells and fades in a flash, a ring bursts out and sparkles fly.
    collect.scale("face", {{0, 1, 1, M::EASE_OUT}, {0.25, 1.6, 1.6}});
    collect.color("coin", {{0, WHITE, M::EASE_IN}, {0.25, WHITE.withAlpha(0)}});
    collect.color("rim", M::hold(WHITE.withAlpha(0)));
    collect.scale("ring", {{0, 0.3, 0.3, M::EASE_OUT}, {0.32, 1.7, 1.7}});
    collect.color("ring", {{0, WHITE}, {0.32, WHITE.withAlpha(0)}});
    collect.scale("glow", {{0, 1, 1, M::EASE_OUT}, {0.2, 1.8, 1.8}});
    collect.color("glow", {{0, WHITE}, {0.3, WHITE.withAlpha(0)}});
    collect.color("shine", M::hold(WHITE.withAlpha(0)));
    for (int k = 0; k < SPARKLES; ++k) {
        const std::string s = sparkleName(k);
        const double a = 2 * std::numbers::pi * k / SPARKLES + 0.3;
        collect.translate(s, {{0, 0, 0, M::EASE_OUT}, {COLLECT, std::cos(a) * d * 1.2, std::sin(a) * d * 1.2}});
        collect.scale(s, {{0, 0.4, 0.4, M::EASE_OUT}, {0.12, 1.2, 1.2, M::EASE_IN}, {COLLECT, 0.3, 0.3}});
        collect.rotate(s, M::spin(0, COLLECT, 0, k % 2 ? 160 : -160));
        collect.color(s, {{0, WHITE, M::EASE_IN}, {COLLECT, WHITE.withAlpha(0)}});
    }

    // Pulled in by the magnet (which fades and shrinks the face itself): the rest fades at
    // once, a twinkle rides along and closes.
    magnet.scale("face", {{0, 1, 1, M::EASE_IN}, {MAGNET, 0.3, 0.3}});
    magnet.color("coin", {{0, WHITE}, {MAGNET, WHITE.withAlpha(0)}});
    magnet.color("rim", M::hold(WHITE.withAlpha(0)));
    magnet.color("glow", {{0, WHITE.withAlpha(0.6)}, {0.12, WHITE.withAlpha(0)}});
    magnet.color("shine",
                 {{0, WHITE.withAlpha(0), M::EASE_OUT}, {0.12, WHITE, M::EASE_IN}, {MAGNET, WHITE.withAlpha(0)}});
    magnet.scale("shine", {{0, 0.5, 0.5, M::EASE_OUT}, {0.12, 1.5, 1.5, M::EASE_IN}, {MAGNET, 0.2, 0.2}});
    magnet.rotate("shine", M::spin(0, MAGNET, 0, 180));
}

SkeletonArt Coins::_coin(const ArtRequest& request, const Metal& metal, double d) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const double line = rig.line(), r = d / 2;
    w.bone({.name = "root"});
    w.bone({.name = "coin_float", .parent = "root"});
    w.bone({.name = "glow", .parent = "coin_float"});
    w.slot({.name = "glow", .bone = "glow", .color = WHITE.withAlpha(0.45), .additive = true, .attachment = "glow"});
    rig.region("glow", "glow", {0, 0}, d * 1.8, d * 1.8,
               [&](Painter& p) { ObjectPaint::glow(p, d * 0.9, metal.stamp.withAlpha(0.8)); });
    // The rim: a darker disc behind the face that stays a little wider as the face turns.
    w.bone({.name = "rim", .parent = "coin_float"});
    w.slot({.name = "rim", .bone = "rim", .attachment = "rim"});
    rig.region("rim", "rim", {0, 0}, d, d, [&](Painter& p) {
        p.circle(0, 0, r);
        p.fillOutlined(metal.rim.shade(-0.15), ObjectPaint::ink(metal.face), line);
    });
    w.bone({.name = "face", .parent = "coin_float"});
    w.slot({.name = "coin", .bone = "face", .attachment = "coin"});
    rig.region("coin", "coin", {0, 0}, d, d, [&](Painter& p) { _drawFace(p, metal, r, line); });
    w.bone({.name = "shine", .parent = "coin_float", .x = -r * 0.45, .y = r * 0.45});
    w.slot({.name = "shine", .bone = "shine", .color = WHITE.withAlpha(0), .additive = true, .attachment = "shine"});
    rig.region("shine", "shine", {0, 0}, r * 1.1, r * 1.1, [&](Painter& p) { ObjectPaint::twinkle(p, r * 0.55); });
    w.bone({.name = "ring", .parent = "coin_float"});
    w.slot({.name = "ring", .bone = "ring", .color = WHITE.withAlpha(0), .additive = true, .attachment = "ring"});
    rig.region("ring", "ring", {0, 0}, d * 1.2, d * 1.2,
               [&](Painter& p) { ObjectPaint::ring(p, d * 0.6, d * 0.12, metal.stamp); });
    for (int k = 0; k < SPARKLES; ++k) {
        const std::string s = sparkleName(k);
        w.bone({.name = s, .parent = "coin_float"});
        w.slot({.name = s, .bone = s, .color = WHITE.withAlpha(0), .additive = true, .attachment = s});
        rig.region(s, s, {0, 0}, r * 0.8, r * 0.8, [&](Painter& p) { ObjectPaint::twinkle(p, r * 0.4, metal.stamp); });
    }
    _animate(rig, d);
    return rig.finish();
}

void Coins::registerArt(ArtCatalog& catalog) {
    auto coins = [](const ObjectKind& k) { return k.class_ == "TapCoin"; };
    // The file names tell the metal and the size: "coin_gold_small.json".
    for (const std::string& file : ObjectRig::files(coins)) {
        const Metal metal = file.find("gold") != std::string::npos ? GOLD : SILVER;
        const double d = file.find("small") != std::string::npos ? SMALL : BIG;
        catalog.addSkeleton(file, [metal, d](const ArtRequest& r) { return _coin(r, metal, d); });
    }
}

}  // namespace bundlegen
