/*
 * Builds the cheering spectators, all on one body plan, with a number taken from the file name
 * choosing the colours, the cheer and its tempo. registerArt gathers the matching skeleton files
 * from the config and gives each to the catalog with _fan as its builder. _fan lays the bones with
 * the hands where armsAt puts them at phase 0, paints the parts from back to front, then samples
 * armsAt again round the loop. Both passes find the elbows with the same K::reach call, so the
 * painted arms and the animated bones have equal lengths. Flags and the held-up scarf exist only
 * for the cheers that use them, and the animation checks for flags before moving them.
 */
#include "tools/bundlegen/characters/Fans.h"

#include <cmath>
#include <numbers>
#include <set>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/characters/CharacterRig.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;
constexpr double PI = std::numbers::pi;

// Figure space at scale 1: the root at the feet. Fans face the track, so the viewer: "near"
// is their left arm, on the right of the picture.
const Point HIP{0, -150}, NECK{0, -300}, HEAD{0, -352};
const Point SHOULDER_NEAR{50, -280}, SHOULDER_FAR{-50, -280};
// The upper arm and forearm together reach 134, so the hand offsets in armsAt have to stay within
// that distance of the shoulder.
constexpr double UPPER = 70, FORE = 64, HEAD_R = 52;

// The cheer picks the hands' path in armsAt and also decides in _fan which props are made and how
// high the body bounces.
enum class Cheer { FLAG, ARMS_UP, SCARF, CLAP, TWO_FLAGS };

struct Style {
    Color jacket, trousers, hat, scarf, skin;
    // The bands' colours from top to bottom; the middle one also tints the flag's outline. They
    // are read only for the two flag cheers, so the other styles leave them empty.
    Color flag[3];
    Cheer cheer;
    // Seconds for one loop of the cheer.
    double period;
};

Style styleOf(int number) {
    static const Style STYLES[] = {
        {Color::hex("#E63946"),
         Color::hex("#1D3557"),
         Color::hex("#FFD166"),
         Color::hex("#FFFFFF"),
         Color::hex("#F5CBA7"),
         {Color::hex("#FFD166"), Color::hex("#1D6FB8"), Color::hex("#FFFFFF")},
         Cheer::FLAG,
         1.0},
        {Color::hex("#2A9D8F"),
         Color::hex("#264653"),
         Color::hex("#E76F51"),
         Color::hex("#F4A261"),
         Color::hex("#C68B59"),
         {},
         Cheer::ARMS_UP,
         0.8},
        {Color::hex("#F4A261"),
         Color::hex("#3D405B"),
         Color::hex("#6A4C93"),
         Color::hex("#E63946"),
         Color::hex("#F1C27D"),
         {},
         Cheer::SCARF,
         1.2},
        {Color::hex("#457B9D"),
         Color::hex("#1D3557"),
         Color::hex("#E63946"),
         Color::hex("#FFD166"),
         Color::hex("#8D5524"),
         {},
         Cheer::CLAP,
         0.6},
        {Color::hex("#9B5DE5"),
         Color::hex("#2B2D42"),
         Color::hex("#00BBF9"),
         Color::hex("#FEE440"),
         Color::hex("#F5CBA7"),
         {Color::hex("#E63946"), Color::hex("#FFFFFF"), Color::hex("#2A9D8F")},
         Cheer::FLAG,
         1.1},
        {Color::hex("#06D6A0"),
         Color::hex("#073B4C"),
         Color::hex("#EF476F"),
         Color::hex("#FFFFFF"),
         Color::hex("#E0AC69"),
         {Color::hex("#FFD166"), Color::hex("#EF476F"), Color::hex("#118AB2")},
         Cheer::TWO_FLAGS,
         0.9},
    };
    // Numbers start at 1 and wrap round: 1 and 7 both take the first style, 6 takes the last, and
    // anything below 1 counts as 1. The 6 is the table's length and has to change with it.
    return STYLES[(std::max(number, 1) - 1) % 6];
}

// Reads the digits that stand directly before the last dot: a name ending in "12.json" gives 12,
// while "12_b.json" has no digit there and gives 1.
int numberOf(const std::string& path) {
    size_t end = path.rfind('.'), start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(path[start - 1]))) --start;
    return start == end ? 1 : std::stoi(path.substr(start, end - start));
}

