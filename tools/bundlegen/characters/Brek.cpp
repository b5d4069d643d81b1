/*
 * Builds the skeleton of the skier Brek: bones, images, a ring of stars, and animations for
 * skiing, stumbling, falling, lying and getting up. _skeleton sets up bones and parts first and
 * then writes the animations under names from the config. The hand-made ones copy a base stance
 * from SkierFigure, change what differs and give the rig the resulting poses. _lying is shared by
 * the fall, the idle loop and the getting up, which ties them together. BrekRocket reuses look and
 * skins.
 */
#include "tools/bundlegen/characters/Brek.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/kit/Palette.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;
using Stance = SkierFigure::Stance;

// Handles of a curve from 0,0 to 1,1. A key's curve shapes the way to the next key, so the last
// key of a list goes without one. EASE_OUT leaves fast and settles, EASE_IN gathers speed up to
// its end.
const W::Bezier EASE_OUT{0.2, 0.7, 0.4, 1};
const W::Bezier EASE_IN_OUT{0.42, 0, 0.58, 1};
const W::Bezier EASE_IN{0.5, 0, 0.8, 0.4};

std::string animationFor(const std::string& role) { return config.game.skier.default_speed.animations.at(role); }

// The stance with each hand placed relative to its shoulder and its pole at an angle.
Stance hands(const SkierFigure& f, Stance s, Point front, Point back, double poleFront, double poleBack) {
    // The shoulders are worked out from the stance as passed in, so hip and torso must be set
    // before this call; moving them later leaves the hands where they were. An offset of {70, -80}
    // means 70 ahead of the shoulder and 80 above it, as y grows downwards.
    Point sf = f.shoulder(s, true), sb = f.shoulder(s, false);
    s.handFront = {sf.x + front.x, sf.y + front.y};
    s.handBack = {sb.x + back.x, sb.y + back.y};
    s.poleFront = poleFront;
    s.poleBack = poleBack;
    return s;
}

// The skier's pose with the stars hovering over his head, wherever it is.
CharacterRig::Pose dazed(const CharacterRig& rig, const SkierFigure& figure, const Stance& s) {
    CharacterRig::Pose pose = figure.pose(s);
    // The stars' bone hangs from the root, not the head, so it doesn't tilt with him. carry finds
    // where the pose takes the head's centre, and the stars go 1.7 head radii above that.
    Point crown = rig.carry(pose, "head", SkierFigure::HEAD_CENTRE);
    pose["stars"] = {.at = Point{crown.x, crown.y - SkierFigure::HEAD_RADIUS * 1.7}};
    return pose;
}

}  // namespace

SkierFigure::Look Brek::look() {
    return {.suit = Palette::BREK_SUIT,
            .stripe = Palette::BREK_STRIPE,
            .glove = Palette::DEEP_BLUE,
            .boot = Color::hex("#2B3A55"),
            .ski = Palette::BREK_SKI,
            .pole = Palette::BREK_POLE,
            .skin = Palette::BREK_SKIN,
            .hair = Color::hex("#8B5A2B"),
            .faces = true};
}

std::string Brek::skinFolder(const AssetEntry& entry, const std::string& skin) {
    auto it = entry.skin_atlases.find(skin);
    if (it == entry.skin_atlases.end()) throw std::invalid_argument("no atlas for the skin " + skin);
    // The folder keeps its trailing slash and is empty for a path without one, since npos plus 1
    // is 0. With a skeleton at a/brek/brek.json and an atlas at a/brek/finland/brek.atlas the
    // method returns finland/.
    std::string skeletonFolder = entry.path.substr(0, entry.path.rfind('/') + 1);
    std::string atlasFolder = it->second.substr(0, it->second.rfind('/') + 1);
    if (atlasFolder.compare(0, skeletonFolder.size(), skeletonFolder) != 0)
        throw std::invalid_argument("the atlas of " + skin + " is outside the skeleton's folder");
    return atlasFolder.substr(skeletonFolder.size());
}

