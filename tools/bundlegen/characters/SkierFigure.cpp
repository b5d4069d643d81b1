/*
 * Builds the skier as a jointed figure: bones, the pictures for a given look and its skins, and
 * the poses for striding and tucking. A Stance says where the hip, hands and feet are and how
 * torso, head, skis and poles are turned; pose() solves elbows and knees from it and hands bone
 * angles to the rig. Setup positions are shared constants, used alike by the bones, the pictures
 * and rest(), so the art fits the skeleton. addBones() has to come before addParts() and pose(),
 * and addBones() and addParts() need the same `hats` value, since the medal slot hangs on a bone
 * made only with hats.
 */
#include "tools/bundlegen/characters/SkierFigure.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/characters/SkierHats.h"
#include "tools/bundlegen/characters/SkierHeads.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
constexpr double PI = std::numbers::pi;

// The setup pose, in figure space.
const Point HIP{0, 120};
// The line from HIP to CHEST is the axis of the torso. Bands, ribs and the zip are placed along it
// as fractions, so moving either point moves them too.
const Point CHEST{36, -20};  // top of the torso
const Point NECK{42, -32};
const Point HEAD = SkierFigure::HEAD_CENTRE;
const Point SHOULDER_FRONT{42, -10}, SHOULDER_BACK{28, -14};
const Point HAND_FRONT{106, 52}, HAND_BACK{-22, 62};
const Point HIP_FRONT{4, 119}, HIP_BACK{-4, 119};
const Point ANKLE_FRONT{14, 276}, ANKLE_BACK{-14, 276};
const Point MEDAL{68, 30};
const Point POM = SkierFigure::POM;

constexpr double R = SkierFigure::HEAD_RADIUS;
constexpr double TORSO_WIDTH = 98, THIGH_WIDTH = 46, SHIN_WIDTH = 40, UPPER_ARM_WIDTH = 34, FOREARM_WIDTH = 30;
constexpr double ANKLE_HEIGHT = 24;  // ankle above the snow line

// Positive degrees turn counter-clockwise on screen although y points down: at 90 degrees a point
// to the right of the centre ends up above it.
Point rotateAbout(Point p, Point centre, double degrees) {
    double a = degrees * PI / 180, dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * std::cos(a) + dy * std::sin(a), centre.y - dx * std::sin(a) + dy * std::cos(a)};
}

Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// The box round a capsule from a to b.
Box capsuleBox(Point a, Point b, double width, double margin) {
    // Half the width covers the round caps at both ends, and the margin leaves room for the
    // outline.
    double h = width / 2 + margin;
    return {std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h};
}

// Elbows and knees bend to opposite sides, 1 here and -1 in kneeOf(). Bones, pictures and poses
// all go through these two functions, which keeps the joints in agreement.
Point elbowOf(Point shoulder, Point hand) {
    return K::reach(shoulder, hand, SkierFigure::UPPER_ARM, SkierFigure::FOREARM, 1);
}
Point kneeOf(Point hip, Point ankle) { return K::reach(hip, ankle, SkierFigure::THIGH, SkierFigure::SHIN, -1); }

Point poleTip(Point hand, double angle) {
    double a = angle * PI / 180;
    return {hand.x + SkierFigure::POLE * std::cos(a), hand.y - SkierFigure::POLE * std::sin(a)};
}

// The pole angle that puts its tip on the snow behind the hand.
double plantedPole(Point hand) {
    // The tip goes 2 units above the snow line. The pole is the long side of a right triangle, dy
    // is the drop to the snow, and the root gives how far behind the hand the tip lies.
    double dy = SkierFigure::SNOW - 2 - hand.y;
    // If the hand is higher than the pole is long, the value under the root would be negative. The
    // limit of 0 lets the pole hang straight down instead of giving NaN.
    double dx = -std::sqrt(std::max(0.0, SkierFigure::POLE * SkierFigure::POLE - dy * dy));
    return K::angleOf(hand, {hand.x + dx, hand.y + dy});
}

// A stripe along a limb, on the side facing the viewer.
void limbStripe(Painter& p, Point a, Point b, double width, const Color& c) {
    // The two ends must differ, since their distance is a divisor. For a limb running downwards
    // the normal points to +x, the way the skier faces, so the stripe sits towards the front.
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    Point n{dy / len * width * 0.2, -dx / len * width * 0.2};
    p.capsule(plus(a, n), plus(b, n), width * 0.2);
    p.fill(c);
}