// The hands' places over the cheer's loop, relative to the shoulders.
struct Arms {
    // Offsets with y downwards, so a negative y holds the hand above its shoulder.
    Point nearHand, farHand;
};

// Gives both hands' offsets for a phase from 0 to 1. Every path is built from sines and cosines of
// whole multiples of a, so it ends where it began. The longest offset is the scarf's at (46,
// -122), about 130, which is still within the arm's 134.
Arms armsAt(Cheer cheer, double phase) {
    double a = 2 * PI * phase, s = std::sin(a);
    // Raised hands stay clear of the face, out to the sides.
    switch (cheer) {
        case Cheer::FLAG:
            // Only the near hand waves; the far arm hangs almost straight down at the side.
            return {{34 + 26 * s, -112 + 10 * std::cos(a)}, {-14, 116}};
        case Cheer::ARMS_UP:
            return {{40 + 16 * s, -112 + 12 * std::abs(s)}, {-40 - 16 * s, -112 + 12 * std::abs(s)}};
        case Cheer::SCARF:
            // Both hands shift by the same 22 * s, so they keep their distance: with the shoulders
            // 100 apart it is 148, which lets one rigid picture of the scarf span them.
            return {{24 + 22 * s, -122}, {-24 + 22 * s, -122}};
        case Cheer::CLAP: {
            // Falls from 1 to 0 and back twice a loop, giving two claps. Open, the hands are at 36
            // and -36 from the middle; closed, at 10 and -10, where their circles of radius 16
            // overlap.
            double open = (1 + std::cos(2 * a)) / 2;
            return {{-40 + 26 * open, 70 - 16 * open}, {40 - 26 * open, 70 - 16 * open}};
        }
        case Cheer::TWO_FLAGS:
            return {{40 + 22 * s, -110}, {-40 + 22 * s, -110}};
    }
    // Each cheer returns from its own case above, so this serves only a value outside the enum.
    return {};
}

void flagPicture(Painter& p, Point pole, const Color (&colours)[3], double wave, double line, bool mirrored) {
    // A pole and a flag in three bands, rippling, flying outwards.
    p.save();
    if (mirrored) {
        // Together the two steps turn x into 2 * pole.x - x. The pole stays where it is, and the
        // flag's outer edge goes from 118 right of it to 118 left.
        p.translate(pole.x * 2, 0);
        p.scale(-1, 1);
    }
    K::limb(p, {pole.x, pole.y + 40}, {pole.x, pole.y - 150}, 7, Color::hex("#8D6E63"), line * 0.7);
    // Traces a strip between two heights without painting it. The ripple depends on wave and not
    // on the height, so neighbouring bands share the same edge and leave no gap; at the pole it is
    // zero, which keeps the cloth fixed there.
    auto band = [&](double y0, double y1) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, pole.x, pole.y + y0);
        cairo_curve_to(cr, pole.x + 40, pole.y + y0 - 14 * wave, pole.x + 80, pole.y + y0 + 14 * wave, pole.x + 118,
                       pole.y + y0 + 4 * wave);
        cairo_line_to(cr, pole.x + 118, pole.y + y1 + 4 * wave);
        cairo_curve_to(cr, pole.x + 80, pole.y + y1 + 14 * wave, pole.x + 40, pole.y + y1 - 14 * wave, pole.x,
                       pole.y + y1);
        cairo_close_path(cr);
    };
    for (int i = 0; i < 3; ++i) {
        band(-146 + i * 26, -146 + (i + 1) * 26);
        p.fill(colours[i]);
    }
    // The three bands of 26 run from -146 to -68; tracing that whole span again puts one outline
    // round the flag and none between the colours.
    band(-146, -68);
    p.stroke(K::outlineOf(colours[1]), line * 0.8);
    p.restore();
}

}  // namespace

