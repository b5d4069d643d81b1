/*
 * Draws the animals that run behind the skier and gives each a looping run. A lane worked out from
 * the config fixes where the front and the feet lie relative to the skeleton's root, and the
 * drawing coordinates are offset by it. The bears and the wolf share one four-legged builder,
 * while the penguin and the yeti set up their own bones, paint their parts from back to front and
 * then pose them over a phase from 0 to 1. Joint positions are worked out again for bones, art and
 * poses, so the same offsets and lengths have to be used in all three.
 */
#include "tools/bundlegen/characters/Chasers.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/characters/CharacterRig.h"
#include "tools/bundlegen/characters/Quadruped.h"
#include "tools/bundlegen/characters/SkierFigure.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;
constexpr double PI = std::numbers::pi;

std::string stemOf(const std::string& path) {
    // Without a slash, npos + 1 wraps round to 0 and the name starts at the beginning;
    // "a/wolf.json" gives "wolf".
    size_t slash = path.rfind('/') + 1, dot = path.rfind('.');
    return path.substr(slash, dot - slash);
}

// The config may map "idle" to another animation name; without such an entry "idle" itself is
// used. An unknown kind throws.
std::string animationOf(const std::string& kind) {
    const auto& animations = config.game.skier.chaser_types.at(kind).spine.animations;
    auto it = animations.find("idle");
    return it == animations.end() ? "idle" : it->second;
}

SkeletonArt quadruped(const ArtRequest& request, const std::string& kind, const Quadruped::Breed& breed, bool hat) {
    CharacterRig rig(request, K::drawScale(request.entry.path));
    Chasers::Lane lane = Chasers::laneOf(kind);
    // The skeleton's own name goes in front of the image names, so skeletons sharing a folder
    // don't write to the same image path.
    Quadruped q(rig, breed, {lane.front, lane.feet}, stemOf(request.entry.path) + "_");
    q.build(hat);
    rig.loopPoses(animationOf(kind), breed.period, 16, [&](double phase) { return q.pose(phase); });
    return rig.finish();
}

// A shaggy oval, lit and outlined: a softly bumpy edge and a few strokes of fur.
void furBlob(Painter& p, Point c, double rx, double ry, double tuft, const Color& fill, double line, double tilt = 0) {
    std::vector<Point> ring;
    double t = tilt * PI / 180;
    // Turns a point of the untilted oval counter-clockwise on screen, the same sense as
    // K::angleOf, so a limb's angle can be passed as the tilt.
    auto place = [&](double x, double y) {
        return Point{c.x + x * std::cos(t) + y * std::sin(t), c.y - x * std::sin(t) + y * std::cos(t)};
    };
    for (int i = 0; i < 24; ++i) {
        double a = 2 * PI * i / 24;
        // Seven waves run round the 24 points. With radii 140 and 120 and a tuft of 22, the edge
        // moves in and out by about 7.9 percent, or 11 units at the long end.
        double bump = 1 + tuft / std::max(rx, ry) * 0.5 * std::sin(7 * a);
        ring.push_back(place(std::cos(a) * rx * bump, std::sin(a) * ry * bump));
    }
    p.smooth(ring, true);
    K::lit(p, fill, line, 0.22);
    for (int i = 0; i < 4; ++i) {
        double a = 0.6 + i * 1.4;
        Point from = place(std::cos(a) * rx * 0.5, std::sin(a) * ry * 0.5);
        // The strokes run outwards from half the radius and sag by a part of the tuft, like
        // hanging hair.
        Point to = place(std::cos(a) * rx * 0.72, std::sin(a) * ry * 0.72 + tuft * 0.4);
        cairo_move_to(p.cr(), from.x, from.y);
        cairo_line_to(p.cr(), to.x, to.y);
    }
    p.stroke(K::outlineOf(fill).withAlpha(0.35), line * 0.8);
}

// The points may come in either order. The margin has to cover the thickness of the part, since
// its image ends at the box.
Box around(Point a, Point b, double margin) {
    return {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
            std::max(a.y, b.y) + margin};
}

}  // namespace

