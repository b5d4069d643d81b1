/*
 * Draws a one-page window about a children's charity and registers its drawer with the art
 * catalogue. InfoWindow supplies the panel, the sheet of paper, the title ribbon, the home button
 * and the slide keys; the code here paints what lies on the paper. InfoWindow::paper makes the
 * bone the pictures hang on and ribbonAndHome makes the "home" bone, so both run before anything
 * that names those bones. Skeleton positions count y upwards, but inside a painter y grows
 * downwards from the picture's centre.
 */
#include "tools/bundlegen/screens/CharityScreen.h"

#include <cairo.h>

#include <array>

#include "config/Config.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/screens/InfoWindow.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

namespace {

using SP = UiPaint;
using W = InfoWindow;

// The text block beside the picture.
constexpr double TEXT_W = 470;
// Room for seven lines of the paragraph: the first sits at -96 and the step is about 36, so the
// seventh lands near 120, inside the lower edge at 125.
constexpr double TEXT_H = 250;

// The adjacent literals join into one string, so each piece but the last must end with a space.
const char* const ABOUT =
    "SNOW SPROUTS IS A CHILDREN'S SPORTS CHARITY. IT LENDS SKIS, SKATES AND WARM BOOTS TO KIDS WHOSE FAMILIES "
    "CANNOT AFFORD THEM, AND ITS VOLUNTEER COACHES RUN FREE WEEKEND LESSONS ON LOCAL HILLS. EVERY CHILD DESERVES A "
    "FIRST SLIDE DOWN A SNOWY SLOPE, A TEAM TO CHEER FOR, AND THE JOY OF GETTING BACK UP AFTER A FALL.";

// A child on the snow: a round body in a bright jacket, a head with a bobble hat and a scarf.
void child(Painter& p, double x, double y, double s, const Color& jacket, const Color& hat) {
    // Boots and two arms waving up, behind the body.
    for (double side : {-1.0, 1.0}) {
        p.ellipse(x + side * s * 0.16, y + s * 0.42, s * 0.13, s * 0.08);
        p.fillOutlined(Palette::DEEP_BLUE, SP::ink(Palette::DEEP_BLUE), 1.5);
        p.capsule({x + side * s * 0.22, y - s * 0.12}, {x + side * s * 0.52, y - s * 0.5}, s * 0.16);
        p.fillOutlined(jacket, SP::ink(jacket), 2);
        p.circle(x + side * s * 0.52, y - s * 0.5, s * 0.08);
        p.fillOutlined(hat, SP::ink(hat), 1.5);
    }
    // Later shapes cover earlier ones, so the order from here is body, head, face, hat, scarf.
    // Sizes are fractions of s, which lets one drawing serve children of different heights.
    p.ellipse(x, y, s * 0.34, s * 0.42);
    p.fillOutlined(jacket, SP::ink(jacket), 2);
    p.circle(x, y - s * 0.62, s * 0.26);
    p.fillOutlined(Palette::BREK_SKIN, Palette::BREK_SKIN.shade(-0.6), 2);
    p.circle(x + s * 0.08, y - s * 0.58, s * 0.035);
    p.fill(SP::ink(Palette::BREK_SKIN));
    p.circle(x - s * 0.08, y - s * 0.58, s * 0.035);
    p.fill(SP::ink(Palette::BREK_SKIN));
    p.ellipse(x, y - s * 0.48, s * 0.08, s * 0.04);
    p.fill(Color::hex("#E76F51"));
    p.smooth({{x - s * 0.27, y - s * 0.7}, {x, y - s * 0.98}, {x + s * 0.27, y - s * 0.7}}, true);
    p.fillOutlined(hat, SP::ink(hat), 2);
    p.circle(x, y - s * 0.98, s * 0.08);
    p.fillOutlined(SP::WHITE, Palette::SNOW_SHADE.shade(-0.4), 1.5);
    // The scarf hides the join: the head ends 0.36 s above y, and this band runs from 0.4 s to 0.3
    // s above it, just clear of the mouth.
    p.roundedRect(x - s * 0.26, y - s * 0.4, s * 0.52, s * 0.1, s * 0.05);
    p.fillOutlined(hat.shade(0.3), SP::ink(hat), 1.5);
}

// Three children on a snowy hill, one on a sled and one on small skis, a heart over them.
void kidsPicture(Painter& p, double w, double h) {
    p.rect(-w / 2, -h / 2, w, h);
    p.fillLinear({0, -h / 2}, {0, h / 2}, {{0, Palette::FI_SKY_TOP}, {1, Palette::FI_SKY_LOW}});
    p.glow(-90, -130, 60, Color{1, 0.95, 0.7, 0.9});
    // Both hills run 20 units past the picture's sides, so the rounded ends of the curve fall
    // outside it.
    p.smooth({{-w / 2 - 20, 40}, {-40, 10}, {80, 50}, {w / 2 + 20, 30}, {w / 2 + 20, h / 2}, {-w / 2 - 20, h / 2}},
             true);
    p.fill(Palette::SNOW_SHADE);
    p.smooth({{-w / 2 - 20, 110}, {0, 80}, {w / 2 + 20, 120}, {w / 2 + 20, h / 2}, {-w / 2 - 20, h / 2}}, true);
    p.fill(Palette::SNOW);
    // A heart above the children.
    cairo_t* cr = p.cr();
    // Drop any path left on the context, or it would be filled together with the heart. The two
    // halves mirror each other about x = 0, from the tip at -62 to the notch at -126.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -62);
    cairo_curve_to(cr, -30, -84, -50, -104, -44, -124);
    cairo_curve_to(cr, -38, -146, -10, -148, 0, -126);
    cairo_curve_to(cr, 10, -148, 38, -146, 44, -124);
    cairo_curve_to(cr, 50, -104, 30, -84, 0, -62);
    cairo_close_path(cr);
    p.fillOutlined(Color::hex("#E63946"), SP::ink(Color::hex("#E63946")), 2.4);
    p.ellipse(-18, -118, 8, 5);
    p.fill(Color{1, 1, 1, 0.6});
    // The sled and the skis under the outer two.
    p.roundedRect(-120, 100, 90, 14, 7);
    p.fillOutlined(Palette::FI_SAUNA_WOOD, SP::ink(Palette::FI_SAUNA_WOOD), 2);
    child(p, -75, 80, 60, Color::hex("#2A9D8F"), Color::hex("#F4A261"));
    // The tallest child's bobble tops out at 60 - 1.06 * 72, about -16, which leaves 46 units
    // below the heart's tip.
    child(p, 0, 60, 72, Color::hex("#E76F51"), Color::hex("#457B9D"));
    for (double dy : {0.0, 8.0}) {
        p.capsule({50, 118 + dy}, {125, 110 + dy}, 5);
        p.fillOutlined(Palette::BREK_SKI, SP::ink(Palette::BREK_SKI), 1.5);
    }
    child(p, 88, 86, 58, Color::hex("#F2C14E"), Color::hex("#D62828"));
}

}  // namespace

