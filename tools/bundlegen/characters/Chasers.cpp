#include "tools/bundlegen/characters/Chasers.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/characters/CharacterRig.h"
#include "tools/bundlegen/characters/SkierFigure.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;
constexpr double PI = std::numbers::pi;

Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

std::string stemOf(const std::string& path) {
    size_t slash = path.rfind('/') + 1, dot = path.rfind('.');
    return path.substr(slash, dot - slash);
}

std::string animationOf(const std::string& kind) {
    const auto& animations = config.game.skier.chaser_types.at(kind).spine.animations;
    auto it = animations.find("idle");
    return it == animations.end() ? "idle" : it->second;
}

// Where a foot is at a phase of its step: planted and sliding back for the first part of
// the cycle, then lifted and swung forward.
Point footAt(Point anchor, double phase, double stride, double lift, double stance = 0.55) {
    double p = phase - std::floor(phase);
    if (p < stance) return {anchor.x + stride * (0.5 - p / stance), anchor.y};
    double t = (p - stance) / (1 - stance);
    return {anchor.x + stride * (-0.5 + t), anchor.y - lift * std::sin(PI * t)};
}

// A four-legged runner: bear or wolf. All lengths are in art units, the paws' line at y 0 and
// the nose at x 0 before the whole animal is moved into its lane.
struct Breed {
    double length;     // hip to shoulder
    double height;     // paws to hip
    double bodyWidth;  // belly to back
    double upper, lower;
    double legWidth;
    double headRadius, snout;
    double tail;
    double stride, lift;
    double period;
    Color fur, belly, nose;
    bool wolf;
};

struct Quadruped {
    CharacterRig& rig;
    Breed b;
    Point offset;  // moves the animal from its own frame into its lane
    std::string prefix;

    Point at(double x, double y) const { return {x + offset.x, y + offset.y}; }
    Point hip() const { return at(-b.length - b.headRadius * 1.6 - b.snout, -b.height); }
    Point shoulder() const { return plus(hip(), {b.length, -b.height * 0.08}); }
    Point neck() const { return plus(shoulder(), {b.headRadius * 0.2, -b.bodyWidth * 0.35}); }
    Point headCentre() const { return plus(neck(), {b.headRadius * 0.75, -b.headRadius * 0.1}); }
    Point rump() const { return plus(hip(), {-b.length * 0.1, -b.bodyWidth * (b.wolf ? 0.22 : 0.3)}); }
    Point paw(bool front, bool near) const {
        Point root = front ? shoulder() : hip();
        return {root.x + (near ? 8 : -8), offset.y};
    }

    void bones() {
        rig.bone("root", "", {0, 0});
        rig.bone("body", "root", hip());
        rig.boneTo("chest", "body", hip(), shoulder());
        rig.boneTo("head", "chest", neck(), headCentre());
        rig.bone("jaw", "head", plus(headCentre(), {b.headRadius * 0.2, b.headRadius * 0.35}));
        rig.boneTo("tail", "body", rump(), plus(rump(), {-b.tail, -b.tail * (b.wolf ? -0.25 : 0.4)}));
        for (bool front : {true, false})
            for (bool near : {true, false}) {
                std::string leg = legName(front, near);
                Point top = front ? shoulder() : hip();
                Point foot = paw(front, near);
                Point joint = K::reach(top, foot, b.upper, b.lower, front ? 1 : -1);
                rig.boneTo(leg + "_upper", front ? "chest" : "body", top, joint);
                rig.boneTo(leg + "_lower", leg + "_upper", joint, foot);
            }
    }

    static std::string legName(bool front, bool near) {
        return std::string(front ? "front" : "back") + (near ? "_near" : "_far");
    }

