/*
 * Builds the HUD's layout: icons measured from the top-left corner of the screen, text boxes from
 * the top-right, and skeletons for medals, medal shots and the achievement toast. Small helpers
 * fill in what each sort of element shares, and the build function appends the elements in
 * creation order. The corner positions are copied from the screen size at build time, so a changed
 * size needs a new build.
 */
#include "config/HudConfig.h"

#include "config/Screen.h"

namespace {

HudElement icon(std::string key, std::string image, engine::Vec2 size, engine::Vec2 offset,
                std::optional<engine::Vec2> pivot = std::nullopt) {
    HudElement e;
    e.key = std::move(key);
    e.kind = "icon";
    e.image = std::move(image);
    e.size = size;
    e.offset = offset;
    // y grows upwards from the bottom, so negative offsets lead down into the screen. The pause
    // icon's centre lies 120 units in and its half width is 72, which leaves a 48-unit margin.
    e.offsetAbs = {0, SCREEN_HEIGHT};
    e.pivot = pivot;
    return e;
}

HudElement text(std::string key, engine::Vec2 offset, double textSize, std::optional<engine::Color> color,
                double outline = 0) {
    HudElement e;
    e.key = std::move(key);
    e.kind = "text";
    // The box runs 480 units to the right of its location. With an x offset of -528 it ends 48
    // units before the right edge, where the right-justified text ends too.
    e.rect = engine::Rect{0, -100, 480, 100};
    e.offset = offset;
    e.offsetAbs = {SCREEN_WIDTH, SCREEN_HEIGHT};
    e.text_size = textSize;
    e.right = true;
    e.color = color;
    e.outline = outline;
    return e;
}

SkeletonObjectSettings hudSkeleton(std::string file, double priority, engine::Vec2 offset) {
    SkeletonObjectSettings s;
    s.offset = offset;
    s.spine.file = std::move(file);
    s.spine.priority = priority;
    s.spine.scale = 2.4;
    s.spine.animations = {{"idle", "animation"}};
    return s;
}

}  // namespace

// The pointer refers to an element inside the vector and becomes invalid if the vector grows or is
// replaced.
const HudElement* HudConfig::element(const std::string& key) const {
    for (const auto& e : elements) {
        if (e.key == key) {
            return &e;
        }
    }
    return nullptr;
}

HudConfig buildHudConfig() {
    HudConfig hud;
    auto& e = hud.elements;
    e.push_back(icon("pause_icon", "hud/pause_btn.png", {144, 144}, {120, -120}));
    // Each heart's pivot lies on its left edge, so it sits over its outline and crops to the right.
    for (int i = 1; i <= 4; ++i) {
        // For i = 3 the step is 144: the outline is centred at 420 and 72 wide, so its left edge
        // is at 384, which is also the heart's location, 240 + 144.
        const double step = 72.0 * (i - 1);
        e.push_back(icon("life_outline_" + std::to_string(i), "hud/lives_0.png", {72, 62.4}, {276 + step, -115.2}));
        e.push_back(icon("life_heart_" + std::to_string(i), "hud/lives_1.png", {72, 62.4}, {240 + step, -117.6},
                         engine::Vec2{-36, 0}));
    }
    // Shadows sit 9.6 units below their boxes and show the same text. A faint shadow left the
    // white texts unread on the white sky and snow of Finland and Sochi: the shadows are a
    // deep blue rim round the glyphs instead.
    const engine::Color shadow{0.11f, 0.21f, 0.34f, 0.85f};
    e.push_back(text("distance_box_shadow", {-528, -105.6}, 50, shadow, 5));
    e.push_back(text("distance_box", {-528, -96}, 50, std::nullopt));
    e.push_back(text("best_box_shadow", {-528, -189.6}, 25, shadow, 4));
    e.push_back(text("best_box", {-528, -180}, 25, engine::Color{1, 1, 1, 0.85f}));
    e.push_back(icon("bar_back", "hud/progressbar_0.png", {1200, 168}, {1080, -96}));
    // The pivot of -510 is half the width of 1020, so the body's left edge stays at 571.2 when its
    // width changes.
    e.push_back(icon("bar_body", "hud/progressbar_1_c.png", {1020, 28.8}, {571.2, -115.2}, engine::Vec2{-510, 0}));
    // Centred at 566.4 and 14.4 wide, the cap reaches 573.6 and overlaps the body by 2.4 units,
    // leaving no gap.
    e.push_back(icon("bar_left", "hud/progressbar_1_l.png", {14.4, 28.8}, {566.4, -115.2}));

    // The bronze file starts with "medals_" and the other two with "medal_", so the paths are
    // written out and not composed in a loop.
    hud.medals["bronze"] = hudSkeleton("spine/medals/medals_bronze.json", 100, {65, -24});
    hud.medals["silver"] = hudSkeleton("spine/medals/medal_silver.json", 100, {55, -24});
    hud.medals["gold"] = hudSkeleton("spine/medals/medal_gold.json", 100, {40, -24});
    for (const char* kind : {"bronze", "silver", "gold"}) {
        // These file names follow one pattern, so the same kind serves as part of the path and as
        // the map key.
        auto shot = hudSkeleton(std::string("spine/medal_shots/medal_photo_") + kind + ".json", 200, {0, 0});
        shot.duration = 2.67;
        hud.medal_shots[kind] = shot;
    }
    hud.achievement_toast = hudSkeleton("spine/achievement_toast/achievement.json", 150, {0, 0});
    hud.achievement_toast.duration = 5.3;
    for (const char* tag : {"ACHIEVEMENT_A", "ACHIEVEMENT_A_HI", "ACHIEVEMENT_B", "ACHIEVEMENT_B_HI"}) {
        // Indexing creates the entry, so each tag is present with a zero shift.
        hud.achievement_toast.spine.offsets[tag] = {0, 0};
    }
    return hud;
}