// The torso: narrower at the waist than at the chest, rounded all round.
void torsoPath(Painter& p) {
    double dx = CHEST.x - HIP.x, dy = CHEST.y - HIP.y, len = std::hypot(dx, dy);
    Point u{dx / len, dy / len}, n{dy / len, -dx / len};  // n points to the back
    auto at = [&](double t, double side) {
        Point m = K::along(HIP, CHEST, t);
        // Half the width grows from 39.2 at the hips to 49 at the chest.
        double half = TORSO_WIDTH / 2 * (0.8 + 0.2 * t);
        return Point{m.x + n.x * half * side, m.y + n.y * half * side};
    };
    Point bottom{HIP.x - u.x * TORSO_WIDTH * 0.32, HIP.y - u.y * TORSO_WIDTH * 0.32};
    Point top{CHEST.x + u.x * TORSO_WIDTH * 0.36, CHEST.y + u.y * TORSO_WIDTH * 0.36};
    // The points go from the bottom up the front (side -1), over the top and down the back (side
    // 1). Factors of 1.04 and 1.02 round out the chest and the back slightly.
    p.smooth({bottom, at(0.1, -1), at(0.55, -1.04), at(0.95, -1), top, at(0.95, 1), at(0.55, 1.02), at(0.1, 1)}, true);
}

// Everything inside the torso, clipped to it.
void insideTorso(Painter& p, const std::function<void()>& draw) {
    // cairo_clip() consumes the torso path, so a caller that wants to stroke the outline has to
    // build it again. Restoring afterwards lifts the clip.
    p.save();
    torsoPath(p);
    cairo_clip(p.cr());
    draw();
    p.restore();
}

// A band across the torso at t (0 the hips, 1 the chest) of the given thickness.
void torsoBand(Painter& p, double t, double thickness, const Color& c) {
    Point m = K::along(HIP, CHEST, t);
    double dx = CHEST.x - HIP.x, dy = CHEST.y - HIP.y, len = std::hypot(dx, dy);
    // The normal has the full torso width, so a band is twice as wide as the body and sticks out
    // on both sides. It must be drawn within insideTorso(), which cuts it to shape.
    Point n{-dy / len * TORSO_WIDTH, dx / len * TORSO_WIDTH};
    p.capsule({m.x - n.x, m.y - n.y}, {m.x + n.x, m.y + n.y}, thickness);
    p.fill(c);
}

// A long bone with knobbed ends, for the x-ray.
void longBone(Painter& p, Point a, Point b, double width, double line) {
    Color bone = Color::hex("#E8FBFF");
    // The faint halo is 1.8 times the bone's width. For a thigh, 46 * 0.55 = 25.3 gives 45.5,
    // close to the real limb, so the x-ray still shows the leg's shape.
    p.capsule(a, b, width * 1.8);
    p.fill(Color::hex("#7FE8FF").withAlpha(0.18));
    p.capsule(K::along(a, b, 0.08), K::along(a, b, 0.92), width * 0.42);
    p.fillOutlined(bone.withAlpha(0.9), Color::hex("#9BE7FF"), line * 0.7);
    for (Point end : {K::along(a, b, 0.06), K::along(a, b, 0.94)}) {
        p.circle(end.x, end.y, width * 0.36);
        p.fillOutlined(bone.withAlpha(0.9), Color::hex("#9BE7FF"), line * 0.7);
    }
}

}  // namespace

// The look is copied, but the rig is held by reference and has to outlive the figure.
SkierFigure::SkierFigure(CharacterRig& rig, Look look) : _rig(rig), _look(look) {}

