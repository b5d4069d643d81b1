/*
 * Builds the forest environment as one LevelModule value: an ordered list of parallax layers, plus
 * a table of the object kinds that its rows spawn by name. Rows and kinds meet only through
 * strings, so a name listed in a row has its picture, size and anchoring entered under the same
 * key further down. Plain strips need no such entry, because they carry their picture in the layer
 * itself. The meadow builds on this module: it shares the padding layer and names the top leaves
 * without entering them itself.
 */
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "config/levels/LevelBuilders.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {

const std::vector<std::string> FOREST = {"colombia-forest"};

// "cf06_trees_01" is drawn from "colombia-forest_06_trees_01.png".
std::string image(const std::string& kind) { return "colombia-forest_" + kind.substr(2) + ".png"; }

// Pairs names and sizes by index, so sizes needs at least as many entries as names; a shorter list
// would be read past its end. A name already in the table is overwritten. The hanging flag has to
// suit the row: hanging kinds go with the offset 1536 here, standing kinds with the lower ranges.
void addKinds(LevelModule& m, const std::vector<std::string>& names, const std::vector<engine::Vec2>& sizes,
              bool hanging) {
    for (size_t i = 0; i < names.size(); ++i) {
        m.objects[names[i]] =
            hanging ? hangingKind(image(names[i]), sizes[i]) : standingKind(image(names[i]), sizes[i]);
    }
}

// Works on its own copy of the row and changes only start, so whatever else row() has set stays as
// it was.
SpawnRow from(SpawnRow r, double start) {
    r.start = start;
    return r;
}

}  // namespace