    void leg(bool front, bool near) {
        const double line = rig.line();
        std::string leg = legName(front, near);
        Point top = front ? shoulder() : hip();
        Point foot = paw(front, near);
        Point joint = K::reach(top, foot, b.upper, b.lower, front ? 1 : -1);
        Color fur = near ? b.fur : b.fur.shade(-0.2);
        double w = b.legWidth * (front ? 1 : 1.15);
        Box upperBox{std::min(top.x, joint.x) - w, std::min(top.y, joint.y) - w, std::max(top.x, joint.x) + w,
                     std::max(top.y, joint.y) + w};
        rig.part(leg + "_upper", leg + "_upper", prefix + leg + "_upper", upperBox,
                 [=](Painter& p) { K::limb(p, top, joint, w * 1.2, fur, line); });
        Box lowerBox{std::min(joint.x, foot.x) - w * 1.4, std::min(joint.y, foot.y) - w,
                     std::max(joint.x, foot.x) + w * 1.6, std::max(joint.y, foot.y) + w * 0.8};
        rig.part(leg + "_lower", leg + "_lower", prefix + leg + "_lower", lowerBox, [=](Painter& p) {
            K::limb(p, joint, foot, w, fur, line);
            // The paw, with claws.
            p.ellipse(foot.x + w * 0.3, foot.y - w * 0.25, w * 0.75, w * 0.42);
            K::lit(p, fur.shade(-0.08), line);
            for (int i = 0; i < 3; ++i) {
                p.capsule({foot.x + w * (0.5 + i * 0.18), foot.y - w * 0.05},
                          {foot.x + w * (0.8 + i * 0.18), foot.y + w * 0.1}, w * 0.1);
                p.fill(Color::hex("#F1E9DA"));
            }
        });
    }

    void body() {
        const double line = rig.line();
        Point h = hip(), s = shoulder();
        double bw = b.bodyWidth;
        Box box{h.x - bw * 0.9, std::min(h.y, s.y) - bw * 0.8, s.x + bw * 0.9, std::max(h.y, s.y) + bw * 0.8};
        rig.part("body", "body", prefix + "body", box, [=](Painter& p) {
            // A humped back over the shoulders for the bear, a lean arched one for the wolf.
            std::vector<Point> outline;
            const int n = 18;
            for (int i = 0; i < n; ++i) {
                double a = 2 * PI * i / n;
                double x = (h.x + s.x) / 2 + std::cos(a) * (s.x - h.x) / 2 * 1.25;
                double up = std::sin(a) < 0;
                double ry = bw * (up ? 0.5 : (b.wolf ? 0.32 : 0.45));
                double hump = up && !b.wolf ? bw * 0.18 * std::exp(-std::pow((x - s.x + bw * 0.2) / (bw * 0.6), 2)) : 0;
                double tuck = !up && b.wolf ? bw * 0.1 * std::exp(-std::pow((x - (h.x + s.x) / 2) / (bw * 0.6), 2)) : 0;
                outline.push_back({x, (h.y + s.y) / 2 + std::sin(a) * ry - hump - tuck});
            }
            K::furry(p, outline, bw * 0.05);
            K::lit(p, b.fur, line, 0.2);
            // Lighter belly fur.
            p.save();
            K::furry(p, outline, bw * 0.05);
            cairo_clip(p.cr());
            p.ellipse((h.x + s.x) / 2, (h.y + s.y) / 2 + bw * 0.5, (s.x - h.x) * 0.55, bw * 0.3);
            p.fill(b.belly.withAlpha(0.7));
            p.restore();
        });
    }