void SkierFigure::addBones(bool hats) {
    CharacterRig& r = _rig;
    r.bone("root", "", {0, 0});
    r.bone("hips", "root", HIP);
    r.boneTo("torso", "hips", HIP, CHEST);
    r.boneTo("head", "torso", NECK, {NECK.x + 4, NECK.y - 40});
    // These bones are optional, and pose() asks the rig for them before keying them.
    if (hats) {
        r.boneTo("hat_pom", "head", POM, {POM.x - 30, POM.y - 20});
        // The medal's pivot sits 46 units above it, near the neck, so a turn swings it like a
        // pendulum.
        r.boneTo("medal", "torso", {MEDAL.x - 6, MEDAL.y - 46}, MEDAL);
    }
    for (bool front : {true, false}) {
        std::string side = front ? "_front" : "_back";
        Point shoulder = front ? SHOULDER_FRONT : SHOULDER_BACK;
        Point hand = front ? HAND_FRONT : HAND_BACK;
        Point elbow = elbowOf(shoulder, hand);
        r.boneTo("arm" + side + "_upper", "torso", shoulder, elbow);
        r.boneTo("arm" + side + "_lower", "arm" + side + "_upper", elbow, hand);
        // The hand bone continues the forearm by the same length and direction, so the hand is
        // straight in the setup pose.
        r.boneTo("hand" + side, "arm" + side + "_lower", hand,
                 {hand.x + (hand.x - elbow.x), hand.y + (hand.y - elbow.y)});
        // In the setup pose both poles touch the snow. _arm() uses the same angle for the picture,
        // which therefore lies along this bone.
        double pole = plantedPole(hand);
        r.bone("pole" + side, "hand" + side, hand, pole);
    }
    for (bool front : {true, false}) {
        std::string side = front ? "_front" : "_back";
        Point hip = front ? HIP_FRONT : HIP_BACK;
        Point ankle = front ? ANKLE_FRONT : ANKLE_BACK;
        Point knee = kneeOf(hip, ankle);
        r.boneTo("thigh" + side, "hips", hip, knee);
        r.boneTo("shin" + side, "thigh" + side, knee, ankle);
        // Skis keep their own angle whatever the leg does: flat on the snow unless keyed.
        r.bone("ski" + side, "shin" + side, ankle, 0, false);
    }
}

// Adds one arm from back to front: pole, upper arm, forearm, cuff if there are skins, and glove.
// The glove comes last so that it closes over the pole's grip.
void SkierFigure::_arm(const std::string& folder, bool front, const std::vector<SkinLook>& skins) {
    CharacterRig& r = _rig;
    const double line = r.line();
    // Copied into a local so that the painters capture this copy and not `this`; they don't depend
    // on the figure still being there when they run.
    const Look look = _look;
    std::string side = front ? "_front" : "_back";
    Point shoulder = front ? SHOULDER_FRONT : SHOULDER_BACK;
    Point hand = front ? HAND_FRONT : HAND_BACK;
    Point elbow = elbowOf(shoulder, hand);
    Point tip = poleTip(hand, plantedPole(hand));

    r.slot("pole" + side, "pole" + side, "pole" + side);
    // The box is sized for a width of 30, not for the pole's 7, because the basket near the tip is
    // an ellipse 30 units across.
    r.attach("default", "pole" + side, "pole" + side, folder + "pole" + side, capsuleBox(hand, tip, 30, line * 2),
             [=](Painter& p) {
                 if (look.xray) {
                     p.capsule(hand, tip, 7);
                     p.fill(Color::hex("#FFFFFF").withAlpha(0.95));
                     return;
                 }
                 K::limb(p, hand, tip, 7, look.pole, line * 0.7);
                 Point basket = K::along(hand, tip, 0.92);
                 p.ellipse(basket.x, basket.y, 15, 5);
                 K::lit(p, look.pole.shade(-0.35), line * 0.7);
                 // The grip starts at -0.02, slightly beyond the hand, and covers the top tenth of
                 // the pole.
                 K::limb(p, K::along(hand, tip, -0.02), K::along(hand, tip, 0.1), 11, Color::hex("#2B2D42"),
                         line * 0.7);
             });
    _suitLimb(folder, "arm" + side + "_upper", shoulder, elbow, UPPER_ARM_WIDTH, 0.6, front);
    _suitLimb(folder, "arm" + side + "_lower", elbow, hand, FOREARM_WIDTH, 0.6, front);
    if (!skins.empty()) {
        r.slot("cuff" + side, "arm" + side + "_lower", "cuff" + side);
        for (const SkinLook& skin : skins) {
            // Cuffs are attached under their own skins and have no default picture, so the slot is
            // empty unless such a skin is active. The capture copies the loop's `skin`, so the
            // painter doesn't refer to the vector.
            r.attach(skin.skin, "cuff" + side, "cuff" + side, skin.folder + "cuff" + side,
                     capsuleBox(elbow, hand, FOREARM_WIDTH, line * 2), [=](Painter& p) {
                         Point a = K::along(elbow, hand, 0.72), b = K::along(elbow, hand, 0.9);
                         K::limb(p, a, b, FOREARM_WIDTH + 3, skin.main, line);
                         limbStripe(p, a, b, FOREARM_WIDTH, skin.second);
                     });
        }
    }
    r.slot("glove" + side, "hand" + side, "glove" + side);
    r.attach("default", "glove" + side, "glove" + side, folder + "glove" + side,
             Box{hand.x - 24, hand.y - 24, hand.x + 24, hand.y + 24}, [=](Painter& p) {
                 if (look.xray) {
                     for (int i = 0; i < 4; ++i) {
                         Point f{hand.x + 4 + i * 3.5, hand.y - 6 + i * 4};
                         p.capsule(hand, {f.x + 10, f.y + 2}, 4);
                     }
                     p.fill(Color::hex("#E8FBFF").withAlpha(0.85));
                     return;
                 }
                 p.ellipse(hand.x + 2, hand.y, 16, 14);
                 K::lit(p, look.glove, line);
                 p.ellipse(hand.x - 6, hand.y - 10, 6, 8);
                 K::lit(p, look.glove, line);
             });
}

