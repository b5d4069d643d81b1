/*
 * Builds the achievement toast as one skeleton whose pieces all hang from a single "toast" bone,
 * so that moving this bone carries panel, picture, frame, texts and sparkle together. The catalog
 * gets _skeleton under the file named in the HUD settings; _skeleton lays out the boxes, adds the
 * pieces, then keys a single animation over them. Layout and timing share the panel box, as the
 * slide distance is taken from its width.
 */
#include "tools/bundlegen/hud/AchievementToastArt.h"

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;
const W::Bezier EASE_OUT{0.2, 0.7, 0.4, 1};
const W::Bezier EASE_IN{0.55, 0, 0.9, 0.5};

Color white(double a) { return Color{1, 1, 1, a}; }

}  // namespace

SkeletonArt AchievementToastArt::_skeleton(const ArtRequest& request) {
    const SkeletonObjectSettings& s = config.game.hud.achievement_toast;
    UiRig ui(request, s.spine.scale, {s.spine.offsets, s.spine.text_size});
    const double line = ui.line();
    // The panel hangs below and left of the corner the toast is placed at.
    const Box panel{-440, 16, -16, 132};
    // With ICON at 92 the picture's centre falls at x -440 + 14 + 46 = -380 and y 74, and the text
    // runs from -380 + 46 + 16 = -318 to -34. A larger ICON therefore narrows the text.
    const Point iconAt{panel.x0 + 14 + ICON / 2, (panel.y0 + panel.y1) / 2};
    const double textLeft = iconAt.x + ICON / 2 + 16, textRight = panel.x1 - 18;

    ui.group("toast", "root", {(panel.x0 + panel.x1) / 2, (panel.y0 + panel.y1) / 2});
    ui.piece("panel", "toast", panel.grown(UiPaint::shadowRoom(line) / 2), [=](Painter& p) {
        UiPaint::panel(p, panel, line, 22);
        // A gold ribbon edge on the left: something was won.
        p.save();
        // Clipping to the panel's rounded outline makes the 8-unit strip follow the corners; the
        // restore lifts the clip again.
        p.roundedRect(panel.x0, panel.y0, panel.width(), panel.height(), 22);
        cairo_clip(p.cr());
        p.rect(panel.x0, panel.y0, 8, panel.height());
        p.fill(Color::hex("#F4C430"));
        p.restore();
    });
    const Box icon{iconAt.x - ICON / 2, iconAt.y - ICON / 2, iconAt.x + ICON / 2, iconAt.y + ICON / 2};
    // The game shows the achievement's own picture here; this star stands in when it has none.
    ui.piece("achievement_icon", "toast", icon, [=](Painter& p) {
        p.rect(icon.x0, icon.y0, icon.width(), icon.height());
        p.fill(Palette::PANEL_BORDER);
        K::star(p, iconAt, ICON * 0.36, ICON * 0.16);
        K::lit(p, Color::hex("#F4C430"), line);
    });
    // The frame is a sibling of the picture, not its child, so it keeps its size while the picture
    // pops.
    ui.piece("icon_frame", "toast", icon.grown(line * 2), [=](Painter& p) {
        p.roundedRect(icon.x0, icon.y0, icon.width(), icon.height(), 6);
        p.stroke(Palette::PANEL_BORDER, line * 1.6);
    });
    // Each line twice: a dark copy a little lower, the white one over it.
    const Color shadow = K::outlineOf(Palette::DEEP_BLUE);
    const Box a{textLeft, panel.y0 + 20, textRight, panel.y0 + 48};
    const Box b{textLeft, panel.y0 + 62, textRight, panel.y0 + 86};
    auto lower = [](Box box) { return Box{box.x0 + 1.5, box.y0 + 2.5, box.x1 + 1.5, box.y1 + 2.5}; };
    ui.text("_text-ACHIEVEMENT_A-lc", "toast", lower(a), shadow);
    ui.text("_text-ACHIEVEMENT_A_HI-lc", "toast", a, Color::hex("#FFFFFF"));
    ui.text("_text-ACHIEVEMENT_B-lc", "toast", lower(b), shadow);
    ui.text("_text-ACHIEVEMENT_B_HI-lc", "toast", b, Color::hex("#FFFFFF"));
    const Point spark{icon.x1 - 6, icon.y0 + 6};
    ui.piece(
        "sparkle", "toast", Box{spark.x - 22, spark.y - 22, spark.x + 22, spark.y + 22},
        [=](Painter& p) {
            K::star(p, spark, 18, 4);
            p.fill(Color::hex("#FFF3B0"));
            p.glow(spark.x, spark.y, 20, white(0.8));
        },
        white(0), true);

    // Slides in from beyond the right edge with a little overshoot, waits, slides out.
    const double D = s.duration.value_or(5.3);
    const std::string name = s.spine.animations.count("idle") ? s.spine.animations.at("idle") : "animation";
    // The panel is 424 wide, so 484 takes its left edge from -440 to 44, clear of the corner it
    // hangs from.
    const double away = panel.x1 - panel.x0 + 60;
    // With the default D of 5.3 the toast overshoots to -12 at 0.4, rests from 0.55 to 4.8 and is
    // away again at 5.2.
    ui.rig().keyPoses(name, {{0, {{"toast", {.shift = Point{away, 0}}}}, EASE_OUT},
                             {0.4, {{"toast", {.shift = Point{-12, 0}}}}},
                             {0.55, {{"toast", {}}}},
                             {D - 0.5, {{"toast", {}}}, EASE_IN},
                             {D - 0.1, {{"toast", {.shift = Point{away, 0}}}}}});
    ui.rig().keyPoses(name, {{0, {{"achievement_icon", {.scaleX = 0.6, .scaleY = 0.6}}}},
                             {0.45, {{"achievement_icon", {.scaleX = 0.6, .scaleY = 0.6}}}, EASE_OUT},
                             {0.7, {{"achievement_icon", {.scaleX = 1.15, .scaleY = 1.15}}}},
                             {0.85, {{"achievement_icon", {}}}}});
    // The sparkle is transparent outside its two glints, at 0.85 and 2.75. Key times must rise, so
    // a configured duration has to be longer than 3.1. The last key carries the animation on to D,
    // although the slide ends 0.1 earlier.
    ui.animation(name).color("sparkle", {{0, white(0)},
                                         {0.7, white(0)},
                                         {0.85, white(1)},
                                         {1.2, white(0)},
                                         {2.6, white(0)},
                                         {2.75, white(1)},
                                         {3.1, white(0)},
                                         {D, white(0)}});
    return ui.finish();
}

void AchievementToastArt::registerArt(ArtCatalog& catalog) {
    catalog.addSkeleton(config.game.hud.achievement_toast.spine.file, _skeleton);
}

}  // namespace bundlegen
