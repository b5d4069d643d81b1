/*
 * Builds a second skeleton of Brek, crouched on a rocket, with a looping flight and an exit in
 * which he hops off and skis on. _skeleton adds the skier's bones, then the rocket, flame, smoke
 * and puff, then the skier's parts, so the rocket's slots come first and are drawn behind him.
 * _riding gives the stance that _flight bobs and _exit starts from. The exit ends on the running
 * stride's first pose. Look and skin colours come from Brek.
 */
#include "tools/bundlegen/characters/BrekRocket.h"

#include <cmath>
#include <numbers>

#include "config/Config.h"
#include "tools/bundlegen/characters/Brek.h"
#include "tools/bundlegen/characters/CharacterKit.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;
using Stance = SkierFigure::Stance;
constexpr double PI = std::numbers::pi;

const W::Bezier EASE_OUT{0.2, 0.7, 0.4, 1};
const W::Bezier EASE_IN{0.55, 0, 0.9, 0.5};
const W::Bezier EASE_IN_OUT{0.42, 0, 0.58, 1};

// The rocket lies under the skis, its belly just over the snow.
constexpr double TOP = SkierFigure::SNOW - BrekRocket::LIFT;
// TOP lies LIFT above the snow, the same height by which _riding raises the skier, so his skis
// rest on the body. The belly clears the snow by 4.
constexpr double BOTTOM = SkierFigure::SNOW - 4;
constexpr double MID = (TOP + BOTTOM) / 2;
constexpr double TAIL = -250, NOSE = 200;

std::string animationFor(const std::string& role) { return config.game.skier.default_speed.animations.at(role); }

Stance raised(Stance s, double by) {
    // Hip, feet and hands are separate places, so they have to move together or the limbs would
    // stretch; the angles stay as they are. y grows downwards, so lifting subtracts.
    for (Point* p : {&s.hip, &s.footFront, &s.footBack, &s.handFront, &s.handBack}) p->y -= by;
    return s;
}

// A flame licking back from the nozzle: white-hot core, orange body, red tips.
void flame(Painter& p, double length, double width, double wobble) {
    cairo_t* cr = p.cr();
    const double x0 = TAIL - 6, y = MID;
    // The sides start w above and below the middle and meet at a tip len behind the nozzle, which
    // wobble pushes up or down. The second call, at 0.62 of both sizes, lays the core inside the
    // first: about 105 long in a flame of 170.
    auto tongue = [&](double len, double w) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y - w);
        cairo_curve_to(cr, x0 - len * 0.4, y - w * 1.1, x0 - len * 0.8, y - w * 0.4 + wobble, x0 - len, y + wobble);
        cairo_curve_to(cr, x0 - len * 0.8, y + w * 0.4 + wobble, x0 - len * 0.4, y + w * 1.1, x0, y + w);
        cairo_close_path(cr);
    };
    tongue(length, width);
    p.fillLinear({x0, y}, {x0 - length, y},
                 {{0, Color::hex("#FFB347")}, {0.6, Color::hex("#F3722C")}, {1, Color::hex("#D62828").withAlpha(0)}});
    tongue(length * 0.62, width * 0.62);
    p.fillLinear({x0, y}, {x0 - length * 0.62, y},
                 {{0, Color::hex("#FFFBEA")}, {1, Color::hex("#FFD166").withAlpha(0.2)}});
}

void puff(Painter& p, Point c, double r, double alpha) {
    p.circle(c.x, c.y, r);
    p.fillRadial({c.x - r * 0.3, c.y - r * 0.3}, r * 0.1, r * 1.1,
                 {{0, Color{1, 1, 1, alpha}},
                  {0.7, Color::hex("#E3E8EF").withAlpha(alpha * 0.9)},
                  {1, Color::hex("#C9D2DD").withAlpha(0)}});
}

}  // namespace

