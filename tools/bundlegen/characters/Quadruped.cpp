/*
 * Builds the skeleton of a bear or wolf from one set of proportions and computes its galloping
 * pose for a given phase. The joint positions come from small functions of the breed and the
 * offset, and bones, pictures and pose() all use them, so a change to one of these moves all three
 * together. build() has to run before the animal is posed in the rig, and inside it the bones come
 * first, because the tail picture reads its place and angle back from the rig. Leg joints are
 * solved from the hip or shoulder and the paw, both for the setup pose and for the gallop.
 */
#include "tools/bundlegen/characters/Quadruped.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/bundlegen/characters/CharacterKit.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
constexpr double PI = std::numbers::pi;

Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

// The rig is held by reference and must outlive this object. The prefix goes into image names
// only; bones and slots keep fixed names such as "body" and "front_near_upper".
Quadruped::Quadruped(CharacterRig& rig, Breed breed, Point offset, std::string prefix)
    : _rig(rig), _b(breed), _offset(offset), _prefix(std::move(prefix)) {}

Point Quadruped::_at(double x, double y) const { return {x + _offset.x, y + _offset.y}; }
Point Quadruped::_hip() const { return _at(-_b.length - _b.headRadius * 1.6 - _b.snout, -_b.height); }
Point Quadruped::_shoulder() const { return plus(_hip(), {_b.length, -_b.height * 0.08}); }
Point Quadruped::_neck() const { return plus(_shoulder(), {_b.headRadius * 0.2, -_b.bodyWidth * 0.35}); }
Point Quadruped::_headCentre() const { return plus(_neck(), {_b.headRadius * 0.75, -_b.headRadius * 0.1}); }
Point Quadruped::_rump() const { return plus(_hip(), {-_b.length * 0.1, -_b.bodyWidth * (_b.wolf ? 0.22 : 0.3)}); }
// Paws stand under the hip or shoulder, the near one 8 units ahead and the far one 8 behind, so
// that the far leg isn't hidden exactly behind the near one. The y is the ground of the lane.
Point Quadruped::_paw(bool front, bool near) const {
    Point root = front ? _shoulder() : _hip();
    return {root.x + (near ? 8 : -8), _offset.y};
}

// Parents are created before their children. Front legs hang on the chest and back legs on the
// body, so both pairs ride along when the body moves.
void Quadruped::_bones() {
    _rig.bone("root", "", {0, 0});
    _rig.bone("body", "root", _hip());
    _rig.boneTo("chest", "body", _hip(), _shoulder());
    _rig.boneTo("head", "chest", _neck(), _headCentre());
    _rig.bone("jaw", "head", plus(_headCentre(), {_b.headRadius * 0.2, _b.headRadius * 0.35}));
    // Since y points down, the wolf's factor of -0.25 makes the tail droop by 32.5 units over its
    // 130, while the bear's 0.4 tilts the stub up.
    _rig.boneTo("tail", "body", _rump(), plus(_rump(), {-_b.tail, -_b.tail * (_b.wolf ? -0.25 : 0.4)}));
    for (bool front : {true, false})
        for (bool near : {true, false}) {
            std::string leg = _legName(front, near);
            Point top = front ? _shoulder() : _hip();
            Point foot = _paw(front, near);
            // The last argument picks the side to which the leg bends, so front and back legs fold
            // opposite ways. _leg() and pose() must use the same choice, or the pictures would not
            // lie on their bones.
            Point joint = K::reach(top, foot, _b.upper, _b.lower, front ? 1 : -1);
            _rig.boneTo(leg + "_upper", front ? "chest" : "body", top, joint);
            _rig.boneTo(leg + "_lower", leg + "_upper", joint, foot);
        }
}

std::string Quadruped::_legName(bool front, bool near) {
    return std::string(front ? "front" : "back") + (near ? "_near" : "_far");
}