std::vector<SkierFigure::SkinLook> Brek::skins(const AssetEntry& entry,
                                               const std::function<std::string(const std::string&)>& prefix) {
    // Finland blue and white, Colombia yellow and green, Sochi gold and red.
    static const std::map<std::string, std::pair<Color, Color>> COLOURS = {
        {"finland", {Color::hex("#1D6FB8"), Color::hex("#FFFFFF")}},
        {"colombia", {Color::hex("#FCD116"), Color::hex("#2E9E44")}},
        {"sochi", {Color::hex("#E9B422"), Color::hex("#B5121B")}},
    };
    std::vector<SkierFigure::SkinLook> out;
    // The result keeps the entry's order. A skin without a row in COLOURS throws, so a new
    // environment needs its colours added above first.
    for (const std::string& skin : entry.skins) {
        auto it = COLOURS.find(skin);
        if (it == COLOURS.end()) throw std::invalid_argument("no colours for the skin " + skin);
        out.push_back({skin, prefix(skin), it->second.first, it->second.second});
    }
    return out;
}

// Begins and ends on the stride's first pose, so it fits between stretches of skiing. Each stance
// starts as a copy of that pose and changes only what moves. A positive torso leans him back, a
// negative one forward.
void Brek::_stumble(CharacterRig& rig, const SkierFigure& figure, const std::string& name) {
    Stance start = figure.stride(0);
    // Knocked back: a ski tip up, arms flung up and out.
    Stance hit = start;
    hit.hip = {start.hip.x - 16, start.hip.y - 8};
    hit.torso = 16;
    hit.head = 14;
    hit.footFront = {start.footFront.x + 18, start.footFront.y - 26};
    hit.skiFront = 16;
    hit.pom = 26;
    hit.medal = -20;
    hit = hands(figure, hit, {70, -80}, {-80, -60}, 40, 150);
    // Thrown forward over the skis, windmilling.
    Stance lurch = start;
    lurch.hip = {start.hip.x + 12, start.hip.y + 18};
    lurch.torso = -24;
    lurch.head = -10;
    lurch.footBack = {start.footBack.x - 10, start.footBack.y - 14};
    lurch.skiBack = -10;
    lurch.pom = -24;
    lurch.medal = 22;
    lurch = hands(figure, lurch, {95, 10}, {-60, 70}, -40, -160);
    Stance steady = start;
    steady.hip = {start.hip.x + 2, start.hip.y + 12};
    steady.torso = -8;
    steady.pom = 10;
    steady = hands(figure, steady, {80, 30}, {-50, 40}, -100, -150);
    const double end = 0.9;
    rig.keyPoses(name, {{0, figure.pose(start), EASE_OUT},
                        {0.12, figure.pose(hit), EASE_IN_OUT},
                        {0.34, figure.pose(lurch), EASE_IN_OUT},
                        {0.6, figure.pose(steady), EASE_IN_OUT},
                        {end, figure.pose(start)}});
    // A wince and a red flush that fades.
    W::Animation& a = rig.animation(name);
    a.attachment("head", {{0, "head"}, {0.06, "head_ouch"}, {0.55, "head"}});
    // A slot's colour multiplies its image, so white leaves it as drawn. The flush peaks at 0.08
    // and is gone by 0.5; the last key holds white to the end.
    for (const char* slot : {"head", "torso"})
        a.color(slot, {{0, Color::hex("#FFFFFF")},
                       {0.08, Color::hex("#FFB0A8"), EASE_OUT},
                       {0.5, Color::hex("#FFFFFF")},
                       {end, Color::hex("#FFFFFF")}});
}

Stance Brek::_lying(const SkierFigure& figure) {
    // Flat on his back, skis up in the air, one arm raised.
    Stance s = figure.rest();
    // These are fixed places, not offsets from another stance. The fall ends here, the idle loop
    // sways around it and the getting up starts from it, so a change here moves all three.
    s.hip = {-30, 262};
    s.torso = 90;
    s.head = -6;
    s.footFront = {78, 168};
    s.footBack = {96, 180};
    s.skiFront = 52;
    s.skiBack = 38;
    s = hands(figure, s, {30, -110}, {-100, 40}, 96, 176);
    s.pom = 40;
    s.medal = -60;
    return s;
}

