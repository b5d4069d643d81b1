#include "tools/bundlegen/objects/Barrel.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/objects/ObjectPaint.h"

namespace bundlegen {

namespace {

using M = ObjectMotion;

const Color WOOD = Color::hex("#A8703E");
const Color HOOP = Color::hex("#5E646E");
const Color INSIDE = Color::hex("#3A2616");
const Color FISH = Color::hex("#8FA7BF");
const Color BELLY = Color::hex("#E3EAF0");
const Color BRINE = Color::hex("#9FB8C9");
const Color WHITE{1, 1, 1, 1};

constexpr int FISH_PER_CASK = 3;
constexpr double FISH_LENGTH = 0.62;  // of the barrel's height
constexpr double STAY = 1.6;
constexpr double GOOD = 1.0;
constexpr double BAD = 1.2;
constexpr double GRAVITY = 2400;

// The barrel's end width to its widest.
constexpr double END = 0.82;
// The opening's depth as a part of its width.
constexpr double OPENING = 0.24;

std::vector<Barrel::Cask> casksOf(int variant) {
    if (variant % 2 == 0) return {{0, 300, 230}};
    return {{150, 230, 180}, {-50, 290, 225}};
}

std::string caskName(int i) { return "barrel" + std::to_string(i + 1); }
std::string fishName(int i, int k) { return caskName(i) + "_fish" + std::to_string(k + 1); }

// Half the barrel's width at height y (picture frame, 0 in the middle).
double halfWidth(const Barrel::Cask& c, double y) {
    double t = 2 * y / c.height;
    return c.width / 2 * (END + (1 - END) * (1 - t * t));
}

// Where the fish stand in the opening, across from its middle, and how they lean.
struct FishPlace {
    double across, lean;
};
const FishPlace FISH_PLACES[FISH_PER_CASK] = {{-0.42, 12}, {0.05, -4}, {0.45, -16}};

}  // namespace

void Barrel::_drawBody(Painter& p, const Cask& c, double line) {
    const double top = -c.height / 2, bottom = c.height / 2;
    const double endR = c.width * END / 2, ry = c.width * END * OPENING / 2;
    cairo_t* cr = p.cr();
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -endR, top);
        for (int k = 0; k <= 16; ++k) {
            double y = top + (bottom - top) * k / 16;
            cairo_line_to(cr, -halfWidth(c, y), y);
        }
        // The bottom rim curves towards the viewer.
        cairo_save(cr);
        cairo_translate(cr, 0, bottom);
        cairo_scale(cr, endR, ry);
        cairo_arc_negative(cr, 0, 0, 1, 3.14159265, 0);
        cairo_restore(cr);
        for (int k = 16; k >= 0; --k) {
            double y = top + (bottom - top) * k / 16;
            cairo_line_to(cr, halfWidth(c, y), y);
        }
        cairo_save(cr);
        cairo_translate(cr, 0, top);
        cairo_scale(cr, endR, ry);
        cairo_arc_negative(cr, 0, 0, 1, 0, 3.14159265);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    outline();
    p.fillLinear({-c.width / 2, 0}, {c.width / 2, 0},
                 {{0, WOOD.shade(-0.1)}, {0.3, WOOD.shade(0.18)}, {0.7, WOOD}, {1, WOOD.shade(-0.3)}});
    // Staves, bowed like the barrel.
    p.save();
    outline();
    cairo_clip(cr);
    for (double u : {-0.72, -0.4, -0.1, 0.2, 0.5, 0.78}) {
        cairo_move_to(cr, u * endR, top);
        for (int k = 1; k <= 16; ++k) {
            double y = top + (bottom - top) * k / 16;
            cairo_line_to(cr, u * halfWidth(c, y), y);
        }
    }
    p.stroke(ObjectPaint::ink(WOOD).withAlpha(0.5), line * 0.6);
    // Iron hoops: bands bent round the barrel, lit along their upper edge.
    for (double at : {0.13, 0.38, 0.62, 0.87}) {
        double y = top + (bottom - top) * at, band = c.height * 0.055;
        double hw = halfWidth(c, y) + line * 0.3;
        double bend = ry * (0.55 + 0.45 * std::abs(at - 0.5) * 2);
        cairo_new_path(cr);
        cairo_move_to(cr, -hw, y - band / 2);
        cairo_curve_to(cr, -hw * 0.5, y - band / 2 + bend, hw * 0.5, y - band / 2 + bend, hw, y - band / 2);
        cairo_line_to(cr, hw, y + band / 2);
        cairo_curve_to(cr, hw * 0.5, y + band / 2 + bend, -hw * 0.5, y + band / 2 + bend, -hw, y + band / 2);
        cairo_close_path(cr);
        p.fillLinearPreserve({0, y - band / 2}, {0, y + band / 2 + bend},
                             {{0, HOOP.shade(0.45)}, {0.4, HOOP}, {1, HOOP.shade(-0.3)}});
        p.stroke(ObjectPaint::ink(HOOP), line * 0.6);
    }
    p.restore();
    outline();
    p.stroke(ObjectPaint::ink(WOOD), line);
    // The dark opening, its back rim in light end grain.
    p.ellipse(0, top, endR, ry);
    p.fillRadial({0, top + ry * 0.3}, 0, endR, {{0, INSIDE.shade(-0.3)}, {0.7, INSIDE}, {1, INSIDE.shade(0.2)}});
    p.ellipse(0, top, endR, ry);
    p.stroke(WOOD.shade(0.35), line * 1.4);
    p.ellipse(0, top, endR, ry);
    p.stroke(ObjectPaint::ink(WOOD), line * 0.6);
}

