/*
 * Builds the skeletons of the ice cube piles, from painted pictures to keyed motions. registerArt
 * hands _pile to the catalog; for a request _pile picks the cubes, lets _rigCube make the bones,
 * slots and pictures of each, adds a flash and a puff, and ends with _animate. Rigging has to come
 * before animating, because _animate keys bones and slots by the names given there and reads the
 * shard places returned in CubeParts. Painting counts y downwards and the bones count it upwards,
 * so y changes sign wherever a painted point becomes a bone's place.
 */
#include "tools/bundlegen/objects/Ice.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/objects/ObjectPaint.h"
#include "tools/bundlegen/objects/Shards.h"

namespace bundlegen {

namespace {

using M = ObjectMotion;
using W = SkeletonWriter;

const Color ICE = Color::hex("#A8DADC");
const Color ICE_LIGHT = Color::hex("#E4F6F7");
const Color ICE_SIDE = Color::hex("#7DB9C0");
const Color ICE_INK = Color::hex("#3F7F8C");
const Color WHITE{1, 1, 1, 1};

constexpr double DEPTH = 0.3;  // of the front face's side
constexpr int SHARDS = 7;
// Seconds at which the last keys of the twinkle in "stay", the shards in "good" and the slide in
// "bad" fall.
constexpr double STAY = 2.4;
constexpr double GOOD = 0.8;
constexpr double BAD = 1.1;
// When the cracked cube gives way to its shards.
constexpr double BURST = 0.07;

// The piles, by the number in the skeleton's name: one big cube, a big and a small one side
// by side, and a pyramid of three.
std::vector<Ice::Cube> pileOf(int variant) {
    // Variants count from 1: variant 1 gives (1 + 2) % 3 = 0, the single cube, 2 gives the pair
    // and 3 the pyramid. Variant 4 starts over with the single cube, and 0 lands on the pyramid.
    switch ((variant + 2) % 3) {
        case 0:
            return {{0, 0, 200, 0}};
        case 1:
            // The fronts stand 10 units apart: the big one ends at -55 + 92.5 = 37.5 and the small
            // one starts at 110 - 62.5 = 47.5.
            return {{-55, 0, 185, 0}, {110, 0, 125, -4}};
        default:
            // The third cube rests at 150, the side of the two below it, so a change to their size
            // has to be made in its rest height too.
            return {{-82, 0, 150, 0}, {82, 0, 150, 2}, {6, 150, 140, 7}};
    }
}

// Names count from 1 while the indices count from 0, so cube 0 is "cube1" and its shard 2 is
// "cube1_shard3". Rigging and animation both take their names from here, which keeps them in step.
std::string cubeName(int i) { return "cube" + std::to_string(i + 1); }
std::string shardName(int i, int j) { return cubeName(i) + "_shard" + std::to_string(j + 1); }

}  // namespace

// Paints lid, side and front in that order, each slightly see-through, then the light and the
// edges on top. Nearly all measures are shares of the front's side, so cubes of different sizes
// look alike. The whole cube, its cracked picture and its shards all pass the same seed, which
// keeps the bubbles in the same places when one replaces another.
void Ice::_drawCube(Painter& p, const BoxShape& box, double line, uint64_t seed) {
    const double s = box.frontWidth();
    const Point fc = box.frontCentre();
    p.polygon(box.lid());
    p.fillLinear({box.left(), box.top() - s * DEPTH}, {box.right(), box.top()},
                 {{0, ICE_LIGHT.withAlpha(0.97)}, {1, ICE_LIGHT.mix(ICE, 0.35).withAlpha(0.95)}});
    p.polygon(box.side());
    p.fillLinear({box.right(), box.top()}, {box.right(), box.bottom()},
                 {{0, ICE_SIDE.shade(0.1).withAlpha(0.95)}, {1, ICE_SIDE.shade(-0.12).withAlpha(0.95)}});
    p.polygon(box.front());
    p.fillLinear(
        {box.left(), box.top()}, {box.right(), box.bottom()},
        {{0, ICE.shade(0.45).withAlpha(0.93)}, {0.5, ICE.withAlpha(0.9)}, {1, ICE.shade(-0.12).withAlpha(0.93)}});
    // A frosty core and a few trapped bubbles give the ice its depth.
    p.circle(fc.x, fc.y, s * 0.34);
    p.fillRadial(fc, 0, s * 0.34, {{0, Color{1, 1, 1, 0.3}}, {1, Color{1, 1, 1, 0}}});
    Rng rng(seed);
    for (int i = 0; i < 4; ++i) {
        double x = fc.x + rng.uniform(-0.3, 0.3) * s, y = fc.y + rng.uniform(-0.3, 0.3) * s;
        p.circle(x, y, s * rng.uniform(0.018, 0.035));
        p.stroke(Color{1, 1, 1, 0.7}, line * 0.45);
    }
    // Light from the top left: a bright rim along the front's top and left, two streaks.
    const double inset = s * 0.07;
    cairo_t* cr = p.cr();
    cairo_move_to(cr, box.left() + inset, box.bottom() - s * 0.35);
    cairo_line_to(cr, box.left() + inset, box.top() + inset);
    cairo_line_to(cr, box.right() - s * 0.3, box.top() + inset);
    p.stroke(Color{1, 1, 1, 0.85}, s * 0.045);
    // Each streak rises to the right at 45 degrees: for t = 0.2 it runs from 0.2 across and 0.36
    // down to 0.36 across and 0.2 down. Both gather in one path for the stroke below.
    for (double t : {0.2, 0.32}) {
        cairo_move_to(cr, box.left() + s * t, box.top() + s * (t + 0.16));
        cairo_line_to(cr, box.left() + s * (t + 0.16), box.top() + s * t);
    }
    p.stroke(Color{1, 1, 1, 0.75}, s * 0.03);
    // Edges between the faces, then the outline.
    cairo_move_to(cr, box.left(), box.top());
    cairo_line_to(cr, box.right(), box.top());
    cairo_line_to(cr, box.right(), box.bottom());
    cairo_move_to(cr, box.right(), box.top());
    // The factors 0.8 and 0.6 form a direction of length one, so this edge is exactly s * DEPTH
    // long: for a side of 200 that is 60, going 48 right and 36 up.
    cairo_line_to(cr, box.right() + s * DEPTH * 0.8, box.top() - s * DEPTH * 0.6);
    p.stroke(Color{1, 1, 1, 0.6}, line * 0.7);
    p.polygon(box.outline());
    p.stroke(ICE_INK, line);
}

// Six jagged cracks run out from the front's middle, laid over a cube that has already been
// painted.
void Ice::_drawCracks(Painter& p, const BoxShape& box, double line, uint64_t seed) {
    Rng rng(seed);
    const double s = box.frontWidth();
    const Point fc = box.frontCentre();
    p.save();
    p.polygon(box.outline());
    // A crack of four steps can reach 0.8 of the side from the middle, well past the front's edge
    // at 0.5, so the cube's outline bounds them. The clip also empties the path, leaving it free
    // for the cracks.
    cairo_clip(p.cr());
    for (int i = 0; i < 6; ++i) {
        // 1.047 radians is about 60 degrees, which spreads the six cracks evenly round the circle
        // before the random offset.
        double a = i * 1.047 + rng.uniform(-0.3, 0.3);
        Point at = fc;
        cairo_move_to(p.cr(), at.x, at.y);
        for (int k = 0; k < 4; ++k) {
            a += rng.uniform(-0.35, 0.35);
            double step = s * rng.uniform(0.12, 0.2);
            at = {at.x + std::cos(a) * step, at.y + std::sin(a) * step};
            cairo_line_to(p.cr(), at.x, at.y);
        }
    }
    // The path is kept after the wide dark stroke so that the thinner white one follows the same
    // cracks and leaves a dark rim on both sides.
    p.strokePreserve(ICE_INK.withAlpha(0.55), line * 0.9);
    p.stroke(WHITE, line * 0.45);
    p.restore();
    p.circle(fc.x, fc.y, s * 0.08);
    p.fill(Color{1, 1, 1, 0.9});
}

void Ice::_drawGlint(Painter& p, const BoxShape& box, double across) {
    const double s = box.frontWidth();
    p.save();
    p.polygon(box.front());
    cairo_clip(p.cr());
    // At 0.25 the band's foot starts at the front's bottom left corner (0.5 s - 0.5 s = 0), at 0.5
    // in the middle of the bottom edge. Its upper end lies one side further right, so the band
    // leans at 45 degrees, and the clip keeps it on the front face.
    double x = box.left() + (s * 2) * across - s * 0.5;
    p.polygon({{x, box.bottom()}, {x + s * 0.16, box.bottom()}, {x + s * 0.16 + s, box.top()}, {x + s, box.top()}});
    p.fill(Color{1, 1, 1, 0.55});
    p.restore();
}

// Makes two nested bones for a cube: an outer one at the toppling corner, which "bad" turns and
// slides, and an inner one at the picture's middle, which holds the tilt and carries the shards
// and the twinkle. The returned places let _animate throw the shards without splitting the cube
// again.
Ice::CubeParts Ice::_rigCube(ObjectRig& rig, int i, const Cube& cube, uint64_t seed) {
    SkeletonWriter& w = rig.skeleton();
    const BoxShape box(cube.size, cube.size, cube.size * DEPTH);
    const Point fc = box.frontCentre();
    const double bottom = rig.ground() + cube.rest;
    // The cube turns about its front face's bottom right corner when it topples.
    const Point tip{cube.x + cube.size / 2, bottom};
    // The picture also holds the lid and the side, so its middle is not the front's middle.
    // Shifting by fc puts the front's middle at cube.x, half a side above the cube's bottom.
    const Point centre{cube.x - fc.x, bottom + cube.size / 2 + fc.y};
    const std::string name = cubeName(i);
    const double line = rig.line();

    w.bone({.name = name + "_tip", .parent = "root", .x = tip.x, .y = tip.y});
    w.bone(
        {.name = name, .parent = name + "_tip", .x = centre.x - tip.x, .y = centre.y - tip.y, .rotation = cube.tilt});
    w.slot({.name = name, .bone = name, .attachment = name});
    rig.region(name, name, {0, 0}, box.width(), box.height(), [&](Painter& p) { _drawCube(p, box, line, seed); });
    rig.region(name, name + "_cracked", {0, 0}, box.width(), box.height(), [&](Painter& p) {
        _drawCube(p, box, line, seed);
        _drawCracks(p, box, line, seed + 1);
    });
    // No attachment is named here or for the shards, so both stay unseen until an animation shows
    // them.
    w.slot({.name = name + "_glint", .bone = name});
    const char* frames[] = {"_glint1", "_glint2", "_glint3"};
    for (int k = 0; k < 3; ++k)
        rig.region(name + "_glint", name + frames[k], {0, 0}, box.width(), box.height(),
                   [&](Painter& p) { _drawGlint(p, box, 0.25 + 0.25 * k); });

    // The seed's neighbours serve the cracks (+ 1) and the split (+ 2), so each has its own random
    // sequence. The loops go by the number of shards returned, not by SHARDS.
    const auto shards = Shards::split(box.outline(), SHARDS, seed + 2);
    std::vector<Point> places;
    for (size_t j = 0; j < shards.size(); ++j) {
        auto [lo, hi] = Shards::bounds(shards[j]);
        Point c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        // Two origins are in use: this place is measured from the front's middle, to give the
        // direction of flight, while the bone below is measured from the picture's middle, where
        // its parent bone sits.
        places.push_back({c.x - fc.x, fc.y - c.y});
        const std::string shard = shardName(i, static_cast<int>(j));
        w.bone({.name = shard, .parent = name, .x = c.x, .y = -c.y});
        w.slot({.name = shard, .bone = shard});
        const auto& cell = shards[j];
        rig.region(shard, shard, {0, 0}, hi.x - lo.x, hi.y - lo.y, [&](Painter& p) {
            // Moves the shard's middle to the origin of its own small picture. This comes before
            // save(), so restore() lifts the clip but keeps the shift, and the cell's edge is then
            // stroked in the right place without being cut.
            p.translate(-c.x, -c.y);
            p.save();
            p.polygon(Shards::grown(cell, line * 0.5));
            cairo_clip(p.cr());
            _drawCube(p, box, line, seed);
            p.restore();
            p.polygon(cell);
            p.stroke(ICE_INK, line * 0.6);
        });
    }

    // The twinkle sits on the front face's top left corner.
    const Point corner{box.left() + cube.size * 0.2, box.top() + cube.size * 0.16};
    w.bone({.name = name + "_twinkle", .parent = name, .x = corner.x, .y = -corner.y});
    w.slot({.name = name + "_twinkle",
            .bone = name + "_twinkle",
            .color = WHITE.withAlpha(0),
            .additive = true,
            .attachment = name + "_twinkle"});
    const double r = cube.size * 0.24;
    rig.region(name + "_twinkle", name + "_twinkle", {0, 0}, r * 2, r * 2,
               [&](Painter& p) { ObjectPaint::twinkle(p, r); });
    return {centre, places};
}

// Writes "stay", "good" and "bad" for the whole pile. The entries of parts must match cubes one
// for one, as both are read by the same index.
void Ice::_animate(ObjectRig& rig, const std::vector<Cube>& cubes, const std::vector<CubeParts>& parts) {
    SkeletonWriter& w = rig.skeleton();
    auto& stay = w.animation("stay");
    auto& good = w.animation("good");
    auto& bad = w.animation("bad");

    for (size_t n = 0; n < cubes.size(); ++n) {
        const int i = static_cast<int>(n);
        const Cube& cube = cubes[n];
        const std::string name = cubeName(i);

        // Idle: each cube twinkles and a glint runs across it, the cubes one after another.
        const double at = 0.3 + 0.7 * i;
        // The cubes start at 0.3, 1.0 and 1.7 seconds. The third twinkle is gone by 2.2, just
        // before the closing key at STAY; a fourth cube would start at 2.4 and put its later keys
        // after the closing one, out of order.
        stay.color(name + "_twinkle", {{0, WHITE.withAlpha(0)},
                                       {at, WHITE.withAlpha(0), M::EASE_OUT},
                                       {at + 0.18, WHITE, M::EASE_IN},
                                       {at + 0.5, WHITE.withAlpha(0)},
                                       {STAY, WHITE.withAlpha(0)}});
        stay.scale(name + "_twinkle", {{0, 0.3, 0.3},
                                       {at, 0.3, 0.3, M::EASE_OUT},
                                       {at + 0.18, 1, 1, M::EASE_IN},
                                       {at + 0.5, 0.3, 0.3},
                                       {STAY, 0.3, 0.3}});
        // The turn back from -60 to 0 happens while the twinkle's alpha is 0, so it is not seen.
        stay.rotate(name + "_twinkle", {{0, 0}, {at, 0}, {at + 0.5, -60}, {STAY, 0}});
        const double sweep = at + 0.6;
        stay.attachment(name + "_glint", {{0, std::nullopt},
                                          {sweep, name + "_glint1"},
                                          {sweep + 0.07, name + "_glint2"},
                                          {sweep + 0.14, name + "_glint3"},
                                          {sweep + 0.21, std::nullopt}});
        stay.color(name,
                   {{0, WHITE, M::EASE_IN_OUT}, {STAY / 2, Color::hex("#E2F4FF"), M::EASE_IN_OUT}, {STAY, WHITE}});

        // Tapped: a flash of cracks, then the shards fly out from the middle and fade.
        good.attachment(name, {{0, name + "_cracked"}, {BURST, std::nullopt}});
        good.color(name + "_twinkle", M::hold(WHITE.withAlpha(0)));
        // Each cube has its own generator, so a change in one cube's shards leaves the flights of
        // the others as they were.
        Rng rng(101 + static_cast<uint64_t>(i));
        const auto& shards = parts[n].shards;
        for (size_t j = 0; j < shards.size(); ++j) {
            const std::string shard = shardName(i, static_cast<int>(j));
            // Shown at the very moment the cracked cube is taken away, so there is neither a gap
            // nor a double picture.
            good.attachment(shard, {{0, std::nullopt}, {BURST, shard}});
            // Outwards from the cube's middle and a little upwards; the middle piece pops up.
            const Point at = shards[j];
            const double len = std::hypot(at.x, at.y);
            // Below a tenth of the side the direction would be mostly chance, and at length 0 the
            // division would fail, so such a piece goes nearly straight up instead.
            const Point dir = len > cube.size * 0.1 ? Point{at.x / len, at.y / len} : Point{rng.uniform(-0.3, 0.3), 1};
            const double speed = cube.size * rng.uniform(2.2, 3.6);
            // Speeds and gravity scale with the cube, so big and small ones burst alike. A piece
            // thrown straight sideways from a cube of 200 rises at 560 against a gravity of 2600
            // and peaks after about 0.22 seconds, some 60 units up.
            const Point velocity{dir.x * speed, dir.y * speed + cube.size * 2.8};
            const double floor = rig.ground() - parts[n].centre.y - at.y + cube.size * 0.08;
            good.translate(shard, M::arc(BURST, GOOD, {0, 0}, velocity, cube.size * 13, 6, floor));
            good.rotate(shard, M::spin(BURST, GOOD, 0,
                                       rng.uniform(-1, 1) > 0 ? rng.uniform(200, 420) : -rng.uniform(200, 420)));
            good.scale(shard, {{0, 1, 1}, {BURST, 1, 1}, {GOOD, 0.6, 0.6}});
            good.color(shard, M::fade(GOOD * 0.5, GOOD, 1, 0));
        }

        // Run into: each cube topples over its bottom right corner, the left ones first,
        // a raised one falling to the snow, then all slide on to the right and come to rest.
        const double start = 0.05 * i + (cube.rest > 0 ? 0.08 : 0) + 0.01;
        // In the pyramid the starts are 0.01, 0.06 and 0.19 seconds, the last with the extra 0.08
        // for a raised cube. The added 0.01 keeps the first start apart from the key at 0.
        const double down = start + 0.32;
        bad.rotate(name + "_tip", {{0, 0},
                                   {start, 0, M::EASE_IN},
                                   {down, -90, M::EASE_OUT},
                                   {down + 0.1, -82, M::EASE_IN},
                                   {down + 0.2, -90}});
        // The further right a cube stood, the further it slides, so the cubes never pile up.
        const double slide = 250 + 1.25 * (cube.x - cubes.front().x);
        // The slide is measured from the first cube listed, which is the leftmost in each pile:
        // the pyramid's cubes go 250, 455 and 360. By the time a cube is down it has also dropped
        // by its rest height, and it stays at that level.
        bad.translate(name + "_tip", {{0, 0, 0},
                                      {start, 0, 0, M::EASE_IN},
                                      {down, cube.size * 0.35, -cube.rest, M::EASE_OUT},
                                      {BAD, slide, -cube.rest}});
        bad.color(name + "_twinkle", M::hold(WHITE.withAlpha(0)));
    }

    // A flash for the burst, a puff of snow where the cubes land.
    good.scale("flash", {{0, 0.4, 0.4, M::EASE_OUT}, {0.3, 1.7, 1.7}});
    good.color("flash", {{0, WHITE.withAlpha(0.95)}, {0.3, WHITE.withAlpha(0)}});
    // The puff waits, small and still, while its alpha climbs, then spreads and drifts right from
    // 0.3 seconds, just before the first cube is down at 0.33.
    bad.translate("puff", {{0, 0, 0}, {0.3, 0, 0, M::EASE_OUT}, {BAD, 160, 10}});
    bad.scale("puff", {{0, 0.3, 0.3}, {0.3, 0.3, 0.3, M::EASE_OUT}, {BAD, 1.4, 1.1}});
    bad.color("puff", {{0, WHITE.withAlpha(0)}, {0.3, WHITE.withAlpha(0.9)}, {BAD, WHITE.withAlpha(0)}});
}

SkeletonArt Ice::_pile(const ArtRequest& request) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const std::vector<Cube> cubes = pileOf(request.variant());
    w.bone({.name = "root"});
    std::vector<CubeParts> parts;
    // Seeds 7, 20 and 33 lie far enough apart that the + 1 and + 2 used within a cube never meet
    // another cube's seed.
    for (size_t i = 0; i < cubes.size(); ++i) parts.push_back(_rigCube(rig, static_cast<int>(i), cubes[i], 7 + 13 * i));