void Brek::_fall(CharacterRig& rig, const SkierFigure& figure, const std::string& name) {
    Stance start = figure.stride(0);
    Stance trip = start;
    trip.hip = {start.hip.x + 18, start.hip.y + 6};
    trip.torso = -26;
    trip.head = -12;
    trip.pom = -20;
    trip = hands(figure, trip, {100, -10}, {80, 0}, -30, -20);
    // The skis shoot out in front and he sits back into the air.
    Stance slip = start;
    slip.hip = {-12, 170};
    slip.torso = 40;
    slip.head = 16;
    slip.footFront = {96, 226};
    slip.footBack = {74, 240};
    slip.skiFront = 22;
    slip.skiBack = 14;
    slip.pom = 36;
    slip.medal = -30;
    slip = hands(figure, slip, {50, -110}, {-40, -100}, 70, 110);
    Stance lying = _lying(figure);
    // Impact and bounce swing to either side of the lying stance before he settles: the front foot
    // is at 208, then 150, and rests at 168, the smaller number being higher. The hands keep the
    // places _lying gave them, although impact moves the hip.
    Stance impact = lying;
    impact.hip = {-34, 268};
    impact.head = -16;
    impact.footFront = {96, 208};
    impact.footBack = {112, 218};
    impact.skiFront = 30;
    impact.skiBack = 20;
    Stance bounce = lying;
    bounce.head = 4;
    bounce.footFront = {70, 150};
    bounce.footBack = {88, 160};
    bounce.skiFront = 62;
    bounce.skiBack = 48;
    // Every key goes through dazed although the stars stay transparent until 0.6, so their bone is
    // already over his head when they fade in. EASE_IN speeds him up towards the impact at 0.52.
    rig.keyPoses(name, {{0, dazed(rig, figure, start), EASE_OUT},
                        {0.14, dazed(rig, figure, trip), EASE_IN},
                        {0.34, dazed(rig, figure, slip), EASE_IN},
                        {0.52, dazed(rig, figure, impact), EASE_OUT},
                        {0.74, dazed(rig, figure, bounce), EASE_IN_OUT},
                        {1.0, dazed(rig, figure, lying)}});
    W::Animation& a = rig.animation(name);
    a.attachment("head", {{0, "head"}, {0.1, "head_ouch"}, {0.6, "head_dizzy"}});
    a.color("stars", {{0, Color::hex("#FFFFFF00")}, {0.6, Color::hex("#FFFFFF00")}, {1.0, Color::hex("#FFFFFF")}});
    a.rotate("stars", {{0, 0}, {0.5, 120}, {1.0, 240}});
}

void Brek::_lie(CharacterRig& rig, const SkierFigure& figure, const std::string& name) {
    const Stance lying = _lying(figure);
    const double period = 1.6;
    // Dazed: the head lolls, the skis wave lazily, the stars circle.
    rig.loopPoses(name, period, 8, [&](double phase) {
        Stance s = lying;
        // Whole turns of sine and cosine give the same stance at phase 0 and phase 1, so the loop
        // closes; a factor such as 1.5 on this angle would make it jump. The head swings between
        // -12 and 0.
        double a = 2 * std::numbers::pi * phase;
        s.head = lying.head + 6 * std::sin(a);
        s.footFront = {lying.footFront.x + 12 * std::sin(a), lying.footFront.y + 6 * std::cos(a)};
        s.footBack = {lying.footBack.x - 10 * std::sin(a), lying.footBack.y};
        s.skiFront = lying.skiFront + 8 * std::sin(a);
        s.skiBack = lying.skiBack - 8 * std::sin(a);
        s.torso = lying.torso + 1.5 * std::sin(2 * a);
        s.handFront = {lying.handFront.x + 10 * std::sin(2 * a), lying.handFront.y};
        return dazed(rig, figure, s);
    });
    W::Animation& a = rig.animation(name);
    // _fall leaves the stars at 240, so the turn goes on from there. 600 is 240 plus one full
    // turn, which makes the last key look like the first.
    a.rotate("stars", {{0, 240}, {period / 3, 360}, {period * 2 / 3, 480}, {period, 600}});
    a.scale("stars", {{0, 1, 1}, {period / 2, 1.15, 0.9, EASE_IN_OUT}, {period, 1, 1}});
    // The slot is transparent in its setup, so the loop has to hold white itself or the stars
    // would be gone.
    a.color("stars", {{0, Color::hex("#FFFFFF")}, {period, Color::hex("#FFFFFF")}});
    a.attachment("head", {{0, "head_dizzy"}});
}

