/*
 * Registers and builds the art for the first-time hints, with file names, animation names and hint
 * classes read from `config.game.ftue`. Each skeleton builder makes a `UiRig`, adds its bones and
 * slots, keys the animations and returns `ui.finish()`. Bones, slots, attachments and animations
 * are joined by string alone, so a name in a timeline has to match the one its piece was given.
 * Painting counts y downwards, while the shifts in pose keys count y upwards. Hint images outside
 * the skeletons are painted straight onto a canvas by `_arrow`.
 */
#include "tools/bundlegen/tutorial/TutorialArt.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/icons/Emblems.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;
// A key's curve shapes the stretch from that key to the next one, which is why the last key of a
// sequence carries none. The out curve starts fast and settles; the in curve starts slowly and
// leaves fast.
const W::Bezier EASE_OUT{0.2, 0.7, 0.4, 1};
const W::Bezier EASE_IN{0.55, 0, 0.9, 0.5};
const W::Bezier EASE_IN_OUT{0.42, 0, 0.58, 1};

// Shared by the flat pieces of the tint and the rim of the hole, so that they meet without a
// visible step.
const Color TINT = Color::hex("#0B1A33").withAlpha(0.62);
const Color ARROW = Color::hex("#FFB703");
const Color TRAIL = Color::hex("#DFF6FF");

// As a slot colour this leaves the painted colours alone and changes just the opacity, so the
// timelines below use it for fading.
Color white(double a) { return Color{1, 1, 1, a}; }

using Picture = std::function<void(Painter&, Point, double, double)>;

// The picture on the tablet for each hint's subject, keyed by its tablet animation.
Picture pictureOf(const std::string& animation) {
    // The keys have to match the config's `appear` names letter for letter, odd spellings
    // included. A hint class with a name that is not listed here stops the tablet from being
    // built.
    if (animation == "brek")
        return [](Painter& p, Point c, double s, double) {
            // Moved and enlarged to sit well in the round frame: at the tablet's size of 108 the
            // centre goes 10.8 left and 15.1 down, and the figure is drawn at 135.
            Emblems::brekJumping(p, {c.x - s * 0.1, c.y + s * 0.14}, s * 1.25);
        };
    if (animation == "bear") return Emblems::bearFace;
    if (animation == "ice") return Emblems::iceCube;
    if (animation == "barrel") return Emblems::barrel;
    if (animation == "box") return Emblems::crate;
    if (animation == "camera") return Emblems::camera;
    if (animation == "construcnion") return Emblems::fence;
    if (animation == "shlagbaum") return Emblems::barrier;
    if (animation == "washer") return Emblems::washer;
    throw std::invalid_argument("no tablet picture for " + animation);
}

// A thick arrow pointing along (dx, dy) filling a square `s` across at c.
void arrowShape(Painter& p, Point c, double s, double dx, double dy) {
    // (nx, ny) is the direction turned a quarter, so `at` can place points by distance along and
    // across the arrow. The direction must have length 1 or the arrow changes size. For s = 100
    // and (0, -1) the tip lands 44 above the centre.
    const double nx = -dy, ny = dx;
    auto at = [&](double along, double across) {
        return Point{c.x + dx * along * s + nx * across * s, c.y + dy * along * s + ny * across * s};
    };
    // Leaves the outline as the current path; the caller paints it.
    p.polygon({at(0.44, 0), at(0.04, 0.4), at(0.04, 0.17), at(-0.42, 0.17), at(-0.42, -0.17), at(0.04, -0.17),
               at(0.04, -0.4)});
}

