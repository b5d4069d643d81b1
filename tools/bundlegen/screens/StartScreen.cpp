/*
 * Builds the skeleton, images and animations of the window shown before a run, and registers that
 * builder under the skeleton path from the config. The builder makes one UiRig, hangs everything
 * from a single "panel" bone and has a helper lay out the three offers by index and x position.
 * Once the bones and slots exist, the animation step keys them by name, and finishing the rig
 * yields the result. Names link these steps, so a bone or slot renamed in the layout must be
 * renamed in the animation too.
 */
#include "tools/bundlegen/screens/StartScreen.h"

#include <cairo.h>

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

// Skeleton units (about 1.16 per pixel on the desktop screen), y up, origin at the centre.
constexpr double PANEL_W = 1060;
constexpr double PANEL_H = 740;
// Step between card centres: the cards stand at -345, 0 and 345. With CARD_W at 310 that leaves 35
// between neighbours and 30 from the outer cards to the panel's sides.
constexpr double CARD_X = 345;
constexpr double CARD_Y = 40;
constexpr double CARD_W = 310;
constexpr double CARD_H = 340;
constexpr double ICON = 120;
constexpr double PLUS = 84;
// Centre line of the bottom row. GO, 116 high, reaches up to -222 and so clears the plus buttons,
// which end at -172.
constexpr double ROW_Y = -280;
constexpr double ROUND = 112;
constexpr double GO_W = 250;
constexpr double GO_H = 116;
constexpr double UP_W = 270;
constexpr double UP_H = 100;
constexpr double BADGE = 64;

// In seconds. GO and the badge finish popping up at OPEN; the third plus button runs on to 1.05.
constexpr double OPEN = 0.9;
constexpr double IDLE = 2.4;

}  // namespace

// Lays out offer `i`, counted from 1, on its own card bone, so the positions below are relative to
// the card's centre. The drawing lambdas hold locals such as `line` by reference and are good only
// while this call runs.
void StartScreen::_offer(UiRig& rig, int i, double x) {
    const std::string n = std::to_string(i);
    const std::string card = "card_" + n;
    const double line = rig.line();
    rig.bone(card, "panel", x, CARD_Y);
    rig.image(card, card, {0, 0}, CARD_W, CARD_H, [&](Painter& p) { SP::card(p, CARD_W, CARD_H, line); });
    rig.image("icon_bg_" + n, card, {0, 96}, ICON * 1.25, ICON * 1.25, [&](Painter& p) {
        p.glow(0, 0, ICON * 0.62, Color{1, 1, 1, 0.55});
        p.circle(0, 0, ICON * 0.54);
        p.fillPreserve(Palette::PANEL_BORDER.withAlpha(0.35));
        p.stroke(Palette::PANEL_BORDER, line);
    });
    // The game shows the powerup's own icon here; the skeleton's is a blank medallion.
    rig.image("powerup _icon_" + n, card, {0, 96}, ICON, ICON,
              [&](Painter& p) { SP::medallion(p, ICON * 0.46, line, Palette::STEEL); });
    rig.text("POWERUP_" + n + "_INFO", "cc", card, {.at = {0, 2}, .height = 30, .width = 260});
    rig.text("POWERUP_" + n + "_INFO_1", "cc", card,
             {.at = {0, -38}, .height = 24, .width = 260, .color = SP::SOFT_WHITE});
    rig.image("coin_" + n, card, {36, -88}, 46, 46, [&](Painter& p) { SP::coin(p, 22, line); });
    // The price ends at x = 6 and grows leftwards, away from the coin, whose left edge is at 36 -
    // 22 = 14.
    rig.text("PRICE_" + n, "rc", card, {.at = {6, -88}, .height = 32, .width = 120, .color = Palette::COIN_GOLD});
    const std::string plus = "plus_" + n;
    // The button is centred on the card's bottom edge, at -170. Its own bone lets it pop and nod
    // apart from the card.
    rig.bone(plus, card, 0, -CARD_H / 2);
    rig.image("button_plus_" + n, plus, {0, 0}, PLUS, PLUS, [&](Painter& p) {
        SP::button(p, Box::around({0, 0}, PLUS, PLUS), Palette::GO_GREEN, line);
    });
    // A soft ring of light around the plus button that swells as the button nods.
    rig.image(
        "button_plus_" + n + "_ad", plus, {0, 0}, PLUS * 1.5, PLUS * 1.5,
        [&](Painter& p) {
            // Two circles in one path under the even-odd rule fill just the band between them,
            // radius 42 to about 60. The button's face, 42 from centre to edge, stays uncovered.
            p.circle(0, 0, PLUS * 0.72);
            p.circle(0, 0, PLUS * 0.5);
            cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
            p.fillRadial({0, 0}, PLUS * 0.5, PLUS * 0.72, {{0, Color{1, 1, 0.85, 0.8}}, {1, Color{1, 1, 0.85, 0}}});
        },
        true);
    rig.image("icon-plus_" + n, plus, {0, 4}, PLUS * 0.5, PLUS * 0.5, [&](Painter& p) {
        SP::glyph(p, SP::Glyph::PLUS, {0, 0}, PLUS * 0.5, SP::WHITE, SP::ink(Palette::GO_GREEN));
    });
}