LevelModule colombiaForest() {
    // Foreground rows begin half an airport (times their factor) in, behind the airport's pictures.
    const double A2 = AIRPORT_LEN / 2;
    LevelModule m;
    // A reference, so the pushes below fill the module that is returned.
    auto& p = m.parallaxes;
    // Both ends of each range are equal, so the objects get no spread in height: 1536 is the
    // height of the background picture, 0 the ground.
    const std::map<std::string, Range> top = {{"standing", {1536, 1536}}};
    const std::map<std::string, Range> ground = {{"standing", {0, 0}}};

    p.push_back(backgroundLayer(FOREST, 0, 0, "colombia-forest_00_background.png", {2048, 1536}, 768));
    p.push_back(backgroundLayer(FOREST, 1, 0.1, "colombia-forest_01_blurry_forest.png", {3600, 1100}, 900));
    p.push_back(backgroundLayer(FOREST, 2, 0.2, "colombia-forest_02_grass.png", {3800, 420}, 520));
    p.push_back(backgroundLayer(FOREST, 3, 0.3, "colombia-forest_03_fog.png", {4000, 500}, 700));
    p.push_back(backgroundLayer(FOREST, 4, 0.4, "colombia-forest_04_trees.png", {3600, 1200}, 900));
    p.push_back(backgroundLayer(FOREST, 5, 0.5, "colombia-forest_05_grass.png", {3800, 380}, 460));
    p.push_back(rowLayer(FOREST, 6, 0.6, row(400, 150, 70, numbered("cf06_trees_", 1, 9)), top));
    p.push_back(backgroundLayer(FOREST, 7, 0.65, "colombia-forest_07_fog.png", {4000, 460}, 620));
    p.push_back(backgroundLayer(FOREST, 8, 0.6, "colombia-forest_08_grass.png", {3900, 360}, 420));
    p.push_back(backgroundLayer(FOREST, 9, 0.65, "colombia-forest_09_grass.png", {3900, 340}, 380));
    p.push_back(backgroundLayer(FOREST, 10, 0.7, "colombia-forest_10_fog.png", {4000, 420}, 520));
    p.push_back(rowLayer(FOREST, 11, 0.78, row(40, 15, 50, numbered("cf11_light_", 1, 6)), {{"standing", {650, 800}}}));
    p.push_back(
        rowLayer(FOREST, 12, 0.8, row(1500, 400, 40, numbered("cf12_trees_", 1, 3)), {{"standing", {250, 300}}}));
    p.push_back(
        rowLayer(FOREST, 13, 0.85, row(1500, 400, 60, numbered("cf13_trees_", 1, 5)), {{"standing", {150, 200}}}));
    p.push_back(backgroundLayer(FOREST, 14, 0.9, "colombia-forest_14_back_grass.png", {3944, 400}, 430));
    p.push_back(backgroundLayer(FOREST, 15, 0.95, "colombia-forest_15_track_grass.png", {3944, 300}, 380));
    // 349 is half of 698; taken as a centre height, it puts the lower edge of the track at 0.
    p.push_back(backgroundLayer(FOREST, 16, 1, "colombia-forest_16_track.png", {3944, 698}, 349));

    // Foreground multipliers depend on PADDER_ZOOM, and a smaller divisor gives it more weight:
    // 1.2 loses a ninth of itself times PADDER_ZOOM, while the layers at 2 and above lose half of
    // themselves times it.
    p.push_back(backgroundLayer(FOREST, 117, 1.2 * (1 - PADDER_ZOOM / 9), "colombia-forest_17_front_grass.png",
                                {3400, 260}, 130));
    p.push_back(backgroundLayer(FOREST, 118, 1.4 * (1 - PADDER_ZOOM / 7), "colombia-forest_18_front_grass.png",
                                {3200, 240}, 110));
    // The start uses the plain factor 1.6, without the PADDER_ZOOM term of the multiplier. With an
    // airport of 2000, A2 is 1000 and the row starts at 1600.
    p.push_back(rowLayer(FOREST, 119, 1.6 * (1 - PADDER_ZOOM / 5),
                         from(row(800, 300, 50, numbered("cf19_front_grassies_", 1, 5)), A2 * 1.6), ground));
    p.push_back(rowLayer(FOREST, 120, 1.8 * (1 - PADDER_ZOOM / 4),
                         from(row(1500, 400, 25, numbered("cf20_front_tree_", 1, 2)), A2 * 1.2), ground));
    p.push_back(rowLayer(FOREST, 121, 1.9 * (1 - PADDER_ZOOM / 3),
                         from(row(3000, 500, 60, numbered("cf21_lianas_", 1, 2)), A2 * 1.9), top));
    p.push_back(rowLayer(FOREST, 122, 2 * (1 - PADDER_ZOOM / 2),
                         from(row(1200, 300, 30, numbered("cf22_front_grasss_", 1, 4)), A2 * 2), ground));
    p.push_back(rowLayer(FOREST, 123, 2.1 * (1 - PADDER_ZOOM / 2),
                         from(row(800, 200, 60, numbered("cf23_top_leaves_", 1, 3)), A2 * 2.1), top));

    // The meadow keeps the forest's padding layer.
    auto pad =
        rowLayer({"colombia-forest", "colombia-meadow"}, 124, 2.3 * (1 - PADDER_ZOOM / 2),
                 row(1200, 400, 70, numbered("colombia-forest_ipad_front_layer_object_", 1, 6, 1)), paddingOffsets());
    // The flag and the picture must be set before the push, which stores a copy of pad.
    pad.padding = true;
    // Size and height take the same PADDER_ZOOM, so the picture keeps its proportions and its
    // position relative to its size.
    pad.background = LayerBackground{"colombia-forest_ipad_front_layer_0.png", engine::Vec2{3500, 880} * PADDER_ZOOM,
                                     -250 * PADDER_ZOOM};
    p.push_back(pad);

    // Sizes follow the numbers: cf06_trees_01 gets 520 by 1100 and cf06_trees_09 gets 620 by 1220.
    // Another picture needs a higher last number here and in the row of layer 6, and one more size
    // at the end.
    addKinds(m, numbered("cf06_trees_", 1, 9),
             {{520, 1100},
              {600, 1200},
              {480, 1000},
              {560, 1150},
              {640, 1250},
              {500, 1050},
              {580, 1180},
              {540, 1120},
              {620, 1220}},
             true);
    addKinds(m, numbered("cf11_light_", 1, 6), {{260, 700}, {320, 760}, {220, 640}, {300, 720}, {280, 680}, {340, 780}},
             false);
    addKinds(m, numbered("cf12_trees_", 1, 3), {{600, 1300}, {680, 1350}, {560, 1250}}, false);
    addKinds(m, numbered("cf13_trees_", 1, 5), {{640, 1400}, {700, 1450}, {600, 1380}, {660, 1420}, {720, 1480}},
             false);
    addKinds(m, numbered("cf19_front_grassies_", 1, 5), {{600, 260}, {680, 300}, {540, 240}, {720, 320}, {640, 280}},
             false);
    addKinds(m, numbered("cf20_front_tree_", 1, 2), {{700, 1536}, {760, 1536}}, false);
    addKinds(m, numbered("cf21_lianas_", 1, 2), {{500, 900}, {560, 1000}}, true);
    addKinds(m, numbered("cf22_front_grasss_", 1, 4), {{800, 300}, {740, 280}, {860, 320}, {700, 260}}, false);
    // The meadow's row uses these names too and relies on this entry, so renaming them means
    // changing both modules.
    addKinds(m, numbered("cf23_top_leaves_", 1, 3), {{900, 500}, {1000, 540}, {840, 460}}, true);
    // The count 6 has to agree with the last number in the padding row's numbered() call.
    addPaddingKinds(m.objects, "colombia-forest_ipad_front_layer_object_", 6);
    return m;
}

}  // namespace levels