Chasers::Lane Chasers::laneOf(const std::string& kind) {
    // Where each kind runs at full lives: how far its front stays behind the skier's ski
    // tails, and how far up the track its paws are from his skis.
    static const std::map<std::string, std::pair<double, double>> LANES = {
        {"bear_old", {310, 80}}, {"bear_hat", {240, 60}}, {"penguin", {270, -50}},
        {"wolf", {250, 45}},     {"yeti", {360, 120}},
    };
    auto it = LANES.find(kind);
    // A new kind needs an entry in the table above as well as in the config.
    if (it == LANES.end()) throw std::invalid_argument("no lane for the chaser " + kind);
    const SkierConfig& s = config.game.skier;
    const auto& chaser = s.chaser_types.at(kind);
    double rootX = s.chasers.initial_position.x + chaser.offset.x;
    double rootY = s.chasers.initial_position.y + chaser.offset.y;
    double skiTails = s.position.x - SkierFigure::SKI_TAIL;
    double skis = s.position.y - SkierFigure::SNOW;
    // Both values are relative to the chaser's root, and the height is turned to y-down. With the
    // root at 100 and the skis at 50, a lane of 80 gives 100 - 130 = -30, so the feet are drawn 30
    // above the root.
    return {rootY - (skis + it->second.second), skiTails - it->second.first - rootX};
}

SkeletonArt Chasers::_bear(const ArtRequest& request, bool hat) {
    // Both bears share one breed; the kind picks the lane and the animation name.
    return quadruped(request, hat ? "bear_hat" : "bear_old", Quadruped::bear(), hat);
}

SkeletonArt Chasers::_wolf(const ArtRequest& request) { return quadruped(request, "wolf", Quadruped::wolf(), false); }

