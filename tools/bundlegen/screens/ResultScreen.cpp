/*
 * Draws the window shown at the end of a run, with score, statistics and two buttons, and
 * registers its drawer with the art catalogue. Related parts share a bone under "panel": the
 * trophies move with the score, and the marks with the statistics card. The single animation pops
 * these groups one after another, so a new part needs to hang on the bone of the group it should
 * arrive with.
 */
#include "tools/bundlegen/screens/ResultScreen.h"

#include <string>

#include "config/Config.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

namespace {

using SP = UiPaint;
using M = ObjectMotion;

// Skeleton units (about 1.11 per pixel on the desktop screen), y up, origin at the centre.
constexpr double PANEL_W = 780;
constexpr double PANEL_H = 640;
constexpr double STATS_W = 560;
constexpr double STATS_H = 122;
// The card spans -101 to 21, which leaves room for the best score above it, down to 48, and for
// the extra line below it, up to -116.
constexpr double STATS_Y = -40;
constexpr double ROUND = 110;
constexpr double GO_W = 280;
constexpr double GO_H = 112;
constexpr double ROW_Y = -225;

// A small trophy: a gold cup on a stand.
void trophy(Painter& p, double s, double line) {
    const Color gold = Palette::COIN_GOLD;
    // The handles come first so that the cup covers their inner sides. A wide dark ring under a
    // narrower gold one leaves an ink edge of (2.6 - 1.2) / 2 = 0.7 line widths on either side.
    for (double side : {-1.0, 1.0}) {
        p.ellipse(side * s * 0.36, -s * 0.18, s * 0.16, s * 0.14);
        p.stroke(SP::ink(gold), line * 2.6);
        p.ellipse(side * s * 0.36, -s * 0.18, s * 0.16, s * 0.14);
        p.stroke(gold, line * 1.2);
    }
    p.smooth({{-s * 0.34, -s * 0.42},
              {s * 0.34, -s * 0.42},
              {s * 0.22, 0},
              {s * 0.06, s * 0.14},
              {-s * 0.06, s * 0.14},
              {-s * 0.22, 0}},
             true);
    // The gradient runs from light on the left to dark on the right, and the path is kept for the
    // outline stroke.
    p.fillLinearPreserve({-s * 0.3, 0}, {s * 0.3, 0}, {{0, gold.shade(0.4)}, {0.6, gold}, {1, gold.shade(-0.2)}});
    p.stroke(SP::ink(gold), line);
    // Stem and base each overlap the part above by 0.02 s, so no gap shows: the cup ends at 0.14 s
    // and the stem starts at 0.12 s.
    p.rect(-s * 0.05, s * 0.12, s * 0.1, s * 0.16);
    p.fillOutlined(gold.shade(-0.1), SP::ink(gold), line);
    p.roundedRect(-s * 0.22, s * 0.26, s * 0.44, s * 0.14, s * 0.03);
    p.fillOutlined(Palette::STEEL, SP::ink(Palette::STEEL), line);
}

}  // namespace

SkeletonArt ResultScreen::_screen(const ArtRequest& request) {
    UiRig rig(request);
    const double line = rig.line();
    rig.bone("panel", "root", 0, 0);
    rig.image("panel", "panel", {0, 0}, PANEL_W + SP::shadowRoom(line), PANEL_H + SP::shadowRoom(line),
              [&](Painter& p) {
                  SP::panel(p, Box::around({0, 0}, PANEL_W, PANEL_H), line);
              });
    rig.bone("ribbon", "panel", 0, PANEL_H / 2 - 6);
    rig.image("ribbon", "ribbon", {0, 0}, 720, 130,
              [&](Painter& p) { SP::ribbon(p, 560, 98, Palette::GO_GREEN, line); });
    rig.text("NEVER_GIVE_UP", "cc", "ribbon", {.at = {0, 6}, .height = 48, .width = 460});

    rig.bone("score", "panel", 0, 160);
    // At 265 from the middle, a trophy's picture begins at 210, just clear of the distance text,
    // which may reach 200.
    for (double side : {-1.0, 1.0})
        rig.image(side < 0 ? "trophy_left" : "trophy_right", "score", {side * 265, -30}, 110, 110,
                  [&](Painter& p) { trophy(p, 110, line); });
    rig.text("SCORE", "cc", "score", {.at = {0, 30}, .height = 28, .width = 300, .color = SP::SOFT_WHITE});
    rig.text("DISTANCE", "cc", "score", {.at = {0, -32}, .height = 66, .width = 400});
    rig.text("YOUR_BEST", "cc", "panel", {.at = {0, 62}, .height = 28, .width = 400, .color = Palette::COIN_GOLD});

    rig.bone("stats", "panel", 0, STATS_Y);
    rig.image("stats", "stats", {0, 0}, STATS_W, STATS_H, [&](Painter& p) { SP::card(p, STATS_W, STATS_H, line); });
    // The painter reads line, which outlives the loop; a loop variable used inside it would have
    // to be captured by value.
    for (int i = 1; i <= 2; ++i) {
        const double y = i == 1 ? 26 : -26;
        const std::string n = std::to_string(i);
        rig.image("stat_mark_" + n, "stats", {-STATS_W / 2 + 44, y}, 30, 30, [&](Painter& p) {
            p.circle(0, 0, 12);
            p.fillOutlined(Palette::PANEL_BORDER, SP::ink(Palette::PANEL_BORDER), line);
        });
        // Left-aligned at -208, so both rows start at the same x, 13 units past the mark's
        // picture, whatever their length.
        rig.text("STAT" + n, "lc", "stats", {.at = {-STATS_W / 2 + 72, y}, .height = 28, .width = 420});
    }
    rig.text("EXTRA_INFO", "cc", "panel", {.at = {0, -128}, .height = 24, .width = 500, .color = SP::SOFT_WHITE});

    rig.bone("home", "panel", -PANEL_W / 2 + 130, ROW_Y);
    rig.roundButton("home", "button_home", "button_home_ad", "icon_home", ROUND, Palette::HOME_ORANGE, SP::Glyph::HOME);
    rig.bone("go", "panel", PANEL_W / 2 - 190, ROW_Y);
    rig.image("button_go", "go", {0, 0}, GO_W, GO_H, [&](Painter& p) {
        SP::button(p, Box::around({0, 0}, GO_W, GO_H), Palette::GO_GREEN, line);
    });
    rig.highlight("button_go_ad", "go", {0, 0}, GO_W, GO_H);
    rig.text("GO", "cc", "go", {.at = {0, 6}, .height = 56, .width = 200});

    // One opening and no idle: the window pops, then its parts one after another, and the
    // last pose stays.
    auto& open = rig.skeleton().animation("animation");
    open.scale("panel", UiRig::pop(0, 0.35));
    open.scale("ribbon", UiRig::pop(0.2, 0.45));
    open.scale("score", UiRig::pop(0.35, 0.65));
    // The tilt holds at -8 until the score begins to pop at 0.35, then straightens over the same
    // time as the pop.
    open.rotate("score", {{0, -8}, {0.35, -8, M::EASE_OUT}, {0.65, 0}});
    open.scale("stats", UiRig::pop(0.55, 0.8));
    open.scale("home", UiRig::pop(0.7, 0.9));
    open.scale("go", UiRig::pop(0.75, 1.0));
    return rig.finish();
}

// The drawer is filed under the win_screen entry of the configuration, not under a name that
// matches this class.
void ResultScreen::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.dialogs.win_screen.spine, _screen);
}

}  // namespace bundlegen
