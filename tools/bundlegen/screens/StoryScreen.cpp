/*
 * Builds the skeleton of a three-page picture story and registers the builder under the content
 * screen's path from the config. InfoWindow supplies the paper, the title ribbon with home, and
 * the slide in and out; the code here adds the pages, page dots and paginator. Each page is a bone
 * carrying one picture and two blocks of lettering, and all three pages lie on the same spot. Only
 * the first is visible at the start, and the animations turn pages by fading slots and moving
 * bones. Layout and animation share slot and bone names, so these must stay in step.
 */
#include "tools/bundlegen/screens/StoryScreen.h"

#include <array>
#include <string>

#include "config/Config.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/loading/BrekFigure.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/screens/InfoWindow.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

namespace {

using SP = UiPaint;
using M = ObjectMotion;
using W = InfoWindow;

// The two text blocks beside the picture, and the page dots in the bottom row.
constexpr double BLOCK_W = 470;
// The block images have this fixed height whatever the text, so longer wording must still fit into
// 200 units.
constexpr double BLOCK_H = 200;
constexpr double BLOCK_X = 150;
// Spacing of the page dots, and also how far the lit dot travels on each page turn.
constexpr double DOT_STEP = 40;

// The story, in our own words: two blocks a page.
const std::array<std::array<const char*, 2>, 3> STORY = {{
    {"BREK GREW UP IN A LITTLE RED HOUSE AT THE EDGE OF A SNOWY FINNISH FOREST. EVERY WINTER MORNING HE "
     "PRESSED HIS NOSE TO THE WINDOW AND WATCHED THE HILLS TURN WHITE.",
     "ONE NIGHT HE SAW THE BIG RACE ON TV: SKIERS FLYING DOWN THE MOUNTAIN, FLAGS WAVING, CROWDS CHEERING. "
     "BREK JUMPED UP AND SHOUTED: ONE DAY I WILL SKI THERE TOO!"},
    {"SO BREK WAXED HIS GRANDPA'S OLD SKIS AND TRAINED EVERY DAY: THROUGH FINLAND'S WOODS, OVER THE HIGH "
     "MOUNTAINS, EVEN AMONG THE PALM TREES OF COLOMBIA.",
     "IT WAS NOT ALWAYS EASY. A GRUMPY BEAR, A FAST WOLF AND A VERY CURIOUS PENGUIN LOVED TO CHASE HIM. "
     "BUT BREK KEPT SMILING AND NEVER GAVE UP."},
    {"NOW THE BIG DAY HAS COME: THE RACE TRACK IN SOCHI! FANS WAVE THEIR SCARVES, THE COACH HOLDS UP AN "
     "ENERGY BAR, AND THE FINISH LINE IS WAITING.",
     "HELP BREK CLEAR THE TRACK, GRAB THE COINS AND RACE FOR BRONZE, SILVER AND GOLD. HIS DREAM IS IN YOUR "
     "HANDS. READY? LET'S SKI!"},
}};

// Names a block's slot, with page and block counted from 1: (1, 2) gives "_text-PAGE_1_2-lt" and
// (3, 1) gives "_text-PAGE_3_1-lt2". Layout and animation both call it, which keeps their names
// equal.
std::string blockSlot(int page, int block) {
    // The third page's blocks carry a second alignment mark in their names.
    return "_text-PAGE_" + std::to_string(page) + "_" + std::to_string(block) + (page == 3 ? "-lt2" : "-lt");
}

// A tree of three overlapping triangles standing on `base`, with y down. With h = 100 and base = 0
// the tiers start at -100, -72 and -44, each 42 tall, so the lowest ends at -2. Each snowy tip is
// a third of its tier's height and a touch narrower than the tier there, so it stays inside the
// green.
void spruce(Painter& p, double x, double base, double h, const Color& c) {
    for (int tier = 0; tier < 3; ++tier) {
        double top = base - h + tier * h * 0.28, width = h * (0.32 + tier * 0.12);
        p.polygon({{x, top}, {x + width / 2, top + h * 0.42}, {x - width / 2, top + h * 0.42}});
        p.fill(c);
        p.polygon({{x, top}, {x + width * 0.16, top + h * 0.14}, {x - width * 0.16, top + h * 0.14}});
        p.fill(Palette::SNOW);
    }
}

// Page one: the red house at the forest's edge under a night sky, a dream of a medal above it.
void homePicture(Painter& p, double w, double h) {
    // Painted from back to front. The sky and hills follow w and h, but the stars, trees, house
    // and bubble sit at fixed coordinates around the centre, so a new picture size means checking
    // them again.
    p.rect(-w / 2, -h / 2, w, h);
    p.fillLinear({0, -h / 2}, {0, h / 2},
                 {{0, Color::hex("#27406B")}, {0.6, Color::hex("#5C7FB0")}, {1, Color::hex("#9CC3E0")}});
    // The first entry spells out std::array so that the list's element type can be deduced; the
    // bare braces after it take the same type. Each star's glow is three times its r, so 3 gives a
    // radius of 9.
    for (auto [x, y, r] : {std::array{-100.0, -150.0, 3.0},
                           {-40.0, -120.0, 2.0},
                           {90.0, -160.0, 2.5},
                           {120.0, -90.0, 2.0},
                           {-120.0, -60.0, 2.0}})
        p.glow(x, y, r * 3, Color{1, 1, 0.9, 0.9});
    // The trees come before the hills, so the snow covers their feet.
    spruce(p, -110, 90, 170, Palette::FI_PINE.shade(-0.2));
    spruce(p, 115, 80, 150, Palette::FI_PINE.shade(-0.2));
    // The curve runs 20 past both sides, so its rounded corners fall outside the picture.
    p.smooth({{-w / 2 - 20, 70}, {-60, 50}, {60, 80}, {w / 2 + 20, 60}, {w / 2 + 20, h / 2}, {-w / 2 - 20, h / 2}},
             true);
    p.fill(Palette::SNOW_SHADE);
    p.smooth({{-w / 2 - 20, 110}, {0, 95}, {w / 2 + 20, 115}, {w / 2 + 20, h / 2}, {-w / 2 - 20, h / 2}}, true);
    p.fill(Palette::SNOW);
    // The house: red walls, a snowy roof and a warm window.
    const Color wall = Color::hex("#C8453A");
    // The wall covers y 40 to 110. The roof starts at 44, overlapping the wall's top, and juts out
    // 16 on each side.
    p.rect(-50, 40, 100, 70);
    p.fillOutlined(wall, SP::ink(wall), 2);
    p.polygon({{-66, 44}, {0, -8}, {66, 44}});
    p.fillOutlined(Palette::SNOW, Palette::SNOW_SHADE.shade(-0.3), 2);
    // The glow goes down before the pane, so the light shows around the window and not over it.
    p.glow(-18, 72, 34, Color{1, 0.85, 0.4, 0.6});
    p.rect(-32, 58, 28, 26);
    p.fillOutlined(Color::hex("#FFD98A"), SP::ink(wall), 2);
    p.rect(12, 64, 22, 46);
    p.fillOutlined(wall.shade(-0.3), SP::ink(wall), 2);
    // The dream: a thought bubble with a gold medal.
    for (auto [x, y, r] : {std::array{20.0, -20.0, 7.0}, {34.0, -48.0, 11.0}})
        p.circle(x, y, r), p.fillOutlined(SP::WHITE, Palette::SNOW_SHADE.shade(-0.4), 1.6);
    p.ellipse(40, -112, 62, 46);
    p.fillOutlined(SP::WHITE, Palette::SNOW_SHADE.shade(-0.4), 1.6);
    // The ribbon's point at y = -118 ends under the medal, which is drawn next and reaches up to
    // -128.
    p.polygon({{28, -146}, {40, -118}, {52, -146}});
    p.fill(Palette::SO_FENCE);
    p.circle(40, -108, 20);
    p.fillOutlined(Palette::COIN_GOLD, SP::ink(Palette::COIN_GOLD), 2);
    p.circle(40, -108, 12);
    p.stroke(Palette::COIN_GOLD.shade(-0.2), 2);
}

// Page two: training in the mountains, Brek in mid-air over a snowy ridge.
void trainingPicture(Painter& p, double w, double h) {
    p.rect(-w / 2, -h / 2, w, h);
    p.fillLinear({0, -h / 2}, {0, h / 2}, {{0, Palette::MT_SKY}, {1, Palette::FI_SKY_LOW}});
    p.polygon({{-w / 2, 40}, {-90, -70}, {-40, -10}, {30, -120}, {110, -20}, {w / 2, -60}, {w / 2, 80}, {-w / 2, 80}});
    p.fill(Palette::MT_RANGE_MID);
    // The snow caps repeat the peaks (-90, -70) and (30, -120) of the range above; move a peak and
    // its cap together.
    p.polygon({{-90, -70}, {-72, -48}, {-96, -44}, {-108, -50}});
    p.fill(Palette::MT_SNOW);
    p.polygon({{30, -120}, {52, -88}, {30, -80}, {12, -92}});
    p.fill(Palette::MT_SNOW);
    p.smooth({{-w / 2 - 20, 120}, {-40, 60}, {60, 110}, {w / 2 + 20, 90}, {w / 2 + 20, h / 2}, {-w / 2 - 20, h / 2}},
             true);
    p.fill(Palette::SNOW);
    spruce(p, 110, 130, 110, Palette::FI_PINE);
    spruce(p, -120, 150, 90, Palette::FI_PINE);
    // The figure is scaled about its own origin, then turned, then moved to (-10, 10). The restore
    // puts the picture's coordinates back for the puffs of snow that follow.
    p.save();
    p.translate(-10, 10);
    p.rotate(-12);
    p.scale(2.2, 2.2);
    BrekFigure::drawJump(p, Mood::day());
    p.restore();
    for (auto [x, y] : {std::array{-80.0, 120.0}, {-60.0, 132.0}, {-96.0, 136.0}})
        p.glow(x, y, 16, Color{1, 1, 1, 0.9});
}

// Page three: the podium in Sochi with a gold medal shining over it and confetti.
void podiumPicture(Painter& p, double w, double h) {
    p.rect(-w / 2, -h / 2, w, h);
    p.fillLinear({0, -h / 2}, {0, h / 2}, {{0, Palette::SO_SKY}, {1, Palette::SO_SKY_LOW}});
    p.rect(-w / 2, 100, w, h / 2);
    p.fill(Palette::SO_SNOW);
    // Red-and-white style pairs, two boards of 20 per step of 40. The last pair may run past the
    // right side, where the frame cuts it off.
    for (double x = -w / 2; x < w / 2; x += 40) {
        p.rect(x, 60, 20, 40);
        p.fill(Palette::SO_FENCE);
        p.rect(x + 20, 60, 20, 40);
        p.fill(SP::WHITE);
    }
    struct Step {
        double x, top;
        Color color;
        const char* place;
    };
    const FontFace& face = SP::font();
    // The steps are 80 wide and 80 apart, so their edges touch; first place is drawn last and its
    // outline lies on top. All of them end at y = 150, giving heights of 110, 90 and 140 in this
    // order.
    for (const Step& s : {Step{-80, 40, Color::hex("#C0C7D0"), "2"}, Step{80, 60, Color::hex("#CD7F32"), "3"},
                          Step{0, 10, Palette::COIN_GOLD, "1"}}) {
        p.rect(s.x - 40, s.top, 80, 150 - s.top);
        p.fillLinearPreserve({s.x - 40, s.top}, {s.x + 40, 150},
                             {{0, SP::WHITE}, {1, Palette::SNOW_SHADE.shade(-0.08)}});
        p.stroke(Palette::SNOW_SHADE.shade(-0.45), 2);
        p.rect(s.x - 40, s.top, 80, 12);
        p.fillOutlined(s.color, SP::ink(s.color), 2);
        SP::words(p, face, s.place, 44, s.x, s.top + 62, SP::Align::CENTRE, s.color.shade(-0.15));
    }
    p.glow(0, -80, 90, Color{1, 0.95, 0.6, 0.8});
    p.polygon({{-22, -150}, {0, -100}, {22, -150}});
    p.fillOutlined(Palette::SO_SHIELD, SP::ink(Palette::SO_SHIELD), 2);
    p.circle(0, -80, 32);
    p.fillOutlined(Palette::COIN_GOLD, SP::ink(Palette::COIN_GOLD), 2.4);
    p.circle(0, -80, 20);
    p.stroke(Palette::COIN_GOLD.shade(-0.2), 2.4);
    p.ellipse(-10, -92, 9, 5);
    p.fill(Color{1, 1, 1, 0.7});
    const std::array<Color, 4> confetti = {Palette::SO_SHIELD, Palette::SO_FENCE, Palette::COIN_GOLD,
                                           Palette::GO_GREEN};
    // Multiples taken modulo the area scatter the pieces without random numbers, so each run
    // paints the same picture. Piece 5 lies 185 % 150 = 35 below the top margin. The width must
    // stay above 40, or the modulo for x has no valid range.
    for (int i = 0; i < 16; ++i) {
        double x = -w / 2 + 20 + (i * 53) % static_cast<int>(w - 40), y = -h / 2 + 20 + (i * 37) % 150;
        p.save();
        p.translate(x, y);
        p.rotate(i * 37);
        p.rect(-5, -3, 10, 6);
        p.fill(confetti[i % 4]);
        p.restore();
    }
}

}  // namespace