SkeletonArt Fans::_fan(const ArtRequest& request) {
    CharacterRig rig(request, K::drawScale(request.entry.path));
    const double line = rig.line();
    const int number = numberOf(request.entry.path);
    const Style st = styleOf(number);
    // The number itself goes into the picture names, not the wrapped style, so fans 1 and 7 look
    // alike but keep separate names.
    const std::string pre = "fan" + std::to_string(number) + "_";
    // At phase 0 the body neither leans nor bounces, so arms built from this pose match the first
    // moment of the loop.
    Arms rest = armsAt(st.cheer, 0);
    auto handOf = [&](const Arms& arms, bool near) {
        Point sh = near ? SHOULDER_NEAR : SHOULDER_FAR;
        Point d = near ? arms.nearHand : arms.farHand;
        return Point{sh.x + d.x, sh.y + d.y};
    };

    rig.bone("root", "", {0, 0});
    rig.boneTo("body", "root", HIP, NECK);
    rig.boneTo("head", "body", NECK, HEAD);
    for (bool near : {false, true}) {
        std::string side = near ? "_near" : "_far";
        Point sh = near ? SHOULDER_NEAR : SHOULDER_FAR, hand = handOf(rest, near);
        // The last argument is opposite for the two arms, so their elbows bend to mirrored sides.
        // The pictures and the animation below have to repeat this call with the same arguments,
        // or the limbs would no longer fit their bones.
        Point elbow = K::reach(sh, hand, UPPER, FORE, near ? 1 : -1);
        rig.boneTo("arm" + side + "_upper", "body", sh, elbow);
        rig.boneTo("arm" + side + "_lower", "arm" + side + "_upper", elbow, hand);
    }
    bool flags = st.cheer == Cheer::FLAG || st.cheer == Cheer::TWO_FLAGS;
    // Makes one arm, with its flag if that hand holds one. The flag's slot comes before the arm's,
    // so the hand is drawn over the pole. The far arm is made before the legs and body and the
    // near arm last, which puts one behind the figure and the other in front.
    auto arm = [&](bool near) {
        std::string side = near ? "_near" : "_far";
        Point sh = near ? SHOULDER_NEAR : SHOULDER_FAR, hand = handOf(rest, near);
        Point elbow = K::reach(sh, hand, UPPER, FORE, near ? 1 : -1);
        Color c = near ? st.jacket : st.jacket.shade(-0.15);
        // FLAG gives a flag to the near hand only, TWO_FLAGS to both. The animation finds out
        // which exist by asking for these bone and slot names.
        if (flags && (near || st.cheer == Cheer::TWO_FLAGS)) {
            rig.bone("flag" + side, "arm" + side + "_lower", hand, 90, false);
            rig.slot("flag" + side, "flag" + side, "flag_a");
            for (int frame = 0; frame < 2; ++frame) {
                std::string key = frame ? "flag_b" : "flag_a";
                Box box = near ? Box{hand.x - 16, hand.y - 170, hand.x + 132, hand.y + 50}
                               : Box{hand.x - 132, hand.y - 170, hand.x + 16, hand.y + 50};
                // Both frames are the same flag with the ripple turned over. The far hand needs
                // pictures of its own because they are mirrored to fly outwards.
                rig.attach("default", "flag" + side, key, pre + (near ? "" : "far_") + key, box,
                           [=](Painter& p) { flagPicture(p, hand, st.flag, frame ? -1 : 1, line, !near); });
            }
        }
        rig.part("arm" + side + "_upper", "arm" + side + "_upper", pre + "arm" + side + "_upper",
                 Box{std::min(sh.x, elbow.x) - 24, std::min(sh.y, elbow.y) - 24, std::max(sh.x, elbow.x) + 24,
                     std::max(sh.y, elbow.y) + 24},
                 [=](Painter& p) { K::limb(p, sh, elbow, 30, c, line); });
        rig.part("arm" + side + "_lower", "arm" + side + "_lower", pre + "arm" + side + "_lower",
                 Box{std::min(elbow.x, hand.x) - 26, std::min(elbow.y, hand.y) - 26, std::max(elbow.x, hand.x) + 26,
                     std::max(elbow.y, hand.y) + 26},
                 [=](Painter& p) {
                     K::limb(p, elbow, hand, 26, c, line);
                     p.circle(hand.x, hand.y, 16);
                     K::lit(p, st.skin, line);
                 });
    };
    arm(false);
    // The legs hang on the root, so the feet stay planted while the body bounces. The jacket is
    // drawn over them and at rest hides their top 20 units.
    rig.part("legs", "root", pre + "legs", Box{-70, -170, 70, 16}, [=](Painter& p) {
        for (double x : {-24.0, 24.0}) {
            K::limb(p, {x, -150}, {x, -20}, 42, st.trousers, line);
            p.roundedRect(x - 26, -26, 52, 24, 10);
            K::lit(p, Color::hex("#3A2E2A"), line);
        }
    });
    rig.part("body", "body", pre + "body", Box{-84, -330, 84, -120}, [=](Painter& p) {
        // A round padded jacket with a zip, and a scarf round the neck, its end hanging down.
        p.roundedRect(-64, -310, 128, 180, 56);
        K::lit(p, st.jacket, line);
        cairo_move_to(p.cr(), 0, -292);
        cairo_line_to(p.cr(), 0, -136);
        p.stroke(st.jacket.shade(-0.4), line);
        p.roundedRect(-54, -318, 108, 34, 16);
        K::lit(p, st.scarf, line);
        p.roundedRect(14, -300, 28, 74, 10);
        K::lit(p, st.scarf, line);
        // The scarf's stripes take the hat's colour, and the hat's band and bobble take the
        // scarf's, so a style needs two different colours for them to show.
        for (double y : {-280.0, -258.0}) {
            p.rect(14, y, 28, 8);
            p.fill(st.hat);
        }
    });
    rig.part("head", "head", pre + "head", Box{HEAD.x - 74, HEAD.y - 100, HEAD.x + 74, HEAD.y + 64}, [=](Painter& p) {
        Point c = HEAD;
        // Ears, the face, two bright eyes and a wide open cheering mouth.
        for (double side : {-1.0, 1.0}) {
            // The ears are painted before the face, which covers their inner halves.
            p.circle(c.x + side * HEAD_R * 0.98, c.y + 4, HEAD_R * 0.2);
            K::lit(p, st.skin.shade(-0.05), line * 0.8);
        }
        p.circle(c.x, c.y, HEAD_R);
        K::lit(p, st.skin, line);
        for (double side : {-1.0, 1.0}) {
            K::eye(p, {c.x + side * 18, c.y - 8}, 9, 0, -0.2);
            p.circle(c.x + side * 30, c.y + 14, 9);
            p.fill(Color::hex("#F28B82").withAlpha(0.6));
        }
        cairo_new_path(p.cr());
        cairo_move_to(p.cr(), c.x - 20, c.y + 12);
        cairo_curve_to(p.cr(), c.x - 16, c.y + 38, c.x + 16, c.y + 38, c.x + 20, c.y + 12);
        cairo_close_path(p.cr());
        p.fillOutlined(Color::hex("#8C2F39"), Color::hex("#2B2B2B"), line * 0.8);
        // A bobble hat in the fan's colours.
        cairo_new_path(p.cr());
        cairo_move_to(p.cr(), c.x - HEAD_R * 1.06, c.y - HEAD_R * 0.3);
        cairo_curve_to(p.cr(), c.x - HEAD_R * 1.1, c.y - HEAD_R * 1.55, c.x + HEAD_R * 1.1, c.y - HEAD_R * 1.55,
                       c.x + HEAD_R * 1.06, c.y - HEAD_R * 0.3);
        cairo_close_path(p.cr());
        K::lit(p, st.hat, line);
        // The band spans 0.5 to 0.16 head radii above the centre, so it covers the crown's lower
        // edge at 0.3.
        p.roundedRect(c.x - HEAD_R * 1.12, c.y - HEAD_R * 0.5, HEAD_R * 2.24, HEAD_R * 0.34, HEAD_R * 0.15);
        K::lit(p, st.scarf, line);
        p.circle(c.x, c.y - HEAD_R * 1.32, HEAD_R * 0.22);
        K::lit(p, st.scarf, line);
    });
    if (st.cheer == Cheer::SCARF) {
        // The scarf held up between both hands.
        rig.bone("banner", "arm_near_lower", handOf(rest, true), 0, false);
        Point a = handOf(rest, false), b = handOf(rest, true);
        rig.part("banner", "banner", pre + "banner", Box{a.x - 20, a.y - 40, b.x + 20, b.y + 60}, [=](Painter& p) {
            cairo_new_path(p.cr());
            cairo_move_to(p.cr(), a.x, a.y - 10);
            // The cloth is 24 deep throughout, its two edges having the same curve. In the middle
            // it sags 37.5 below its ends.
            cairo_curve_to(p.cr(), a.x + 30, a.y + 40, b.x - 30, b.y + 40, b.x, b.y - 10);
            cairo_line_to(p.cr(), b.x, b.y + 14);
            cairo_curve_to(p.cr(), b.x - 30, b.y + 64, a.x + 30, a.y + 64, a.x, a.y + 14);
            cairo_close_path(p.cr());
            K::lit(p, st.scarf, line);
            for (double t : {0.3, 0.5, 0.7}) {
                Point m = K::along(a, b, t);
                p.rect(m.x - 5, m.y + 14, 10, 22);
                p.fill(st.hat);
            }
        });
    }
    arm(true);

    for (const std::string& animation : request.entry.animations) {
        rig.loopPoses(animation, st.period, 12, [&](double phase) {
            double a = 2 * PI * phase;
            CharacterRig::Pose pose;
            // Bouncing on the spot, head bobbing with the cheer.
            double bounce = std::abs(std::sin(a)) * (st.cheer == Cheer::ARMS_UP ? 30 : 14);
            // The sine's absolute value gives two hops a loop. A positive shift lifts the body,
            // although y grows downwards in the figure's points.
            pose["body"] = {.turn = 4 * std::sin(a), .shift = Point{0, bounce}};
            pose["head"] = {.turn = -6 * std::sin(a + 0.6)};
            Arms arms = armsAt(st.cheer, phase);
            // The body's turn again, in radians. It must follow any change to the turn above,
            // since the shoulders are worked out from it.
            double lean = 4 * std::sin(a) * PI / 180;
            for (bool near : {false, true}) {
                std::string side = near ? "_near" : "_far";
                Point sh0 = near ? SHOULDER_NEAR : SHOULDER_FAR;
                double dx = sh0.x - HIP.x, dy = sh0.y - HIP.y;
                // Moves the shoulder as the body bone does: turned about the hip, then lifted by
                // the bounce. At a quarter of the loop, with a lean of 4 degrees and a bounce of
                // 14, the near shoulder goes from (50, -280) to about (40.8, -297.2).
                Point sh{HIP.x + dx * std::cos(lean) + dy * std::sin(lean),
                         HIP.y - bounce - dx * std::sin(lean) + dy * std::cos(lean)};
                Point d = near ? arms.nearHand : arms.farHand;
                Point hand{sh.x + d.x, sh.y + d.y};
                Point elbow = K::reach(sh, hand, UPPER, FORE, near ? 1 : -1);
                // The arms get angles measured from the moved joints, not turns added to the rest
                // pose, so the hands follow armsAt whatever the body does.
                pose["arm" + side + "_upper"] = {.angle = K::angleOf(sh, elbow)};
                pose["arm" + side + "_lower"] = {.angle = K::angleOf(elbow, hand)};
                if (rig.writer().hasBone("flag" + side)) pose["flag" + side] = {.turn = 18 * std::sin(a + 0.8)};
            }
            return pose;
        });
        W::Animation& anim = rig.animation(animation);
        for (const char* side : {"_near", "_far"}) {
            std::string slot = std::string("flag") + side;
            if (!rig.writer().hasSlot(slot)) continue;
            // Swapping the two frames every quarter of the period ripples the flag twice a loop;
            // the last frame holds until the loop returns to flag_a.
            anim.attachment(
                slot,
                {{0, "flag_a"}, {st.period / 4, "flag_b"}, {st.period / 2, "flag_a"}, {st.period * 3 / 4, "flag_b"}});
        }
    }
    return rig.finish();
}

void Fans::registerArt(ArtCatalog& catalog) {
    // Several object kinds may name the same skeleton file; the set registers it once.
    std::set<std::string> files;
    for (const auto& [name, kind] : config.game.objects)
        if (kind.spine && kind.spine->file.rfind(PREFIX, 0) == 0) files.insert(kind.spine->file);
    for (const std::string& file : files) catalog.addSkeleton(file, _fan);
}

}  // namespace bundlegen