// The hand with its index finger pointing up and left; the fingertip is at `tip`.
void hand(Painter& p, Point tip, double line) {
    const Color skin = Palette::BREK_SKIN;
    // Set before the save, so the round joins stay in force on this context after the hand is
    // finished.
    cairo_set_line_join(p.cr(), CAIRO_LINE_JOIN_ROUND);
    // Sleeve.
    p.save();
    // From here on the fingertip is the origin. The turn therefore pivots on it, and the tip stays
    // on the point however the hand is tilted.
    p.translate(tip.x, tip.y);
    p.rotate(-30);
    p.roundedRect(-8, 118, 74, 40, 10);
    K::lit(p, Palette::BREK_SUIT, line);
    p.rect(-8, 122, 74, 9);
    p.fill(Palette::BREK_STRIPE);
    // Curled fingers and the palm.
    p.roundedRect(-6, 52, 72, 74, 26);
    K::lit(p, skin, line);
    // Steps of 16 with a width of 18 make neighbouring fingers overlap by 2, so no gap shows the
    // palm between them. Each one also starts 3 lower than the last.
    for (int i = 0; i < 3; ++i) {
        p.roundedRect(18 + i * 16, 44 + i * 3, 18, 36, 9);
        K::lit(p, skin, line);
    }
    // Index finger, the thumb across the palm.
    p.roundedRect(-11, -2, 22, 80, 11);
    K::lit(p, skin, line);
    // The nail: a lighter patch just inside the end of the finger, painted after it so that it
    // stays visible.
    p.roundedRect(-8, 2, 16, 14, 6);
    p.fill(Color::hex("#FBE3D3"));
    p.save();
    // A nested turn about the thumb's own root. It adds to the hand's tilt, so the thumb lies at
    // -68 degrees in all, and it is painted last to lie over the palm.
    p.translate(-2, 86);
    p.rotate(-38);
    p.roundedRect(-34, -10, 44, 20, 10);
    K::lit(p, skin, line);
    p.restore();
    p.restore();
}

}  // namespace