void Barrel::_drawRim(Painter& p, const Cask& c, double line) {
    // The front half of the top rim, drawn over the fish so they stand inside the barrel.
    const double endR = c.width * END / 2, ry = c.width * END * OPENING / 2, band = c.height * 0.05;
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, endR, ry);
    cairo_arc_negative(cr, 0, 0, 1, 3.14159265, 0);
    cairo_restore(cr);
    cairo_line_to(cr, endR + line * 0.3, band);
    cairo_save(cr);
    cairo_translate(cr, 0, band);
    cairo_scale(cr, endR + line * 0.3, ry);
    cairo_arc(cr, 0, 0, 1, 0, 3.14159265);
    cairo_restore(cr);
    cairo_close_path(cr);
    p.fillLinearPreserve({0, 0}, {0, ry + band}, {{0, HOOP.shade(0.5)}, {0.5, HOOP}, {1, HOOP.shade(-0.25)}});
    p.stroke(ObjectPaint::ink(HOOP), line * 0.8);
}

void Barrel::_drawFish(Painter& p, double length, double width, double line, bool whole) {
    // Head at +length/2 (down), tail fork at -length/2 (up).
    const double L = length, w = width;
    cairo_t* cr = p.cr();
    p.save();
    if (!whole) {
        p.rect(-w, -L / 2 - w, w * 2, L * 0.5 + w);
        cairo_clip(cr);
    }
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, L / 2);
        cairo_curve_to(cr, w * 0.62, L * 0.32, w * 0.55, -L * 0.12, w * 0.12, -L * 0.3);
        cairo_line_to(cr, -w * 0.12, -L * 0.3);
        cairo_curve_to(cr, -w * 0.55, -L * 0.12, -w * 0.62, L * 0.32, 0, L / 2);
        cairo_close_path(cr);
    };
    // The forked tail.
    p.polygon({{w * 0.1, -L * 0.27},
               {w * 0.6, -L / 2},
               {w * 0.15, -L * 0.44},
               {0, -L * 0.4},
               {-w * 0.15, -L * 0.44},
               {-w * 0.6, -L / 2},
               {-w * 0.1, -L * 0.27}});
    p.fillOutlined(FISH.shade(-0.1), ObjectPaint::ink(FISH), line * 0.8);
    body();
    p.fillLinearPreserve({-w / 2, 0}, {w / 2, 0},
                         {{0, FISH.shade(-0.15)}, {0.45, FISH.shade(0.25)}, {0.8, BELLY}, {1, BELLY}});
    p.stroke(ObjectPaint::ink(FISH), line * 0.8);
    // Scales as a soft sheen and a back fin; the eye near the head.
    cairo_move_to(cr, -w * 0.3, L * 0.28);
    cairo_curve_to(cr, -w * 0.36, 0, -w * 0.3, -L * 0.1, -w * 0.14, -L * 0.22);
    p.stroke(WHITE.withAlpha(0.6), line * 0.6);
    p.polygon({{-w * 0.42, -L * 0.02}, {-w * 0.7, L * 0.06}, {-w * 0.46, L * 0.14}});
    p.fillOutlined(FISH.shade(-0.2), ObjectPaint::ink(FISH), line * 0.5);
    p.circle(w * 0.12, L * 0.36, w * 0.09);
    p.fillOutlined(WHITE, ObjectPaint::ink(FISH), line * 0.4);
    p.circle(w * 0.14, L * 0.365, w * 0.045);
    p.fill(Color::hex("#1B1F2A"));
    p.restore();
}