// One name serves as bone, slot and attachment, so `part` must be a bone made by addBones().
// boneShare sets how thick the bone is within the limb and counts in the x-ray look only; the
// stripe goes on the near limbs.
void SkierFigure::_suitLimb(const std::string& folder, const std::string& part, Point a, Point b, double width,
                            double boneShare, bool front) {
    CharacterRig& r = _rig;
    const double line = r.line();
    const Look look = _look;
    // The far limbs a little darker, in the body's shadow.
    Color suit = front ? look.suit : look.suit.shade(-0.12);
    r.slot(part, part, part);
    r.attach("default", part, part, folder + part, capsuleBox(a, b, width, line * 2), [=](Painter& p) {
        if (look.xray) return longBone(p, a, b, width * boneShare, line);
        K::limb(p, a, b, width, suit, line);
        if (front) limbStripe(p, a, b, width, look.stripe);
    });
}

// Adds one leg from back to front: thigh, shin, ski, boot. The knee is solved from the same points
// as in addBones(), so the pictures match the bones.
void SkierFigure::_leg(const std::string& folder, bool front) {
    CharacterRig& r = _rig;
    const double line = r.line();
    const Look look = _look;
    std::string side = front ? "_front" : "_back";
    Point hip = front ? HIP_FRONT : HIP_BACK;
    Point ankle = front ? ANKLE_FRONT : ANKLE_BACK;
    Point knee = kneeOf(hip, ankle);

    _suitLimb(folder, "thigh" + side, hip, knee, THIGH_WIDTH, 0.55, front);
    _suitLimb(folder, "shin" + side, knee, ankle, SHIN_WIDTH, 0.55, front);
    const double snow = SNOW;
    r.slot("ski" + side, "ski" + side, "ski" + side);
    r.attach("default", "ski" + side, "ski" + side, folder + "ski" + side,
             Box{ankle.x - SKI_TAIL - 12, snow - 58, ankle.x + SKI_TIP + 44, snow + 6}, [=](Painter& p) {
                 Color ski = front ? look.ski : look.ski.shade(-0.15);
                 if (look.xray) ski = Color::hex("#FFFFFF").withAlpha(0.9);
                 // The curl reaches about 44 units past tip.x, which is already 10 short of the
                 // nominal tip. The box therefore allows 44 units beyond SKI_TIP and 58 above the
                 // snow.
                 Point tail{ankle.x - SKI_TAIL, snow - 6}, tip{ankle.x + SKI_TIP - 10, snow - 6};
                 cairo_t* cr = p.cr();
                 // One outline: the flat run, then the tip curling up.
                 cairo_new_path(cr);
                 cairo_move_to(cr, tail.x, snow - 14);
                 cairo_line_to(cr, tip.x, snow - 14);
                 cairo_curve_to(cr, tip.x + 22, snow - 14, tip.x + 36, snow - 30, tip.x + 40, snow - 48);
                 cairo_curve_to(cr, tip.x + 47, snow - 42, tip.x + 40, snow, tip.x + 4, snow);
                 cairo_line_to(cr, tail.x, snow);
                 // The half circle runs from the underside round the back to the top edge, 14
                 // units higher, and so rounds off the tail.
                 cairo_arc(cr, tail.x, snow - 7, 7, PI / 2, 3 * PI / 2);
                 cairo_close_path(cr);
                 K::lit(p, ski, look.xray ? 0 : line * 0.8, 0.25);
                 p.capsule({tail.x + 14, snow - 8}, {tip.x - 20, snow - 8}, 3);
                 p.fill(ski.shade(0.6));
             });
    // The boot hangs on the ski's bone and not on the shin's, so it stays flat on the ski however
    // the shin leans. Coming after the ski, it also covers the middle of it.
    r.slot("boot" + side, "ski" + side, "boot" + side);
    r.attach("default", "boot" + side, "boot" + side, folder + "boot" + side,
             Box{ankle.x - 32, ankle.y - 28, ankle.x + 46, snow - 4}, [=](Painter& p) {
                 if (look.xray) {
                     p.roundedRect(ankle.x - 20, ankle.y - 16, 56, 28, 9);
                     p.stroke(Color::hex("#9BE7FF").withAlpha(0.8), line * 0.8);
                     return;
                 }
                 Color boot = front ? look.boot : look.boot.shade(-0.12);
                 p.roundedRect(ankle.x - 22, ankle.y - 18, 58, 34, 10);
                 K::lit(p, boot, line);
                 p.roundedRect(ankle.x - 24, snow - 18, 62, 8, 3);
                 K::flat(p, boot.shade(-0.4), line * 0.6);
                 for (double dx : {-6.0, 8.0}) {
                     p.rect(ankle.x + dx, ankle.y - 14, 8, 22);
                     p.fill(boot.shade(0.35));
                 }
             });
}

