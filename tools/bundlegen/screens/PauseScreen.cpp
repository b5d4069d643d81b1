/*
 * Draws the pause window and registers its drawer with the art catalogue. Ribbon, sign and both
 * buttons hang on their own bones under "panel", so each can pop by itself while the panel's scale
 * carries them together. Three animations use those bones: "animation" opens the window, "idle"
 * makes the sign and the continue button breathe, and "disappear" closes it.
 */
#include "tools/bundlegen/screens/PauseScreen.h"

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
constexpr double PANEL_W = 640;
constexpr double PANEL_H = 580;
constexpr double SIGN = 120;
constexpr double ROUND = 108;
constexpr double GO_W = 300;
constexpr double GO_H = 104;
// The row's top edge lies at -195 + 54 = -141, below the sign, which ends at -45 - 60 = -105.
constexpr double ROW_Y = -195;
constexpr double IDLE = 2;

}  // namespace

SkeletonArt PauseScreen::_screen(const ArtRequest& request) {
    UiRig rig(request);
    const double line = rig.line();
    rig.bone("panel", "root", 0, 0);
    rig.image("panel", "panel", {0, 0}, PANEL_W + SP::shadowRoom(line), PANEL_H + SP::shadowRoom(line),
              [&](Painter& p) {
                  SP::panel(p, Box::around({0, 0}, PANEL_W, PANEL_H), line);
              });
    rig.bone("ribbon", "panel", 0, PANEL_H / 2 - 6);
    rig.image("ribbon", "ribbon", {0, 0}, 560, 130, [&](Painter& p) { SP::ribbon(p, 420, 96, Palette::STEEL, line); });
    rig.text("TITLE", "cc", "ribbon", {.at = {0, 6}, .height = 50, .width = 300});
    rig.text("CONTINUE_1", "cc", "panel", {.at = {0, 160}, .height = 36, .width = 480});
    rig.text("CONTINUE_2", "cc", "panel", {.at = {0, 104}, .height = 26, .width = 480, .color = SP::SOFT_WHITE});
    rig.text("CONTINUE_3", "cc", "panel", {.at = {0, 66}, .height = 26, .width = 480, .color = SP::SOFT_WHITE});

    // A big round pause sign between the text and the buttons.
    rig.bone("sign", "panel", 0, -45);
    rig.image("pause_sign", "sign", {0, 0}, SIGN, SIGN, [&](Painter& p) {
        p.glow(0, 0, SIGN * 0.6, Palette::PANEL_BORDER.withAlpha(0.5));
        p.circle(0, 0, SIGN * 0.42);
        // The fill keeps the circle's path so that the stroke on the next line can outline the
        // same shape.
        p.fillPreserve(Palette::CARD.shade(0.15));
        p.stroke(Palette::PANEL_BORDER, line * 1.4);
        // Each bar is 14.4 wide and centred 13.2 from the middle, which leaves a gap of 12 between
        // the two.
        for (double x : {-SIGN * 0.11, SIGN * 0.11}) {
            p.roundedRect(x - SIGN * 0.06, -SIGN * 0.2, SIGN * 0.12, SIGN * 0.4, SIGN * 0.04);
            p.fillOutlined(SP::WHITE, SP::ink(Palette::STEEL), line);
        }
    });

    rig.bone("home", "panel", -PANEL_W / 2 + 120, ROW_Y);
    rig.roundButton("home", "batton_home", "batton_home_ad", "icon_home", ROUND, Palette::HOME_ORANGE, SP::Glyph::HOME);
    rig.bone("continue", "panel", 70, ROW_Y);
    rig.image("button_continue", "continue", {0, 0}, GO_W, GO_H, [&](Painter& p) {
        SP::button(p, Box::around({0, 0}, GO_W, GO_H), Palette::GO_GREEN, line);
    });
    rig.highlight("button_continue_ad", "continue", {0, 0}, GO_W, GO_H);
    // The icon covers x -124 to -80 on the button. The label is shifted right to 22 for that
    // reason: its 200 units begin at -78, just past the icon.
    rig.image("icon_continue", "continue", {-GO_W / 2 + 48, 4}, 44, 44, [&](Painter& p) {
        SP::glyph(p, SP::Glyph::PLAY, {0, 0}, 44, SP::WHITE, SP::ink(Palette::GO_GREEN));
    });
    rig.text("CONTINUE", "cc", "continue", {.at = {22, 5}, .height = 40, .width = 200});

    SkeletonWriter& w = rig.skeleton();
    auto& open = w.animation("animation");
    // The panel starts first and its parts follow with overlapping times, so the window is
    // complete at 0.6 seconds.
    open.scale("panel", UiRig::pop(0, 0.35));
    open.scale("ribbon", UiRig::pop(0.2, 0.45));
    open.scale("sign", UiRig::pop(0.3, 0.55));
    open.scale("home", UiRig::pop(0.35, 0.55));
    open.scale("continue", UiRig::pop(0.4, 0.6));
    auto& idle = w.animation("idle");
    idle.scale("sign", UiRig::breathe(IDLE, 1.06));
    idle.scale("continue", UiRig::breathe(IDLE, 1.04));
    // Closing: a small swell, then the window shrinks away and fades out.
    auto& disappear = w.animation("disappear");
    disappear.scale("panel", {{0, 1, 1, M::EASE_OUT}, {0.1, 1.06, 1.06, M::EASE_IN}, {0.3, 0.2, 0.2}});
    // The fade covers the same span as the shrinking. It is needed because the panel still has a
    // fifth of its size at the last key.
    rig.fadeOut(disappear, 0.1, 0.3);
    return rig.finish();
}

void PauseScreen::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.dialogs.pause_screen.spine, _screen);
}

}  // namespace bundlegen