SkeletonArt Chasers::_penguin(const ArtRequest& request) {
    CharacterRig rig(request, K::drawScale(request.entry.path));
    const double line = rig.line();
    Lane lane = laneOf("penguin");
    // Figure points are given from the lane: x 0 is its front, y 0 the ground under the feet, and
    // negative y is up.
    auto at = [&](double x, double y) { return Point{x + lane.front, y + lane.feet}; };
    const std::string pre = stemOf(request.entry.path) + "_";
    const Color black = Color::hex("#1E1E24"), white = Color::hex("#FFFFFF"), orange = Color::hex("#F4A261");
    const Point hips = at(-110, -60), neck = at(-92, -178), headC = at(-70, -206);
    const Point shoulder = at(-96, -150);
    const double flipper = 92;

    rig.bone("root", "", {0, 0});
    rig.boneTo("body", "root", hips, neck);
    rig.boneTo("head", "body", neck, headC);
    for (bool near : {false, true}) {
        std::string side = near ? "_near" : "_far";
        Point foot = at(near ? -96 : -126, 0);
        // The feet hang from the root instead of the body, so the rocking body doesn't drag a
        // planted foot along.
        rig.bone("foot" + side, "root", foot);
        Point sh{shoulder.x + (near ? 6 : -10), shoulder.y};
        rig.boneTo("flipper" + side, "body", sh, {sh.x - 30, sh.y + flipper});
    }
    auto flipperPart = [&](bool near) {
        std::string side = near ? "_near" : "_far";
        // These are the same points the flipper's bone was built from; if they differ, the flipper
        // no longer turns about its shoulder.
        Point sh{shoulder.x + (near ? 6 : -10), shoulder.y}, tip{sh.x - 30, sh.y + flipper};
        rig.part("flipper" + side, "flipper" + side, pre + "flipper" + side, around(sh, tip, 30), [=](Painter& p) {
            cairo_t* cr = p.cr();
            cairo_new_path(cr);
            cairo_move_to(cr, sh.x - 14, sh.y);
            cairo_curve_to(cr, sh.x - 26, sh.y + 40, tip.x - 12, tip.y - 10, tip.x, tip.y);
            cairo_curve_to(cr, tip.x + 14, tip.y - 20, sh.x + 16, sh.y + 40, sh.x + 14, sh.y);
            cairo_close_path(cr);
            K::lit(p, near ? black.shade(0.12) : black, line);
        });
    };
    auto footPart = [&](bool near) {
        std::string side = near ? "_near" : "_far";
        Point f = at(near ? -96 : -126, 0);
        rig.part("foot" + side, "foot" + side, pre + "foot" + side, Box{f.x - 30, f.y - 30, f.x + 50, f.y + 10},
                 [=](Painter& p) {
                     p.polygon({{f.x - 20, f.y - 14}, {f.x + 40, f.y - 6}, {f.x + 44, f.y}, {f.x - 22, f.y}});
                     K::lit(p, near ? orange : orange.shade(-0.15), line);
                 });
    };
    // Parts are added from back to front: the far limbs first, then the body, and the near flipper
    // at the end over the scarf.
    flipperPart(false);
    footPart(false);
    rig.part("body", "body", pre + "body", Box{hips.x - 110, neck.y - 60, hips.x + 110, hips.y + 80}, [=](Painter& p) {
        // An egg leaning into the run, white front, black back.
        Point c{hips.x + 6, hips.y - 50};
        p.save();
        p.translate(c.x, c.y);
        p.rotate(-12);
        p.ellipse(0, 0, 78, 108);
        K::lit(p, black, line, 0.25);
        p.ellipse(20, 14, 54, 88);
        K::lit(p, white, 0, 0.08);
        p.restore();
    });
    footPart(true);
    rig.part("head", "head", pre + "head", Box{headC.x - 80, headC.y - 80, headC.x + 110, headC.y + 80},
             [=](Painter& p) {
                 Point c = headC;
                 p.circle(c.x, c.y, 56);
                 K::lit(p, black, line, 0.25);
                 p.ellipse(c.x + 22, c.y + 6, 28, 32);
                 K::lit(p, white, 0, 0.08);
                 // The beak, open in a squawk.
                 p.polygon({{c.x + 38, c.y - 2}, {c.x + 96, c.y + 6}, {c.x + 40, c.y + 14}});
                 K::lit(p, orange, line);
                 p.polygon({{c.x + 38, c.y + 16}, {c.x + 82, c.y + 20}, {c.x + 38, c.y + 26}});
                 K::lit(p, orange.shade(-0.15), line);
                 K::eye(p, {c.x + 26, c.y - 10}, 11, 0.6, 0);
                 cairo_move_to(p.cr(), c.x + 10, c.y - 30);
                 cairo_line_to(p.cr(), c.x + 40, c.y - 20);
                 p.stroke(white, line * 1.6);
             });
    // A red and white scarf flapping behind.
    rig.bone("scarf", "body", at(-88, -168));
    // Has to match the origin of the scarf bone, which is the point the tail flaps about.
    Point knot = at(-88, -168);
    rig.part("scarf", "scarf", pre + "scarf", Box{knot.x - 130, knot.y - 40, knot.x + 50, knot.y + 50},
             [=](Painter& p) {
                 Color red = Color::hex("#D62828");
                 p.roundedRect(knot.x - 44, knot.y - 14, 90, 28, 12);
                 K::lit(p, red, line);
                 p.polygon({{knot.x - 30, knot.y - 8},
                            {knot.x - 120, knot.y - 26},
                            {knot.x - 112, knot.y + 4},
                            {knot.x - 26, knot.y + 12}});
                 K::lit(p, red, line);
                 p.rect(knot.x - 92, knot.y - 18, 12, 24);
                 p.fill(Color::hex("#FFFFFF"));
             });
    flipperPart(true);

    const double period = 0.36;
    rig.loopPoses(animationOf("penguin"), period, 12, [&](double phase) {
        double a = 2 * PI * phase;
        CharacterRig::Pose pose;
        // A fast waddle: rocking from foot to foot, flippers out for balance.
        pose["body"] = {.turn = 9 * std::sin(a), .shift = Point{0, 10 * std::abs(std::sin(a))}};
        // Takes back 6 of the body's 9 degrees, so the head tilts by 3 at most.
        pose["head"] = {.turn = -6 * std::sin(a)};
        // The flippers work against each other: as the near one goes from 10 to 60 degrees, the
        // far one goes from 60 to 10.
        pose["flipper_near"] = {.turn = 35 + 25 * std::sin(a)};
        pose["flipper_far"] = {.turn = 35 - 25 * std::sin(a)};
        pose["scarf"] = {.turn = 10 * std::sin(2 * a + 0.5)};
        for (bool near : {false, true}) {
            Point f = at(near ? -96 : -126, 0);
            // Half a cycle apart with a stance of 0.5, one foot lands just as the other lifts off.
            Point step = K::footAt(f, phase + (near ? 0 : 0.5), 70, 26, 0.5);
            pose[near ? "foot_near" : "foot_far"] = {.at = step, .turn = std::sin(a + (near ? 0 : PI)) * 12};
        }
        return pose;
    });
    return rig.finish();
}