    void head(bool hat) {
        const double line = rig.line();
        Point c = headCentre();
        double r = b.headRadius, sn = b.snout;
        Box box{c.x - r * 1.4, c.y - r * 1.6, c.x + r + sn + r * 0.4, c.y + r * 1.3};
        rig.part("head", "head", prefix + "head", box, [=](Painter& p) {
            cairo_t* cr = p.cr();
            // Ears.
            for (double dx : {-0.55, -0.1}) {
                Point e{c.x + r * dx, c.y - r * 0.85};
                if (b.wolf) {
                    p.polygon({{e.x - r * 0.25, e.y + r * 0.25},
                               {e.x + r * 0.05, e.y - r * 0.6},
                               {e.x + r * 0.3, e.y + r * 0.2}});
                    K::lit(p, b.fur, line);
                } else {
                    p.circle(e.x, e.y, r * 0.3);
                    K::lit(p, b.fur, line);
                    p.circle(e.x, e.y + r * 0.03, r * 0.15);
                    p.fill(b.belly.shade(-0.1));
                }
            }
            std::vector<Point> skull;
            for (int i = 0; i < 14; ++i) {
                double a = 2 * PI * i / 14;
                skull.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r * 0.9});
            }
            K::furry(p, skull, r * 0.1);
            K::lit(p, b.fur, line, 0.2);
            // The muzzle pushed forward: long and narrow for the wolf, short and broad for the bear.
            cairo_new_path(cr);
            cairo_move_to(cr, c.x + r * 0.2, c.y - r * 0.3);
            cairo_curve_to(cr, c.x + r * 0.6 + sn * 0.5, c.y - r * (b.wolf ? 0.35 : 0.3), c.x + r * 0.7 + sn,
                           c.y - r * 0.05, c.x + r * 0.75 + sn, c.y + r * 0.2);
            cairo_curve_to(cr, c.x + r * 0.7 + sn, c.y + r * 0.35, c.x + r * 0.5, c.y + r * 0.45, c.x + r * 0.1,
                           c.y + r * 0.3);
            cairo_close_path(cr);
            K::lit(p, b.wolf ? b.fur : b.belly, line);
            p.ellipse(c.x + r * 0.72 + sn, c.y - r * 0.02, r * 0.17, r * 0.13);
            K::lit(p, b.nose, line * 0.8);
            // An angry brow over a fierce eye.
            Point eye{c.x + r * 0.35, c.y - r * 0.2};
            p.circle(eye.x, eye.y, r * 0.15);
            p.fillOutlined(b.wolf ? Color::hex("#FFD166") : Color::hex("#FFFFFF"), Color::hex("#1E1E24"), line * 0.8);
            p.circle(eye.x + r * 0.04, eye.y + r * 0.02, r * 0.08);
            p.fill(Color::hex("#1E1E24"));
            cairo_move_to(cr, eye.x - r * 0.25, eye.y - r * 0.3);
            cairo_line_to(cr, eye.x + r * 0.22, eye.y - r * 0.12);
            p.stroke(b.fur.shade(-0.6), line * 1.4);
        });
        Point j = plus(c, {r * 0.2, r * 0.35});
        rig.slot("jaw", "jaw", "jaw");
        rig.attach(
            "default", "jaw", "jaw", prefix + "jaw",
            Box{j.x - r * 0.3, j.y - r * 0.3, j.x + r * 0.6 + sn, j.y + r * 0.5}, [=](Painter& p) {
                cairo_t* cr = p.cr();
                cairo_new_path(cr);
                cairo_move_to(cr, j.x - r * 0.1, j.y);
                cairo_curve_to(cr, j.x + r * 0.2, j.y + r * 0.35, j.x + sn * 0.9, j.y + r * 0.25, j.x + r * 0.45 + sn,
                               j.y - r * 0.05);
                cairo_line_to(cr, j.x, j.y - r * 0.1);
                cairo_close_path(cr);
                K::lit(p, b.wolf ? b.fur.shade(-0.1) : b.belly.shade(-0.1), line);
                for (int i = 0; i < 3; ++i) {
                    double x = j.x + r * 0.2 + i * sn * 0.3;
                    p.polygon({{x, j.y - r * 0.05}, {x + r * 0.06, j.y - r * 0.22}, {x + r * 0.12, j.y - r * 0.05}});
                    p.fill(Color::hex("#FFFFFF"));
                }
            });
        if (!hat) return;
        // A red knitted hat with a white cuff and pom-pom, pulled over the ears.
        rig.slot("hat", "head", "hat");
        rig.attach("default", "hat", "hat", prefix + "hat", Box{c.x - r * 1.5, c.y - r * 2.1, c.x + r * 1.2, c.y},
                   [=](Painter& p) {
                       Color red = Color::hex("#D62828"), white = Color::hex("#FFFFFF");
                       cairo_t* cr = p.cr();
                       cairo_new_path(cr);
                       cairo_move_to(cr, c.x - r * 1.05, c.y - r * 0.45);
                       cairo_curve_to(cr, c.x - r * 1.1, c.y - r * 1.6, c.x + r * 0.7, c.y - r * 1.8, c.x + r * 0.95,
                                      c.y - r * 0.6);
                       cairo_close_path(cr);
                       K::lit(p, red, line);
                       for (double t : {0.85, 1.15}) {
                           cairo_move_to(cr, c.x - r, c.y - r * t);
                           cairo_curve_to(cr, c.x - r * 0.4, c.y - r * (t + 0.35), c.x + r * 0.4, c.y - r * (t + 0.3),
                                          c.x + r * 0.85, c.y - r * (t - 0.1));
                       }
                       p.stroke(white.withAlpha(0.85), r * 0.09);
                       p.save();
                       p.translate(c.x - r * 0.05, c.y - r * 0.55);
                       p.rotate(-12);
                       p.roundedRect(-r * 1.1, -r * 0.18, r * 2.1, r * 0.36, r * 0.16);
                       K::lit(p, white, line);
                       p.restore();
                       std::vector<Point> pom;
                       Point pc{c.x - r * 0.45, c.y - r * 1.65};
                       for (int i = 0; i < 12; ++i) {
                           double a = 2 * PI * i / 12;
                           pom.push_back({pc.x + std::cos(a) * r * 0.3, pc.y + std::sin(a) * r * 0.3});
                       }
                       K::furry(p, pom, r * 0.06);
                       K::lit(p, white, line);
                   });
    }

    void tail() {
        const double line = rig.line();
        Point t0 = rig.origin("tail");
        double a = rig.angle("tail") * PI / 180;
        Point t1{t0.x + std::cos(a) * b.tail, t0.y - std::sin(a) * b.tail};
        double w = b.wolf ? b.bodyWidth * 0.22 : b.bodyWidth * 0.16;
        rig.part("tail", "tail", prefix + "tail",
                 Box{std::min(t0.x, t1.x) - w * 1.5, std::min(t0.y, t1.y) - w * 1.5, std::max(t0.x, t1.x) + w * 1.5,
                     std::max(t0.y, t1.y) + w * 1.5},
                 [=](Painter& p) {
                     if (!b.wolf) {
                         p.circle(t0.x - w * 0.5, t0.y, w);
                         K::lit(p, b.fur, line);
                         return;
                     }
                     // A bushy brush with a pale tip.
                     std::vector<Point> brush;
                     for (int i = 0; i < 12; ++i) {
                         double s = 2 * PI * i / 12;
                         Point m = K::along(t0, t1, 0.5 + 0.5 * std::cos(s));
                         double half = w * (0.5 + 0.6 * std::sin(PI * (0.5 + 0.5 * std::cos(s))));
                         brush.push_back({m.x, m.y + std::sin(s) * half});
                     }
                     K::furry(p, brush, w * 0.2);
                     K::lit(p, b.fur, line);
                     p.circle(t1.x, t1.y, w * 0.45);
                     p.fill(b.belly);
                 });
    }

    void build(bool hat) {
        bones();
        leg(true, false);
        leg(false, false);
        tail();
        body();
        leg(false, true);
        head(hat);
        leg(true, true);
    }

    // The gallop: the back pair and the front pair push off half a cycle apart, the body
    // rising and dipping with them, head and tail following.
    CharacterRig::Pose pose(double phase) const {
        CharacterRig::Pose pose;
        double a = 2 * PI * phase;
        double rise = b.height * (b.wolf ? 0.06 : 0.045);
        Point hipNow = plus(hip(), {0, -rise * std::sin(a * 2 + 0.6)});
        double pitch = (b.wolf ? 5 : 4) * std::sin(a);
        pose["body"] = {.at = hipNow, .turn = pitch};
        pose["head"] = {.turn = -pitch * 1.6 + 3 * std::sin(2 * a)};
        pose["jaw"] = {.turn = -8 - 8 * std::sin(2 * a + 1)};
        pose["tail"] = {.turn = (b.wolf ? 12 : 18) * std::sin(a + 1.2)};
        // The shoulder, carried by the pitching body.
        double pr = pitch * PI / 180;
        Point d{shoulder().x - hip().x, shoulder().y - hip().y};
        Point shoulderNow{hipNow.x + d.x * std::cos(pr) + d.y * std::sin(pr),
                          hipNow.y - d.x * std::sin(pr) + d.y * std::cos(pr)};
        for (bool front : {true, false})
            for (bool near : {true, false}) {
                std::string leg = legName(front, near);
                double legPhase = phase + (front ? 0.5 : 0) + (near ? 0 : 0.12);
                Point top = front ? shoulderNow : hipNow;
                Point foot = footAt(paw(front, near), legPhase, b.stride, b.lift);
                Point joint = K::reach(top, foot, b.upper, b.lower, front ? 1 : -1);
                pose[leg + "_upper"] = {.angle = K::angleOf(top, joint)};
                pose[leg + "_lower"] = {.angle = K::angleOf(joint, foot)};
            }
        return pose;
    }
};

