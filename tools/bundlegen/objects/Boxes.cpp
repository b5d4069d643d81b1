/*
 * Builds stacks of wooden crates in three arrangements, with a first tap that cracks them, a
 * second that bursts them and a topple when they are run into. The stack is chosen by variant,
 * each crate gets its bones, slots and pictures, and the animations are keyed last. Rigging and
 * animation both split a crate with _pieces, so names, places and crackable flags agree between
 * them. The animations also depend on one another: crack ends in the lean from which stay_cracked,
 * good and bad_cracked begin.
 */
#include "tools/bundlegen/objects/Boxes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/objects/ObjectPaint.h"
#include "tools/bundlegen/objects/Shards.h"

namespace bundlegen {

namespace {

using M = ObjectMotion;
using W = SkeletonWriter;

const Color PLANK = Color::hex("#C8955A");
const Color FRAME = Color::hex("#A86D3A");
const Color LID = Color::hex("#DDB47F");
const Color SIDE = Color::hex("#9E6C3C");
const Color NAIL = Color::hex("#4A4E57");
const Color STENCIL = Color::hex("#3B2A1E");
const Color WHITE{1, 1, 1, 1};
const Color DUST = Color::hex("#E8DCC8");

// Depth as a part of the crate's side. A side of 200 gives a depth of 56, which BoxShape turns
// into back edges 44.8 to the right and 33.6 up.
constexpr double DEPTH = 0.28;
constexpr double FRAME_WIDTH = 0.15;  // of the crate's side
constexpr double STAY = 2.0;
// The end of crack, where stay_cracked takes over: a pose keyed at this time has to equal the one
// keyed at 0 there.
constexpr double CRACK = 0.4;
constexpr double GOOD = 0.85;
// Has to lie after the last landing in _animate: a raised third crate starts to fall at 0.15 and
// is down at 0.49.
constexpr double BAD = 1.1;
// The cracked crate leans a little and its split boards sag out of line.
constexpr double LEAN = 2.5;
// Pulls on the boards in good and bad_cracked; the splinters of crack use a pull scaled to their
// crate instead.
constexpr double GRAVITY = 2200;

// Each row gives x, the height of the crate's bottom, its side and its tilt, lower crates first.
// The heights add up the sides beneath: in the tower 200, then 200 + 160 = 360.
std::vector<Boxes::Crate> stackOf(int variant) {
    // Variants 1, 2 and 3 give the cases in order. Variant 0 also ends in the default, as (0 + 2)
    // % 3 is 2.
    switch ((variant + 2) % 3) {
        case 0:
            return {{0, 0, 190, 0}, {-12, 190, 150, 3}};
        case 1:
            return {{-88, 0, 170, 0}, {88, 0, 170, -1}, {4, 170, 160, 4}};
        default:
            return {{-15, 0, 200, 0}, {8, 200, 160, -3}, {-4, 360, 120, 4}};
    }
}

// Index 0 becomes crate1 and its lid crate1_lid. Bones, slots and timelines all take their names
// from these two helpers, which keeps them matched.
std::string crateName(int i) { return "crate" + std::to_string(i + 1); }
std::string pieceSlot(int i, const std::string& piece) { return crateName(i) + "_" + piece; }

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

// The order of the list sets the order of the slots and the seed of each piece in _rigCrate, so
// inserting a piece changes the grain of those after it.
std::vector<Boxes::Piece> Boxes::_pieces(const BoxShape& box) {
    const double s = box.frontWidth(), t = s * FRAME_WIDTH;
    const double l = box.left(), r = box.right(), top = box.top(), b = box.bottom();
    auto rect = [](double x, double y, double w, double h) {
        return std::vector<Point>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    };
    std::vector<Piece> pieces{{"lid", box.lid()}, {"side", box.side()}};
    // Three planks and two gaps fill the frame's opening exactly: with s = 200 the frame is 30
    // wide, the opening 140, a gap 2.4 and a plank about 45.1.
    const double inner = s - 2 * t, gap = s * 0.012, plank = (inner - 2 * gap) / 3;
    for (int k = 0; k < 3; ++k)
        pieces.push_back(
            {"plank" + std::to_string(k + 1), rect(l + t, top + t + k * (plank + gap), inner, plank), k == 1});
    // The brace runs from the inner bottom left corner to the top right one.
    const Point from{l + t * 0.5, b - t * 0.5}, to{r - t * 0.5, top + t * 0.5};
    // n is the brace's direction turned by a quarter and scaled to half its width, so adding and
    // subtracting it at both ends gives the four corners.
    const double len = std::hypot(to.x - from.x, to.y - from.y), half = t * 0.42;
    const Point n{(to.y - from.y) / len * half, -(to.x - from.x) / len * half};
    pieces.push_back({"brace",
                      {{from.x + n.x, from.y + n.y},
                       {to.x + n.x, to.y + n.y},
                       {to.x - n.x, to.y - n.y},
                       {from.x - n.x, from.y - n.y}},
                      true});
    pieces.push_back({"frame_left", rect(l, top + t, t, s - 2 * t)});
    pieces.push_back({"frame_right", rect(r - t, top + t, t, s - 2 * t)});
    pieces.push_back({"frame_top", rect(l, top, s, t), true});
    pieces.push_back({"frame_bottom", rect(l, b - t, s, t)});
    return pieces;
}

void Boxes::_drawPiece(Painter& p, const BoxShape& box, const Piece& piece, double line, bool cracked, uint64_t seed) {
    const double s = box.frontWidth();
    cairo_t* cr = p.cr();
    // A piece's whole and cracked pictures get the same seed, and the grain takes its draws before
    // the split does, so the grain stays put when the board cracks.
    Rng rng(seed);
    if (piece.name == "lid" || piece.name == "side") {
        const bool lid = piece.name == "lid";
        const Color wood = lid ? LID : SIDE;
        p.polygon(piece.outline);
        auto [lo, hi] = Shards::bounds(piece.outline);
        p.fillLinear(lo, hi, {{0, wood.shade(0.12)}, {1, wood.shade(-0.1)}});
        // Seams between the boards, running front to back.
        p.save();
        p.polygon(piece.outline);
        cairo_clip(cr);
        // BoxShape lists lid and side alike, corners 0 and 3 on the front edge and 1 and 2 on the
        // back one, so the same seams fit both.
        const auto& o = piece.outline;
        for (double k : {1 / 3.0, 2 / 3.0}) {
            Point a = lerp(o[0], o[3], k);
            Point c = lerp(o[1], o[2], k);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, c.x, c.y);
        }
        p.stroke(ObjectPaint::ink(wood).withAlpha(0.6), line * 0.6);
        p.restore();
        p.polygon(piece.outline);
        p.stroke(ObjectPaint::ink(wood), line);
        return;
    }
    // A board: its long axis from the middle of one short edge to the other.
    const auto& o = piece.outline;
    // Whichever way the board lies, a0 to a1 becomes one long edge and b0 to b1 the opposite one.
    // A plank of 140 by 45 runs along its first edge, frame_left of 30 by 140 along its last. All
    // that follows measures along a and across from a to b.
    const bool across = std::hypot(o[1].x - o[0].x, o[1].y - o[0].y) >= std::hypot(o[3].x - o[0].x, o[3].y - o[0].y);
    const Point a0 = o[0], a1 = across ? o[1] : o[3], b0 = across ? o[3] : o[1], b1 = o[2];
    const Color wood = piece.name.rfind("plank", 0) == 0 ? PLANK : FRAME;
    p.polygon(o);
    p.fillLinear(a0, b0, {{0, wood.shade(0.16)}, {0.6, wood}, {1, wood.shade(-0.14)}});
    // Grain along the board.
    p.save();
    p.polygon(o);
    cairo_clip(cr);
    for (int k = 1; k <= 3; ++k) {
        // The lines sit near 0.25, 0.5 and 0.75 of the width and stray by at most 0.05, so their
        // ends keep apart.
        double f = k / 4.0 + rng.uniform(-0.05, 0.05);
        Point from = lerp(a0, b0, f), to = lerp(a1, b1, f);
        Point mid = lerp(from, to, rng.uniform(0.3, 0.7));
        double wave = s * 0.012;
        cairo_move_to(cr, from.x, from.y);
        cairo_curve_to(cr, mid.x, mid.y - wave, mid.x, mid.y + wave, to.x, to.y);
    }
    p.stroke(ObjectPaint::ink(wood).withAlpha(0.35), line * 0.45);
    if (piece.name == "plank2" && !cracked) {
        // "This way up": two stencilled arrows on the middle board.
        Point c = lerp(lerp(a0, b0, 0.5), lerp(a1, b1, 0.5), 0.5);
        double h = std::hypot(b0.x - a0.x, b0.y - a0.y) * 0.62;
        // An arrow reaches 0.32 h to each side of its middle, and the middles lie 0.45 h from the
        // centre, which leaves 0.26 h between the two.
        for (double dx : {-h * 0.45, h * 0.45}) {
            p.polygon({{c.x + dx, c.y - h / 2},
                       {c.x + dx + h * 0.32, c.y - h * 0.05},
                       {c.x + dx + h * 0.12, c.y - h * 0.05},
                       {c.x + dx + h * 0.12, c.y + h / 2},
                       {c.x + dx - h * 0.12, c.y + h / 2},
                       {c.x + dx - h * 0.12, c.y - h * 0.05},
                       {c.x + dx - h * 0.32, c.y - h * 0.05}});
            p.fill(STENCIL.withAlpha(0.55));
        }
    }
    if (cracked) {
        // A split across the board, light wood showing in the break.
        double at = rng.uniform(0.38, 0.55);
        std::vector<Point> split;
        // Five points cross the board from edge a to edge b, pushed back and forth along it by
        // 0.035 of the side, 7 for a side of 200. The clip is still on, so the strokes end at the
        // board's edges.
        for (int k = 0; k <= 4; ++k) {
            Point q = lerp(lerp(a0, a1, at), lerp(b0, b1, at), k / 4.0);
            Point along{(a1.x - a0.x), (a1.y - a0.y)};
            double len = std::hypot(along.x, along.y);
            double jag = (k % 2 ? 1 : -1) * s * 0.035;
            split.push_back({q.x + along.x / len * jag, q.y + along.y / len * jag});
        }
        cairo_move_to(cr, split[0].x, split[0].y);
        for (size_t k = 1; k < split.size(); ++k) cairo_line_to(cr, split[k].x, split[k].y);
        // The wide pale stroke goes first and keeps its path, so the thin dark one leaves a light
        // border on both sides of the crack.
        p.strokePreserve(Color::hex("#F2D7A8"), line * 1.6);
        p.stroke(ObjectPaint::ink(wood), line * 0.6);
    }
    p.restore();
    // Nails near both ends.
    for (double f : {0.1, 0.9}) {
        Point c = lerp(lerp(a0, b0, 0.5), lerp(a1, b1, 0.5), f);
        double r = s * 0.018;
        p.circle(c.x, c.y, r);
        p.fillRadial({c.x - r * 0.3, c.y - r * 0.3}, 0, r, {{0, NAIL.shade(0.5)}, {1, NAIL}});
    }
    p.polygon(o);
    p.stroke(ObjectPaint::ink(wood), line);
}

void Boxes::_rigCrate(ObjectRig& rig, int i, const Crate& crate) {
    SkeletonWriter& w = rig.skeleton();
    const BoxShape box(crate.size, crate.size, crate.size * DEPTH);
    const Point fc = box.frontCentre();
    const double bottom = rig.ground() + crate.rest;
    // The front face's bottom right corner, over which the crate topples. The crate's bone hangs
    // from this one, so bad turns it about the corner while the rocking and leaning turn it about
    // its own middle.
    const Point tip{crate.x + crate.size / 2, bottom};
    // BoxShape is centred on the whole outline, not on the front face. For a side of 200 the
    // front's centre is at (-22.4, 16.8) with y down, so the bone goes 22.4 right of crate.x and
    // 116.8 above the bottom, which puts the front face squarely on its resting height.
    const Point centre{crate.x - fc.x, bottom + crate.size / 2 + fc.y};
    const std::string name = crateName(i);
    const double line = rig.line();
    w.bone({.name = name + "_tip", .parent = "root", .x = tip.x, .y = tip.y});
    w.bone(
        {.name = name, .parent = name + "_tip", .x = centre.x - tip.x, .y = centre.y - tip.y, .rotation = crate.tilt});
    int k = 0;
    for (const Piece& piece : _pieces(box)) {
        auto [lo, hi] = Shards::bounds(piece.outline);
        const Point c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        const std::string slot = pieceSlot(i, piece.name);
        // The ten pieces count from 0 to 9, so steps of 31 keep the seeds of different crates
        // apart.
        const uint64_t seed = 31 * static_cast<uint64_t>(i) + static_cast<uint64_t>(k++);
        // Picture y runs down and bone y runs up, hence the minus.
        w.bone({.name = slot, .parent = name, .x = c.x, .y = -c.y});
        w.slot({.name = slot, .bone = slot, .attachment = slot});
        // The drawer outlives the call that makes it, so c, seed and cracked are copied in. The
        // box, piece and line remain references, so a drawer has to be run before this loop is
        // over.
        auto draw = [&, c, seed](bool cracked) {
            return [&, c, seed, cracked](Painter& p) {
                p.translate(-c.x, -c.y);
                _drawPiece(p, box, piece, line, cracked, seed);
            };
        };
        rig.region(slot, slot, {0, 0}, hi.x - lo.x, hi.y - lo.y, draw(false));
        if (piece.crackable) rig.region(slot, slot + "_cracked", {0, 0}, hi.x - lo.x, hi.y - lo.y, draw(true));
    }
    // Two splinters that the crack throws off, hidden until then.
    for (int n = 1; n <= 2; ++n) {
        const std::string slot = name + "_splinter" + std::to_string(n);
        w.bone({.name = slot,
                .parent = name,
                .x = (n == 1 ? -0.2 : 0.25) * crate.size,
                .y = (n == 1 ? 0.1 : -0.05) * crate.size});
        w.slot({.name = slot, .bone = slot});
        const double len = crate.size * 0.3, wid = crate.size * 0.06;
        rig.region(slot, slot, {0, 0}, len, wid, [len, wid, line](Painter& p) {
            p.polygon({{-len / 2, -wid / 2}, {len / 2, 0}, {-len / 2, wid / 2}});
            p.fillOutlined(Color::hex("#E2B77E"), ObjectPaint::ink(PLANK), line * 0.7);
        });
    }
}

void Boxes::_animate(ObjectRig& rig, const std::vector<Crate>& crates) {
    SkeletonWriter& w = rig.skeleton();
    auto& stay = w.animation("stay");
    auto& crack = w.animation("crack");
    auto& cracked = w.animation("stay_cracked");
    auto& good = w.animation("good");
    auto& bad = w.animation("bad");
    auto& badCracked = w.animation("bad_cracked");

    // How far each toppled crate slides: from left to right, each comes to rest clear of the
    // one before (a toppled crate lies right of its corner, about a side and a quarter long).
    std::vector<double> slides(crates.size());
    // Holds indices sorted by bottom right corner, so that slides can stay in the order of crates.
    std::vector<size_t> order(crates.size());
    for (size_t n = 0; n < order.size(); ++n) order[n] = n;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return crates[a].x + crates[a].size / 2 < crates[b].x + crates[b].size / 2; });
    // Nothing lies in the way of the first crate, so it slides the plain 220. In variant 1 the
    // upper crate, corner at 63, goes first and reaches 63 + 220 + 187.5 = 470.5. The lower one,
    // corner at 95, then needs 470.5 + 20 - 95 = 395.5, more than its minimum of 260.
    double clear = -1e9;
    for (size_t k = 0; k < order.size(); ++k) {
        const Crate& c = crates[order[k]];
        const double corner = c.x + c.size / 2;
        slides[order[k]] = std::max(220.0 + 40 * k, clear + 20 - corner);
        clear = corner + slides[order[k]] + c.size * 1.25;
    }

    for (size_t n = 0; n < crates.size(); ++n) {
        const int i = static_cast<int>(n);
        const Crate& crate = crates[n];
        const std::string name = crateName(i);
        const BoxShape box(crate.size, crate.size, crate.size * DEPTH);
        const std::vector<Piece> pieces = _pieces(box);
        // Neighbouring crates in the list rock and lean in opposite directions.
        const double side = i % 2 ? -1 : 1;
        const double lean = LEAN * side;

        // Idle: the stack creaks, each crate rocking a touch out of step with the others.
        const double phase = 0.15 * i;
        // Key times have to rise: the third crate's last swing is at 0.3 + 1.5 = 1.8, still before
        // STAY, but a fifth crate's would fall at 2.1.
        stay.rotate(name, {{0, 0, M::EASE_IN_OUT},
                           {phase + 0.5, 0.9 * side, M::EASE_IN_OUT},
                           {phase + 1.5, -0.9 * side, M::EASE_IN_OUT},
                           {STAY, 0}});

        // The first tap: the split boards appear, the crate jumps and shakes, splinters fly,
        // and it settles leaning, its split boards sagging.
        crack.rotate(name, {{0, 0, M::EASE_OUT},
                            {0.06, 5 * side, M::EASE_IN_OUT},
                            {0.14, -4 * side, M::EASE_IN_OUT},
                            {0.24, 2 * side, M::EASE_IN_OUT},
                            {CRACK, lean}});
        crack.translate(name, {{0, 0, 0, M::EASE_OUT}, {0.07, 0, crate.size * 0.06, M::EASE_IN}, {0.16, 0, 0}});
        // Begins and ends on the lean that crack stops at, so neither the change of animation nor
        // the loop jumps.
        cracked.rotate(name, {{0, lean, M::EASE_IN_OUT}, {STAY / 2, lean + 0.8 * side, M::EASE_IN_OUT}, {STAY, lean}});
        for (const Piece& piece : pieces) {
            if (!piece.crackable) continue;
            const std::string slot = pieceSlot(i, piece.name);
            crack.attachment(slot, {{0.02, slot + "_cracked"}});
            // Each split board turns its own way and first overshoots 1.8 times: the brace goes to
            // -10.8 and returns to -6.
            const double sag = piece.name == "brace" ? -6 : (piece.name == "frame_top" ? 4 : -3);
            crack.rotate(slot, {{0, 0}, {0.08, sag * 1.8}, {CRACK, sag}});
            // Both of these follow a finished crack, so they hold the split picture and the sag
            // from time 0.
            for (auto* a : {&cracked, &badCracked}) {
                a->attachment(slot, {{0, slot + "_cracked"}});
                a->rotate(slot, {{0, sag}});
            }
            // good takes over the split picture only; the rotation of these boards comes from the
            // burst further down.
            good.attachment(slot, {{0, slot + "_cracked"}});
        }
        // One generator serves the splinters and then the burst, so a change in the number of
        // draws here also alters how the boards fly.
        Rng rng(71 + static_cast<uint64_t>(i));
        for (int k = 1; k <= 2; ++k) {
            const std::string slot = name + "_splinter" + std::to_string(k);
            crack.attachment(slot, {{0, std::nullopt}, {0.03, slot}});
            const Point v{(k == 1 ? -1 : 1) * crate.size * rng.uniform(2, 3), crate.size * rng.uniform(3, 4)};
            // Thrown and faded, then back in place unseen, where the cracked idle has them.
            const double gone = CRACK - 0.06;
            M::Keys flight = M::arc(0.03, gone, {0, 0}, v, crate.size * 14, 5);
            flight.push_back({CRACK, 0, 0});
            crack.translate(slot, flight);
            M::Angles turn = M::spin(0.03, gone, 0, (k == 1 ? 1 : -1) * 300);
            turn.push_back({CRACK, 0});
            crack.rotate(slot, turn);
            crack.color(slot, M::fade(gone * 0.5, gone, 1, 0));
        }

        // The second tap: every board flies off its own way from the crate's middle.
        const double burst = 0.04;
        for (const Piece& piece : pieces) {
            const std::string slot = pieceSlot(i, piece.name);
            auto [lo, hi] = Shards::bounds(piece.outline);
            const Point c{(lo.x + hi.x) / 2 - box.frontCentre().x, -((lo.y + hi.y) / 2 - box.frontCentre().y)};
            // plank2 and the brace are centred on the crate's middle, so their distance is about
            // 0. The minimum of 1 avoids dividing by it, and the random parts of v alone send
            // these two off.
            const double len = std::max(1.0, std::hypot(c.x, c.y));
            const double speed = crate.size * rng.uniform(2.4, 3.4);
            // Away from the middle the full speed counts sideways but only 0.4 of it up or down.
            // The added lift of 1.3 to 2.1 sides offsets the downward push on the low boards.
            const Point v{c.x / len * speed + rng.uniform(-0.8, 0.8) * crate.size,
                          c.y / len * speed * 0.4 + crate.size * rng.uniform(1.3, 2.1)};
            // Pieces land on the snow: the floor lies below their place in the crate.
            const double floor = -(crate.rest + crate.size / 2 + c.y) + crate.size * 0.05;
            // With a side of 200 standing on the snow, frame_top is 100 + 85 = 185 up, so its
            // floor is -185 + 10 = -175.
            good.translate(slot, M::arc(burst, GOOD, {0, 0}, v, GRAVITY, 6, floor));
            good.rotate(
                slot, M::spin(burst, GOOD, 0, rng.uniform(-1, 1) > 0 ? rng.uniform(160, 400) : -rng.uniform(160, 400)));
            good.color(slot, M::fade(GOOD * 0.5, GOOD, 1, 0));
        }
        // Starts from the lean left by the crack, so the crate does not snap upright before it
        // bursts.
        good.rotate(name, {{0, lean}});

        // Run into: the crates topple over their bottom right corners, a raised one falling to
        // the snow, and slide on; cracked ones drop their split boards on the way.
        const double start = 0.04 * i + (crate.rest > 0 ? 0.06 : 0) + 0.01;
        const double down = start + 0.34;
        const double slide = slides[n];
        // A crate on the snow rolls onto its side, a raised one goes right over onto its lid.
        const double turn = crate.rest > 0 ? -180 : -90;
        for (auto* a : {&bad, &badCracked}) {
            a->rotate(name + "_tip", {{0, 0},
                                      {start, 0, M::EASE_IN},
                                      {down, turn, M::EASE_OUT},
                                      {down + 0.1, turn + 7, M::EASE_IN},
                                      {down + 0.2, turn}});
            // After a half turn the crate hangs below its corner, so the corner has to end one
            // side above the snow: resting at 190 with a side of 150 it moves by -190 + 150 = -40.
            // After a quarter turn the crate lies above its corner, and no such lift is added.
            a->translate(name + "_tip",
                         {{0, 0, 0},
                          {start, 0, 0, M::EASE_IN},
                          {down, crate.size * 0.45, -crate.rest + (turn < -90 ? crate.size : 0), M::EASE_OUT},
                          {BAD, slide, -crate.rest + (turn < -90 ? crate.size : 0)}});
        }
        badCracked.rotate(name, {{0, lean}});
        // The split middle board comes loose in the fall and spins off out of sight.
        const std::string loose = pieceSlot(i, "plank2");
        badCracked.translate(loose, M::arc(0.15, 0.65, {0, 0}, {-crate.size * 1.2, crate.size * 2}, GRAVITY, 5));
        // The spin begins at -3, the sag plank2 already has, so the board does not jerk as it
        // comes loose.
        badCracked.rotate(loose, M::spin(0.15, 0.65, -3, 160));
        badCracked.color(loose, M::fade(0.35, 0.65, 1, 0));
    }

    good.scale("dust", {{0, 0.3, 0.3, M::EASE_OUT}, {0.6, 1.3, 1.1}});
    good.color("dust", {{0, DUST.withAlpha(0.9)}, {0.6, DUST.withAlpha(0)}});
    // The crack's puff is gone and back at its setup size by the time the cracked idle starts.
    crack.scale("dust", {{0, 0.3, 0.3, M::EASE_OUT}, {CRACK - 0.05, 1.2, 1}, {CRACK, 1, 1}});
    crack.color("dust", {{0, DUST.withAlpha(0.9)}, {CRACK - 0.05, DUST.withAlpha(0)}});
    // The puff starts to spread at 0.35, when a first crate standing on the snow lands: 0.01 +
    // 0.34.
    for (auto* a : {&bad, &badCracked}) {
        a->translate("dust", {{0, 0, 0}, {0.35, 0, 0, M::EASE_OUT}, {BAD, 200, 10}});
        a->scale("dust", {{0, 0.3, 0.3}, {0.35, 0.4, 0.4, M::EASE_OUT}, {BAD, 1.5, 1.1}});
        a->color("dust", {{0, DUST.withAlpha(0)}, {0.35, DUST.withAlpha(0.85)}, {BAD, DUST.withAlpha(0)}});
    }
}