SkeletonArt CharityScreen::_screen(const ArtRequest& request) {
    UiRig rig(request);
    const double line = rig.line();
    InfoWindow::paper(rig);
    // The picture spans x -405 to -105 and the text block -85 to 385, so 20 units part them and
    // both stay within the paper's half width of 430.
    rig.image("picture", "paper", {W::PICTURE_X, 0}, W::PICTURE_W, W::PICTURE_H, [&](Painter& p) {
        SP::framed(p, W::PICTURE_W, W::PICTURE_H, line, [&] { kidsPicture(p, W::PICTURE_W, W::PICTURE_H); });
    });
    rig.image("_text-PAGE_1-lt", "paper", {150, 80}, TEXT_W, TEXT_H, [](Painter& p) {
        const FontFace& face = SP::bookFont();
        // The first line starts one text size below the block's top: -125 + 29 = -96.
        SP::paragraph(p, face, ABOUT, W::TEXT_SIZE, -TEXT_W / 2, -TEXT_H / 2 + W::TEXT_SIZE, TEXT_W,
                      W::TEXT_SIZE * 1.24, Palette::DEEP_BLUE);
    });
    // Two lines about the game's share, right-aligned under the text.
    rig.image("_text-EARNINGS-rc", "paper", {150, -96}, TEXT_W, 90, [](Painter& p) {
        const FontFace& face = SP::font();
        const Color ink = Palette::DEEP_BLUE;
        SP::words(p, face, "A SHARE OF OUR EARNINGS", 36, TEXT_W / 2, -8, SP::Align::RIGHT, ink);
        SP::words(p, face, "GOES TO SNOW SPROUTS", 36, TEXT_W / 2, 32, SP::Align::RIGHT, ink);
    });
    rig.image("_text-GAME-rc", "paper", {150, -172}, TEXT_W, 46, [](Painter& p) {
        const FontFace& face = SP::font();
        SP::words(p, face, "EVERY GAME YOU PLAY HELPS A CHILD ONTO THE SNOW", 28, TEXT_W / 2, 10, SP::Align::RIGHT,
                  Palette::DEEP_BLUE.shade(0.25));
    });

    InfoWindow::ribbonAndHome(rig, "SNOW SPROUTS", Palette::HOME_ORANGE);

    SkeletonWriter& w = rig.skeleton();
    auto& appear = w.animation("appear");
    InfoWindow::slideIn(appear);
    // Home starts to pop at 0.45, the moment the sliding panel reaches its overshoot.
    appear.scale("home", UiRig::pop(0.45, 0.7));
    auto& disappear = w.animation("disappear");
    InfoWindow::slideOut(disappear);
    return rig.finish();
}

void CharityScreen::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.dialogs.charity_screen.spine, _screen);
}

}  // namespace bundlegen