// Adds the suited body or, for the x-ray, ribs, spine and pelvis, then the accents of the skins
// and, with hats, the ribbon and medal. All of it hangs on the torso bone or on the medal's, so it
// leans with the upper body.
void SkierFigure::_torso(const std::string& folder, const std::vector<SkinLook>& skins, bool hats,
                         const std::vector<std::string>& medals) {
    CharacterRig& r = _rig;
    const double line = r.line();
    const Look look = _look;
    Box torsoBox = capsuleBox(HIP, CHEST, TORSO_WIDTH, line * 2);
    r.slot("torso", "torso", "torso");
    r.attach("default", "torso", "torso", folder + "torso", torsoBox, [=](Painter& p) {
        if (look.xray) {
            Color bone = Color::hex("#E8FBFF");
            p.capsule(HIP, CHEST, TORSO_WIDTH);
            p.fill(Color::hex("#7FE8FF").withAlpha(0.12));
            // Ribs curving forward from the spine, the spine itself, the pelvis.
            for (int i = 0; i < 6; ++i) {
                // Ribs sit at 0.45 to 0.9 of the way from hip to chest, the vertebrae below at
                // 0.04 to 0.99. The shifts to the left put the spine near the back, as the figure
                // faces right.
                Point s = K::along(HIP, CHEST, 0.45 + i * 0.09);
                cairo_move_to(p.cr(), s.x - 18, s.y);
                cairo_curve_to(p.cr(), s.x + 10, s.y - 12, s.x + 38, s.y - 4, s.x + 40, s.y + 10);
            }
            p.stroke(bone.withAlpha(0.85), line * 1.2);
            for (int i = 0; i < 11; ++i) {
                Point s = K::along(HIP, CHEST, 0.04 + i * 0.095);
                p.roundedRect(s.x - 24, s.y - 5, 14, 9, 3);
            }
            p.fill(bone.withAlpha(0.9));
            p.ellipse(HIP.x - 6, HIP.y - 4, 34, 22);
            p.fillOutlined(bone.withAlpha(0.75), Color::hex("#9BE7FF"), line * 0.7);
            return;
        }
        torsoPath(p);
        // Filled with an outline width of 0 for now; the outline is stroked after the stripes,
        // which would otherwise cover its inner half.
        K::lit(p, look.suit, 0);
        insideTorso(p, [&] {
            torsoBand(p, 0.55, 13, look.stripe);
            torsoBand(p, 0.68, 13, look.stripe);
            // The zip down the front.
            Point a = K::along(HIP, CHEST, 0.25), b = K::along(HIP, CHEST, 0.98);
            p.capsule({a.x + 38, a.y}, {b.x + 36, b.y}, 3);
            p.fill(look.suit.shade(-0.35));
        });
        torsoPath(p);
        p.stroke(K::outlineOf(look.suit), line);
    });
    if (!skins.empty()) {
        r.slot("torso_accent", "torso", "torso_accent");
        for (const SkinLook& skin : skins) {
            // The accents use the same box as the torso, so both pictures register exactly when
            // laid over each other.
            r.attach(skin.skin, "torso_accent", "torso_accent", skin.folder + "torso_accent", torsoBox,
                     [=](Painter& p) {
                         insideTorso(p, [&] {
                             torsoBand(p, 0.97, 30, skin.main);
                             torsoBand(p, 0.9, 6, skin.second);
                             torsoBand(p, 0.12, 26, skin.main);
                             torsoBand(p, 0.12, 7, skin.second);
                             // A chest badge in the skin's colours.
                             Point c = K::along(HIP, CHEST, 0.78);
                             p.circle(c.x + 18, c.y, 10);
                             p.fillOutlined(skin.second, skin.main, line);
                         });
                         // The accent bands lie over the torso picture and hide part of its
                         // outline, so it is stroked again here in the suit's outline colour.
                         torsoPath(p);
                         p.stroke(K::outlineOf(look.suit), line);
                     });
        }
    }
    if (!hats) return;
    // The medal hangs from a ribbon round the neck; the game hides both until one is won.
    Point left{NECK.x - 14, NECK.y + 8}, right{NECK.x + 22, NECK.y + 2};
    Point top{MEDAL.x, MEDAL.y - 14};
    r.slot("ribbon", "torso", "ribbon");
    r.attach("default", "ribbon", "ribbon", folder + "ribbon", Box{left.x - 12, right.y - 12, top.x + 16, top.y + 14},
             [=](Painter& p) {
                 Color blue = Color::hex("#1D6FB8");
                 for (Point from : {left, right}) {
                     p.capsule(from, top, 11);
                     K::flat(p, blue, line * 0.8);
                     p.capsule(from, top, 3.5);
                     p.fill(Color::hex("#FFFFFF"));
                 }
             });
    // The first medal is the one shown in the setup pose. With an empty list the slot still exists
    // but starts without a picture.
    r.slot("medals", "medal", medals.empty() ? std::optional<std::string>() : medals.front());
    for (const std::string& key : medals) {
        // The metal is read from the key: one containing "gold" is gold, otherwise one with
        // "silver" is silver, and whatever is left becomes bronze. The attachment keeps the full
        // key, while the image gets one of three fixed names, so two keys of the same metal name
        // the same image.
        bool gold = key.find("gold") != std::string::npos, silver = key.find("silver") != std::string::npos;
        Color metal = gold ? Color::hex("#F4C430") : silver ? Color::hex("#C0C7D0") : Color::hex("#CD7F32");
        std::string name = gold ? "medal_gold" : silver ? "medal_silver" : "medal_bronze";
        r.attach("default", "medals", key, folder + name, Box{MEDAL.x - 24, MEDAL.y - 24, MEDAL.x + 24, MEDAL.y + 24},
                 [=](Painter& p) {
                     p.circle(MEDAL.x, MEDAL.y, 19);
                     p.fillRadialPreserve({MEDAL.x - 6, MEDAL.y - 7}, 2, 24,
                                          {{0, metal.shade(0.45)}, {0.6, metal}, {1, metal.shade(-0.25)}});
                     p.stroke(K::outlineOf(metal), line);
                     K::star(p, MEDAL, 10, 4.2);
                     p.fill(metal.shade(-0.3));
                     p.glow(MEDAL.x - 7, MEDAL.y - 8, 8, Color{1, 1, 1, 0.8});
                 });
    }
}

