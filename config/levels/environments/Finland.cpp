/*
 * Builds the Finnish winter environment: layers from the still background to the foreground,
 * followed by the object kinds that the rows name. A row's name leads to a kind in the table, and
 * the kind's offset class in turn picks one of the height ranges stored with the layer. Foreground
 * rows are cut off before the airport at the end, each at a distance scaled by its own factor. The
 * padding layer made here also serves the mountains.
 */
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "config/levels/LevelBuilders.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {

const std::vector<std::string> FINLAND = {"finland"};

std::string image(const std::string& name) { return "finland_" + name + ".png"; }

// Names and sizes are matched by index, so sizes must not be the shorter list. offsetClass is
// stored in the kind and has to be a key in the offsets of the layer that spawns it; the default
// suits layers that list only "standing".
void addKinds(LevelModule& m, const std::vector<std::string>& names, const std::vector<engine::Vec2>& sizes,
              bool hanging, const std::string& offsetClass = "standing") {
    for (size_t i = 0; i < names.size(); ++i) {
        m.objects[names[i]] = hanging ? hangingKind(image(names[i]), sizes[i], offsetClass)
                                      : standingKind(image(names[i]), sizes[i], offsetClass);
    }
}

// Returns a changed copy, so it can wrap row() directly inside a rowLayer() call.
SpawnRow ending(SpawnRow r, double ends) {
    r.ends = ends;
    return r;
}

}  // namespace

