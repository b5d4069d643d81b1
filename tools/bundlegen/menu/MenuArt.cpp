/*
 * Builds the main menu's two animated skeletons, the logo and the buttons, and registers a maker
 * for each under its path from the config. Both makers work alike: they open a rig at the
 * configured scale, add pieces from back to front, each with a bone, a box and a drawing lambda,
 * then key an entrance and an idle loop and finish the rig. Bone names tie the two halves
 * together, so a piece or group that is renamed must be renamed in the animations too. Animation
 * names come from the config, as do the scales and the button offsets.
 */
#include "tools/bundlegen/menu/MenuArt.h"

#include <cmath>
#include <numbers>
#include <vector>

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
using G = UiPaint::Glyph;
constexpr double PI = std::numbers::pi;
// A curve belongs to the key it is written in and shapes the move to the next key. This one starts
// fast and settles gently; the one below is slow at both ends.
const W::Bezier EASE_OUT{0.2, 0.7, 0.4, 1};
const W::Bezier EASE_IN_OUT{0.42, 0, 0.58, 1};

// Shared by the story and the charity buttons, so a change here recolours both.
const Color STORY_ORANGE = Palette::HOME_ORANGE;
const Color FB_BLUE = Color::hex("#3D5A80");
const Color TW_BLUE = Color::hex("#4EA8DE");
const Color SWITCH_BLUE = Color::hex("#2B4C7E");

// Mostly used as a fade value: 0 hides a glint or glow, 1 shows it fully.
Color white(double a) { return Color{1, 1, 1, a}; }

// Gives the name the config has for a role, or the role itself when there is no entry: without a
// mapping, "idle" stays "idle".
std::string animationOf(const std::map<std::string, std::string>& names, const std::string& role) {
    auto it = names.find(role);
    return it == names.end() ? role : it->second;
}

// A bone that grows out of nothing at `at` seconds with a little overshoot.
void pop(UiRig& ui, const std::string& animation, const std::string& bone, double at, double length = 0.22) {
    // The stepped first key holds the bone at nothing until `at`; without it the bone would grow
    // slowly from time 0. With `at` 0.5 and the default length, it starts at 0.5 s, peaks at 1.22
    // times its size at 0.632 s and rests at 0.72 s. The empty pose is the bone's rest pose. Both
    // `at` and `length` must be above 0 to keep the key times rising.
    ui.rig().keyPoses(animation, {{0, {{bone, {.scaleX = 0, .scaleY = 0}}}, W::Stepped{}},
                                  {at, {{bone, {.scaleX = 0.05, .scaleY = 0.05}}}, EASE_OUT},
                                  {at + length * 0.6, {{bone, {.scaleX = 1.22, .scaleY = 1.22}}}, EASE_IN_OUT},
                                  {at + length, {{bone, {}}}}});
}

}  // namespace