void Barrel::_rigBrine(ObjectRig& rig, int i, const Cask& c) {
    SkeletonWriter& w = rig.skeleton();
    const std::string name = caskName(i);
    // A puddle of brine for the spill, flat on the snow right of the barrel.
    w.bone({.name = name + "_brine",
            .parent = "root",
            .x = c.x + c.width * END / 2 + c.height * 0.9,
            .y = rig.ground() + 8});
    w.slot(
        {.name = name + "_brine", .bone = name + "_brine", .color = WHITE.withAlpha(0), .attachment = name + "_brine"});
    const double pw = c.height * 1.3, ph = c.height * 0.16;
    rig.region(name + "_brine", name + "_brine", {0, 0}, pw, ph, [pw, ph](Painter& p) {
        p.ellipse(0, 0, pw / 2, ph / 2);
        p.fillRadial({-pw * 0.1, -ph * 0.1}, 0, pw / 2,
                     {{0, BRINE.shade(0.3).withAlpha(0.9)}, {0.8, BRINE.withAlpha(0.7)}, {1, BRINE.withAlpha(0)}});
    });
}

void Barrel::_rigCask(ObjectRig& rig, int i, const Cask& c) {
    SkeletonWriter& w = rig.skeleton();
    const double line = rig.line();
    const std::string name = caskName(i);
    const double ry = c.width * END * OPENING / 2;
    const double bottom = rig.ground() + ry * 0.6;
    // It tips over its bottom right edge.
    w.bone({.name = name + "_tip", .parent = "root", .x = c.x + c.width * END / 2, .y = bottom});
    w.bone({.name = name, .parent = name + "_tip", .x = -c.width * END / 2, .y = c.height / 2});
    const double bodyW = c.width, bodyH = c.height + ry * 2;
    w.slot({.name = name, .bone = name, .attachment = name});
    rig.region(name, name, {0, 0}, bodyW, bodyH, [&](Painter& p) { _drawBody(p, c, line); });

    const double fl = c.height * FISH_LENGTH, fw = fl * 0.3;
    for (int k = 0; k < FISH_PER_CASK; ++k) {
        const std::string fish = fishName(i, k);
        const FishPlace& place = FISH_PLACES[k];
        // The fish's middle sits inside the barrel, its tail half above the rim. They hang
        // from the barrel's tipping edge, not the barrel, so a rolling barrel flings them
        // rather than whirling them round with it.
        w.bone({.name = fish,
                .parent = name + "_tip",
                .x = (place.across - 1) * c.width * END / 2,
                .y = c.height - ry * 0.2,
                .rotation = place.lean});
        w.slot({.name = fish, .bone = fish, .attachment = fish + "_peek"});
        rig.region(fish, fish + "_peek", {0, 0}, fw * 1.5, fl, [&](Painter& p) { _drawFish(p, fl, fw, line, false); });
        rig.region(fish, fish, {0, 0}, fw * 1.5, fl, [&](Painter& p) { _drawFish(p, fl, fw, line, true); });
    }
    w.bone({.name = name + "_rim", .parent = name, .y = c.height / 2});
    w.slot({.name = name + "_rim", .bone = name + "_rim", .attachment = name + "_rim"});
    const double rimW = c.width * END + line, rimH = (ry + c.height * 0.05) * 2;
    rig.region(name + "_rim", name + "_rim", {0, 0}, rimW, rimH, [&](Painter& p) { _drawRim(p, c, line); });
}