Breed bearBreed() {
    return {.length = 250,
            .height = 150,
            .bodyWidth = 200,
            .upper = 86,
            .lower = 82,
            .legWidth = 60,
            .headRadius = 68,
            .snout = 46,
            .tail = 26,
            .stride = 120,
            .lift = 46,
            .period = 0.8,
            .fur = Color::hex("#7B4B2A"),
            .belly = Color::hex("#C49A6C"),
            .nose = Color::hex("#2B1B12"),
            .wolf = false};
}

Breed wolfBreed() {
    return {.length = 240,
            .height = 160,
            .bodyWidth = 136,
            .upper = 96,
            .lower = 96,
            .legWidth = 32,
            .headRadius = 46,
            .snout = 70,
            .tail = 130,
            .stride = 180,
            .lift = 50,
            .period = 0.55,
            .fur = Color::hex("#6C757D"),
            .belly = Color::hex("#CED4DA"),
            .nose = Color::hex("#1E1E24"),
            .wolf = true};
}

SkeletonArt quadruped(const ArtRequest& request, const std::string& kind, const Breed& breed, bool hat) {
    CharacterRig rig(request, K::drawScale(request.entry.path));
    Chasers::Lane lane = Chasers::laneOf(kind);
    Quadruped q{rig, breed, {lane.front, lane.feet}, stemOf(request.entry.path) + "_"};
    q.build(hat);
    rig.loopPoses(animationOf(kind), breed.period, 16, [&](double phase) { return q.pose(phase); });
    return rig.finish();
}