    // The extreme starting values give way to the first cube's edges. For the pyramid this yields
    // -157 to 157 and a top 290 above the ground, so the flash sits at 0 across and 145 up, with a
    // radius of 188.4.
    double top = rig.ground(), left = 1e9, right = -1e9;
    for (const Cube& c : cubes) {
        top = std::max(top, rig.ground() + c.rest + c.size);
        left = std::min(left, c.x - c.size / 2);
        right = std::max(right, c.x + c.size / 2);
    }
    w.bone({.name = "flash", .parent = "root", .x = (left + right) / 2, .y = (rig.ground() + top) / 2});
    w.slot({.name = "flash", .bone = "flash", .color = WHITE.withAlpha(0), .additive = true, .attachment = "flash"});
    const double r = (right - left) * 0.6;
    rig.region("flash", "flash", {0, 0}, r * 2, r * 2,
               [&](Painter& p) { ObjectPaint::glow(p, r, Color::hex("#E8FBFF").withAlpha(0.9)); });
    w.bone({.name = "puff", .parent = "root", .x = right + 40, .y = rig.ground() + 30});
    w.slot({.name = "puff", .bone = "puff", .color = WHITE.withAlpha(0), .attachment = "puff"});
    rig.region("puff", "puff", {0, 0}, 260, 120,
               [&](Painter& p) { ObjectPaint::cloud(p, 260, 120, Color::hex("#F4FAFD"), 5); });

    _animate(rig, cubes, parts);
    return rig.finish();
}

void Ice::registerArt(ArtCatalog& catalog) {
    // Both the class and the tutorial class have to match. The files found share one drawer, and
    // the variant in the request tells the piles apart.
    auto ice = [](const ObjectKind& k) { return k.class_ == "TapObstacle" && k.ftue_class == "ice"; };
    for (const std::string& file : ObjectRig::files(ice)) catalog.addSkeleton(file, _pile);
}

}  // namespace bundlegen