// Lays out one page, 1 to 3; the number also indexes STORY, so no other value is allowed. Its bone
// lets a page turn move the picture and both blocks together.
void StoryScreen::_page(UiRig& rig, int page) {
    const std::string n = std::to_string(page);
    const std::string bone = "page_" + n;
    const double line = rig.line();
    const bool hidden = page != 1;
    rig.bone(bone, "paper", 0, 0);
    rig.image(
        "picture_" + n, bone, {W::PICTURE_X, 0}, W::PICTURE_W, W::PICTURE_H,
        [&, page](Painter& p) {
            SP::framed(p, W::PICTURE_W, W::PICTURE_H, line, [&] {
                if (page == 1) homePicture(p, W::PICTURE_W, W::PICTURE_H);
                if (page == 2) trainingPicture(p, W::PICTURE_W, W::PICTURE_H);
                if (page == 3) podiumPicture(p, W::PICTURE_W, W::PICTURE_H);
            });
        },
        hidden);
    for (int block = 1; block <= 2; ++block) {
        // Here y points up, so the first block is the upper one. The centres are 210 apart and the
        // blocks 200 high, which leaves a gap of 10.
        const double y = block == 1 ? 85 : -125;
        rig.image(
            blockSlot(page, block), bone, {BLOCK_X, y}, BLOCK_W, BLOCK_H,
            [page, block](Painter& p) {
                const FontFace& face = SP::bookFont();
                // The lettering is painted into the image. Inside it y points down from the
                // centre, so the first baseline is one text size below the top edge.
                SP::paragraph(p, face, STORY[page - 1][block - 1], W::TEXT_SIZE, -BLOCK_W / 2,
                              -BLOCK_H / 2 + W::TEXT_SIZE, BLOCK_W, W::TEXT_SIZE * 1.24, Palette::DEEP_BLUE);
            },
            hidden);
    }
}