// Adds the head, then the hats, then the goggles. The order matters because the goggles lie over
// the hat's rim.
void SkierFigure::_head(const std::string& folder, const std::vector<SkinLook>& skins, bool hats) {
    CharacterRig& r = _rig;
    const double line = r.line();
    const Look look = _look;
    Box box{HEAD.x - R * 1.3, HEAD.y - R * 1.3, HEAD.x + R * 1.3, HEAD.y + R * 1.3};
    r.slot("head", "head", "head");
    r.attach("default", "head", "head", folder + "head", box, [=](Painter& p) {
        // The x-ray look wins over the helmet, and the smiling face is drawn when neither is set.
        if (look.xray) return SkierHeads::skull(p, line);
        if (look.helmet) return SkierHeads::helmet(p, look, line);
        SkierHeads::face(p, look, SkierHeads::Expression::SMILE, line);
    });
    // The other expressions go into the same slot with the same box, so an animation can swap them
    // in without the head shifting.
    if (look.faces) {
        r.attach("default", "head", "head_ouch", folder + "head_ouch", box,
                 [=](Painter& p) { SkierHeads::face(p, look, SkierHeads::Expression::OUCH, line); });
        r.attach("default", "head", "head_dizzy", folder + "head_dizzy", box,
                 [=](Painter& p) { SkierHeads::face(p, look, SkierHeads::Expression::DIZZY, line); });
    }
    if (hats) SkierHats::add(r, folder, skins);
    // The skull and the helmet get no goggles, not even an empty slot. Hats have been added by
    // this point for these looks too.
    if (look.xray || look.helmet) return;
    // Goggles pushed up over the hat's rim.
    r.slot("goggles", "head", "goggles");
    r.attach(
        "default", "goggles", "goggles", folder + "goggles",
        Box{HEAD.x - R * 1.2, HEAD.y - R * 0.95, HEAD.x + R * 1.25, HEAD.y - R * 0.05}, [=](Painter& p) {
            Color strap = Color::hex("#1D3557");
            p.save();
            // From here on the coordinates are relative to a point half a radius above the head's
            // centre. The gradient's ends are given in that frame as well, so it tilts with the
            // lens.
            p.translate(HEAD.x, HEAD.y - R * 0.5);
            p.rotate(-8);
            p.roundedRect(-R * 1.06, -R * 0.12, R * 1.4, R * 0.24, R * 0.1);
            K::flat(p, strap, line * 0.8);
            p.roundedRect(R * 0.2, -R * 0.3, R * 0.92, R * 0.56, R * 0.24);
            p.fillLinearPreserve({0, -R * 0.3}, {0, R * 0.3}, {{0, Color::hex("#FFE08A")}, {1, Color::hex("#F4A261")}});
            p.stroke(strap, line);
            p.roundedRect(R * 0.36, -R * 0.2, R * 0.3, R * 0.12, R * 0.06);
            p.fill(Color{1, 1, 1, 0.8});
            p.restore();
        });
}