SkeletonArt Chasers::_yeti(const ArtRequest& request) {
    CharacterRig rig(request, K::drawScale(request.entry.path));
    const double line = rig.line();
    Lane lane = laneOf("yeti");
    auto at = [&](double x, double y) { return Point{x + lane.front, y + lane.feet}; };
    const std::string pre = stemOf(request.entry.path) + "_";
    const Color fur = Color::hex("#E3F2FD"), shade = Color::hex("#90CAF9"), face = Color::hex("#7D97BA");
    // The bone lengths used for the setup joints and again in each pose; different values would
    // pull the art away from the joints.
    const double thigh = 100, shin = 96, upper = 150, fore = 140;
    const Point hip = at(-330, -196), chest = at(-300, -400), neck = at(-270, -430), headC = at(-236, -470);
    const Point shoulderNear = at(-270, -380), shoulderFar = at(-320, -390);
    auto footOf = [&](bool near) { return at(near ? -316 : -346, 0); };
    auto handOf = [&](bool near) { return near ? at(-190, -150) : at(-360, -160); };

    rig.bone("root", "", {0, 0});
    rig.bone("hips", "root", hip);
    rig.boneTo("torso", "hips", hip, chest);
    rig.boneTo("head", "torso", neck, headC);
    rig.bone("jaw", "head", {headC.x + 20, headC.y + 34});
    for (bool near : {false, true}) {
        std::string side = near ? "_near" : "_far";
        Point sh = near ? shoulderNear : shoulderFar, hand = handOf(near);
        // Bend +1 puts the elbow behind the arm, and -1 below puts the knee in front, as the
        // figure faces right.
        Point elbow = K::reach(sh, hand, upper, fore, 1);
        rig.boneTo("arm" + side + "_upper", "torso", sh, elbow);
        rig.boneTo("arm" + side + "_lower", "arm" + side + "_upper", elbow, hand);
        Point hp{hip.x + (near ? 10 : -10), hip.y}, foot = footOf(near);
        // Hip to foot is about 196, the full length of thigh and shin, so reach pulls the end in
        // to 195.8 and the setup leg is all but straight.
        Point knee = K::reach(hp, foot, thigh, shin, -1);
        rig.boneTo("leg" + side + "_upper", "hips", hp, knee);
        rig.boneTo("leg" + side + "_lower", "leg" + side + "_upper", knee, foot);
    }
    auto arm = [&](bool near) {
        std::string side = near ? "_near" : "_far";
        Point sh = near ? shoulderNear : shoulderFar, hand = handOf(near);
        Point elbow = K::reach(sh, hand, upper, fore, 1);
        Color c = near ? fur : fur.shade(-0.12);
        rig.part("arm" + side + "_upper", "arm" + side + "_upper", pre + "arm" + side + "_upper", around(sh, elbow, 70),
                 [=](Painter& p) {
                     Point m = K::along(sh, elbow, 0.5);
                     // The oval is about 186 long on a bone of 150, so it overlaps each joint by
                     // some 18 units and keeps the elbow covered as it bends.
                     furBlob(p, m, upper * 0.62, 46, 13, c, line, K::angleOf(sh, elbow));
                 });
        rig.part("arm" + side + "_lower", "arm" + side + "_lower", pre + "arm" + side + "_lower",
                 around(elbow, hand, 80), [=](Painter& p) {
                     Point m = K::along(elbow, hand, 0.45);
                     furBlob(p, m, fore * 0.6, 42, 13, c, line, K::angleOf(elbow, hand));
                     // A huge blue-grey fist.
                     p.circle(hand.x, hand.y, 44);
                     K::lit(p, face, line);
                     for (int i = 0; i < 3; ++i) {
                         cairo_move_to(p.cr(), hand.x + 10 + i * 9, hand.y - 34 + i * 18);
                         cairo_line_to(p.cr(), hand.x + 34, hand.y - 30 + i * 18);
                     }
                     p.stroke(face.shade(-0.5), line * 0.8);
                 });
    };
    auto leg = [&](bool near) {
        std::string side = near ? "_near" : "_far";
        Point hp{hip.x + (near ? 10 : -10), hip.y}, foot = footOf(near);
        Point knee = K::reach(hp, foot, thigh, shin, -1);
        Color c = near ? fur : fur.shade(-0.12);
        rig.part("leg" + side + "_upper", "leg" + side + "_upper", pre + "leg" + side + "_upper", around(hp, knee, 70),
                 [=](Painter& p) {
                     furBlob(p, K::along(hp, knee, 0.5), thigh * 0.7, 52, 13, c, line, K::angleOf(hp, knee));
                 });
        rig.part("leg" + side + "_lower", "leg" + side + "_lower", pre + "leg" + side + "_lower",
                 around(knee, foot, 70), [=](Painter& p) {
                     furBlob(p, K::along(knee, foot, 0.45), shin * 0.62, 44, 12, c, line, K::angleOf(knee, foot));
                     p.ellipse(foot.x + 22, foot.y - 12, 50, 20);
                     K::lit(p, face, line);
                 });
    };
    arm(false);
    leg(false);
    rig.part("torso", "torso", pre + "torso", around(hip, chest, 150), [=](Painter& p) {
        // The hip to chest line stands at about 81.6 degrees; taking off 90 leaves a tilt of -8.4,
        // which lays the oval's height along the spine and its width across it.
        furBlob(p, K::along(hip, chest, 0.5), 140, 120, 22, fur, line, K::angleOf(hip, chest) - 90);
        p.ellipse(K::along(hip, chest, 0.45).x + 40, K::along(hip, chest, 0.45).y, 60, 90);
        p.fill(shade.withAlpha(0.35));
    });
    leg(true);
    rig.part(
        "head", "head", pre + "head", Box{headC.x - 110, headC.y - 120, headC.x + 110, headC.y + 100}, [=](Painter& p) {
            Point c = headC;
            // Horns, shaggy crown, a broad blue face.
            for (double dx : {-40.0, 10.0}) {
                // The horns are painted before the crown, so the fur covers their roots.
                cairo_move_to(p.cr(), c.x + dx, c.y - 60);
                cairo_curve_to(p.cr(), c.x + dx - 10, c.y - 100, c.x + dx + 20, c.y - 112, c.x + dx + 30, c.y - 96);
                cairo_curve_to(p.cr(), c.x + dx + 14, c.y - 92, c.x + dx + 16, c.y - 74, c.x + dx + 20, c.y - 56);
                cairo_close_path(p.cr());
                K::lit(p, Color::hex("#F1E9DA"), line);
            }
            furBlob(p, c, 86, 78, 16, fur, line);
            p.ellipse(c.x + 30, c.y + 6, 52, 46);
            K::lit(p, face, line);
            K::eye(p, {c.x + 34, c.y - 12}, 13, 0.6, 0.1);
            cairo_move_to(p.cr(), c.x + 14, c.y - 36);
            cairo_line_to(p.cr(), c.x + 56, c.y - 24);
            p.stroke(face.shade(-0.6), line * 1.6);
        });
    // The same offset from the head as the jaw bone's origin, so the mouth opens about its hinge.
    Point j{headC.x + 20, headC.y + 34};
    rig.part("jaw", "jaw", pre + "jaw", Box{j.x - 30, j.y - 20, j.x + 70, j.y + 50}, [=](Painter& p) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, j.x - 10, j.y);
        cairo_curve_to(cr, j.x, j.y + 36, j.x + 50, j.y + 34, j.x + 60, j.y);
        cairo_close_path(cr);
        K::lit(p, Color::hex("#8C2F39"), line);
        for (int i = 0; i < 3; ++i) {
            double x = j.x + 6 + i * 16;
            p.polygon({{x, j.y}, {x + 7, j.y + 12}, {x + 14, j.y}});
            p.fill(Color::hex("#FFFFFF"));
        }
    });
    arm(true);

    const double period = 0.9;
    rig.loopPoses(animationOf("yeti"), period, 16, [&](double phase) {
        double a = 2 * PI * phase;
        CharacterRig::Pose pose;
        // Subtracting raises the hips, as y points down. They are 14 up at phases 0 and 0.5, when
        // the feet are furthest apart, and lowest as the feet pass beneath.
        Point hipNow{hip.x, hip.y - 14 * std::abs(std::cos(a))};
        // Stays between -7 and -1 degrees; negative is clockwise, so the yeti keeps leaning into
        // its run.
        double lean = -4 + 3 * std::sin(2 * a);
        pose["hips"] = {.at = hipNow};
        pose["torso"] = {.turn = lean};
        // Cancels the torso's lean, leaving the head a sway of 4 degrees of its own.
        pose["head"] = {.turn = -lean + 4 * std::sin(2 * a + 1)};
        // Runs from 0 to -20 degrees, which drops the front of the jaw and never lifts it past its
        // drawn place.
        pose["jaw"] = {.turn = -10 - 10 * std::sin(2 * a)};
        double lr = lean * PI / 180;
        // Repeats for a single point what the rig does to the torso: a turn by the lean about the
        // hip, plus the hip's bounce. The arms need the moved shoulder before their angles can be
        // found.
        auto carried = [&](Point q) {
            double dx = q.x - hip.x, dy = q.y - hip.y;
            return Point{hipNow.x + dx * std::cos(lr) + dy * std::sin(lr),
                         hipNow.y - dx * std::sin(lr) + dy * std::cos(lr)};
        };
        for (bool near : {false, true}) {
            std::string side = near ? "_near" : "_far";
            double legPhase = phase + (near ? 0 : 0.5);
            Point hp{hipNow.x + (near ? 10 : -10), hipNow.y};
            Point foot = K::footAt(footOf(near), legPhase, 160, 60, 0.5);
            Point knee = K::reach(hp, foot, thigh, shin, -1);
            // Angles alone are keyed, so the bones keep their length; a foot target out of reach
            // just straightens the leg towards it.
            pose["leg" + side + "_upper"] = {.angle = K::angleOf(hp, knee)};
            pose["leg" + side + "_lower"] = {.angle = K::angleOf(knee, foot)};
            // The arms swing wide against the legs, the fists pumping.
            Point sh = carried(near ? shoulderNear : shoulderFar);
            // Half a cycle off the leg on the same side, so the fist is furthest back while that
            // foot is planted beneath the hip.
            double swing = std::sin(2 * PI * (legPhase + 0.5));
            // The hand goes from 70 behind the shoulder to 110 ahead of it, rising by 50 on the
            // forward swing. It stays at most about 221 away, within the arm's reach of 290, so
            // the elbow remains bent.
            Point hand{sh.x + 90 * swing + 20, sh.y + 210 - 50 * std::max(0.0, swing)};
            Point elbow = K::reach(sh, hand, upper, fore, 1);
            // Given as figure-space angles, these already allow for the lean; the rig takes the
            // torso's turn out again.
            pose["arm" + side + "_upper"] = {.angle = K::angleOf(sh, elbow)};
            pose["arm" + side + "_lower"] = {.angle = K::angleOf(elbow, hand)};
        }
        return pose;
    });
    return rig.finish();
}

void Chasers::registerArt(ArtCatalog& catalog) {
    const auto& kinds = config.game.skier.chaser_types;
    // The paths come from the config, so it has to be loaded by now, and a missing kind throws.
    // The lambdas supply the hat flag that the catalog's request doesn't carry.
    catalog.addSkeleton(kinds.at("bear_old").spine.file, [](const ArtRequest& r) { return _bear(r, false); });
    catalog.addSkeleton(kinds.at("bear_hat").spine.file, [](const ArtRequest& r) { return _bear(r, true); });
    catalog.addSkeleton(kinds.at("wolf").spine.file, _wolf);
    catalog.addSkeleton(kinds.at("penguin").spine.file, _penguin);
    catalog.addSkeleton(kinds.at("yeti").spine.file, _yeti);
}

}  // namespace bundlegen