void BrekRocket::_rocketParts(CharacterRig& rig, const std::string& folder) {
    const double line = rig.line();
    // The flame is the rocket's child and follows its shifts, turns and scale. Smoke and puff hang
    // from the root and stay behind when the rocket flies off.
    rig.bone("smoke", "root", {TAIL - 150, MID});
    rig.bone("puff", "root", {-40, SkierFigure::SNOW - 30});
    rig.bone("rocket", "root", {(TAIL + NOSE) / 2, MID});
    rig.bone("flame", "rocket", {TAIL - 6, MID}, 180);

    rig.slot("smoke", "smoke", "smoke", Color::hex("#FFFFFFCC"));
    rig.attach(
        "default", "smoke", "smoke", folder + "smoke", Box{TAIL - 420, MID - 80, TAIL + 40, MID + 70}, [](Painter& p) {
            for (int i = 0; i < 6; ++i) {
                // t runs from 0 to 1, so the puffs grow and thin out with distance: the first has
                // radius 24 and alpha 0.9, the last 54 and 0.4. The sine only makes their heights
                // uneven.
                double t = i / 5.0;
                puff(p, {TAIL - 40 - 340 * t, MID + 10 * std::sin(i * 1.7) - 12 * t}, 24 + 30 * t, 0.9 - 0.5 * t);
            }
        });
    rig.slot("puff", "puff", "puff", Color::hex("#FFFFFF00"));
    rig.attach("default", "puff", "puff", folder + "puff",
               Box{-200, SkierFigure::SNOW - 150, 120, SkierFigure::SNOW + 40}, [](Painter& p) {
                   const Point centres[] = {{-40, SkierFigure::SNOW - 40},
                                            {-110, SkierFigure::SNOW - 20},
                                            {30, SkierFigure::SNOW - 24},
                                            {-60, SkierFigure::SNOW - 90},
                                            {10, SkierFigure::SNOW - 80}};
                   for (const Point& c : centres) puff(p, c, 52, 0.95);
               });
    // Drawn normally, not added: an additive flame would vanish against the snow.
    rig.slot("rocket_flame", "flame", "flame_1");
    // The three drawings share one slot, which shows one at a time, and the animations make the
    // fire flicker by swapping them. The longest ends 216 behind the tail, a gap of 6 plus 210,
    // within the box's 240.
    const double lengths[] = {170, 210, 150}, wobbles[] = {0, 8, -6};
    for (int i = 0; i < 3; ++i) {
        std::string key = "flame_" + std::to_string(i + 1);
        rig.attach("default", "rocket_flame", key, folder + key, Box{TAIL - 240, MID - 44, TAIL, MID + 44},
                   [=](Painter& p) { flame(p, lengths[i], 30, wobbles[i]); });
    }
    rig.slot("rocket", "rocket", "rocket");
    rig.attach("default", "rocket", "rocket", folder + "rocket", Box{TAIL - 30, TOP - 60, NOSE + 20, BOTTOM + 60},
               [=](Painter& p) {
                   Color red = Color::hex("#D62828"), white = Color::hex("#F8F9FA"), steel = Color::hex("#8D99AE");
                   cairo_t* cr = p.cr();
                   // Fins above and below the tail.
                   for (double side : {-1.0, 1.0}) {
                       // side picks the edge and the direction at once: -1 goes 46 up from the
                       // top, 1 goes 46 down from the bottom.
                       double edge = side < 0 ? TOP : BOTTOM;
                       p.polygon({{TAIL + 10, edge},
                                  {TAIL - 20, edge + side * 46},
                                  {TAIL + 50, edge + side * 46},
                                  {TAIL + 100, edge}});
                       K::lit(p, red.shade(-0.1), line);
                   }
                   p.roundedRect(TAIL - 22, MID - 22, 30, 44, 6);
                   K::lit(p, steel, line);
                   // Filling, clipping and stroking each use up the path, so a lambda lays it out
                   // anew for each. The stroke comes last, after the restore, or the bands would
                   // cover its inner half and the clip cut off its outer half.
                   auto body = [&] {
                       cairo_new_path(cr);
                       cairo_move_to(cr, TAIL, TOP + 6);
                       cairo_line_to(cr, NOSE - 90, TOP);
                       cairo_curve_to(cr, NOSE - 40, TOP, NOSE - 6, MID - 14, NOSE, MID);
                       cairo_curve_to(cr, NOSE - 6, MID + 14, NOSE - 40, BOTTOM, NOSE - 90, BOTTOM);
                       cairo_line_to(cr, TAIL, BOTTOM - 6);
                       cairo_close_path(cr);
                   };
                   body();
                   K::lit(p, white, 0, 0.1);
                   p.save();
                   body();
                   cairo_clip(cr);
                   for (double x : {TAIL + 20.0, TAIL + 150.0, NOSE - 70.0}) {
                       // The bands overshoot the body by 10 above and below, and the clip trims
                       // them to its curve. The one at the nose is 100 wide to reach past the tip.
                       // Comparing with == works because both sides are the same whole number.
                       p.rect(x, TOP - 10, x == NOSE - 70 ? 100 : 60, BOTTOM - TOP + 20);
                       p.fill(red);
                   }
                   p.rect(TAIL, MID + 16, NOSE - TAIL, BOTTOM - MID);
                   p.fill(Color{0, 0, 0, 0.12});
                   p.restore();
                   body();
                   p.stroke(K::outlineOf(red), line);
                   p.circle(NOSE - 120, MID - 4, 15);
                   p.fillLinearPreserve({NOSE - 130, MID - 14}, {NOSE - 110, MID + 10},
                                        {{0, Color::hex("#BFE3F5")}, {1, Color::hex("#3D5A80")}});
                   p.stroke(steel.shade(-0.5), line);
               });
}