LevelModule finland() {
    // Foreground rows stop this far (times their factor) into the environment.
    const double E = FINLAND_LEN - AIRPORT_LEN / 2;
    LevelModule m;
    auto& p = m.parallaxes;

    p.push_back(backgroundLayer(FINLAND, 0, 0, "finland_00_background.png", {2048, 1536}, 768));
    p.push_back(backgroundLayer(FINLAND, 1, 0.13, "finland_01_far_trees.png", {2863, 523}, 1274.5));
    p.push_back(rowLayer(FINLAND, 2, 0.2, row(4000, 0, 50, {"0_1_2_sauna"}), {{"standing", {1275, 1275}}}));
    p.push_back(backgroundLayer(FINLAND, 3, 0.23, "finland_02_far_trees.png", {4642, 643}, 1214.5));
    p.push_back(backgroundLayer(FINLAND, 4, 0.33, "finland_03_trees.png", {3309, 1040}, 1016));
    p.push_back(
        rowLayer(FINLAND, 5, 0.5, row(600, 200, 80, numbered("04_vetka_", 1, 4)), {{"standing", {1536, 1536}}}));
    p.push_back(rowLayer(FINLAND, 6, 0.35, row(250, 100, 100, numbered("05_kust_", 1, 8)), {{"standing", {550, 850}}}));
    // Two height classes share this row: trees 1 to 6 hang from exactly 1536, trees 7 and 8 from
    // somewhere between 800 and 1400. The class is chosen where the kinds are entered below.
    p.push_back(rowLayer(FINLAND, 7, 0.67, row(400, 150, 70, numbered("06_tree_", 1, 8)),
                         {{"standing", {1536, 1536}}, {"hanging", {800, 1400}}}));
    auto snow = backgroundLayer(FINLAND, 8, 0.77, "finland_07_snow.png", {4243, 326}, 510);
    // Gives objects on this strip a fixed height of 60, although no row is listed here.
    snow.object_offsets = {{"standing", {60, 60}}};
    p.push_back(snow);
    // The same eight bushes as in layer 6, in a nearer layer with a narrower height range; one set
    // of kinds serves both.
    p.push_back(rowLayer(FINLAND, 9, 0.77, row(400, 100, 100, numbered("05_kust_", 1, 8)), {{"standing", {450, 550}}}));
    // The snow of the track.
    p.push_back(backgroundLayer(FINLAND, 10, 1, "finland_08_track.png", {4243, 527}, 263.5));

    // The end grows with the layer's factor. With an environment of 10000 and an airport of 2000,
    // E is 9000, so this row ends at 9180 and the one at factor 2 ends at 18000.
    p.push_back(rowLayer(FINLAND, 109, 1.02, ending(row(800, 300, 50, numbered("09_vetka_", 1, 4)), E * 1.02),
                         {{"standing", {1536, 1536}}}));
    // The negative end of the range lets a rock sink up to 100 below the ground line.
    p.push_back(rowLayer(FINLAND, 110, 1.1, ending(row(2000, 300, 50, {"10_front_rock"}), E * 1.1),
                         {{"standing", {-100, 10}}}));
    auto frontSnow = backgroundLayer(FINLAND, 111, 1.27, "finland_11_front_snow.png", {3164, 252}, 160);
    // Sets an explicitly empty list of rows, while the offsets below still give a height for
    // objects on this layer. The snow of layer 8 sets only the offsets.
    frontSnow.object_distribution = std::vector<SpawnRow>{};
    frontSnow.object_offsets = {{"standing", {100, 100}}};
    p.push_back(frontSnow);
    auto smoothSnow = backgroundLayer(FINLAND, 112, 1.5, "finland_12_front_snow_smoothed.png", {3037, 262}, 131);
    smoothSnow.object_distribution = std::vector<SpawnRow>{};
    smoothSnow.object_offsets = {{"standing", {60, 60}}};
    p.push_back(smoothSnow);
    p.push_back(rowLayer(FINLAND, 113, 1.67, ending(row(2000, 500, 50, numbered("13_fron_rock_", 1, 3)), E * 1.67),
                         {{"standing", {0, 0}}}));
    p.push_back(rowLayer(FINLAND, 114, 1.83, ending(row(2000, 500, 50, numbered("14_front_rock_", 1, 2)), E * 1.83),
                         {{"standing", {0, 0}}}));
    p.push_back(rowLayer(FINLAND, 115, 2, ending(row(1500, 400, 25, numbered("15_front_tree_", 1, 5)), E * 2),
                         {{"standing", {0, 0}}}));
    // Only the multiplier contains PADDER_ZOOM; the end is worked out from the plain 2.67, as in
    // the next row with 3.3.
    p.push_back(rowLayer(FINLAND, 116, 2.67 * (1 - PADDER_ZOOM / 2),
                         ending(row(3000, 1000, 30, numbered("16_front_topstuff_", 1, 2)), E * 2.67),
                         {{"standing", {1536, 1536}}}));
    p.push_back(rowLayer(FINLAND, 117, 3.3 * (1 - PADDER_ZOOM / 2),
                         ending(row(1200, 400, 60, numbered("17_front_bottomstuff_", 1, 5)), E * 3.3),
                         {{"standing", {0, 0}}}));

    // Fills the strip below the scene on tall screens; the mountains keep it.
    auto pad = rowLayer({"finland", "mountains"}, 118, 3.5 * (1 - PADDER_ZOOM / 2),
                        row(1200, 400, 70, numbered("finland_ipad_front_layer_object_", 1, 13, 1)), paddingOffsets());
    // pad is copied into the list by the push, so these fields have to be complete before it.
    pad.padding = true;
    pad.background =
        LayerBackground{"finland_ipad_front_layer_0.png", engine::Vec2{3500, 880} * PADDER_ZOOM, -250 * PADDER_ZOOM};
    p.push_back(pad);

    // The name starts with a digit and goes into the file name whole, giving
    // "finland_0_1_2_sauna.png".
    m.objects["0_1_2_sauna"] = standingKind(image("0_1_2_sauna"), {640, 460});
    addKinds(m, numbered("04_vetka_", 1, 4), {{900, 420}, {760, 380}, {1040, 460}, {680, 340}}, true);
    addKinds(m, numbered("05_kust_", 1, 8),
             {{420, 260}, {520, 300}, {360, 220}, {600, 320}, {480, 280}, {380, 240}, {560, 300}, {440, 260}}, false);
    addKinds(m, numbered("06_tree_", 1, 6),
             {{560, 1100}, {620, 1180}, {500, 1000}, {580, 1240}, {540, 1060}, {600, 1150}}, true);
    // Entered apart from trees 1 to 6 because these two take their height from the "hanging"
    // range. The first size belongs to tree 7, since the sizes count from the start of each call.
    addKinds(m, numbered("06_tree_", 7, 8), {{380, 600}, {420, 660}}, true, "hanging");
    addKinds(m, numbered("09_vetka_", 1, 4), {{1000, 480}, {880, 420}, {1120, 520}, {820, 400}}, true);
    addKinds(m, {"10_front_rock"}, {{700, 300}}, false);
    // The spelling "fron" is part of the key and of the picture's file name, so it must stay the
    // same here, in the row of layer 113 and on disk.
    addKinds(m, numbered("13_fron_rock_", 1, 3), {{800, 320}, {640, 280}, {900, 360}}, false);
    addKinds(m, numbered("14_front_rock_", 1, 2), {{900, 360}, {760, 320}}, false);
    addKinds(m, numbered("15_front_tree_", 1, 5), {{468, 1536}, {520, 1536}, {440, 1536}, {500, 1536}, {480, 1536}},
             false);
    addKinds(m, numbered("16_front_topstuff_", 1, 2), {{563, 549}, {640, 500}}, true);
    addKinds(m, numbered("17_front_bottomstuff_", 1, 5), {{700, 260}, {600, 220}, {820, 300}, {540, 200}, {760, 280}},
             false);
    // Has to cover the same 13 objects that the padding row names.
    addPaddingKinds(m.objects, "finland_ipad_front_layer_object_", 13);
    return m;
}

}  // namespace levels
