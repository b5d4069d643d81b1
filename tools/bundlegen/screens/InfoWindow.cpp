/*
 * Builds the frame that several pages share, on a rig the caller owns, and writes its slide keys.
 * Call paper first: it makes the "panel" bone that the ribbon, the home button and both slides
 * refer to.
 */
#include "tools/bundlegen/screens/InfoWindow.h"

// Pictures may be painted after these calls return, so they hold copies of what they need.

#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

using SP = UiPaint;
using M = ObjectMotion;

void InfoWindow::paper(UiRig& rig) {
    const double line = rig.line();
    rig.bone("panel", "root", PANEL_X, 0);
    rig.image("panel", "panel", {0, 0}, PANEL_W + SP::shadowRoom(line), PANEL_H + SP::shadowRoom(line),
              [line](Painter& p) {
                  SP::panel(p, Box::around({0, 0}, PANEL_W, PANEL_H), line);
              });
    rig.bone("paper", "panel", 0, PAPER_Y);
    rig.image("paper", "paper", {0, 0}, PAPER_W, PAPER_H, [line](Painter& p) { SP::paper(p, PAPER_W, PAPER_H, line); });
}

void InfoWindow::ribbonAndHome(UiRig& rig, const std::string& title, const Color& ribbon) {
    const double line = rig.line();
    rig.bone("ribbon", "panel", 0, PANEL_H / 2 - 6);
    rig.image("ribbon", "ribbon", {0, 0}, 640, 130,
              [line, ribbon](Painter& p) { SP::ribbon(p, 500, 96, ribbon, line); });
    rig.image("_text-TITLE-cc", "ribbon", {0, 4}, 460, 70, [title](Painter& p) {
        const FontFace& face = SP::font();
        SP::words(p, face, title, 62, 0, 22, SP::Align::CENTRE, SP::WHITE);
    });
    // Home fits between paper and panel edge: it spans -344 to -248, while the paper ends at 14 -
    // 250 = -236 and the panel at -345.
    rig.bone("home", "panel", -PANEL_W / 2 + 86, ROW_Y);
    rig.roundButton("home", "button_home", "button_home_ad", "icon_home", ROUND, Palette::HOME_ORANGE, SP::Glyph::HOME);
}

void InfoWindow::slideIn(SkeletonWriter::Animation& appear) {
    // Just the panel bone is keyed, since its children ride along. It runs 16 units too far left,
    // then settles.
    appear.translate("panel", {{0, SLIDE, 0, M::EASE_OUT}, {0.45, -16, 0, M::EASE_IN_OUT}, {0.55, 0, 0}});
}

void InfoWindow::slideOut(SkeletonWriter::Animation& disappear) {
    // Starts at rest, where slideIn ends, so the two join without a jump.
    disappear.translate("panel", {{0, 0, 0, M::EASE_IN}, {0.4, SLIDE, 0}});
}

}  // namespace bundlegen