// A shaggy oval, lit and outlined: a softly bumpy edge and a few strokes of fur.
void furBlob(Painter& p, Point c, double rx, double ry, double tuft, const Color& fill, double line, double tilt = 0) {
    std::vector<Point> ring;
    double t = tilt * PI / 180;
    auto place = [&](double x, double y) {
        return Point{c.x + x * std::cos(t) + y * std::sin(t), c.y - x * std::sin(t) + y * std::cos(t)};
    };
    for (int i = 0; i < 24; ++i) {
        double a = 2 * PI * i / 24;
        double bump = 1 + tuft / std::max(rx, ry) * 0.5 * std::sin(7 * a);
        ring.push_back(place(std::cos(a) * rx * bump, std::sin(a) * ry * bump));
    }
    p.smooth(ring, true);
    K::lit(p, fill, line, 0.22);
    for (int i = 0; i < 4; ++i) {
        double a = 0.6 + i * 1.4;
        Point from = place(std::cos(a) * rx * 0.5, std::sin(a) * ry * 0.5);
        Point to = place(std::cos(a) * rx * 0.72, std::sin(a) * ry * 0.72 + tuft * 0.4);
        cairo_move_to(p.cr(), from.x, from.y);
        cairo_line_to(p.cr(), to.x, to.y);
    }
    p.stroke(K::outlineOf(fill).withAlpha(0.35), line * 0.8);
}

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
    if (it == LANES.end()) throw std::invalid_argument("no lane for the chaser " + kind);
    const SkierConfig& s = config.game.skier;
    const auto& chaser = s.chaser_types.at(kind);
    double rootX = s.chasers.initial_position.x + chaser.offset.x;
    double rootY = s.chasers.initial_position.y + chaser.offset.y;
    double skiTails = s.position.x - SkierFigure::SKI_TAIL;
    double skis = s.position.y - SkierFigure::SNOW;
    return {rootY - (skis + it->second.second), skiTails - it->second.first - rootX};
}

SkeletonArt Chasers::_bear(const ArtRequest& request, bool hat) {
    return quadruped(request, hat ? "bear_hat" : "bear_old", bearBreed(), hat);
}

