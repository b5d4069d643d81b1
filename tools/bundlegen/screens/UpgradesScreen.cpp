/*
 * Builds the art of the upgrades window as two skeletons and one loose image. registerArt ties
 * each path to the builder that answers a request for it. Both skeleton builders add a bone before
 * the images and texts that hang on it, then key an opening and an idle animation to those bones,
 * and call finish() last. The empty marker has no rig and takes its stroke width and canvas from
 * the line skeleton's path instead.
 */
#include "tools/bundlegen/screens/UpgradesScreen.h"

#include <string>

#include "config/Config.h"
#include "tools/bundlegen/kit/Canvas.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

namespace {

using SP = UiPaint;
using M = ObjectMotion;

// Skeleton units (about 1.11 per pixel on the desktop screen), y up. The panel's origin is
// where the screen puts it; the lines' origins step down from there by the data's height,
// so a line is drawn that far above its own origin that the five fill the window.
constexpr double PANEL_W = 900;
constexpr double PANEL_H = 620;
constexpr double PANEL_Y = 50;
constexpr double LINE_Y = 212;
constexpr double LINE_W = 830;
constexpr double LINE_H = 84;
constexpr double ICON = 74;
constexpr double MARKER = 30;
constexpr double MARKER_X = 30;
// The five centres fall at 30, 70, 110, 150 and 190, so the last marker ends at 205, clear of the
// buy button's left edge at 318 - 84 = 234.
constexpr double MARKER_STEP = 40;
constexpr double BUY_X = 318;
constexpr double BUY_W = 168;
constexpr double BUY_H = 64;
constexpr double CLOSE = 92;

// _emptyMarker measures against this path, while registerArt takes the line's path from config, so
// the two are set independently.
const std::string LINE = "spine/upgrades_screen/upgrade_1.json";
const std::string EMPTY_MARKER = "spine/upgrades_screen/circle.png";

}  // namespace

SkeletonArt UpgradesScreen::_panel(const ArtRequest& request) {
    UiRig rig(request);
    const double line = rig.line();
    rig.bone("panel", "root", 0, PANEL_Y);
    // Only the image grows by the shadow's room; the panel itself stays PANEL_W by PANEL_H, which
    // the title and close offsets are measured from.
    rig.image("panel", "panel", {0, 0}, PANEL_W + SP::shadowRoom(line), PANEL_H + SP::shadowRoom(line),
              [&](Painter& p) {
                  SP::panel(p, Box::around({0, 0}, PANEL_W, PANEL_H), line);
              });
    rig.bone("title", "panel", 0, PANEL_H / 2 - 62);
    rig.text("TITLE", "cc", "title", {.at = {0, 0}, .height = 56, .width = 400});
    // A bone of its own lets the button pop and rock about its centre while it still rides in with
    // the panel.
    rig.bone("close", "panel", PANEL_W / 2 - 34, PANEL_H / 2 - 34);
    rig.roundButton("close", "button_home", "button_home_ad", "icon_close", CLOSE, Palette::HOME_ORANGE,
                    SP::Glyph::CLOSE, 0.46);

    SkeletonWriter& w = rig.skeleton();
    auto& open = w.animation("animation");
    // Keys are offsets from the bone's setup position: the panel starts 700 to the side,
    // overshoots by 14 at 0.35 and settles at 0.45.
    open.translate("panel", {{0, 700, 0, M::EASE_OUT}, {0.35, -14, 0, M::EASE_IN_OUT}, {0.45, 0, 0}});
    open.scale("close", UiRig::pop(0.35, 0.55));
    open.scale("title", UiRig::pop(0.25, 0.5));
    auto& idle = w.animation("idle");
    // The last key equals the first, so the rocking can loop without a jump.
    idle.rotate("close", {{0, 0, M::EASE_IN_OUT}, {1.2, 6, M::EASE_IN_OUT}, {2.4, 0}});
    return rig.finish();
}