void StoryScreen::_animate(UiRig& rig) {
    SkeletonWriter& w = rig.skeleton();
    auto slotsOf = [](int page) {
        const std::string n = std::to_string(page);
        return std::array<std::string, 3>{"picture_" + n, blockSlot(page, 1), blockSlot(page, 2)};
    };
    // Keys all three slots of a page. With t1 after t0 they fade from `from` to `to`; with equal
    // times they are held at `to`, so the calls with four zeros keep a page invisible.
    auto show = [&](SkeletonWriter::Animation& a, int page, double from, double to, double t0, double t1) {
        for (const std::string& slot : slotsOf(page))
            a.color(slot, t1 > t0 ? M::fade(t0, t1, from, to) : M::hold(Color{1, 1, 1, to}));
    };
    auto& appear = w.animation("appear");
    InfoWindow::slideIn(appear);
    show(appear, 1, 0, 1, 0.3, 0.6);
    show(appear, 2, 0, 0, 0, 0);
    show(appear, 3, 0, 0, 0, 0);
    // Puts page one and the lit dot back in place, so that opening the window again after page
    // turns starts from the beginning.
    appear.translate("page_1", {{0, 0, 0}});
    appear.translate("dot_on", {{0, 0, 0}});
    // A page turn: the old page slides down and fades, the new one drops in from above.
    for (int page = 1; page <= 2; ++page) {
        auto& turn = w.animation("page_" + std::to_string(page) + "_down");
        const std::string old = "page_" + std::to_string(page), next = "page_" + std::to_string(page + 1);
        // The old page is clear by 0.3, before it stops moving at 0.35. The next one waits 70
        // above until 0.25, then fades in as it drops, so the two overlap for just 0.05 seconds.
        turn.translate(old, {{0, 0, 0, M::EASE_IN}, {0.35, 0, -70}});
        show(turn, page, 1, 0, 0, 0.3);
        turn.translate(next, {{0, 0, 70}, {0.25, 0, 70, M::EASE_OUT}, {0.65, 0, 0}});
        show(turn, page + 1, 0, 1, 0.25, 0.6);
        // The page that takes no part is held clear: page 3 in the first turn, page 1 in the
        // second.
        for (int other = 1; other <= 3; ++other)
            if (other != page && other != page + 1) show(turn, other, 0, 0, 0, 0);
        // The offset is measured from the first dot: 0 to 40 in the first turn, 40 to 80 in the
        // second.
        turn.translate("dot_on", {{0, (page - 1) * DOT_STEP, 0, M::EASE_IN_OUT}, {0.5, page * DOT_STEP, 0}});
    }
    auto& disappear = w.animation("disappear");
    InfoWindow::slideOut(disappear);
}

