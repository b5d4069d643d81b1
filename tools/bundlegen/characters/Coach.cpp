/*
 * Builds one round figure as a skeleton: bones are laid through fixed joints, pictures are painted
 * round them, and each animation name in the request gets the same waving loop. registerArt hands
 * _skeleton to the catalog as the builder for the skeleton named in the config. _skeleton works in
 * a set order: bones, then parts from back to front, then poses, then finish. The same joint
 * constants place the bones and the painted limbs, so changing one moves both together.
 */
#include "tools/bundlegen/characters/Coach.h"

#include <cmath>
#include <numbers>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/characters/CharacterRig.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;
constexpr double PI = std::numbers::pi;

// Figure space at scale 1, the root a little over his waist: where the data puts him, his
// feet reach down to the far edge of the track.
const Point WAIST{0, 56}, NECK{6, -8}, HEAD{10, -44};
// In these points y grows downwards, so the raised hand at -64 is above its shoulder at 4. They
// are all measured from the root, not from a parent bone.
const Point SHOULDER_NEAR{24, 4}, ELBOW_NEAR{70, -16}, HAND_NEAR{84, -64};
const Point SHOULDER_FAR{-22, 2}, ELBOW_FAR{-46, 22}, HAND_FAR{-30, 48};
const Point HIP_NEAR{12, 86}, FOOT_NEAR{20, 160}, HIP_FAR{-12, 86}, FOOT_FAR{-18, 160};
const Color SUIT = Color::hex("#2A9D8F"), STRIPE = Color::hex("#FFFFFF"), SKIN = Color::hex("#F1C27D");

void can(Painter& p, Point c, double line) {
    p.roundedRect(c.x - 11, c.y - 22, 22, 44, 5);
    // The gradient runs from the can's left edge to its right and keeps the path, so the stroke
    // after it outlines the same rectangle.
    p.fillLinearPreserve({c.x - 11, 0}, {c.x + 11, 0},
                         {{0, Color::hex("#FFE066")}, {0.5, Color::hex("#F4A261")}, {1, Color::hex("#E76F51")}});
    p.stroke(K::outlineOf(Color::hex("#E76F51")), line);
    // A lightning bolt on the label.
    p.polygon({{c.x + 2, c.y - 14},
               {c.x - 6, c.y + 2},
               {c.x, c.y + 2},
               {c.x - 3, c.y + 14},
               {c.x + 7, c.y - 3},
               {c.x + 1, c.y - 3}});
    p.fill(Color::hex("#FFFFFF"));
    p.roundedRect(c.x - 10, c.y - 24, 20, 5, 2);
    p.fill(Color::hex("#C0C7D0"));
}

}  // namespace