// The order of the calls is the drawing order: far arm and leg, torso, near leg, head, near arm.
// The bones must already be there, as the slots refer to them by name.
void SkierFigure::addParts(const std::string& folder, const std::vector<SkinLook>& skins, bool hats,
                           const std::vector<std::string>& medals) {
    _arm(folder, false, skins);
    _leg(folder, false);
    _torso(folder, skins, hats, medals);
    _leg(folder, true);
    _head(folder, skins, hats);
    _arm(folder, true, skins);
}

// The stance matching the setup pose, and the starting point for stride() and tuck(). The values
// are listed by position, so their order must follow the fields of Stance. Torso and head hold
// turns from the setup pose, whereas the pole values are directions.
SkierFigure::Stance SkierFigure::rest() const {
    return {HIP,
            0,
            0,
            ANKLE_FRONT,
            ANKLE_BACK,
            0,
            0,
            HAND_FRONT,
            HAND_BACK,
            plantedPole(HAND_FRONT),
            plantedPole(HAND_BACK)};
}

// Finds where a shoulder ends up once the torso has turned about the hip and the hip has moved. In
// tuck(), with -24 degrees and a shift of (-16, 42), the front shoulder goes from (42, -10) to
// about (75.2, 60.3).
Point SkierFigure::shoulder(const Stance& s, bool front) const {
    Point setup = front ? SHOULDER_FRONT : SHOULDER_BACK;
    return plus(rotateAbout(setup, HIP, s.torso), minus(s.hip, HIP));
}

CharacterRig::Pose SkierFigure::pose(const Stance& s) const {
    CharacterRig::Pose pose;
    // The stance's torso value is a lean from the setup pose, so the setup angle is added to get a
    // direction.
    double torso = _rig.angle("torso") + s.torso;
    pose["hips"] = {.at = s.hip};
    pose["torso"] = {.angle = torso};
    pose["head"] = {.turn = s.head};
    for (bool front : {true, false}) {
        std::string side = front ? "_front" : "_back";
        Point sh = shoulder(s, front);
        Point hand = front ? s.handFront : s.handBack;
        Point elbow = elbowOf(sh, hand);
        pose["arm" + side + "_upper"] = {.angle = K::angleOf(sh, elbow)};
        pose["arm" + side + "_lower"] = {.angle = K::angleOf(elbow, hand)};
        pose["pole" + side] = {.angle = front ? s.poleFront : s.poleBack};
        // The hip joints move with the hip but don't turn with the torso, since the thighs hang on
        // the "hips" bone, which is only shifted.
        Point hip = plus(front ? HIP_FRONT : HIP_BACK, minus(s.hip, HIP));
        Point ankle = front ? s.footFront : s.footBack;
        Point knee = kneeOf(hip, ankle);
        pose["thigh" + side] = {.angle = K::angleOf(hip, knee)};
        pose["shin" + side] = {.angle = K::angleOf(knee, ankle)};
        // The ski doesn't inherit the shin's rotation, so this is its own angle, with 0 for flat.
        pose["ski" + side] = {.angle = front ? s.skiFront : s.skiBack};
    }
    if (_rig.writer().hasBone("hat_pom")) pose["hat_pom"] = {.turn = s.pom};
    if (_rig.writer().hasBone("medal")) pose["medal"] = {.turn = s.medal};
    return pose;
}