void Brek::_getUp(CharacterRig& rig, const SkierFigure& figure, const std::string& name) {
    Stance lying = _lying(figure);
    // Sits up, leaning back on his hands.
    Stance sit = figure.rest();
    sit.hip = {-26, 258};
    sit.torso = 22;
    sit.head = 8;
    sit.footFront = {100, 268};
    sit.footBack = {80, 270};
    sit.skiFront = 6;
    sit.skiBack = 4;
    sit = hands(figure, sit, {-70, 90}, {-90, 80}, 178, 176);
    Stance crouch = figure.rest();
    crouch.hip = {-6, 190};
    crouch.torso = -26;
    crouch.head = 10;
    crouch = hands(figure, crouch, {70, 60}, {60, 70}, -100, -110);
    Stance up = figure.rest();
    up.hip = {2, 110};
    up.torso = 6;
    up.head = -6;
    up = hands(figure, up, {40, 70}, {-30, 70}, -110, -125);
    // A copy of up, which is keyed both before and after it, so the head goes from -6 to 12 and
    // back in one shake.
    Stance shake = up;
    shake.head = 12;
    shake.torso = -3;
    shake.pom = 30;
    Stance done = figure.rest();
    done.head = -4;
    rig.keyPoses(name, {{0, dazed(rig, figure, lying), EASE_IN_OUT},
                        {0.4, dazed(rig, figure, sit), EASE_IN_OUT},
                        {0.75, dazed(rig, figure, crouch), EASE_IN_OUT},
                        {1.05, dazed(rig, figure, up), EASE_OUT},
                        {1.25, dazed(rig, figure, shake), EASE_IN_OUT},
                        {1.4, dazed(rig, figure, up), EASE_IN_OUT},
                        {1.7, dazed(rig, figure, done)}});
    W::Animation& a = rig.animation(name);
    // He shakes his head clear: dizzy until then.
    a.attachment("head", {{0, "head_dizzy"}, {1.2, "head"}});
    // The stars are gone by 0.5, so their turn needs no keys after that.
    a.color("stars", {{0, Color::hex("#FFFFFF")}, {0.5, Color::hex("#FFFFFF00"), EASE_OUT}});
    a.rotate("stars", {{0, 240}, {0.5, 330}});
}

SkeletonArt Brek::_skeleton(const ArtRequest& request) {
    const AssetEntry& entry = request.entry;
    CharacterRig rig(request, K::drawScale(entry.path));
    // The shared parts go with the first environment's skin.
    std::string folder = skinFolder(entry, entry.skin_atlases.count("finland") ? "finland" : entry.skins.front());
    std::vector<SkierFigure::SkinLook> looks =
        skins(entry, [&](const std::string& skin) { return skinFolder(entry, skin); });
    SkierFigure figure(rig, look());
    figure.addBones(true);
    std::vector<std::string> medals;
    if (auto it = entry.attachments.find("medals"); it != entry.attachments.end()) medals = it->second;
    figure.addParts(folder, looks, true, medals);

    // Stars circling a dazed head.
    Point over{SkierFigure::HEAD_CENTRE.x, SkierFigure::HEAD_CENTRE.y - SkierFigure::HEAD_RADIUS * 1.7};
    rig.bone("stars", "root", over);
    // Alpha 00 hides the stars unless an animation turns them on, so skiing and stumbling need no
    // key for them.
    rig.slot("stars", "stars", "stars", Color::hex("#FFFFFF00"));
    const double line = rig.line();
    rig.attach("default", "stars", "stars", folder + "stars", Box{over.x - 70, over.y - 40, over.x + 70, over.y + 40},
               [=](Painter& p) {
                   for (int i = 0; i < 3; ++i) {
                       // The stars stand 120 degrees apart on a flattened ring: the first 52 to
                       // the right, the others 26 to the left and 19 above and below. With a reach
                       // of 15 they end at 67, inside the box's 70, so a wider ring needs a wider
                       // box.
                       double a = i * 2 * std::numbers::pi / 3;
                       Point c{over.x + 52 * std::cos(a), over.y + 22 * std::sin(a)};
                       K::star(p, c, 15, 6.5, i * 20);
                       K::flat(p, Color::hex("#FFD166"), line * 0.8);
                   }
               });

    figure.keyStride(animationFor("running"), RUNNING_PERIOD);
    _stumble(rig, figure, animationFor("obstacle_hit"));
    _fall(rig, figure, animationFor("death"));
    _lie(rig, figure, animationFor("death_idle"));
    _getUp(rig, figure, animationFor("death_finish"));
    // The list names each role animated above, so a new animation needs its role here too, after
    // its keys are written.
    for (const char* role : {"running", "obstacle_hit", "death", "death_idle", "death_finish"})
        rig.holdSkinnedSlots(animationFor(role));
    return rig.finish();
}

void Brek::registerArt(ArtCatalog& catalog) { catalog.addSkeleton(config.game.skier.spine, _skeleton); }

}  // namespace bundlegen