SkeletonArt Coach::_skeleton(const ArtRequest& request) {
    CharacterRig rig(request, K::drawScale(request.entry.path));
    const double line = rig.line();
    const std::string pre = "coach_";
    rig.bone("root", "", {0, 0});
    rig.bone("body", "root", WAIST);
    rig.boneTo("head", "body", NECK, HEAD);
    rig.boneTo("arm_far_upper", "body", SHOULDER_FAR, ELBOW_FAR);
    rig.boneTo("arm_far_lower", "arm_far_upper", ELBOW_FAR, HAND_FAR);
    rig.boneTo("arm_near_upper", "body", SHOULDER_NEAR, ELBOW_NEAR);
    rig.boneTo("arm_near_lower", "arm_near_upper", ELBOW_NEAR, HAND_NEAR);
    // The can turns about this point, 16 above the hand. It has to equal the centre its picture is
    // painted round, or the can would swing off its middle.
    rig.bone("drink", "arm_near_lower", {HAND_NEAR.x, HAND_NEAR.y - 16});
    rig.bone("sparkle", "drink", {HAND_NEAR.x + 14, HAND_NEAR.y - 40});

    // Makes a part whose slot and bone share a name, so the name must be that of a bone added
    // above. The box is the two joints' bounds grown by the full width w, which leaves room for
    // the limb's thickness and outline.
    auto limb = [&](const std::string& name, Point a, Point b, double w, Color c) {
        rig.part(name, name, pre + name,
                 Box{std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::max(a.x, b.x) + w, std::max(a.y, b.y) + w},
                 [=](Painter& p) {
                     K::limb(p, a, b, w, c, line);
                     // The stripe runs from 10% to 90% of the limb, stopping short of both joints.
                     // On a limb 20 wide it is 3.6 wide.
                     K::limb(p, K::along(a, b, 0.1), K::along(a, b, 0.9), w * 0.18, STRIPE, 0);
                 });
    };
    limb("arm_far_upper", SHOULDER_FAR, ELBOW_FAR, 20, SUIT.shade(-0.12));
    limb("arm_far_lower", ELBOW_FAR, HAND_FAR, 18, SUIT.shade(-0.12));
    // The legs have no bones of their own: they hang on the body bone and lean and bounce with it.
    rig.part("legs", "body", pre + "legs", Box{-50, 66, 50, 178}, [=](Painter& p) {
        for (auto [hip, foot] : {std::pair{HIP_FAR, FOOT_FAR}, std::pair{HIP_NEAR, FOOT_NEAR}}) {
            // The sign of hip.x tells the far leg from the near one, so the far hip must stay left
            // of zero to get the darker shade.
            K::limb(p, hip, {foot.x, foot.y - 8}, 26, hip.x < 0 ? SUIT.shade(-0.12) : SUIT, line);
            p.roundedRect(foot.x - 14, foot.y - 12, 32, 14, 6);
            K::lit(p, Color::hex("#FFFFFF"), line);
        }
    });
    rig.part("body", "body", pre + "body", Box{-60, -20, 62, 100}, [=](Painter& p) {
        // A round belly in a zipped tracksuit top.
        p.save();
        // From here to the restore, y is measured from the waist: the belly's centre at -16 is 40
        // in figure space, which is how the part's box is given.
        p.translate(0, WAIST.y);
        p.ellipse(2, -16, 52, 56);
        K::lit(p, SUIT, line);
        cairo_move_to(p.cr(), 14, -66);
        cairo_curve_to(p.cr(), 22, -30, 22, 0, 12, 38);
        p.stroke(SUIT.shade(-0.4), line);
        p.ellipse(2, 28, 50, 10);
        p.fill(SUIT.shade(-0.25));
        // The whistle on its cord.
        cairo_move_to(p.cr(), -6, -62);
        cairo_curve_to(p.cr(), 4, -40, 20, -40, 26, -60);
        p.stroke(Color::hex("#E63946"), line * 0.8);
        p.roundedRect(2, -44, 16, 9, 3);
        K::lit(p, Color::hex("#C0C7D0"), line * 0.7);
        p.restore();
    });
    rig.part("head", "head", pre + "head", Box{HEAD.x - 50, HEAD.y - 58, HEAD.x + 52, HEAD.y + 42}, [=](Painter& p) {
        Point c = HEAD;
        p.circle(c.x, c.y, 36);
        K::lit(p, SKIN, line);
        p.circle(c.x - 28, c.y + 4, 8);
        K::lit(p, SKIN.shade(-0.05), line * 0.8);
        K::eye(p, {c.x + 14, c.y - 4}, 6, 0.4, 0);
        p.circle(c.x + 34, c.y + 6, 7);
        K::lit(p, SKIN.shade(-0.08), line * 0.8);
        // A big grin under a bushy moustache.
        cairo_new_path(p.cr());
        // With y downwards, the arc from 0.2 to 2.6 radians passes through the bottom of the
        // circle and so curves as a smile. Its lowest point is 26 below the head's centre; the
        // moustache, painted next, reaches down only to 18.
        cairo_arc(p.cr(), c.x + 16, c.y + 14, 12, 0.2, 2.6);
        p.stroke(Color::hex("#5A3825"), line);
        p.ellipse(c.x + 20, c.y + 12, 14, 6);
        K::lit(p, Color::hex("#8B5A2B"), line * 0.7);
        // Cap with a peak.
        cairo_new_path(p.cr());
        cairo_move_to(p.cr(), c.x - 36, c.y - 10);
        cairo_curve_to(p.cr(), c.x - 38, c.y - 52, c.x + 30, c.y - 56, c.x + 36, c.y - 14);
        cairo_close_path(p.cr());
        K::lit(p, Color::hex("#E76F51"), line);
        // The peak ends 50 right of the head's centre, well past the face's radius of 36, which is
        // why the box reaches further right than left.
        p.roundedRect(c.x + 14, c.y - 20, 36, 10, 5);
        K::lit(p, Color::hex("#E76F51").shade(-0.2), line);
    });
    limb("arm_near_upper", SHOULDER_NEAR, ELBOW_NEAR, 20, SUIT);
    limb("arm_near_lower", ELBOW_NEAR, HAND_NEAR, 18, SUIT);
    Point drink{HAND_NEAR.x, HAND_NEAR.y - 16};
    rig.part("drink", "drink", pre + "drink", Box{drink.x - 26, drink.y - 30, drink.x + 26, drink.y + 34},
             [=](Painter& p) {
                 can(p, drink, line);
                 // His fist round the can.
                 p.ellipse(drink.x, drink.y + 12, 14, 11);
                 K::lit(p, SKIN, line);
             });
    Point spark{HAND_NEAR.x + 14, HAND_NEAR.y - 40};
    rig.slot("sparkle", "sparkle", "sparkle", std::nullopt, true);
    rig.attach("default", "sparkle", "sparkle", pre + "sparkle",
               Box{spark.x - 20, spark.y - 20, spark.x + 20, spark.y + 20}, [=](Painter& p) {
                   K::star(p, spark, 16, 4);
                   p.fill(Color::hex("#FFF3B0"));
                   p.glow(spark.x, spark.y, 16, Color::hex("#FFFFFF").withAlpha(0.8));
               });

    // Waving the drink from side to side, bouncing on his toes, the other hand on his belly.
    for (const std::string& animation : request.entry.animations) {
        // Each term uses a whole multiple of a, with at most a fixed offset, so the pose at phase
        // 1 equals the one at 0 and the loop closes without a jump.
        rig.loopPoses(animation, PERIOD, 12, [&](double phase) {
            double a = 2 * PI * phase;
            CharacterRig::Pose pose;
            pose["body"] = {.turn = 3 * std::sin(a), .shift = Point{0, 4 * std::abs(std::sin(a))}};
            pose["head"] = {.turn = -4 * std::sin(a) + 3 * std::sin(2 * a)};
            pose["arm_near_upper"] = {.turn = 18 * std::sin(a)};
            // The offsets of 0.5 here and 1 on the can make them peak ahead of the upper arm, by
            // about 0.1 and 0.2 seconds in a 1.2 second loop, so the wave bends instead of
            // swinging stiffly.
            pose["arm_near_lower"] = {.turn = 22 * std::sin(a + 0.5)};
            pose["drink"] = {.turn = 12 * std::sin(a + 1)};
            pose["arm_far_upper"] = {.turn = 6 * std::sin(2 * a)};
            pose["arm_far_lower"] = {.turn = 10 * std::sin(2 * a + 0.4)};
            pose["sparkle"] = {.scaleX = 0.6 + 0.5 * std::abs(std::sin(a)),
                               .scaleY = 0.6 + 0.5 * std::abs(std::sin(a))};
            return pose;
        });
        // Only the alpha changes. It is full at 0.3 and 0.9 seconds, just when the scale above
        // peaks at 1.1, and zero at the start, middle and end, so the sparkle flashes twice a
        // loop.
        rig.animation(animation).color("sparkle",
                                       {{0, Color::hex("#FFFFFF00")},
                                        {PERIOD * 0.25, Color::hex("#FFFFFFFF"), W::Bezier{0.2, 0.7, 0.4, 1}},
                                        {PERIOD * 0.5, Color::hex("#FFFFFF00"), W::Stepped{}},
                                        {PERIOD * 0.75, Color::hex("#FFFFFFFF")},
                                        {PERIOD, Color::hex("#FFFFFF00")}});
    }
    return rig.finish();
}

void Coach::registerArt(ArtCatalog& catalog) { catalog.addSkeleton(config.game.coach.spine, _skeleton); }

}  // namespace bundlegen