SkeletonArt Boxes::_stack(const ArtRequest& request) {
    ObjectRig rig(request);
    SkeletonWriter& w = rig.skeleton();
    const std::vector<Crate> crates = stackOf(request.variant());
    w.bone({.name = "root"});
    for (size_t i = 0; i < crates.size(); ++i) _rigCrate(rig, static_cast<int>(i), crates[i]);
    w.bone({.name = "dust", .parent = "root", .x = 0, .y = rig.ground() + 60});
    w.slot({.name = "dust", .bone = "dust", .color = DUST.withAlpha(0), .attachment = "dust"});
    rig.region("dust", "dust", {0, 0}, 380, 170, [](Painter& p) { ObjectPaint::cloud(p, 380, 170, DUST, 9); });
    // Runs after the rigging because its keys name the bones, slots and attachments made there.
    _animate(rig, crates);
    return rig.finish();
}

void Boxes::registerArt(ArtCatalog& catalog) {
    // One drawer serves every matching file; the variant in the request decides which stack it
    // builds.
    auto boxes = [](const ObjectKind& k) { return k.class_ == "TapObstacle" && k.ftue_class == "box"; };
    for (const std::string& file : ObjectRig::files(boxes)) catalog.addSkeleton(file, _stack);
}

}  // namespace bundlegen