SkeletonArt UpgradesScreen::_line(const ArtRequest& request) {
    UiRig rig(request);
    const double line = rig.line();
    rig.bone("line", "root", 0, LINE_Y);
    rig.image("line", "line", {0, 0}, LINE_W, LINE_H,
              [&](Painter& p) { SP::card(p, LINE_W, LINE_H, line, Palette::CARD); });
    const double iconX = -LINE_W / 2 + 52;
    rig.image("icon_bg", "line", {iconX, 0}, ICON * 1.1, ICON * 1.1, [&](Painter& p) {
        p.circle(0, 0, ICON * 0.52);
        // Keeps the circle's path so that the stroke below can outline it.
        p.fillPreserve(Palette::PANEL_BORDER.withAlpha(0.3));
        p.stroke(Palette::PANEL_BORDER, line);
    });
    // The game shows the upgrade's own icon here.
    rig.image("icon_upgrades", "line", {iconX, 0}, ICON, ICON,
              [&](Painter& p) { SP::medallion(p, ICON * 0.46, line, Palette::STEEL); });
    // With the icon at -363 this gives -363 + 37 + 22 = -304, so a text 300 wide ends at -4, short
    // of the first marker's edge at 15.
    const double textX = iconX + ICON / 2 + 22;
    rig.text("UPDATE_DISCRIPTION_1", "lc", "line", {.at = {textX, 14}, .width = 300});
    rig.text("UPDATE_DISCRIPTION_2", "lc", "line",
             {.at = {textX, -22}, .height = 20, .width = 300, .color = SP::SOFT_WHITE});
    for (int k = 1; k <= 5; ++k) {
        const std::string slot = "circle_" + std::to_string(k);
        rig.image(slot, "line", {MARKER_X + (k - 1) * MARKER_STEP, 0}, MARKER, MARKER,
                  [&](Painter& p) { SP::marker(p, MARKER / 2, line, true); });
    }
    // The image, highlight, coin and price share this bone, so the idle breathing scales them
    // together about the button's centre.
    rig.bone("buy", "line", BUY_X, 0);
    rig.image("button_buy", "buy", {0, 0}, BUY_W, BUY_H, [&](Painter& p) {
        SP::button(p, Box::around({0, 0}, BUY_W, BUY_H), Palette::GO_GREEN, line);
    });
    rig.highlight("button_buy_ad", "buy", {0, 0}, BUY_W, BUY_H);
    rig.image("coin", "buy", {-BUY_W / 2 + 34, 3}, 40, 40, [&](Painter& p) { SP::coin(p, 19, line); });
    rig.text("PRICE", "rc", "buy", {.at = {BUY_W / 2 - 20, 3}, .height = 30, .width = 100});

    SkeletonWriter& w = rig.skeleton();
    auto& open = w.animation("animation");
    open.translate("line", {{0, 500, 0, M::EASE_OUT}, {0.3, -10, 0, M::EASE_IN_OUT}, {0.4, 0, 0}});
    open.scale("line", {{0, 0.8, 0.8, M::EASE_OUT}, {0.3, 1, 1}});
    auto& idle = w.animation("idle");
    idle.scale("buy", UiRig::breathe(1.6, 1.04));
    return rig.finish();
}

std::unique_ptr<Canvas> UpgradesScreen::_emptyMarker(const ArtRequest& request) {
    // The same size as the line's filled markers, which it replaces in their regions.
    const double line = UiRig::lineOf(request, LINE);
    // The 30 wide marker gets 1.5 stroke widths of room on each side for its outline.
    const double size = MARKER + 3 * line;
    auto canvas = UiRig::canvas(request, LINE, size, size);
    Painter p(canvas->cr());
    // The marker is drawn around the origin, so the origin moves to the middle of the canvas
    // first.
    p.translate(size / 2, size / 2);
    SP::marker(p, MARKER / 2, line, false);
    return canvas;
}

void UpgradesScreen::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.dialogs.upgrades_screen.spine, _panel);
    catalog.addSkeleton(config.game.dialogs.upgrade_line.spine, _line);
    catalog.add(EMPTY_MARKER, _emptyMarker);
}

}  // namespace bundlegen
