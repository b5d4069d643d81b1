/*
 * Builds the meadow environment that shares much of its scenery with the forest: its own backdrop
 * and bushes come first, then forest strips near the track, then two light overlays and a front
 * row of leaves. It enters just one object kind, the backlight; the leaf kinds come from
 * colombiaForest(), which also supplies the padding layer for both environments. Both modules
 * therefore have to be loaded for the meadow to be complete.
 */
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "config/levels/LevelBuilders.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {
const std::vector<std::string> MEADOW = {"colombia-meadow"};
}

LevelModule colombiaMeadow() {
    LevelModule m;
    auto& p = m.parallaxes;

    // A slowly moving backdrop instead of a static one.
    p.push_back(backgroundLayer(MEADOW, 0, 0.1, "colombia-meadow_00_background.png", {6792, 1536}, 768));
    p.push_back(backgroundLayer(MEADOW, 1, 0.13, "colombia-meadow_01_bushes.png", {3800, 500}, 760));
    p.push_back(backgroundLayer(MEADOW, 2, 0.2, "colombia-meadow_02_bushes.png", {3800, 480}, 680));
    // A row with a single name, so the same backlight picture repeats; its kind is entered at the
    // end of the function.
    p.push_back(rowLayer(MEADOW, 3, 0.3, row(1500, 400, 50, {"cm03_backlight"}), {{"standing", {0, 0}}}));
    p.push_back(backgroundLayer(MEADOW, 4, 0.4, "colombia-meadow_04_bushes.png", {3900, 460}, 600));
    p.push_back(backgroundLayer(MEADOW, 5, 0.5, "colombia-meadow_05_bushes.png", {3900, 440}, 540));
    p.push_back(backgroundLayer(MEADOW, 6, 0.6, "colombia-meadow_06_grass.png", {3944, 400}, 480));
    p.push_back(backgroundLayer(MEADOW, 9, 0.7, "colombia-meadow_09_grass.png", {3944, 380}, 440));
    // The forest's strips near the track, at the meadow's own speeds.
    p.push_back(backgroundLayer(MEADOW, 14, 0.8, "colombia-forest_14_back_grass.png", {3944, 400}, 430));
    // This strip and the track below keep the forest's multipliers, 0.95 and 1; the back grass
    // above moves at 0.8 instead of the forest's 0.9.
    p.push_back(backgroundLayer(MEADOW, 15, 0.95, "colombia-forest_15_track_grass.png", {3944, 300}, 380));
    p.push_back(backgroundLayer(MEADOW, 16, 1, "colombia-forest_16_track.png", {3944, 698}, 349));
    auto light = backgroundLayer(MEADOW, 17, 0.2, "colombia-meadow_16_light_slow_additive.png", {3600, 1536}, 768);
    // The flag belongs to the layer's background, which backgroundLayer() has filled in, and must
    // be set before the push copies the layer.
    light.background->additive = true;
    p.push_back(light);
    auto groundLight =
        backgroundLayer(MEADOW, 18, 0.2, "colombia-meadow_16_ground_light_slow_additive.png", {3600, 600}, 300);
    groundLight.background->additive = true;
    p.push_back(groundLight);
    p.push_back(backgroundLayer(MEADOW, 117, 1.2 * (1 - PADDER_ZOOM / 9), "colombia-forest_17_front_grass.png",
                                {3400, 260}, 130));
    p.push_back(backgroundLayer(MEADOW, 118, 1.4 * (1 - PADDER_ZOOM / 7.5), "colombia-forest_18_front_grass.png",
                                {3200, 240}, 110));
    // No leaves over the airport at the meadow's end.
    auto leaves = row(800, 200, 20, numbered("cf23_top_leaves_", 1, 3));
    // With a meadow of 10000 and an airport of 2000 this gives (10000 - 1000) * 2 = 18000. No
    // start is set, so the leaves may begin where row() puts them.
    leaves.ends = (COLOMBIAMEADOW_LEN - AIRPORT_LEN / 2) * 2;
    p.push_back(rowLayer(MEADOW, 123, 2.1 * (1 - PADDER_ZOOM / 2), leaves, {{"standing", {1536, 1536}}}));

    m.objects["cm03_backlight"] = standingKind("colombia-meadow_03_backlight.png", {1400, 900});
    return m;
}

}  // namespace levels