// Pieces are added in stacking order: skis, letters, ribbon, glint. The measured word width places
// the letters and the glint, and the cap height places the ribbon, so a new font size moves them
// together.
SkeletonArt MenuArt::_logo(const ArtRequest& request) {
    const MenuLogo& settings = config.game.menu.logo;
    UiRig ui(request, settings.scale);
    const double line = ui.line();
    const FontFace& font = UiPaint::font();
    const std::string assemble = animationOf(settings.animations, "assemble");
    const std::string idle = animationOf(settings.animations, "idle");

    // The word sits above the logo's origin, clear of the slogan below it.
    const double Y = -36;
    // Crossed skis and poles behind the word.
    ui.piece("skis", "root", Box{-190, Y - 120, 190, Y + 110}, [=](Painter& p) {
        // `side` mirrors the ski: one runs from (150, 54) up to (-140, -136), the other from
        // (-150, 54) up to (140, -136), so they cross behind the word.
        for (int side : {-1, 1}) {
            Point a{side * -150.0, Y + 90}, b{side * 140.0, Y - 100};
            p.capsule(a, b, 20);
            K::lit(p, side < 0 ? Palette::BREK_SKI : Color::hex("#1D6FB8"), line);
            // A thin pale streak from 5% to 80% of the ski's length, as a shine.
            p.capsule(K::along(a, b, 0.05), K::along(a, b, 0.8), 4);
            p.fill(white(0.5));
        }
    });

    // The letters of "SKI", each on its own bone, measured in the font so they sit evenly.
    const double size = 190, gap = 12;
    // A one-pixel canvas that is never shown: measuring text takes a painter, and no picture is
    // being drawn yet.
    Canvas probe(1, 1, 1);
    Painter measure(probe.cr());
    const std::vector<std::string> letters = {"S", "K", "I"};
    std::vector<double> widths;
    // Starts with the gaps between the letters, one fewer than there are letters: 2 × 12 = 24 for
    // three.
    double total = gap * (letters.size() - 1);
    for (const auto& l : letters) {
        widths.push_back(UiPaint::measure(measure, font, l, size));
        total += widths.back();
    }
    // Starts at the left edge of a word centred on 0. With widths of 100, 110 and 40 the total is
    // 274, x starts at -137, the letter centres fall at -87, 30 and 117, and the last letter ends
    // at 137.
    double x = -total / 2;
    // Capitals are taken to be 0.7 of the font size, here 133, so the word reaches from -102.5 to
    // 30.5 around Y.
    const double capHeight = size * 0.7;
    for (size_t i = 0; i < letters.size(); ++i) {
        const double cx = x + widths[i] / 2;
        // Both animations build this same bone name from the letter, so the three places must
        // agree. It also means that a letter can't occur twice in the word.
        const std::string name = "letter_" + letters[i];
        const std::string letter = letters[i];
        const double w = widths[i];
        // The margin is larger above than below because the snow rises up to 16 units over the
        // letter and has an outline of its own.
        ui.piece(
            name, "root", Box{cx - w / 2 - 16, Y - capHeight / 2 - 30, cx + w / 2 + 16, Y + capHeight / 2 + 16},
            [=, &font](Painter& p) {
                UiPaint::label(p, font, letter, size, {cx, Y}, Palette::BREK_SUIT, Palette::DEEP_BLUE, line * 2.2);
                // A lighter face on the upper half, then the snow on top.
                p.save();
                // Limits the lighter copy to the top 42% of the cap height. The copy is drawn
                // without an outline, so the dark one from the first pass stays visible around it.
                p.rect(cx - w, Y - capHeight / 2, w * 2, capHeight * 0.42);
                cairo_clip(p.cr());
                UiPaint::label(p, font, letter, size, {cx, Y}, Palette::BREK_SUIT.shade(0.22), Palette::BREK_SUIT, 0);
                // The clip has to go before the snow is drawn, or the part of the snow above the
                // letter's top would be cut off.
                p.restore();
                std::vector<Point> snow;
                const double top = Y - capHeight / 2;
                for (int k = 0; k <= 6; ++k) {
                    double t = k / 6.0;
                    // The lower edge of the snow, left to right, waving between 4 units above and
                    // 16 below the letter's top. Adding `i` shifts the wave, so that the letters
                    // don't carry identical caps.
                    snow.push_back({cx - w / 2 - 6 + (w + 12) * t, top + 6 + 10 * std::sin(t * PI * 3 + i)});
                }
                // Three points back from right to left over the top close the shape.
                snow.push_back({cx + w / 2 + 6, top - 8});
                snow.push_back({cx, top - 16});
                snow.push_back({cx - w / 2 - 6, top - 8});
                p.smooth(snow, true);
                K::lit(p, Palette::SNOW, line, 0.05);
            });
        x += w + gap;
    }

    // A ribbon below the word with the hero's name.
    const Box ribbon{-170, Y + capHeight / 2 + 10, 170, Y + capHeight / 2 + 56};
    // The tails are drawn first so that the band covers their inner ends.
    ui.piece("ribbon", "root", ribbon.grown(line * 2 + 14), [=, &font](Painter& p) {
        for (int side : {-1, 1}) {
            double ex = side < 0 ? ribbon.x0 : ribbon.x1;
            // Each tail sits 10 units lower than the band and has a notch: its outer corners reach
            // 26 units out, the point between them only 14.
            p.polygon({{ex, ribbon.y0 + 10},
                       {ex + side * 26, ribbon.y0 + 10},
                       {ex + side * 14, (ribbon.y0 + ribbon.y1) / 2 + 5},
                       {ex + side * 26, ribbon.y1 + 10},
                       {ex, ribbon.y1 + 10}});
            K::lit(p, Palette::DEEP_BLUE.shade(-0.3), line);
        }
        p.roundedRect(ribbon.x0, ribbon.y0, ribbon.width(), ribbon.height(), 8);
        K::lit(p, Palette::DEEP_BLUE, line);
        UiPaint::label(p, font, "BREK'S WINTER RUN", 34, ribbon.centre(), UiPaint::WHITE, Palette::DEEP_BLUE, 0);
    });
    const Point spark{total / 2 + 8, Y - capHeight / 2 - 8};
    ui.piece(
        "sparkle", "root", Box{spark.x - 34, spark.y - 34, spark.x + 34, spark.y + 34},
        [=](Painter& p) {
            K::star(p, spark, 30, 6);
            p.fill(Color::hex("#FFF3B0"));
            p.glow(spark.x, spark.y, 32, white(0.8));
        },
        white(0), true);

    // Skis swing in, the letters drop one by one and bounce, the ribbon unrolls, a glint.
    ui.rig().keyPoses(assemble, {{0, {{"skis", {.turn = -60, .scaleX = 0, .scaleY = 0}}}, W::Stepped{}},
                                 {0.1, {{"skis", {.turn = -60, .scaleX = 0.1, .scaleY = 0.1}}}, EASE_OUT},
                                 {0.5, {{"skis", {}}}}});
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string bone = "letter_" + letters[i];
        const double t = 0.25 + 0.15 * i;
        // Each letter waits 600 units off its place, then speeds up towards it, squashes on
        // arrival, bounces by 18 units and settles. The starts are 0.15 s apart: the second letter
        // leaves at 0.40 s, lands at 0.62 s and is still at 0.84 s.
        ui.rig().keyPoses(assemble, {{0, {{bone, {.shift = Point{0, 600}}}}, W::Stepped{}},
                                     {t, {{bone, {.shift = Point{0, 600}}}}, W::Bezier{0.5, 0, 1, 1}},
                                     {t + 0.22, {{bone, {.scaleX = 1.1, .scaleY = 0.82}}}, EASE_OUT},
                                     {t + 0.34, {{bone, {.shift = Point{0, 18}}}}, EASE_IN_OUT},
                                     {t + 0.44, {{bone, {}}}}});
    }
    // Only the width grows, so the ribbon unrolls from its middle. The last key repeats the rest
    // pose at 1.8 s, the latest key of the entrance, so that the animation runs on until the glint
    // has faded at 1.7 s.
    ui.rig().keyPoses(assemble, {{0, {{"ribbon", {.scaleX = 0, .scaleY = 1}}}, W::Stepped{}},
                                 {0.85, {{"ribbon", {.scaleX = 0.02, .scaleY = 1}}}, EASE_OUT},
                                 {1.15, {{"ribbon", {}}}},
                                 {1.8, {{"ribbon", {}}}}});
    ui.animation(assemble).color("sparkle", {{0, white(0)}, {1.2, white(0)}, {1.35, white(1)}, {1.7, white(0)}});

    // Idle: the letters bob in a slow wave, the glint comes back now and then.
    const double T = 2.4;
    // `phase` covers one loop, and a whole sine period fits in it, so the end meets the start.
    // Each letter lags the one before by 0.15 of the loop, 0.36 s, which makes the bobbing travel
    // along the word.
    ui.rig().loopPoses(idle, T, 12, [&letters](double phase) {
        CharacterRig::Pose pose;
        for (size_t i = 0; i < letters.size(); ++i)
            pose["letter_" + letters[i]] = {.shift = Point{0, 6 * std::sin(2 * PI * (phase - 0.15 * i))}};
        return pose;
    });
    // Transparent at both ends so the loop has no jump; the glint peaks at about 1.49 s and is
    // gone by 1.92 s.
    ui.animation(idle).color(
        "sparkle", {{0, white(0)}, {T * 0.5, white(0)}, {T * 0.62, white(1)}, {T * 0.8, white(0)}, {T, white(0)}});
    return ui.finish();
}