// Adds the cords, board, frame, portrait slot and texts under the one bone "tablet", so that
// moving this bone carries the whole sign. Every hint class then gets an appear and a disappear
// animation on the same rig.
SkeletonArt TutorialArt::_tablet(const ArtRequest& request) {
    const FtueConfig& f = config.game.ftue;
    const SkeletonObjectSpine& spine = f.skeletons.tablet.spine;
    UiRig ui(request, spine.scale, {spine.offsets, spine.text_size});
    const double line = ui.line();
    const double cy = TABLET_CENTRE_Y;
    const double cx = TABLET_SHIFT_X;
    // With the constants in the header the board spans x from -430 to 170 and y from -200 to 10.
    const Box board{cx - TABLET_HALF_W, cy - TABLET_HALF_H, cx + TABLET_HALF_W, cy + TABLET_HALF_H};

    ui.group("tablet", "root", {0, 0});
    // Two cords that hang it from the top of the screen.
    ui.piece("cords", "tablet", Box{cx - 260, -520, cx + 260, board.y0 + 20}, [=](Painter& p) {
        // The cords run 14 past the board's top edge, so no gap opens at the joint. They start at
        // y -520 to have length in hand above the board.
        for (int side : {-1, 1}) {
            p.capsule({cx + side * 200.0, -520}, {cx + side * 200.0, board.y0 + 14}, 8);
            K::lit(p, Palette::PANEL_BORDER.shade(-0.2), line * 0.8);
            p.circle(cx + side * 200.0, board.y0 + 8, 11);
            K::lit(p, Color::hex("#ADB5BD"), line);
        }
    });
    // `panel` paints its shadow outside the board, so the piece needs a larger box than the board
    // itself.
    ui.piece("board", "tablet", board.grown(UiPaint::shadowRoom(line) / 2),
             [=](Painter& p) { UiPaint::panel(p, board, line, 34); });
    // This is (-330, -95), near the board's left end. The frame, the portrait bone and the left
    // edge of the text are all derived from it.
    const Point picAt{board.x0 + 100, cy};
    const double picR = 80;
    // The rim is stroked on the circle itself, so half its width, 0.8 of a line, has to fit in the
    // margin of 6.
    ui.piece("portrait_frame", "tablet", Box{picAt.x - picR - 6, cy - picR - 6, picAt.x + picR + 6, cy + picR + 6},
             [=](Painter& p) {
                 p.circle(picAt.x, picAt.y, picR);
                 p.fillRadial({picAt.x - 20, picAt.y - 30}, 0, picR * 1.2,
                              {{0, Palette::FI_SKY_LOW}, {1, Palette::FI_SKY_TOP}});
                 // The circle is traced again because the fill has used up the path.
                 p.circle(picAt.x, picAt.y, picR);
                 p.stroke(Palette::PANEL_BORDER, line * 1.6);
             });

    // One picture per hint, in one slot; each hint's animation picks its own.
    const Box pic{picAt.x - picR + 6, cy - picR + 6, picAt.x + picR - 6, cy + picR - 6};
    // Each class's `appear` name serves as animation name, picture key and attachment suffix.
    // There must be at least one class, since the slot starts with the first subject.
    std::vector<std::string> subjects;
    for (const auto& [name, cls] : f.classes) subjects.push_back(cls.appear);
    // The bone sits at the picture's centre, so the pop scales and turns the picture about its
    // middle instead of the tablet's origin.
    ui.rig().bone("portrait", "tablet", picAt);
    ui.rig().slot("portrait", "portrait", "pic_" + subjects.front());
    for (const std::string& subject : subjects) {
        Picture draw = pictureOf(subject);
        // The painter holds copies of the picture function and the sizes, so it does not depend on
        // the loop still running. Clipping to a circle of 76 keeps the snow, which is 96 wide to
        // each side, inside the frame. The snow's top edge lies 40 below the centre, and the
        // subject is drawn over it at size 108.
        ui.rig().attach("default", "portrait", "pic_" + subject, request.stem() + "/pic_" + subject, pic,
                        [=](Painter& p) {
                            p.save();
                            p.circle(picAt.x, picAt.y, picR - 4);
                            cairo_clip(p.cr());
                            p.ellipse(picAt.x, picAt.y + picR * 0.95, picR * 1.2, picR * 0.45);
                            p.fill(Palette::SNOW);
                            draw(p, {picAt.x, picAt.y + 4}, picR * 1.35, line);
                            p.restore();
                        });
    }

    // The text column starts 24 right of the frame and ends 28 before the board's edge: x from
    // -226 to 142, so 368 wide. Moving the picture or resizing the board moves it too.
    const double textLeft = picAt.x + picR + 24, textRight = board.x1 - 28;
    ui.text("_text-FTUE_MEET-lc", "tablet", Box{textLeft, cy - 76, textRight, cy - 54}, Color::hex("#FFFFFF"));
    ui.text("_text-FTUE_TITLE-lc", "tablet", Box{textLeft, cy - 44, textRight, cy - 4}, Color::hex("#FFFFFF"));
    ui.text("_text-FTUE_DISCRIPTION-lc", "tablet", Box{textLeft, cy + 14, textRight, cy + 40}, Color::hex("#FFFFFF"));

    // Each hint: the tablet drops in on its cords and bounces; the picture pops; the meeting
    // line shows for the characters only. Its "_dis" pulls the tablet back up.
    for (const auto& [name, cls] : f.classes) {
        const bool meet = !cls.finger;
        // At 620 up, the board's lower edge is at -610, above the cords' resting top of -520. The
        // tablet then falls 16 below its place by 0.32 s and is back at 0.44 s.
        ui.rig().keyPoses(cls.appear, {{0, {{"tablet", {.shift = Point{0, 620}}}}, EASE_OUT},
                                       {0.32, {{"tablet", {.shift = Point{0, -16}}}}, EASE_IN_OUT},
                                       {0.44, {{"tablet", {}}}}});
        // The stepped key holds the picture at nothing until 0.3 s, just before the tablet reaches
        // its lowest point. It then grows past full size with a slight turn and settles at 0.58 s.
        ui.rig().keyPoses(cls.appear,
                          {{0, {{"portrait", {.scaleX = 0, .scaleY = 0}}}, W::Stepped{}},
                           {0.3, {{"portrait", {.scaleX = 0.1, .scaleY = 0.1}}}, EASE_OUT},
                           {0.46, {{"portrait", {.turn = -8, .scaleX = 1.15, .scaleY = 1.15}}}, EASE_IN_OUT},
                           {0.58, {{"portrait", {}}}}});
        // Every animation chooses its picture and the meeting line's opacity itself, since all
        // hints share these slots and the rig starts with the first subject's picture.
        ui.animation(cls.appear)
            .attachment("portrait", {{0, "pic_" + cls.appear}})
            .color("_text-FTUE_MEET-lc", {{0, white(meet ? 1 : 0)}});
        // Ends at the height where the appear animation begins, so the next hint can drop in from
        // there without a jump.
        ui.rig().keyPoses(cls.disappear,
                          {{0, {{"tablet", {}}}, EASE_IN}, {0.3, {{"tablet", {.shift = Point{0, 620}}}}}});
        // Stated again so that the departing tablet keeps its own picture and line, whatever was
        // set before it.
        ui.animation(cls.disappear)
            .attachment("portrait", {{0, "pic_" + cls.appear}})
            .color("_text-FTUE_MEET-lc", {{0, white(meet ? 1 : 0)}});
    }
    return ui.finish();
}

