/*
 * Draws a low offer window and registers its drawer with the art catalogue. The parts hang on
 * bones under "panel", so moving that one bone carries the whole window, while "bar", "finish" and
 * "buy" can also move by themselves. The "appear" animation raises the panel and pops those three
 * in turn; "idle" then keeps the bar, its glow and the buy button in motion.
 */
#include "tools/bundlegen/screens/EnergyScreen.h"

#include "config/Config.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

namespace {

using SP = UiPaint;
using M = ObjectMotion;

// Skeleton units (about 0.95 per pixel on the desktop screen), y up; the origin lies 840
// design units above the bottom of the screen.
constexpr double PANEL_W = 640;
constexpr double PANEL_H = 330;
constexpr double PANEL_Y = 20;
constexpr double BAR_W = 210;
constexpr double BAR_H = 74;
constexpr double BUTTON_W = 236;
constexpr double BUTTON_H = 84;
constexpr double BUTTON_Y = -78;
// Length of the idle loop in seconds; the idle tracks share it so that they stay in step.
constexpr double IDLE = 2;

}  // namespace

SkeletonArt EnergyScreen::_screen(const ArtRequest& request) {
    UiRig rig(request);
    const double line = rig.line();
    rig.bone("panel", "root", 0, PANEL_Y);
    rig.image("panel", "panel", {0, 0}, PANEL_W + SP::shadowRoom(line), PANEL_H + SP::shadowRoom(line),
              [&](Painter& p) {
                  SP::panel(p, Box::around({0, 0}, PANEL_W, PANEL_H), line);
              });
    rig.text("INFO_1", "cc", "panel", {.at = {0, 118}, .height = 25, .width = 560});
    rig.text("INFO_2", "cc", "panel", {.at = {0, 80}, .height = 25, .width = 560});

    rig.bone("bar", "panel", -110, 10);
    // The glow has its own slot so that idle can fade it without touching the bar. The squashed
    // circle just fits: its radius is 136.5 across, half the picture's 273, and 136.5 * 0.6 = 82
    // down, within the half height of 84.
    rig.image("energy_glow", "bar", {0, 0}, BAR_W * 1.3, BAR_W * 0.8, [&](Painter& p) {
        p.scale(1, 0.6);
        p.glow(0, 0, BAR_W * 0.65, Color{1, 0.9, 0.45, 0.85});
    });
    rig.image("energy_bar", "bar", {0, 0}, BAR_W, BAR_H, [&](Painter& p) { SP::energyBar(p, BAR_W, BAR_H, line); });
    rig.image("coin", "panel", {150, 10}, 56, 56, [&](Painter& p) { SP::coin(p, 26, line); });
    // The price is right-aligned at x 112, so a longer number grows towards the bar and stays
    // clear of the coin, whose picture begins at 150 - 28 = 122.
    rig.text("PRISE", "rc", "panel", {.at = {112, 10}, .height = 40, .width = 120, .color = Palette::COIN_GOLD});

    // The buttons sit at -150 and 150; with a width of 236 that leaves 64 units between them and
    // 52 to each side of the panel.
    rig.bone("finish", "panel", -150, BUTTON_Y);
    rig.image("button_finish", "finish", {0, 0}, BUTTON_W, BUTTON_H, [&](Painter& p) {
        SP::button(p, Box::around({0, 0}, BUTTON_W, BUTTON_H), Palette::HOME_ORANGE, line);
    });
    rig.highlight("button_finish_ad", "finish", {0, 0}, BUTTON_W, BUTTON_H);
    rig.text("FINISH", "cc", "finish", {.at = {0, 5}, .height = 34, .width = 180});
    rig.bone("buy", "panel", 150, BUTTON_Y);
    rig.image("button_buy", "buy", {0, 0}, BUTTON_W, BUTTON_H, [&](Painter& p) {
        SP::button(p, Box::around({0, 0}, BUTTON_W, BUTTON_H), Palette::GO_GREEN, line);
    });
    rig.highlight("button_buy_ad", "buy", {0, 0}, BUTTON_W, BUTTON_H);
    rig.text("BUY", "cc", "buy", {.at = {0, 5}, .height = 34, .width = 180});

    SkeletonWriter& w = rig.skeleton();
    auto& appear = w.animation("appear");
    // Keys are offsets from the bone's own place, so 0 means PANEL_Y. The panel overshoots by 14
    // before it settles.
    appear.translate("panel", {{0, 0, -500, M::EASE_OUT}, {0.4, 0, 14, M::EASE_IN_OUT}, {0.5, 0, 0}});
    appear.scale("bar", UiRig::pop(0.35, 0.65));
    appear.scale("finish", UiRig::pop(0.45, 0.65));
    appear.scale("buy", UiRig::pop(0.5, 0.7));
    // Idle: the bar floats and tilts in its glow, GET BAR breathes.
    auto& idle = w.animation("idle");
    // Each idle track ends on the value it began with, so the loop repeats without a jump.
    idle.translate("bar", {{0, 0, 0, M::EASE_IN_OUT}, {IDLE / 2, 0, 8, M::EASE_IN_OUT}, {IDLE, 0, 0}});
    idle.rotate("bar", {{0, -3, M::EASE_IN_OUT}, {IDLE / 2, 3, M::EASE_IN_OUT}, {IDLE, -3}});
    idle.color("energy_glow", {{0, Color{1, 1, 1, 0.5}, M::EASE_IN_OUT},
                               {IDLE / 2, Color{1, 1, 1, 1}, M::EASE_IN_OUT},
                               {IDLE, Color{1, 1, 1, 0.5}}});
    idle.scale("buy", UiRig::breathe(IDLE, 1.05));
    return rig.finish();
}

void EnergyScreen::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.dialogs.energy_screen.spine, _screen);
}

}  // namespace bundlegen