Stance BrekRocket::_riding(const SkierFigure& figure, double bob) {
    Stance s = raised(figure.tuck(), LIFT);
    // Only hip and hands move while the feet keep still on the rocket, so he bends his knees. A
    // positive bob sinks him: 14 lowers the hip by 14 and takes the pom from -40 to -12.
    s.hip.y += bob;
    s.handFront.y += bob;
    s.handBack.y += bob;
    s.pom = -40 + bob * 2;
    s.medal = -30;
    return s;
}

void BrekRocket::_flight(CharacterRig& rig, const SkierFigure& figure, const std::string& name) {
    const double period = 0.4;
    rig.loopPoses(name, period, 8, [&](double phase) {
        // Brek bobs once per loop, the rocket twice and the flame three times; whole numbers of
        // turns bring them back to where they began. The flame's scales run against each other, so
        // at 1.12 long it is 0.94 thick.
        double a = 2 * PI * phase;
        CharacterRig::Pose pose = figure.pose(_riding(figure, 4 * std::sin(a)));
        pose["rocket"] = {.shift = Point{0, 3 * std::sin(2 * a)}};
        pose["flame"] = {.scaleX = 1 + 0.12 * std::sin(3 * a), .scaleY = 1 - 0.06 * std::sin(3 * a)};
        pose["smoke"] = {.shift = Point{-20 * phase, 4 * std::sin(a)}, .scaleX = 1 + 0.1 * std::sin(a), .scaleY = 1};
        return pose;
    });
    W::Animation& a = rig.animation(name);
    std::vector<W::AttachmentKey> frames;
    // Six frames in 0.4 seconds, one about every 0.067, run through flame_1 to flame_3 twice. The
    // names must match those attached in _rocketParts.
    for (int i = 0; i < 6; ++i) frames.push_back({period * i / 6, "flame_" + std::to_string(i % 3 + 1)});
    a.attachment("rocket_flame", frames);
    a.color("smoke", {{0, Color::hex("#FFFFFFCC")},
                      {period / 2, Color::hex("#FFFFFF88"), EASE_IN_OUT},
                      {period, Color::hex("#FFFFFFCC")}});
}