// Puts the ring, the streak and the hand in one rig, then keys five gestures with two helpers:
// `press` for taps and `swipe` for movements. Origin (0, 0) is the point being touched.
SkeletonArt TutorialArt::_finger(const ArtRequest& request) {
    const FtueConfig& f = config.game.ftue;
    UiRig ui(request, f.skeletons.finger.spine.scale);
    const double line = ui.line();
    const auto& names = f.skeletons.finger.spine.animations;
    // Turns a gesture into the animation name from the config, and refuses to build the finger if
    // one is missing.
    auto name = [&](const std::string& gesture) {
        auto it = names.find(gesture);
        if (it == names.end()) throw std::invalid_argument("the finger has no gesture " + gesture);
        return it->second;
    };

    // The ripple of a tap round the point.
    ui.piece(
        "ring", "root", Box{-60, -60, 60, 60},
        [=](Painter& p) {
            p.circle(0, 0, 50);
            p.stroke(white(0.95), 9);
            p.circle(0, 0, 50);
            p.stroke(Color::hex("#A8DADC").withAlpha(0.6), 15);
        },
        white(0), true);
    ui.group("hand", "root", {0, 0});
    // The streak a swipe leaves behind the fingertip, one per direction of travel.
    auto streak = [=](double dx, double dy) {
        return [=](Painter& p) {
            const double len = 170;
            cairo_t* cr = p.cr();
            cairo_new_path(cr);
            cairo_move_to(cr, -dy * 16, dx * 16);
            cairo_line_to(cr, -dx * len, -dy * len);
            cairo_line_to(cr, dy * 16, -dx * 16);
            cairo_close_path(cr);
            p.fillLinear({0, 0}, {-dx * len, -dy * len}, {{0, TRAIL.withAlpha(0.95)}, {1, TRAIL.withAlpha(0)}});
        };
    };
    // Each box holds its triangle with a margin of 4. No box is needed for travel to the left,
    // because the "left" gesture also moves to the right.
    const Box up{-20, -4, 20, 174}, down{-20, -174, 20, 4}, right{-174, -20, 4, 20};
    ui.rig().bone("trail", "hand", {0, 0});
    // The slot starts empty; a swipe chooses its streak and a press clears the slot.
    ui.rig().slot("trail", "trail", std::nullopt, white(1), true);
    const std::string stem = request.stem();
    ui.rig().attach("default", "trail", "trail_up", stem + "/trail_up", up, streak(0, -1));
    ui.rig().attach("default", "trail", "trail_down", stem + "/trail_down", down, streak(0, 1));
    ui.rig().attach("default", "trail", "trail_right", stem + "/trail_right", right, streak(1, 0));
    ui.rig().bone("finger", "hand", {0, 0});
    ui.rig().slot("finger", "finger", "finger");
    // The fingertip is painted at the bone's origin, so scaling the hand in `press` shrinks it
    // towards the touched point and the tip does not drift.
    ui.rig().attach("default", "finger", "finger", stem + "/finger", Box{-26, -8, 150, 190}, [=](Painter& p) {
        hand(p, {0, 0}, line);
    });

    // Hovering a little off the point, pressing on it, lifting again.
    const Point rest{26, -30};  // y up: above and right of the point
    // `taps` must not be empty, must rise and must end at least 0.4 s before `period`, or the keys
    // fall out of order. Taps also need 0.3 s between them for the ring to finish: with 0.35 and
    // 0.7 the first ring is gone at 0.65.
    auto press = [&](const std::string& animation, const std::vector<double>& taps, double period) {
        std::vector<CharacterRig::PoseKey> keys{{0, {{"hand", {.shift = rest}}}, EASE_IN_OUT}};
        std::vector<W::ColorKey> ring{{0, white(0)}};
        std::vector<CharacterRig::PoseKey> ringKeys{{0, {{"ring", {.scaleX = 0.3, .scaleY = 0.3}}}}};
        for (double t : taps) {
            // Without a shift the hand is exactly on the point; it is also 10% smaller, which
            // reads as pressing. It lifts halfway back 0.14 s later.
            keys.push_back({t, {{"hand", {.scaleX = 0.9, .scaleY = 0.9}}}, EASE_IN_OUT});
            keys.push_back({t + 0.14, {{"hand", {.shift = Point{rest.x * 0.5, rest.y * 0.5}}}}, EASE_IN_OUT});
            // Holds the ring invisible up to the tap. Without this key it would brighten slowly
            // all the way from the previous key.
            ring.push_back({t, white(0)});
            ring.push_back({t + 0.02, white(1)});
            ring.push_back({t + 0.3, white(0)});
            // The painted radius of 50 grows from 15 to 75 while the ring fades.
            ringKeys.push_back({t, {{"ring", {.scaleX = 0.3, .scaleY = 0.3}}}});
            ringKeys.push_back({t + 0.3, {{"ring", {.scaleX = 1.5, .scaleY = 1.5}}}});
        }
        // Back at rest 0.4 s after the last tap and held there to the end, so a repeat starts from
        // the same pose.
        keys.push_back({taps.back() + 0.4, {{"hand", {.shift = rest}}}});
        keys.push_back({period, {{"hand", {.shift = rest}}}});
        ring.push_back({period, white(0)});
        ringKeys.push_back({period, {{"ring", {.scaleX = 0.3, .scaleY = 0.3}}}});
        ui.rig().keyPoses(animation, keys);
        ui.rig().keyPoses(animation, ringKeys);
        // Finger and trail are reset here because a swipe may have left the finger transparent and
        // a streak in the slot.
        ui.animation(animation)
            .color("ring", ring)
            .color("finger", {{0, white(1)}, {period, white(1)}})
            .attachment("trail", {{0, std::nullopt}});
    };
    press(name("tap"), {0.35}, 1.3);
    press(name("double_tap"), {0.35, 0.7}, 1.6);

    // A swipe: the finger comes in, sweeps across the point leaving its streak, and fades.
    auto swipe = [&](const std::string& animation, Point from, Point to, const std::string& trail) {
        // The hand waits at `from` until 0.25 s while it fades in, travels until 0.8 s and has
        // vanished by 1.2 s. The jump back to the start on a repeat therefore happens unseen.
        const double period = 1.5;
        ui.rig().keyPoses(animation, {{0, {{"hand", {.shift = from}}}},
                                      {0.25, {{"hand", {.shift = from}}}, EASE_IN_OUT},
                                      {0.8, {{"hand", {.shift = to}}}},
                                      {period, {{"hand", {.shift = to}}}}});
        // The trail bone lies at the fingertip, so scaling it up draws the streak out backwards
        // from there. It reaches full length at 0.55 s, while the hand is still moving.
        ui.rig().keyPoses(animation, {{0, {{"trail", {.scaleX = 0.05, .scaleY = 0.05}}}},
                                      {0.25, {{"trail", {.scaleX = 0.05, .scaleY = 0.05}}}, EASE_OUT},
                                      {0.55, {{"trail", {}}}},
                                      {period, {{"trail", {}}}}});
        ui.animation(animation)
            .attachment("trail", {{0, trail}})
            .color("finger", {{0, white(0)}, {0.15, white(1)}, {0.95, white(1)}, {1.2, white(0)}, {period, white(0)}})
            .color("trail", {{0, white(0)}, {0.25, white(1)}, {0.8, white(0.9)}, {1.1, white(0)}, {period, white(0)}})
            .color("ring", {{0, white(0)}});
    };
    // These are pose shifts, so positive y is up the screen. Start and end lie equally far on
    // either side of the point, which the finger thus crosses midway.
    swipe(name("up"), {0, -170}, {0, 170}, "trail_up");
    swipe(name("down"), {0, 170}, {0, -170}, "trail_down");
    swipe(name("left"), {-190, 0}, {190, 0}, "trail_right");
    return ui.finish();
}