SkeletonArt Chasers::_wolf(const ArtRequest& request) { return quadruped(request, "wolf", wolfBreed(), false); }

SkeletonArt Chasers::_penguin(const ArtRequest& request) {
    CharacterRig rig(request, K::drawScale(request.entry.path));
    const double line = rig.line();
    Lane lane = laneOf("penguin");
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
        rig.bone("foot" + side, "root", foot);
        Point sh{shoulder.x + (near ? 6 : -10), shoulder.y};
        rig.boneTo("flipper" + side, "body", sh, {sh.x - 30, sh.y + flipper});
    }
    auto flipperPart = [&](bool near) {
        std::string side = near ? "_near" : "_far";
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
        pose["head"] = {.turn = -6 * std::sin(a)};
        pose["flipper_near"] = {.turn = 35 + 25 * std::sin(a)};
        pose["flipper_far"] = {.turn = 35 - 25 * std::sin(a)};
        pose["scarf"] = {.turn = 10 * std::sin(2 * a + 0.5)};
        for (bool near : {false, true}) {
            Point f = at(near ? -96 : -126, 0);
            Point step = footAt(f, phase + (near ? 0 : 0.5), 70, 26, 0.5);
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
        Point elbow = K::reach(sh, hand, upper, fore, 1);
        rig.boneTo("arm" + side + "_upper", "torso", sh, elbow);
        rig.boneTo("arm" + side + "_lower", "arm" + side + "_upper", elbow, hand);
        Point hp{hip.x + (near ? 10 : -10), hip.y}, foot = footOf(near);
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
        Point hipNow{hip.x, hip.y - 14 * std::abs(std::cos(a))};
        double lean = -4 + 3 * std::sin(2 * a);
        pose["hips"] = {.at = hipNow};
        pose["torso"] = {.turn = lean};
        pose["head"] = {.turn = -lean + 4 * std::sin(2 * a + 1)};
        pose["jaw"] = {.turn = -10 - 10 * std::sin(2 * a)};
        double lr = lean * PI / 180;
        auto carried = [&](Point q) {
            double dx = q.x - hip.x, dy = q.y - hip.y;
            return Point{hipNow.x + dx * std::cos(lr) + dy * std::sin(lr),
                         hipNow.y - dx * std::sin(lr) + dy * std::cos(lr)};
        };
        for (bool near : {false, true}) {
            std::string side = near ? "_near" : "_far";
            double legPhase = phase + (near ? 0 : 0.5);
            Point hp{hipNow.x + (near ? 10 : -10), hipNow.y};
            Point foot = footAt(footOf(near), legPhase, 160, 60, 0.5);
            Point knee = K::reach(hp, foot, thigh, shin, -1);
            pose["leg" + side + "_upper"] = {.angle = K::angleOf(hp, knee)};
            pose["leg" + side + "_lower"] = {.angle = K::angleOf(knee, foot)};
            // The arms swing wide against the legs, the fists pumping.
            Point sh = carried(near ? shoulderNear : shoulderFar);
            double swing = std::sin(2 * PI * (legPhase + 0.5));
            Point hand{sh.x + 90 * swing + 20, sh.y + 210 - 50 * std::max(0.0, swing)};
            Point elbow = K::reach(sh, hand, upper, fore, 1);
            pose["arm" + side + "_upper"] = {.angle = K::angleOf(sh, elbow)};
            pose["arm" + side + "_lower"] = {.angle = K::angleOf(elbow, hand)};
        }
        return pose;
    });
    return rig.finish();
}

void Chasers::registerArt(ArtCatalog& catalog) {
    const auto& kinds = config.game.skier.chaser_types;
    catalog.addSkeleton(kinds.at("bear_old").spine.file, [](const ArtRequest& r) { return _bear(r, false); });
    catalog.addSkeleton(kinds.at("bear_hat").spine.file, [](const ArtRequest& r) { return _bear(r, true); });
    catalog.addSkeleton(kinds.at("wolf").spine.file, _wolf);
    catalog.addSkeleton(kinds.at("penguin").spine.file, _penguin);
    catalog.addSkeleton(kinds.at("yeti").spine.file, _yeti);
}

}  // namespace bundlegen