// Each button is a group bone at its centre with base, glow, icon and label hung on it, so that
// one key on the group moves or scales the whole button. The local lambdas build these sets; the
// calls below them only give places, slots and colours.
SkeletonArt MenuArt::_buttons(const ArtRequest& request) {
    const MenuButtons& settings = config.game.menu.buttons;
    UiRig ui(request, settings.scale, {settings.offsets, {}});
    const double line = ui.line();
    const FontFace& font = UiPaint::font();
    const std::string assemble = animationOf(settings.animations, "assemble");
    const std::string idle = animationOf(settings.animations, "idle");

    // The slogan on a soft band, the game's shadow copy under each line.
    const Box band{-270, -2, 270, 76};
    // The bone sits at the band's centre, so the slogan grows from its middle.
    ui.group("slogan", "root", band.centre());
    ui.piece("slogan_bg", "slogan", band.grown(4), [=](Painter& p) {
        p.roundedRect(band.x0, band.y0, band.width(), band.height(), 30);
        p.fill(Palette::DEEP_BLUE.withAlpha(0.68));
        p.roundedRect(band.x0 + 3, band.y0 + 3, band.width() - 6, band.height() - 6, 27);
        p.stroke(Palette::PANEL_BORDER.withAlpha(0.6), line);
    });
    const Box ahoy{-260, 4, 260, 38}, dream{-260, 44, 260, 70};
    // Moves a text box 2 units right and 3 down. The shadow copy is added before the real line so
    // that it lies beneath it.
    auto lower = [](Box b) { return Box{b.x0 + 2, b.y0 + 3, b.x1 + 2, b.y1 + 3}; };
    const Color shade = K::outlineOf(Palette::DEEP_BLUE).withAlpha(0.8);
    ui.text("_text-AHOY_SH-cc", "slogan", lower(ahoy), shade);
    ui.text("_text-AHOY-cc", "slogan", ahoy, Color::hex("#FFFFFF"));
    ui.text("_text-DREAM_SH-cc", "slogan", lower(dream), shade);
    ui.text("_text-DREAM-cc", "slogan", dream, Color::hex("#FFFFFF"));

    // A button: its group bone, the base, the "_ad" glow over it, an icon and a label.
    struct Button {
        std::string base;
        std::string group;
        Box box;
        Color colour;
    };
    // Returns the button's face, not its whole box, so callers can centre icons and labels on the
    // part that looks raised. The glow is placed at {0, 0} because its parent bone already stands
    // at the button's centre.
    auto button = [&](const Button& b, double radius) {
        ui.group(b.group, "root", b.box.centre());
        ui.piece(b.base, b.group, b.box.grown(line),
                 [=](Painter& p) { UiPaint::button(p, b.box, b.colour, line, radius); });
        ui.highlight(b.base + "_ad", b.group, {0, 0}, b.box.width(), b.box.height(), radius);
        return UiPaint::faceOf(b.box);
    };
    auto iconAndLabel = [&](const std::string& iconSlot, const std::string& textSlot, const std::string& group,
                            Box face, G glyph, const std::string& text, double glyphSize, double textSize) {
        // The icon's centre is 38% down the face, which leaves the lower part for the label.
        const Point gc{face.centre().x, face.y0 + face.height() * 0.38};
        ui.piece(
            iconSlot, group,
            Box{gc.x - glyphSize / 2 - 4, gc.y - glyphSize / 2 - 4, gc.x + glyphSize / 2 + 4, gc.y + glyphSize / 2 + 4},
            [=](Painter& p) {
                UiPaint::glyph(p, glyph, {gc.x + 1.5, gc.y + 2}, glyphSize,
                               K::outlineOf(Palette::DEEP_BLUE).withAlpha(0.35));
                UiPaint::glyph(p, glyph, gc, glyphSize, UiPaint::WHITE);
            });
        // Measured up from the face's bottom edge: at text size 22 the centre is 13.64 above it
        // and the label's box reaches 13.2 down, so it ends just inside the face.
        const Point tc{face.centre().x, face.y1 - textSize * 0.62};
        ui.piece(textSlot, group, Box{face.x0 + 2, tc.y - textSize * 0.6, face.x1 - 2, tc.y + textSize * 0.6},
                 [=, &font](Painter& p) {
                     UiPaint::label(p, font, text, textSize, tc, UiPaint::WHITE, K::outlineOf(Palette::DEEP_BLUE),
                                    line * 0.6);
                 });
    };

    // PLAY in the middle, the story and charity either side of it.
    const Box playBox{-112, 88, 112, 190};
    const Box playFace = button({"play_btn_bg", "play", playBox, Palette::GO_GREEN}, 30);
    const Point tri{playFace.x0 + 56, playFace.centre().y};
    // The box is 64 across for a glyph of 54, which leaves room for the shadow shifted by 2 and 3
    // units.
    ui.piece("play_btn_up", "play", Box{tri.x - 32, tri.y - 32, tri.x + 32, tri.y + 32}, [=](Painter& p) {
        UiPaint::glyph(p, G::PLAY, {tri.x + 2, tri.y + 3}, 54, K::outlineOf(Palette::GO_GREEN).withAlpha(0.4));
        UiPaint::glyph(p, G::PLAY, tri, 54, UiPaint::WHITE);
    });
    const Point word{playFace.x0 + 142, playFace.centre().y};
    ui.piece("_text-PLAY-cc", "play", Box{word.x - 64, word.y - 34, word.x + 64, word.y + 34}, [=, &font](Painter& p) {
        UiPaint::label(p, font, "PLAY", 62, word, UiPaint::WHITE, K::outlineOf(Palette::GO_GREEN), line);
    });

    // Mirrors the charity button about x = 0; each leaves 38 units between itself and PLAY.
    const Box storyFace = button({"mm_btn_bg_c-copy", "story", Box{-300, 96, -150, 188}, STORY_ORANGE}, 22);
    iconAndLabel("mm_btn_story_icon", "_text-BREK-cc", "story", storyFace, G::BOOK, "BREK'S STORY", 42, 22);
    const Box charityFace = button({"mm_btn_bg_c", "charity", Box{150, 96, 300, 188}, STORY_ORANGE}, 22);
    iconAndLabel("mm_btn_charity_icon", "_text-CHARITY-cc", "charity", charityFace, G::HEART, "CHARITY", 42, 22);

    // The lower row: the two switches, the credits, the social pages.
    auto roundSwitch = [&](const std::string& base, const std::string& group, const std::string& iconSlot, Point c,
                           G on, G off, const std::string& onKey, const std::string& offKey) {
        const double r = 34;
        ui.group(group, "root", c);
        ui.piece(base, group, Box{c.x - r - line, c.y - r - line, c.x + r + line, c.y + r + line},
                 [=](Painter& p) { UiPaint::button(p, Box::around(c, 2 * r, 2 * r), SWITCH_BLUE, line); });
        ui.highlight(base + "_ad", group, {0, 0}, 2 * r, 2 * r);
        // A square of 1.4 × r, about 48 units, with its centre 2 units above the button's. The
        // setup picture and both alternatives use this same box, so switching doesn't move the
        // icon.
        const Box icon{c.x - r * 0.7, c.y - r * 0.76, c.x + r * 0.7, c.y + r * 0.64};
        const Point gc = icon.centre();
        ui.piece(iconSlot, group, icon, [=](Painter& p) { UiPaint::glyph(p, on, gc, r * 1.2, UiPaint::WHITE); });
        // The slot's setup picture is named after the slot; the game switches between these two.
        ui.alternative(iconSlot, onKey, icon, [=](Painter& p) { UiPaint::glyph(p, on, gc, r * 1.2, UiPaint::WHITE); });
        ui.alternative(iconSlot, offKey, icon, [=](Painter& p) {
            // The off state is also paler than the on state, mixed halfway to the panel's border
            // colour.
            UiPaint::glyph(p, off, gc, r * 1.2, UiPaint::WHITE.mix(Palette::PANEL_BORDER, 0.5));
        });
    };
    const double rowY = 246;
    roundSwitch("mm_sound_btn", "sound", "mm_btn_sound_icon", {-262, rowY}, G::SOUND_ON, G::SOUND_OFF, "sound_on",
                "sound_off");
    roundSwitch("mm_music_btn", "music", "mm_btn_music_icon", {-180, rowY}, G::MUSIC_ON, G::MUSIC_OFF, "music_on",
                "music_off");
    const Box creditsFace =
        button({"credits_btn", "credits", Box{-104, rowY - 32, 104, rowY + 36}, Palette::DEEP_BLUE.shade(0.15)}, 22);
    ui.text("_text-CREDITS-cc", "credits",
            Box{creditsFace.x0 + 16, creditsFace.centre().y - 16, creditsFace.x1 - 16, creditsFace.centre().y + 16},
            Color::hex("#FFFFFF"));
    const Box fbFace = button({"mm_btn_bg_f", "fb", Box{140, rowY - 36, 222, rowY + 38}, FB_BLUE}, 18);
    iconAndLabel("mm_btn_fb_icon", "_text-FB-cc", "fb", fbFace, G::FB, "LIKE", 30, 20);
    const Box twFace = button({"mm_btn_bg_tw", "tw", Box{232, rowY - 36, 314, rowY + 38}, TW_BLUE}, 18);
    iconAndLabel("mm_btn_tw_icon", "_text-TW-cc", "tw", twFace, G::BIRD, "FOLLOW", 32, 20);

    // Entrance: the slogan first, the small buttons one per chime, PLAY last with a bounce.
    ui.rig().keyPoses(assemble, {{0, {{"slogan", {.scaleX = 0, .scaleY = 0}}}, W::Stepped{}},
                                 {0.5, {{"slogan", {.scaleX = 0.2, .scaleY = 0.2}}}, EASE_OUT},
                                 {0.8, {{"slogan", {}}}}});
    const std::vector<std::string> order = {"story", "charity", "sound", "music", "fb", "tw"};
    // The names pair with POPS by index, so POPS needs an entry for each of the six; reordering
    // the names changes which button appears on which beat.
    for (size_t i = 0; i < order.size(); ++i) pop(ui, assemble, order[i], POPS[i]);
    // The credits have no beat of their own and follow the last small button by 0.07 s.
    pop(ui, assemble, "credits", POPS[5] + 0.07);
    pop(ui, assemble, "play", PLAY_POP, 0.32);

    // Idle: PLAY breathes, the others stay still.
    const double T = 1.6;
    ui.rig().loopPoses(idle, T, 8, [](double phase) {
        // Runs from 1 at phase 0 to 1.045 at phase 0.5 and back to 1, so the loop closes without a
        // jump and PLAY never shrinks below its own size.
        double k = 1 + 0.045 * (0.5 - 0.5 * std::cos(2 * PI * phase));
        return CharacterRig::Pose{{"play", {.scaleX = k, .scaleY = k}}};
    });
    // The glow is strongest at 0.8 s, the moment PLAY is largest.
    ui.animation(idle).color("play_btn_bg_ad", {{0, white(0)}, {T * 0.5, white(0.22)}, {T, white(0)}});
    return ui.finish();
}

// The paths are read from the config at this point, so it has to be loaded before this call. The
// makers are handed over as functions and take their other settings when they run.
void MenuArt::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.menu.logo.spine, _logo);
    catalog.addSkeleton(config.game.menu.buttons.spine, _buttons);
}

}  // namespace bundlegen