// Holds two tints in one skeleton: a plain sheet for classes without a finger, and a sheet with a
// hole for those with one. Every slot starts transparent, and each animation fades one set while
// keeping the other hidden.
SkeletonArt TutorialArt::_tinter(const ArtRequest& request) {
    const FtueConfig& f = config.game.ftue;
    UiRig ui(request, f.skeletons.tinter.spine.scale);
    // Large enough to cover the whole screen from any point on it.
    const double X = 1000, Y = 800, R = HOLE_RADIUS;
    // Stretched pieces are painted in a unit square and spread over their box, so a plain fill is
    // enough for any size.
    auto flat = [](Painter& p) {
        p.rect(0, 0, 1, 1);
        p.fill(TINT);
    };
    ui.stretched("solid", "root", Box{-X, -Y, X, Y}, 4, flat, white(0));
    ui.group("hole", "root", {0, 0});
    // Top and bottom take the full width, left and right just the band between them. The pieces
    // must not overlap, since the translucent tint would be laid on twice and show as a darker
    // strip.
    ui.stretched("hole_top", "hole", Box{-X, -Y, X, -R}, 4, flat, white(0));
    ui.stretched("hole_bottom", "hole", Box{-X, R, X, Y}, 4, flat, white(0));
    ui.stretched("hole_left", "hole", Box{-X, -R, -R, R}, 4, flat, white(0));
    ui.stretched("hole_right", "hole", Box{R, -R, X, R}, 4, flat, white(0));
    // The hole itself: clear in the middle, the tint at its rim, a soft edge between.
    ui.stretched(
        "hole_ring", "hole", Box{-R, -R, R, R}, 128,
        [](Painter& p) {
            // One fill: clear inside, the tint from the rim outwards, so the corners match the
            // pieces around them.
            cairo_pattern_t* pat = cairo_pattern_create_radial(0.5, 0.5, 0.3, 0.5, 0.5, 0.49);
            // The box is 300 across, so the middle is clear to a radius of 90 and the full tint is
            // reached at 147. Padding carries that last colour into the corners, which lie 0.71
            // from the centre in unit terms.
            cairo_pattern_add_color_stop_rgba(pat, 0, TINT.r, TINT.g, TINT.b, 0);
            cairo_pattern_add_color_stop_rgba(pat, 1, TINT.r, TINT.g, TINT.b, TINT.a);
            cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
            cairo_set_source(p.cr(), pat);
            cairo_paint(p.cr());
            // The context keeps its own reference to the pattern, so this gives up just the one
            // taken at creation.
            cairo_pattern_destroy(pat);
            p.circle(0.5, 0.5, 0.47);
            p.stroke(Color{1, 1, 1, 0.35}, 0.012);
        },
        white(0));

    const std::vector<std::string> holeSlots = {"hole_top", "hole_bottom", "hole_left", "hole_right", "hole_ring"};
    // `off` pins the other tint's slots at zero, so that they cannot stay visible from an earlier
    // animation.
    auto fade = [&](const std::string& animation, const std::vector<std::string>& slots, double from, double to,
                    const std::vector<std::string>& off) {
        W::Animation& a = ui.animation(animation);
        for (const auto& slot : slots) a.color(slot, {{0, white(from)}, {0.3, white(to)}});
        for (const auto& slot : off) a.color(slot, {{0, white(0)}});
    };
    // Several classes may name the same animation; the sets make sure it is keyed once per group.
    // The two groups must use different names, as they key the same slots in opposite ways.
    std::set<std::string> solidAppear, solidDisappear, holeAppear, holeDisappear;
    for (const auto& [name, cls] : f.classes) {
        (cls.finger ? holeAppear : solidAppear).insert(cls.tint_appear);
        (cls.finger ? holeDisappear : solidDisappear).insert(cls.tint_disappear);
    }
    for (const auto& a : solidAppear) fade(a, {"solid"}, 0, 1, holeSlots);
    for (const auto& a : solidDisappear) fade(a, {"solid"}, 1, 0, holeSlots);
    // The hole starts at three times its size, a half-width of 450, and closes to 150. The
    // surrounding pieces hang on the same bone and scale with it, so the scale should not drop
    // below 1 or their outer edges would come inwards.
    for (const auto& a : holeAppear) {
        fade(a, holeSlots, 0, 1, {"solid"});
        // The hole closes in on the obstacle.
        ui.rig().keyPoses(a, {{0, {{"hole", {.scaleX = 3, .scaleY = 3}}}, EASE_OUT}, {0.4, {{"hole", {}}}}});
    }
    for (const auto& a : holeDisappear) {
        fade(a, holeSlots, 1, 0, {"solid"});
        ui.rig().keyPoses(a, {{0, {{"hole", {}}}, EASE_IN}, {0.3, {{"hole", {.scaleX = 2.5, .scaleY = 2.5}}}}});
    }
    return ui.finish();
}