void Barrel::_animate(ObjectRig& rig, const std::vector<Cask>& casks) {
    SkeletonWriter& w = rig.skeleton();
    auto& stay = w.animation("stay");
    auto& good = w.animation("good");
    auto& bad = w.animation("bad");
    for (size_t n = 0; n < casks.size(); ++n) {
        const int i = static_cast<int>(n);
        const Cask& c = casks[n];
        const std::string name = caskName(i);
        const double ry = c.width * END * OPENING / 2;
        Rng rng(17 + static_cast<uint64_t>(i));

        // Idle: the tails wag out of step, one fish bobs up now and then, the barrel sways.
        stay.rotate(name, {{0, 0, M::EASE_IN_OUT}, {STAY / 2, i ? -0.8 : 0.8, M::EASE_IN_OUT}, {STAY, 0}});
        for (int k = 0; k < FISH_PER_CASK; ++k) {
            const std::string fish = fishName(i, k);
            const double a = 9 + 3 * k, at = 0.15 + 0.12 * k + 0.2 * i;
            stay.rotate(fish, {{0, 0, M::EASE_IN_OUT},
                               {at, a, M::EASE_IN_OUT},
                               {at + 0.4, -a, M::EASE_IN_OUT},
                               {at + 0.8, a * 0.5, M::EASE_IN_OUT},
                               {STAY, 0}});
        }
        const std::string hopper = fishName(i, 1);
        stay.translate(
            hopper,
            {{0, 0, 0}, {0.9, 0, 0, M::EASE_OUT}, {1.05, 0, c.height * 0.08, M::EASE_IN}, {1.25, 0, 0}, {STAY, 0, 0}});

        // Swiped: a hop, then it rolls away to the right end over end, flinging its fish,
        // and fades as it goes.
        const double start = 0.04 * i;
        const double distance = 1300 + 200 * i;
        M::Keys roll{{0, 0, 0}};
        const int hops = 3;
        for (int h = 0; h < hops; ++h) {
            double t0 = start + 0.05 + (GOOD - 0.05 - start) * h / hops,
                   t1 = start + 0.05 + (GOOD - 0.05 - start) * (h + 1) / hops;
            double x0 = distance * std::pow(static_cast<double>(h) / hops, 0.8);
            double x1 = distance * std::pow(static_cast<double>(h + 1) / hops, 0.8);
            roll.push_back({t0, x0, 0, M::EASE_OUT});
            roll.push_back({(t0 + t1) / 2, (x0 + x1) / 2, c.height * (0.45 - 0.13 * h), M::EASE_IN});
        }
        roll.push_back({GOOD, distance, 0});
        good.translate(name, roll);
        good.rotate(name, M::spin(start + 0.05, GOOD, 0, -630));
        good.color(name, M::fade(GOOD * 0.55, GOOD, 1, 0));
        good.color(name + "_rim", M::fade(GOOD * 0.55, GOOD, 1, 0));
        for (int k = 0; k < FISH_PER_CASK; ++k) {
            const std::string fish = fishName(i, k);
            good.attachment(fish, {{0, fish + "_peek"}, {0.08, fish}});
            // Thrown up out of the opening (the barrel's up), spinning, then gone.
            const Point v{rng.uniform(-260, 260), c.height * rng.uniform(2.2, 3)};
            good.translate(fish, M::arc(0.06, GOOD * 0.8, {0, 0}, v, GRAVITY * 0.6, 6));
            good.rotate(fish, M::spin(0.06, GOOD * 0.8, 0, (k % 2 ? 1 : -1) * 380));
            good.color(fish, M::fade(GOOD * 0.4, GOOD * 0.8, 1, 0));
        }

        // Run into: it tips over to the right with a bump, and the herrings slide out of the
        // opening onto the snow and flop there while the brine spreads.
        const double tStart = 0.05 + 0.06 * i, down = tStart + 0.3;
        bad.rotate(name + "_tip", {{0, 0},
                                   {tStart, 0, M::EASE_IN},
                                   {down, -90, M::EASE_OUT},
                                   {down + 0.08, -84, M::EASE_IN},
                                   {down + 0.16, -90}});
        // Lying, the barrel's middle rests half its width above the snow: the bottom edge it
        // turned over lifts it by that much less its end's half width.
        const double lift = (c.width - c.width * END) / 2;
        bad.translate(name + "_tip", {{0, 0, 0}, {down, 0, 0, M::EASE_OUT}, {down + 0.1, 0, lift}});
        for (int k = 0; k < FISH_PER_CASK; ++k) {
            const std::string fish = fishName(i, k);
            const double out = down + 0.05 + 0.07 * k;
            bad.attachment(fish, {{0, fish + "_peek"}, {out, fish}});
            // In the barrel's frame, up is now to the right and right is down to the snow.
            const double slide = c.height * (0.55 + 0.35 * k) + rng.uniform(0, 40);
            const double drop =
                c.width / 2 - c.height * FISH_LENGTH * 0.15 - FISH_PLACES[k].across * c.width * END / 2 + ry * 0.6;
            bad.translate(fish, {{0, 0, 0}, {out, 0, 0, M::EASE_OUT}, {out + 0.3, drop, slide}});
            // Flat on the snow (its lean undone), then a flop or two.
            const double flat = -FISH_PLACES[k].lean + (k - 1) * 8;
            bad.rotate(fish, {{0, 0},
                              {out, 0},
                              {out + 0.3, flat, M::EASE_IN_OUT},
                              {out + 0.42, flat + 18, M::EASE_IN_OUT},
                              {out + 0.54, flat - 10, M::EASE_IN_OUT},
                              {std::max(out + 0.66, BAD), flat}});
        }
        bad.scale(name + "_brine", {{0, 0.1, 0.4}, {down + 0.05, 0.1, 0.4, M::EASE_OUT}, {BAD, 1, 1}});
        bad.color(name + "_brine", {{0, WHITE.withAlpha(0)}, {down + 0.05, WHITE.withAlpha(0)}, {down + 0.15, WHITE}});
    }
}

SkeletonArt Barrel::_barrels(const ArtRequest& request, int variant) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const std::vector<Cask> casks = casksOf(variant);
    w.bone({.name = "root"});
    // The brine puddles lie under everything.
    for (size_t i = 0; i < casks.size(); ++i) _rigBrine(rig, static_cast<int>(i), casks[i]);
    for (size_t i = 0; i < casks.size(); ++i) _rigCask(rig, static_cast<int>(i), casks[i]);
    _animate(rig, casks);
    return rig.finish();
}

void Barrel::registerArt(ArtCatalog& catalog) {
    auto barrels = [](const ObjectKind& k) { return k.class_ == "SwipeObstacle" && k.ftue_class == "barrel"; };
    const std::vector<std::string> files = ObjectRig::files(barrels);
    // The kinds' files in order: the first is a single barrel, the next a pair, and so on.
    for (size_t i = 0; i < files.size(); ++i)
        catalog.addSkeleton(files[i], [i](const ArtRequest& r) { return _barrels(r, static_cast<int>(i)); });
}

}  // namespace bundlegen