void StartScreen::_animate(UiRig& rig) {
    SkeletonWriter& w = rig.skeleton();
    auto& open = w.animation("animation");
    // The other bones hang from "panel", directly or through a parent, so this pop scales the
    // whole window and the later ones add to it.
    open.scale("panel", UiRig::pop(0, 0.35));
    open.scale("ribbon", UiRig::pop(0.2, 0.5));
    for (int i = 1; i <= 3; ++i) {
        // Cards start at 0.4, 0.5 and 0.6, and each plus button starts while its card is still
        // growing: card 1 runs from 0.4 to 0.7, its plus from 0.6 to 0.85.
        const double t = 0.3 + 0.1 * i;
        open.scale("card_" + std::to_string(i), UiRig::pop(t, t + 0.3));
        open.scale("plus_" + std::to_string(i), UiRig::pop(t + 0.2, t + 0.45));
    }
    for (auto [bone, t] : {std::pair{"home", 0.55}, std::pair{"upgrade", 0.62}, std::pair{"go", 0.7}})
        open.scale(bone, UiRig::pop(t, t + 0.2));
    open.scale("badge", UiRig::pop(0.75, OPEN));

    // Idle: GO breathes, the badge glows and bobs, the plus buttons nod in turn.
    auto& idle = w.animation("idle");
    idle.scale("go", UiRig::breathe(IDLE / 2, 1.05));
    // The bob takes the first 1.2 seconds and ends where it began, so the badge can rest there
    // until the glow below completes its 2.4.
    idle.translate("badge", {{0, 0, 0, M::EASE_IN_OUT}, {IDLE / 4, 0, 6, M::EASE_IN_OUT}, {IDLE / 2, 0, 0}});
    idle.color("amount_upgrades_ad", {{0, Color{1, 1, 1, 0.35}, M::EASE_IN_OUT},
                                      {IDLE / 2, Color{1, 1, 1, 0.9}, M::EASE_IN_OUT},
                                      {IDLE, Color{1, 1, 1, 0.35}}});
    for (int i = 1; i <= 3; ++i) {
        // The nods start at 0.3, 0.6 and 0.9 and last half a second, so neighbours overlap by 0.2.
        // Equal values at 0 and IDLE let the animation repeat without a jump.
        const double t = 0.3 * i;
        idle.scale("plus_" + std::to_string(i), {{0, 1, 1},
                                                 {t, 1, 1, M::EASE_IN_OUT},
                                                 {t + 0.25, 1.1, 1.1, M::EASE_IN_OUT},
                                                 {t + 0.5, 1, 1},
                                                 {IDLE, 1, 1}});
        idle.color("button_plus_" + std::to_string(i) + "_ad", {{0, Color{1, 1, 1, 0}},
                                                                {t, Color{1, 1, 1, 0}, M::EASE_IN_OUT},
                                                                {t + 0.25, Color{1, 1, 1, 1}, M::EASE_IN_OUT},
                                                                {t + 0.5, Color{1, 1, 1, 0}},
                                                                {IDLE, Color{1, 1, 1, 0}}});
    }
}