// Paints the image for one gesture: a target for taps, an arrow for swipes. Width serves for both
// directions, so the canvas is expected to be square.
std::unique_ptr<Canvas> TutorialArt::_arrow(const ArtRequest& request, const std::string& gesture) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double s = canvas->width();
    // Dividing by the resolution keeps the outline the same number of pixels thick at any scale.
    const double line = CharacterRig::OUTLINE_PIXELS / request.pixelsPerUnit;
    const Point c{s / 2, s / 2};
    cairo_set_line_join(p.cr(), CAIRO_LINE_JOIN_ROUND);
    // Widest stroke first, fill last, each covering the inner part of the one before. Outside the
    // shape 0.7 of a line stays white and a further 0.9 stays blue.
    auto paint = [&] {
        p.strokePreserve(Palette::DEEP_BLUE, line * 3.2);
        p.strokePreserve(UiPaint::WHITE, line * 1.4);
        p.fill(ARROW);
    };
    if (gesture == "tap" || gesture == "double_tap") {
        // A target: the place to tap.
        p.circle(c.x, c.y, s * 0.36);
        // Both circles are in one path, and the even-odd rule leaves the inner one open, so this
        // becomes a ring. The rule is put back before the solid dot is painted.
        p.circle(c.x, c.y, s * 0.24);
        cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        paint();
        cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
        p.circle(c.x, c.y, s * 0.12);
        paint();
        return canvas;
    }
    // Canvas coordinates count y downwards, so up is -1 here, the reverse of the pose shifts in
    // `_finger`.
    double dx = 0, dy = 0;
    if (gesture == "up")
        dy = -1;
    else if (gesture == "down")
        dy = 1;
    else if (gesture == "left")  // swiped from the left: the arrow points the way the finger goes
        dx = 1;
    else
        throw std::invalid_argument("no arrow for the gesture " + gesture);
    // At 0.86 the tip lies 0.38 of the width from the centre, which leaves 0.12 for the outlines.
    arrowShape(p, c, s * 0.86, dx, dy);
    paint();
    return canvas;
}

void TutorialArt::registerArt(ArtCatalog& catalog) {
    const FtueConfig& f = config.game.ftue;
    catalog.addSkeleton(f.skeletons.tablet.spine.file, _tablet);
    catalog.addSkeleton(f.skeletons.finger.spine.file, _finger);
    catalog.addSkeleton(f.skeletons.tinter.spine.file, _tinter);
    // Several gestures may share an image; the first one met supplies the painter and the rest are
    // skipped. The gesture is copied into the painter because that runs after this loop has ended.
    for (const auto& [gesture, hint] : f.hints)
        if (!catalog.find(hint.image))
            catalog.add(hint.image, [gesture = gesture](const ArtRequest& r) { return _arrow(r, gesture); });
}

}  // namespace bundlegen