SkeletonArt StoryScreen::_screen(const ArtRequest& request) {
    UiRig rig(request);
    const double line = rig.line();
    // Comes first because the label and the pages below hang from the "paper" bone.
    InfoWindow::paper(rig);
    // On the paper's top right, below the tail of the title ribbon.
    rig.image("_text-WHO_BREK-rc", "paper", {W::PAPER_W / 2 - 150, W::PAPER_H / 2 - 30}, 260, 44, [&](Painter& p) {
        // A corner radius of 22, half the height, makes the ends fully round.
        p.roundedRect(-130, -22, 260, 44, 22);
        p.fillOutlined(Palette::HOME_ORANGE, SP::ink(Palette::HOME_ORANGE), line);
        const FontFace& face = SP::font();
        SP::words(p, face, "WHO IS BREK?", 30, 0, 11, SP::Align::CENTRE, SP::WHITE);
    });
    for (int page = 1; page <= 3; ++page) _page(rig, page);

    InfoWindow::ribbonAndHome(rig, "BREK'S BIG DREAM", Palette::GO_GREEN);

    // Starting one step left of the middle puts the three dots at -40, 0 and 40.
    rig.bone("dots", "panel", -DOT_STEP, W::ROW_Y);
    for (int k = 0; k < 3; ++k)
        rig.image("page_dot_" + std::to_string(k + 1), "dots", {k * DOT_STEP, 0}, 20, 20, [&](Painter& p) {
            p.circle(0, 0, 9);
            p.fillOutlined(Palette::CARD.shade(0.2), Palette::PANEL_BORDER, line * 0.8);
        });
    // Made after the plain dots and slightly larger, 11 against 9, so it covers the one it stands
    // on.
    rig.bone("dot_on", "dots", 0, 0);
    rig.image("page_dot_on", "dot_on", {0, 0}, 24, 24, [&](Painter& p) {
        p.circle(0, 0, 11);
        p.fillOutlined(Palette::COIN_GOLD, SP::ink(Palette::COIN_GOLD), line * 0.8);
    });

    // The text's right end is 64 left of the paginator's centre, and the line grows leftwards from
    // there.
    rig.text("TAP_TO_CONTINUE", "rc", "panel", {.at = {W::PANEL_W / 2 - 150, W::ROW_Y}, .height = 28, .width = 260});
    rig.bone("paginator", "panel", W::PANEL_W / 2 - 86, W::ROW_Y);
    rig.roundButton("paginator", "paginator", "paginator_a", "icon_paginator", W::ROUND, Palette::STEEL,
                    SP::Glyph::ARROW);
    _animate(rig);
    return rig.finish();
}

void StoryScreen::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.dialogs.content_screen.spine, _screen);
}

}  // namespace bundlegen
