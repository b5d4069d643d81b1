#include "tools/bundlegen/screens/CreditsScreen.h"

#include <array>
#include <string>

#include "config/Config.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/loading/BrekFigure.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

namespace {

using SP = UiPaint;
using M = ObjectMotion;

// Skeleton units (about 1.97 per pixel on the desktop screen), y up, origin at the centre.
constexpr double PANEL_W = 1800;
constexpr double PANEL_H = 1380;
constexpr double BLOCK_W = 1300;
constexpr double BLOCK_H = 210;
constexpr double BLOCK_STEP = 290;
// The roll shows blocks between these heights, fading in and out over FADE; below them is
// Brek's path, so no line is visible where he skis and hops.
constexpr double SHOW_BOTTOM = -200;
constexpr double SHOW_TOP = 470;
constexpr double FADE = 130;
constexpr double START_Y = -620;
constexpr double SPEED = 240;  // units a second
constexpr double ROLL_START = 0.6;
constexpr double HOLD = 1.8;
constexpr double CLOSE = 0.4;

struct Credit {
    const char* role;
    const char* line;
};

// The count is part of the type: raise it with each added entry, and lower it with each removed
// one, or the spare entries hold null pointers. The last entry is special, as it is drawn larger
// and in gold and stops in the middle.
const std::array<Credit, 10> CREDITS = {{
    {"GAME DESIGN", "THE RULES OF THE SLOPE"},
    {"PROGRAMMING", "ENGINE, SKELETONS AND SCREENS"},
    {"ART AND ILLUSTRATION", "SNOW, SPRUCE AND A RED SUIT"},
    {"ANIMATION", "EVERY WOBBLE AND TUMBLE"},
    {"LEVEL DESIGN", "FROM FINLAND TO SOCHI AND BACK"},
    {"MUSIC AND SOUND", "PINGS, WHOOSHES AND TUNES"},
    {"TESTING", "A THOUSAND FALLS, NOT ONE BRUISE"},
    {"PRODUCTION", "KEPT THE SKIS WAXED"},
    {"SPECIAL THANKS", "THE BEAR, FOR NEVER CATCHING UP"},
    {"THANK YOU FOR PLAYING!", "SEE YOU ON THE SLOPE"},
}};

}  // namespace

SkeletonArt CreditsScreen::_screen(const ArtRequest& request) {
    UiRig rig(request);
    const double line = rig.line();
    rig.bone("panel", "root", 0, 0);
    rig.image("panel", "panel", {0, 0}, PANEL_W + SP::shadowRoom(line), PANEL_H + SP::shadowRoom(line),
              [&](Painter& p) {
                  SP::panel(p, Box::around({0, 0}, PANEL_W, PANEL_H), line);
              });
    rig.bone("ribbon", "panel", 0, PANEL_H / 2 - 10);
    rig.image("ribbon", "ribbon", {0, 0}, 1200, 260, [&](Painter& p) {
        SP::ribbon(p, 880, 190, Palette::GO_GREEN, line);
        const FontFace& face = SP::font();
        SP::words(p, face, "CREDITS", 130, 0, 46, SP::Align::CENTRE, SP::WHITE);
    });

    // The roll: every block hangs below the window on one bone that rises at a steady pace.
    rig.bone("roll", "panel", 0, 0);
    const double last = START_Y - (CREDITS.size() - 1) * BLOCK_STEP;
    const double rollEnd = ROLL_START - last / SPEED;  // the last block reaches the middle
    for (size_t i = 0; i < CREDITS.size(); ++i) {
        const std::string slot = "credit_" + std::to_string(i + 1);
        const double y = START_Y - i * BLOCK_STEP;
        const bool closing = i + 1 == CREDITS.size();
        rig.image(
            slot, "roll", {0, y}, BLOCK_W, BLOCK_H,
            [i, closing](Painter& p) {
                const FontFace &bold = SP::font(), &book = SP::bookFont();
                const Credit& c = CREDITS[i];
                SP::words(p, bold, c.role, closing ? 110 : 92, 0, 10, SP::Align::CENTRE,
                          closing ? Palette::COIN_GOLD : SP::WHITE);
                SP::words(p, book, c.line, 60, 0, 88, SP::Align::CENTRE, Palette::PANEL_BORDER);
            },
            true);
    }
    SkeletonWriter& w = rig.skeleton();
    auto& a = w.animation("animation");
    a.translate("roll", {{0, 0, 0}, {ROLL_START, 0, 0}, {rollEnd, 0, -last}});
    // Each block fades in as it rises past the bottom of the window and out near its top.
    const double end = rollEnd + HOLD + CLOSE;
    std::vector<std::string> credits;
    for (size_t i = 0; i < CREDITS.size(); ++i) {
        const std::string slot = "credit_" + std::to_string(i + 1);
        const double y = START_Y - i * BLOCK_STEP;
        auto at = [&](double height) { return ROLL_START + (height - y) / SPEED; };
        std::vector<SkeletonWriter::ColorKey> keys = {
            {0, Color{1, 1, 1, 0}}, {at(SHOW_BOTTOM), Color{1, 1, 1, 0}}, {at(SHOW_BOTTOM + FADE), Color{1, 1, 1, 1}}};
        if (at(SHOW_TOP - FADE) < rollEnd) {
            keys.push_back({at(SHOW_TOP - FADE), Color{1, 1, 1, 1}});
            keys.push_back({at(SHOW_TOP), Color{1, 1, 1, 0}});
        } else {
            // Still in the window when the roll stops: it fades with the window.
            keys.push_back({rollEnd + HOLD, Color{1, 1, 1, 1}});
            keys.push_back({end, Color{1, 1, 1, 0}});
        }
        a.color(slot, keys);
        credits.push_back(slot);
    }
    // Brek skis along the bottom of the window, hopping now and then, and off at the end.
    rig.bone("brek", "panel", -PANEL_W / 2 - 200, -PANEL_H / 2 + 140);
    rig.image("brek", "brek", {0, 0}, 305, 277, [](Painter& p) {
        p.scale(2.4, 2.4);
        BrekFigure::drawJump(p, Mood::day());
    });
    std::vector<SkeletonWriter::PairKey> ride = {{0, 0, 0}, {ROLL_START, 0, 0}};
    const int hops = 6;
    for (int k = 1; k <= hops * 2; ++k) {
        double t = ROLL_START + (end - ROLL_START) * k / (hops * 2);
        double x = (PANEL_W + 400) * k / (hops * 2);
        ride.push_back({t, x, k % 2 ? 50.0 : 0.0, M::EASE_IN_OUT});
    }
    a.translate("brek", ride);
    a.rotate("brek", {{0, 0}, {ROLL_START, 0, M::EASE_IN_OUT}, {end / 2, 8, M::EASE_IN_OUT}, {end, -4}});
    a.scale("panel", {{0, 0.01, 0.01, M::EASE_OUT},
                      {0.26, 1.08, 1.08},
                      {0.4, 1, 1},
                      {rollEnd + HOLD, 1, 1, M::EASE_IN},
                      {end, 0.2, 0.2}});
    rig.fadeOut(a, rollEnd + HOLD, end, credits);
    return rig.finish();
}

void CreditsScreen::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.dialogs.credits_screen.spine, _screen);
}

}  // namespace bundlegen