// Gives the stance at one phase of the stride. At 0.25, swing and bob are both 1: the hip sinks
// from y 120 to 134, the near foot is at x 58 and the far one at -58. The terms are periodic, so
// phases 0 and 1 agree.
SkierFigure::Stance SkierFigure::stride(double phase) const {
    double a = 2 * PI * phase;
    double swing = std::sin(a);              // +1: the near ski forward
    double bob = (1 - std::cos(2 * a)) / 2;  // 0 with the skis together, 1 at full stride
    Stance s = rest();
    s.hip = {HIP.x + 6 * std::sin(2 * a), HIP.y + 4 + 10 * bob};
    s.torso = -2 - 5 * bob;
    // The head turns against the torso's lean, 3 + 4 * bob against -2 - 5 * bob. Together they
    // stay between 1 and 0 degrees, which keeps the gaze level.
    s.head = 3 + 4 * bob;
    s.footFront = {ANKLE_FRONT.x + 44 * swing, ANKLE_FRONT.y};
    s.footBack = {ANKLE_BACK.x - 44 * swing, ANKLE_BACK.y};
    // Each hand reaches forward with the opposite leg; the forward pole plants in the snow.
    Point forward{70, 64}, back{-52, 58};
    for (bool front : {true, false}) {
        // Runs from 0, hand fully back, to 1, fully forward, and is opposite for the two arms: at
        // phase 0.25 the near hand has 0 and the far hand 1.
        double reachForward = front ? (1 - swing) / 2 : (1 + swing) / 2;
        // Reads the hip and torso from the stance, so both have to be set before this loop.
        Point sh = shoulder(s, front);
        Point hand{sh.x + back.x + (forward.x - back.x) * reachForward,
                   sh.y + back.y + (forward.y - back.y) * reachForward - 14 * std::sin(PI * reachForward)};
        double planted = plantedPole(hand);
        double trailing = -166;
        // The pole swings between the angle that plants it and -166 degrees, which points back and
        // 14 degrees below level. The power of 0.7 brings it towards the snow early: at half reach
        // it has covered about 62% of the turn.
        double pole = trailing + (planted - trailing) * std::pow(reachForward, 0.7);
        (front ? s.handFront : s.handBack) = hand;
        (front ? s.poleFront : s.poleBack) = pole;
    }
    s.pom = -14 * std::cos(2 * a);
    s.medal = 8 * std::sin(2 * a);
    return s;
}

// The bones must exist by now, because pose() reads the torso's setup angle from the rig.
void SkierFigure::keyStride(const std::string& animation, double period) const {
    _rig.loopPoses(animation, period, 16, [this](double phase) { return pose(stride(phase)); });
}

// A crouch for gliding: the hip drops by 42 units and moves back by 16, while the ankles keep
// their height so the skis stay on the snow.
SkierFigure::Stance SkierFigure::tuck() const {
    Stance s = rest();
    s.hip = {HIP.x - 16, HIP.y + 42};
    s.torso = -24;
    // Raises the head again by 18 of the torso's 24 degrees, so it looks ahead with a tilt of only
    // -6.
    s.head = 18;
    s.footFront = {ANKLE_FRONT.x + 10, ANKLE_FRONT.y};
    s.footBack = {ANKLE_BACK.x - 6, ANKLE_BACK.y};
    // Taken after the hip and torso are set, so the hands are placed relative to the crouched
    // shoulders and not the upright ones.
    Point front = shoulder(s, true), back = shoulder(s, false);
    s.handFront = {front.x + 76, front.y + 62};
    s.handBack = {back.x + 62, back.y + 70};
    // Both poles point backwards and slightly up, 8 and 4 degrees above level, clear of the snow.
    s.poleFront = 172;
    s.poleBack = 176;
    return s;
}

}  // namespace bundlegen