SkeletonArt StartScreen::_screen(const ArtRequest& request) {
    UiRig rig(request);
    const double line = rig.line();
    rig.bone("panel", "root", 0, 0);
    rig.image("panel", "panel", {0, 0}, PANEL_W + SP::shadowRoom(line), PANEL_H + SP::shadowRoom(line),
              [&](Painter& p) {
                  SP::panel(p, Box::around({0, 0}, PANEL_W, PANEL_H), line);
              });
    rig.bone("ribbon", "panel", 0, PANEL_H / 2 - 8);
    rig.image("ribbon", "ribbon", {0, 0}, 700, 130,
              [&](Painter& p) { SP::ribbon(p, 560, 96, Palette::GO_GREEN, line); });
    rig.text("START_YOUR_TRIP", "cc", "ribbon", {.at = {0, 6}, .height = 46, .width = 480});
    rig.text("GRAB_POWERUP", "cc", "panel",
             {.at = {0, PANEL_H / 2 - 100}, .height = 30, .width = 500, .color = SP::SOFT_WHITE});
    for (int i = 1; i <= 3; ++i) _offer(rig, i, (i - 2) * CARD_X);

    rig.bone("home", "panel", -PANEL_W / 2 + 110, ROW_Y);
    rig.roundButton("home", "button_home", "button_home_ad", "icon_home", ROUND, Palette::HOME_ORANGE, SP::Glyph::HOME);

    // The balance: a coin, "YOU HAVE" and the amount beside it.
    rig.image("coin_balance", "panel", {-300, ROW_Y}, 70, 70, [&](Painter& p) { SP::coin(p, 33, line); });
    rig.text("YOU_HAVE", "lc", "panel",
             {.at = {-255, ROW_Y + 22}, .height = 26, .width = 160, .color = SP::SOFT_WHITE});
    rig.text("SCORE", "lc", "panel",
             {.at = {-255, ROW_Y - 20}, .height = 38, .width = 160, .color = Palette::COIN_GOLD});

    // The button spans -75 to 195, between the balance text, whose room ends at -95, and GO, which
    // starts at 235.
    rig.bone("upgrade", "panel", 60, ROW_Y);
    rig.image("button_upgrade", "upgrade", {0, 0}, UP_W, UP_H, [&](Painter& p) {
        SP::button(p, Box::around({0, 0}, UP_W, UP_H), Palette::STEEL, line);
    });
    rig.highlight("button_upgrade_ad", "upgrade", {0, 0}, UP_W, UP_H);
    rig.text("UPGRADES", "cc", "upgrade", {.at = {0, 5}, .height = 36, .width = 200});
    // A child of the upgrade bone, at (123, 44) near the button's upper right corner, so it
    // follows the button's pop before adding its own.
    rig.bone("badge", "upgrade", UP_W / 2 - 12, UP_H / 2 - 6);
    rig.image("amount_upgrades_ad", "badge", {0, 0}, BADGE * 1.7, BADGE * 1.7, [&](Painter& p) {
        p.glow(0, 0, BADGE * 0.85, Color{1, 0.85, 0.5, 0.9});
    });
    rig.image("amount_upgrades", "badge", {0, 0}, BADGE, BADGE, [&](Painter& p) {
        p.circle(0, 0, BADGE / 2);
        p.fillRadialPreserve({-BADGE * 0.15, -BADGE * 0.18}, 0, BADGE * 0.6,
                             {{0, Palette::BADGE_RED.shade(0.3)}, {1, Palette::BADGE_RED.shade(-0.1)}});
        p.stroke(SP::WHITE, line * 1.4);
    });
    rig.text("AMOUNT_UPGRADES", "cc", "badge", {.at = {0, 1}, .height = 30, .width = 56});

    rig.bone("go", "panel", PANEL_W / 2 - 170, ROW_Y);
    rig.image("button_go", "go", {0, 0}, GO_W, GO_H, [&](Painter& p) {
        SP::button(p, Box::around({0, 0}, GO_W, GO_H), Palette::GO_GREEN, line);
    });
    rig.highlight("button_go_ad", "go", {0, 0}, GO_W, GO_H);
    rig.text("GO", "cc", "go", {.at = {0, 6}, .height = 58, .width = 180});
    _animate(rig);
    return rig.finish();
}

void StartScreen::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.dialogs.start_screen.spine, _screen);
}

}  // namespace bundlegen
