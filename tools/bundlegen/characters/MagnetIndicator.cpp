/*
 * Draws a horseshoe magnet, the arcs of its field and a star-shaped glint, and keys the animations
 * that bring it in, keep it hovering and take it away. registerArt() ties the builder to the
 * skeleton file named in the config; _skeleton() then puts bones, slots, pictures and animations
 * on one CharacterRig. The field and the glint hang on the magnet's bone, so they follow its
 * moves, while slot colours decide when they show. The animations join without a jump because
 * appear ends, idle starts and ends, and disappear starts in one state: setup pose, magnet opaque,
 * field at alpha B0, glint clear.
 */
#include "tools/bundlegen/characters/MagnetIndicator.h"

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

const W::Bezier EASE_OUT{0.2, 0.7, 0.4, 1};
const W::Bezier EASE_IN{0.55, 0, 0.9, 0.5};
const W::Bezier EASE_IN_OUT{0.42, 0, 0.58, 1};

// Over the skier's hat: the indicator is placed where the skier is.
const Point CENTRE{SkierFigure::HEAD_CENTRE.x, SkierFigure::HEAD_CENTRE.y - SkierFigure::HEAD_RADIUS * 3.2};
constexpr double SIZE = 60;

}  // namespace

SkeletonArt MagnetIndicator::_skeleton(const ArtRequest& request) {
    CharacterRig rig(request, K::drawScale(request.entry.path));
    const double line = rig.line();
    const Point c = CENTRE;
    rig.bone("root", "", {0, 0});
    rig.bone("magnet", "root", c);
    // The pivot of the field lies 66 units below the magnet's centre, among the arcs, so the pulse
    // in the idle animation swells them about their own middle and not about the horseshoe.
    rig.bone("field", "magnet", {c.x, c.y + SIZE * 1.1});

    // The last two hex digits are the alpha, so the field is clear in the setup pose and stays
    // unseen until an animation keys the slot's colour.
    rig.slot("field", "field", "field", Color::hex("#FFFFFF00"), true);
    rig.attach("default", "field", "field", "field",
               Box{c.x - SIZE * 1.6, c.y + SIZE * 0.3, c.x + SIZE * 1.6, c.y + SIZE * 2.2}, [=](Painter& p) {
                   // Arcs of the field spreading down towards the skier.
                   for (int i = 0; i < 3; ++i) {
                       // Radii come out at 33, 55.8 and 78.6 units and the alphas below at 0.9,
                       // 0.65 and 0.4, so the field fades with distance. Cairo angles grow towards
                       // +y, which points down here, so PI/4 to 3PI/4 is the lower quarter of each
                       // circle.
                       double r = SIZE * (0.55 + 0.38 * i);
                       cairo_new_path(p.cr());
                       cairo_arc(p.cr(), c.x, c.y + SIZE * 0.5, r, PI * 0.25, PI * 0.75);
                       p.stroke(Color::hex("#FFE8A3").withAlpha(0.9 - 0.25 * i), SIZE * 0.09);
                   }
               });
    rig.part("magnet", "magnet", "magnet", Box{c.x - SIZE * 1.2, c.y - SIZE * 1.2, c.x + SIZE * 1.2, c.y + SIZE * 1.3},
             [=](Painter& p) {
                 // A horseshoe opening downwards: a thick arc, white tips at its two ends.
                 cairo_t* cr = p.cr();
                 const double ro = SIZE, ri = SIZE * 0.45, leg = SIZE * 0.7;
                 auto shoe = [&] {
                     cairo_new_path(cr);
                     // PI to 2PI runs over the top. The path then goes down and up the right leg,
                     // back over the inner arc in the opposite direction, and down the left leg,
                     // so the closing line is the left outer side.
                     cairo_arc(cr, c.x, c.y, ro, PI, 2 * PI);
                     cairo_line_to(cr, c.x + ro, c.y + leg);
                     cairo_line_to(cr, c.x + ri, c.y + leg);
                     cairo_line_to(cr, c.x + ri, c.y);
                     cairo_arc_negative(cr, c.x, c.y, ri, 2 * PI, PI);
                     cairo_line_to(cr, c.x - ri, c.y + leg);
                     cairo_line_to(cr, c.x - ro, c.y + leg);
                     cairo_close_path(cr);
                 };
                 shoe();
                 K::lit(p, Color::hex("#E63946"), 0, 0.25);
                 p.save();
                 // The outline is built afresh for each use because cairo_clip() consumes the
                 // current path. The clip has to stay between save() and restore(), or it would
                 // also cut the outline stroked afterwards.
                 shoe();
                 cairo_clip(cr);
                 // With SIZE 60 the white starts 23.1 units below the centre and would reach 65.1,
                 // while the legs end at 42. The clip trims the surplus and leaves tips 18.9 units
                 // tall.
                 p.rect(c.x - ro - 2, c.y + leg * 0.55, 2 * ro + 4, leg);
                 p.fill(Color::hex("#F8F9FA"));
                 p.restore();
                 shoe();
                 // The outline comes after the white tips so that they don't cover its inner half.
                 p.stroke(K::outlineOf(Color::hex("#E63946")), line);
                 cairo_new_path(cr);
                 cairo_arc(cr, c.x, c.y, (ro + ri) / 2, PI * 1.15, PI * 1.45);
                 p.stroke(Color{1, 1, 1, 0.6}, SIZE * 0.1);
             });
    rig.bone("sparkle", "magnet", {c.x + SIZE * 0.9, c.y - SIZE * 0.9});
    rig.slot("sparkle", "sparkle", "sparkle", Color::hex("#FFFFFF00"), true);
    Point s{c.x + SIZE * 0.9, c.y - SIZE * 0.9};
    rig.attach("default", "sparkle", "sparkle", "sparkle", Box{s.x - 26, s.y - 26, s.x + 26, s.y + 26},
               [=](Painter& p) {
                   K::star(p, s, 22, 5);
                   p.fill(Color::hex("#FFF3B0"));
                   p.glow(s.x, s.y, 22, Color{1, 1, 1, 0.8});
               });

    const auto& names = config.game.skier.magnet_indicator.spine.animations;
    auto name = [&](const std::string& role) {
        auto it = names.find(role);
        // A role missing from the config stops the build here. All three names are looked up
        // before the first key is written.
        if (it == names.end()) throw std::invalid_argument("the magnet indicator has no " + role);
        return it->second;
    };
    const std::string appear = name("appear"), idle = name("idle"), disappear = name("disappear");
    // Pops in with an overshoot.
    rig.keyPoses(
        appear, {{0, {{"magnet", {.shift = Point{0, -50}, .scaleX = 0.1, .scaleY = 0.1}}}, EASE_OUT},
                 {0.22, {{"magnet", {.turn = -12, .shift = Point{0, 8}, .scaleX = 1.25, .scaleY = 1.25}}}, EASE_IN_OUT},
                 {0.4, {{"magnet", {}}}}});
    // The glint flares at 0.22 s, the moment the magnet reaches its largest scale of 1.25, and the
    // field stays clear until 0.2 s so that it grows in only as the magnet settles.
    rig.animation(appear)
        .color("magnet", {{0, Color::hex("#FFFFFF00")}, {0.15, Color::hex("#FFFFFFFF")}})
        .color("field", {{0, Color::hex("#FFFFFF00")}, {0.2, Color::hex("#FFFFFF00")}, {0.4, Color::hex("#FFFFFFB0")}})
        .color("sparkle",
               {{0, Color::hex("#FFFFFF00")}, {0.22, Color::hex("#FFFFFFFF")}, {0.4, Color::hex("#FFFFFF00")}});
    // Hovers, rocking gently, the field pulsing and a glint now and then.
    const double T = HOVER_PERIOD;
    // The rocking follows sin(a) and the field's scale sin(2a), so the field swells twice in one
    // hover. All terms are zero at phase 0 and again at phase 1, which closes the loop on the
    // setup pose.
    rig.loopPoses(idle, T, 12, [](double phase) {
        double a = 2 * PI * phase;
        return CharacterRig::Pose{
            {"magnet", {.turn = 6 * std::sin(a), .shift = Point{0, 10 * std::sin(a)}}},
            {"field", {.scaleX = 1 + 0.12 * std::sin(2 * a), .scaleY = 1 + 0.12 * std::sin(2 * a)}}};
    });
    // The keys are fractions of T so that they keep step with the poses above if HOVER_PERIOD
    // changes. At 1.2 s the glint brightens until 0.72 s, is held by the stepped key until 0.9 s
    // and then goes out at once.
    rig.animation(idle)
        .color("magnet", {{0, Color::hex("#FFFFFFFF")}, {T, Color::hex("#FFFFFFFF")}})
        .color("field", {{0, Color::hex("#FFFFFFB0")},
                         {T / 4, Color::hex("#FFFFFF50"), EASE_IN_OUT},
                         {T / 2, Color::hex("#FFFFFFB0"), EASE_IN_OUT},
                         {T * 3 / 4, Color::hex("#FFFFFF50"), EASE_IN_OUT},
                         {T, Color::hex("#FFFFFFB0")}})
        .color("sparkle", {{0, Color::hex("#FFFFFF00")},
                           {T * 0.6, Color::hex("#FFFFFFFF"), W::Stepped{}},
                           {T * 0.75, Color::hex("#FFFFFF00")},
                           {T, Color::hex("#FFFFFF00")}});
    // Spins up and away, shrinking.
    rig.keyPoses(disappear,
                 {{0, {{"magnet", {}}}, EASE_IN_OUT},
                  {0.15, {{"magnet", {.turn = 15, .shift = Point{0, -10}, .scaleX = 1.2, .scaleY = 1.2}}}, EASE_IN},
                  {0.45, {{"magnet", {.turn = -150, .shift = Point{0, 140}, .scaleX = 0.05, .scaleY = 0.05}}}}});
    // The magnet stays opaque through its short swell and fades from 0.2 s, while it shrinks. The
    // glint is keyed clear from start to end, so none shows on the way out.
    rig.animation(disappear)
        .color("magnet",
               {{0, Color::hex("#FFFFFFFF")}, {0.2, Color::hex("#FFFFFFFF")}, {0.45, Color::hex("#FFFFFF00")}})
        .color("field", {{0, Color::hex("#FFFFFFB0")}, {0.15, Color::hex("#FFFFFF00")}})
        .color("sparkle", {{0, Color::hex("#FFFFFF00")}, {0.45, Color::hex("#FFFFFF00")}});
    return rig.finish();
}

void MagnetIndicator::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.skier.magnet_indicator.spine.file, _skeleton);
}

}  // namespace bundlegen