// Draws one leg as two pictures on the bones made by _bones(), solving the same joint again from
// the same points so that each picture covers its bone. Far legs are darker, and back legs are 15%
// thicker.
void Quadruped::_leg(bool front, bool near) {
    const double line = _rig.line();
    std::string leg = _legName(front, near);
    Point top = front ? _shoulder() : _hip();
    Point foot = _paw(front, near);
    Point joint = K::reach(top, foot, _b.upper, _b.lower, front ? 1 : -1);
    Color fur = near ? _b.fur : _b.fur.shade(-0.2);
    double w = _b.legWidth * (front ? 1 : 1.15);
    Box upperBox{std::min(top.x, joint.x) - w, std::min(top.y, joint.y) - w, std::max(top.x, joint.x) + w,
                 std::max(top.y, joint.y) + w};
    _rig.part(leg + "_upper", leg + "_upper", _prefix + leg + "_upper", upperBox,
              [=, this](Painter& p) { K::limb(p, top, joint, w * 1.2, fur, line); });
    // The box is wider in front to hold the claws: the last one ends at 0.8 + 2 * 0.18 = 1.16 leg
    // widths ahead of the foot, plus its round cap, within the 1.6 allowed.
    Box lowerBox{std::min(joint.x, foot.x) - w * 1.4, std::min(joint.y, foot.y) - w,
                 std::max(joint.x, foot.x) + w * 1.6, std::max(joint.y, foot.y) + w * 0.8};
    _rig.part(leg + "_lower", leg + "_lower", _prefix + leg + "_lower", lowerBox, [=, this](Painter& p) {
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

void Quadruped::_body() {
    const double line = _rig.line();
    Point h = _hip(), s = _shoulder();
    double bw = _b.bodyWidth;
    Box box{h.x - bw * 0.9, std::min(h.y, s.y) - bw * 0.8, s.x + bw * 0.9, std::max(h.y, s.y) + bw * 0.8};
    // The painter reads the breed through `this`, so the Quadruped has to live until the picture
    // has been painted.
    _rig.part("body", "body", _prefix + "body", box, [=, this](Painter& p) {
        // A humped back over the shoulders for the bear, a lean arched one for the wolf.
        std::vector<Point> outline;
        const int n = 18;
        for (int i = 0; i < n; ++i) {
            double a = 2 * PI * i / n;
            // The ellipse is stretched by 1.25, so it reaches past hip and shoulder: for the bear,
            // 156 units either side of the middle against 125 to each joint.
            double x = (h.x + s.x) / 2 + std::cos(a) * (s.x - h.x) / 2 * 1.25;
            // With y down, a negative sine is the back and the rest is the belly. The value serves
            // as a flag, 1 or 0.
            double up = std::sin(a) < 0;
            double ry = bw * (up ? 0.5 : (_b.wolf ? 0.32 : 0.45));
            // A bell curve lifts the bear's back by up to 0.18 * 200 = 36 units, highest 40 units
            // behind the shoulder. For the wolf this stays 0.
            double hump = up && !_b.wolf ? bw * 0.18 * std::exp(-std::pow((x - s.x + bw * 0.2) / (bw * 0.6), 2)) : 0;
            // The counterpart for the wolf raises the belly line by up to 13.6 units midway
            // between hip and shoulder, which gives the drawn-in waist.
            double tuck = !up && _b.wolf ? bw * 0.1 * std::exp(-std::pow((x - (h.x + s.x) / 2) / (bw * 0.6), 2)) : 0;
            outline.push_back({x, (h.y + s.y) / 2 + std::sin(a) * ry - hump - tuck});
        }
        K::furry(p, outline, bw * 0.05);
        K::lit(p, _b.fur, line, 0.2);
        // Lighter belly fur.
        p.save();
        // The same outline again, this time as a clip: the belly ellipse is centred on the lower
        // edge of the bear's body or below the wolf's, and only its upper part may show.
        K::furry(p, outline, bw * 0.05);
        cairo_clip(p.cr());
        p.ellipse((h.x + s.x) / 2, (h.y + s.y) / 2 + bw * 0.5, (s.x - h.x) * 0.55, bw * 0.3);
        p.fill(_b.belly.withAlpha(0.7));
        p.restore();
    });
}

// Adds the head, the jaw in a slot of its own so that it can open, and the hat if asked for.
// Within the head picture, ears come before the skull, which covers their roots, and the muzzle
// lies over the skull.
void Quadruped::_head(bool hat) {
    const double line = _rig.line();
    Point c = _headCentre();
    double r = _b.headRadius, sn = _b.snout;
    Box box{c.x - r * 1.4, c.y - r * 1.6, c.x + r + sn + r * 0.4, c.y + r * 1.3};
    _rig.part("head", "head", _prefix + "head", box, [=, this](Painter& p) {
        cairo_t* cr = p.cr();
        // Ears.
        for (double dx : {-0.55, -0.1}) {
            Point e{c.x + r * dx, c.y - r * 0.85};
            if (_b.wolf) {
                p.polygon({{e.x - r * 0.25, e.y + r * 0.25},
                           {e.x + r * 0.05, e.y - r * 0.6},
                           {e.x + r * 0.3, e.y + r * 0.2}});
                K::lit(p, _b.fur, line);
            } else {
                p.circle(e.x, e.y, r * 0.3);
                K::lit(p, _b.fur, line);
                p.circle(e.x, e.y + r * 0.03, r * 0.15);
                p.fill(_b.belly.shade(-0.1));
            }
        }
        std::vector<Point> skull;
        for (int i = 0; i < 14; ++i) {
            double a = 2 * PI * i / 14;
            skull.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r * 0.9});
        }
        K::furry(p, skull, r * 0.1);
        K::lit(p, _b.fur, line, 0.2);
        // The muzzle pushed forward: long and narrow for the wolf, short and broad for the bear.
        cairo_new_path(cr);
        cairo_move_to(cr, c.x + r * 0.2, c.y - r * 0.3);
        // The snout length is added to the x of the far points only, so a longer snout stretches
        // the muzzle forward without moving where it joins the skull.
        cairo_curve_to(cr, c.x + r * 0.6 + sn * 0.5, c.y - r * (_b.wolf ? 0.35 : 0.3), c.x + r * 0.7 + sn,
                       c.y - r * 0.05, c.x + r * 0.75 + sn, c.y + r * 0.2);
        cairo_curve_to(cr, c.x + r * 0.7 + sn, c.y + r * 0.35, c.x + r * 0.5, c.y + r * 0.45, c.x + r * 0.1,
                       c.y + r * 0.3);
        cairo_close_path(cr);
        K::lit(p, _b.wolf ? _b.fur : _b.belly, line);
        p.ellipse(c.x + r * 0.72 + sn, c.y - r * 0.02, r * 0.17, r * 0.13);
        K::lit(p, _b.nose, line * 0.8);
        // An angry brow over a fierce eye.
        Point eye{c.x + r * 0.35, c.y - r * 0.2};
        p.circle(eye.x, eye.y, r * 0.15);
        p.fillOutlined(_b.wolf ? Color::hex("#FFD166") : Color::hex("#FFFFFF"), Color::hex("#1E1E24"), line * 0.8);
        p.circle(eye.x + r * 0.04, eye.y + r * 0.02, r * 0.08);
        p.fill(Color::hex("#1E1E24"));
        // The brow falls towards the muzzle, from 0.3 to 0.12 head radii above the eye, which
        // makes the scowl.
        cairo_move_to(cr, eye.x - r * 0.25, eye.y - r * 0.3);
        cairo_line_to(cr, eye.x + r * 0.22, eye.y - r * 0.12);
        p.stroke(_b.fur.shade(-0.6), line * 1.4);
    });
    // This must stay the pivot given to the jaw bone in _bones(), or the jaw would slide off the
    // corner of the mouth when it turns.
    Point j = plus(c, {r * 0.2, r * 0.35});
    _rig.slot("jaw", "jaw", "jaw");
    _rig.attach(
        "default", "jaw", "jaw", _prefix + "jaw", Box{j.x - r * 0.3, j.y - r * 0.3, j.x + r * 0.6 + sn, j.y + r * 0.5},
        [=, this](Painter& p) {
            cairo_t* cr = p.cr();
            cairo_new_path(cr);
            cairo_move_to(cr, j.x - r * 0.1, j.y);
            cairo_curve_to(cr, j.x + r * 0.2, j.y + r * 0.35, j.x + sn * 0.9, j.y + r * 0.25, j.x + r * 0.45 + sn,
                           j.y - r * 0.05);
            cairo_line_to(cr, j.x, j.y - r * 0.1);
            cairo_close_path(cr);
            K::lit(p, _b.wolf ? _b.fur.shade(-0.1) : _b.belly.shade(-0.1), line);
            for (int i = 0; i < 3; ++i) {
                // The teeth are spaced by the snout length, 13.8 units apart for the bear and 21
                // for the wolf, so they spread along the jaw of either breed.
                double x = j.x + r * 0.2 + i * sn * 0.3;
                p.polygon({{x, j.y - r * 0.05}, {x + r * 0.06, j.y - r * 0.22}, {x + r * 0.12, j.y - r * 0.05}});
                p.fill(Color::hex("#FFFFFF"));
            }
        });
    if (!hat) return;
    // A red knitted hat with a white cuff and pom-pom, pulled over the ears.
    _rig.slot("hat", "head", "hat");
    _rig.attach("default", "hat", "hat", _prefix + "hat", Box{c.x - r * 1.5, c.y - r * 2.1, c.x + r * 1.2, c.y},
                [=, this](Painter& p) {
                    Color red = Color::hex("#D62828"), white = Color::hex("#FFFFFF");
                    cairo_t* cr = p.cr();
                    cairo_new_path(cr);
                    cairo_move_to(cr, c.x - r * 1.05, c.y - r * 0.45);
                    cairo_curve_to(cr, c.x - r * 1.1, c.y - r * 1.6, c.x + r * 0.7, c.y - r * 1.8, c.x + r * 0.95,
                                   c.y - r * 0.6);
                    cairo_close_path(cr);
                    K::lit(p, red, line);
                    // Two separate curves are gathered in one path, and the stroke after the loop
                    // draws both stripes at once.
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

void Quadruped::_tail() {
    const double line = _rig.line();
    Point t0 = _rig.origin("tail");
    double a = _rig.angle("tail") * PI / 180;
    // Rig angles turn counter-clockwise while y points down, hence the minus before the sine.
    Point t1{t0.x + std::cos(a) * _b.tail, t0.y - std::sin(a) * _b.tail};
    double w = _b.wolf ? _b.bodyWidth * 0.22 : _b.bodyWidth * 0.16;
    _rig.part("tail", "tail", _prefix + "tail",
              Box{std::min(t0.x, t1.x) - w * 1.5, std::min(t0.y, t1.y) - w * 1.5, std::max(t0.x, t1.x) + w * 1.5,
                  std::max(t0.y, t1.y) + w * 1.5},
              [=, this](Painter& p) {
                  if (!_b.wolf) {
                      // The bear's tail is just a round tuft over the rump; the computed end point
                      // then matters only for the box.
                      p.circle(t0.x - w * 0.5, t0.y, w);
                      K::lit(p, _b.fur, line);
                      return;
                  }
                  // A bushy brush with a pale tip.
                  std::vector<Point> brush;
                  for (int i = 0; i < 12; ++i) {
                      double s = 2 * PI * i / 12;
                      // Going round the circle, the cosine runs from tip to root and back while
                      // the sine picks the upper or lower side. The width is greatest in the
                      // middle, 1.1 * w, about 33 units for the wolf, and shrinks to nothing at
                      // both ends.
                      Point m = K::along(t0, t1, 0.5 + 0.5 * std::cos(s));
                      double half = w * (0.5 + 0.6 * std::sin(PI * (0.5 + 0.5 * std::cos(s))));
                      brush.push_back({m.x, m.y + std::sin(s) * half});
                  }
                  K::furry(p, brush, w * 0.2);
                  K::lit(p, _b.fur, line);
                  p.circle(t1.x, t1.y, w * 0.45);
                  p.fill(_b.belly);
              });
}

// The order of the calls is the drawing order from back to front: far legs, tail, body, near back
// leg, head, near front leg. Moving a call changes what covers what.
void Quadruped::build(bool hat) {
    _bones();
    _leg(true, false);
    _leg(false, false);
    _tail();
    _body();
    _leg(false, true);
    _head(hat);
    _leg(true, true);
}

// The gallop: the back pair and the front pair push off half a cycle apart, the body
// rising and dipping with them, head and tail following.
CharacterRig::Pose Quadruped::pose(double phase) const {
    // All terms depend on sines of a or 2a, or on a leg phase, so phases 0 and 1 give the same
    // body pose and the loop closes. Here `at` is a position, `turn` a change from the setup pose
    // and `angle` a direction of its own.
    CharacterRig::Pose pose;
    double a = 2 * PI * phase;
    double rise = _b.height * (_b.wolf ? 0.06 : 0.045);
    // The hip rises and falls twice per cycle, by 6.75 units for the bear and 9.6 for the wolf;
    // minus is upwards.
    Point hipNow = plus(_hip(), {0, -rise * std::sin(a * 2 + 0.6)});
    double pitch = (_b.wolf ? 5 : 4) * std::sin(a);
    pose["body"] = {.at = hipNow, .turn = pitch};
    // The head inherits the body's pitch, so turning it back by 1.6 times leaves it tilting
    // slightly the other way: a pitch of 4 degrees nets -2.4 before the small nod is added.
    pose["head"] = {.turn = -pitch * 1.6 + 3 * std::sin(2 * a)};
    // The jaw's turn ranges from 0 to -16 degrees, so it opens downwards and doesn't pass its
    // setup position.
    pose["jaw"] = {.turn = -8 - 8 * std::sin(2 * a + 1)};
    pose["tail"] = {.turn = (_b.wolf ? 12 : 18) * std::sin(a + 1.2)};
    // The shoulder, carried by the pitching body.
    double pr = pitch * PI / 180;
    // The shoulder has to be worked out by hand because the front legs are solved from it. With
    // the bear pitched by 4 degrees, the offset (250, -12) becomes about (248.6, -29.4), so the
    // front legs start some 17 units higher.
    Point d{_shoulder().x - _hip().x, _shoulder().y - _hip().y};
    Point shoulderNow{hipNow.x + d.x * std::cos(pr) + d.y * std::sin(pr),
                      hipNow.y - d.x * std::sin(pr) + d.y * std::cos(pr)};
    for (bool front : {true, false})
        for (bool near : {true, false}) {
            std::string leg = _legName(front, near);
            // Offsets are 0 for the near back leg, 0.12 for the far back, 0.5 for the near front
            // and 0.62 for the far front. The sum isn't wrapped and reaches 1.62, so footAt() has
            // to accept phases above 1.
            double legPhase = phase + (front ? 0.5 : 0) + (near ? 0 : 0.12);
            Point top = front ? shoulderNow : hipNow;
            Point foot = K::footAt(_paw(front, near), legPhase, _b.stride, _b.lift);
            Point joint = K::reach(top, foot, _b.upper, _b.lower, front ? 1 : -1);
            pose[leg + "_upper"] = {.angle = K::angleOf(top, joint)};
            pose[leg + "_lower"] = {.angle = K::angleOf(joint, foot)};
        }
    return pose;
}

Quadruped::Breed Quadruped::bear() {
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

// Longer legs leave more slack than the bear's, 192 against 172.8 at the shoulder, which the
// longer stride needs. pose() takes a phase alone, so whoever keys the loop applies the period.
Quadruped::Breed Quadruped::wolf() {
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

}  // namespace bundlegen