void BrekRocket::_exit(CharacterRig& rig, const SkierFigure& figure, const std::string& name) {
    // The boost: the rocket dips, Brek hops off, the rocket climbs away and he lands skiing.
    // Three strides after landing end as the normal skeleton starts, in step.
    const double land = 0.9, end = land + 3 * Brek::RUNNING_PERIOD;
    // The end falls at 0.9 plus three strides of 0.7, which is 3.0. This stance equals the
    // flight's at phase 0, where the bob is 0, so the rider doesn't jump when the exit follows a
    // full loop.
    Stance ride = _riding(figure, 0);
    Stance dip = _riding(figure, 14);
    Stance hop = raised(figure.rest(), LIFT + 60);
    hop.footFront.y -= 20;
    hop.footBack.y -= 24;
    hop.torso = 8;
    hop.head = -6;
    hop.pom = 30;
    hop.skiFront = 8;
    hop.skiBack = 6;
    Stance landing = figure.stride(0);
    landing.hip.y += 36;
    landing.torso -= 12;
    landing.pom = -30;
    // Shifts count y upwards, unlike the points of a stance: -10 dips the rocket and 760 sends it
    // up. The flame inherits the rocket's scale, so at 0.6 its own 1.5 comes to 0.9.
    auto withRocket = [&](const Stance& s, Point shift, double turn, double scale) {
        CharacterRig::Pose pose = figure.pose(s);
        pose["rocket"] = {.turn = turn, .shift = shift, .scaleX = scale, .scaleY = scale};
        pose["flame"] = {.scaleX = 1.5, .scaleY = 1.2};
        pose["puff"] = {.scaleX = 0.4, .scaleY = 0.4};
        return pose;
    };
    std::vector<CharacterRig::PoseKey> keys = {
        {0, withRocket(ride, {0, 0}, 0, 1), EASE_IN_OUT},
        {0.2, withRocket(dip, {0, -10}, -3, 1), EASE_IN},
        {0.35, withRocket(hop, {140, 40}, 8, 1), EASE_IN},
        {1.0, withRocket(figure.stride(0), {1700, 760}, 28, 0.6)},
    };
    keys[1].pose["puff"] = {.scaleX = 0.4, .scaleY = 0.4};
    keys[2].pose["puff"] = {.scaleX = 0.8, .scaleY = 0.8};
    keys[3].pose["puff"] = {.scaleX = 1.6, .scaleY = 1.4};
    // Brek's own path: the hop, the landing, then strides.
    keys[3].pose = withRocket(landing, {1700, 760}, 28, 0.6);
    // The fourth key is the landing at 0.65, which leaves 0.25 seconds to straighten into the
    // first stride. The rocket has reached its far place by then, and the later keys repeat that
    // place to keep it there.
    keys[3].time = land - 0.25;
    keys[3].curve = EASE_OUT;
    keys[3].pose["puff"] = {.scaleX = 1.4, .scaleY = 1.2};
    const int samples = 16;
    for (int cycle = 0; cycle < 3; ++cycle)
        for (int i = 0; i < samples; ++i) {
            double phase = static_cast<double>(i) / samples;
            CharacterRig::Pose pose = withRocket(figure.stride(phase), {1700, 760}, 28, 0.6);
            pose["puff"] = {.scaleX = 1.6, .scaleY = 1.4};
            // Times rise from key to key. Cycle 1 with i at 8 has phase 0.5, so its key falls at
            // 0.9 + 1.5 * 0.7 = 1.95.
            keys.push_back({land + (cycle + phase) * Brek::RUNNING_PERIOD, pose});
        }
    // The loop stops at phase 15/16 of the third stride, so this key closes it on the stride's
    // first pose.
    CharacterRig::Pose last = withRocket(figure.stride(0), {1700, 760}, 28, 0.6);
    last["puff"] = {.scaleX = 1.6, .scaleY = 1.4};
    keys.push_back({end, last});
    rig.keyPoses(name, keys);

    W::Animation& a = rig.animation(name);
    a.color("puff", {{0, Color::hex("#FFFFFF00")},
                     {0.3, Color::hex("#FFFFFFFF"), EASE_OUT},
                     {1.4, Color::hex("#FFFFFF00")},
                     {end, Color::hex("#FFFFFF00")}});
    for (const char* slot : {"rocket", "rocket_flame"})
        a.color(slot, {{0, Color::hex("#FFFFFFFF")}, {0.6, Color::hex("#FFFFFFFF")}, {1.0, Color::hex("#FFFFFF00")}});
    // Starts from the same alpha CC that the flight loop ends on, so the smoke fades without a
    // jump.
    a.color("smoke", {{0, Color::hex("#FFFFFFCC")}, {0.5, Color::hex("#FFFFFF00")}});
    a.attachment("rocket_flame", {{0, "flame_2"},
                                  {0.1, "flame_3"},
                                  {0.2, "flame_1"},
                                  {0.3, "flame_2"},
                                  {0.45, "flame_3"},
                                  {0.6, "flame_1"},
                                  {0.8, "flame_2"}});
}

SkeletonArt BrekRocket::_skeleton(const ArtRequest& request) {
    const AssetEntry& entry = request.entry;
    CharacterRig rig(request, K::drawScale(entry.path));
    // Every image in the rocket's own atlas; each skin's under its name.
    std::string atlas = entry.atlas.value_or("");
    std::string skeletonFolder = entry.path.substr(0, entry.path.rfind('/') + 1);
    // The atlas path must begin with the skeleton's folder. For a/ffwd/x.json and
    // a/ffwd/rocket/x.atlas that folder has 7 characters and the last slash is at index 13, so 13
    // + 1 - 7 = 7 characters remain: rocket/.
    std::string folder = atlas.substr(skeletonFolder.size(), atlas.rfind('/') + 1 - skeletonFolder.size());
    std::vector<SkierFigure::SkinLook> looks =
        Brek::skins(entry, [&](const std::string& skin) { return folder + skin + "_"; });
    SkierFigure::Look look = Brek::look();
    // This changes a copy, so Brek's own look keeps its faces. The animations here don't swap the
    // head's image.
    look.faces = false;
    SkierFigure figure(rig, look);
    figure.addBones(true);
    _rocketParts(rig, folder);
    std::vector<std::string> medals;
    if (auto it = entry.attachments.find("medals"); it != entry.attachments.end()) medals = it->second;
    figure.addParts(folder, looks, true, medals);
    _flight(rig, figure, animationFor("running_ffwd"));
    _exit(rig, figure, animationFor("running_ffwd_end"));
    for (const char* role : {"running_ffwd", "running_ffwd_end"}) rig.holdSkinnedSlots(animationFor(role));
    return rig.finish();
}

void BrekRocket::registerArt(ArtCatalog& catalog) { catalog.addSkeleton(config.game.skier.spine_ffwd, _skeleton); }

}  // namespace bundlegen
