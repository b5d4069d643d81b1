/*
 * Builds the Sochi meadow and, through the layers marked SHARED, most of the race track's scenery
 * as well. Layers marked MEADOW are those that sochiTrack() replaces or leaves out, so the two
 * modules have to be changed together. Tree, flag and padding kinds are entered here for both
 * environments, while the distant fans used by a row here are entered by sochiTrack(). Foreground
 * flags and trees are confined to a stretch between the airports.
 */
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "config/levels/LevelBuilders.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {

// Most layers run on without a seam from the meadow into the race track.
const std::vector<std::string> SHARED = {"sochi-meadow", "sochi-track"};
const std::vector<std::string> MEADOW = {"sochi-meadow"};

// Sets both limits and leaves the rest of the row alone. With an airport of 2000, a track of 10000
// and a factor of 1.4, the row runs from 1400 to 12600.
SpawnRow window(SpawnRow r, double factor) {
    r.start = AIRPORT_LEN / 2 * factor;
    r.ends = (SOCHITRACK_LEN - AIRPORT_LEN / 2) * factor;
    return r;
}

}  // namespace

LevelModule sochiMeadow() {
    LevelModule m;
    auto& p = m.parallaxes;

    p.push_back(backgroundLayer(SHARED, 0, 0, "sochi_00_background.png", {2048, 1536}, 768));
    p.push_back(backgroundLayer(SHARED, 1, 0.1, "sochi_01_mountains.png", {3600, 900}, 1000));
    p.push_back(backgroundLayer(SHARED, 2, 0.2, "sochi_02_trees.png", {3800, 700}, 900));
    p.push_back(backgroundLayer(SHARED, 3, 0.3, "sochi_03_snow.png", {3900, 500}, 700));
    p.push_back(backgroundLayer(SHARED, 4, 0.4, "sochi_04_trees.png", {3900, 640}, 780));
    p.push_back(backgroundLayer(SHARED, 5, 0.5, "sochi_05_snow.png", {3944, 460}, 600));
    // Order 5.5 slips the fans between layers 5 and 6 without renumbering. The track has its own
    // fan row at the same order with other row settings, so this one is limited to the meadow.
    p.push_back(
        rowLayer(MEADOW, 5.5, 0.55, row(600, 200, 20, numbered("far_fan_", 1, 6, 1)), {{"standing", {900, 1000}}}));
    p.push_back(
        rowLayer(SHARED, 6, 0.6, row(600, 100, 100, numbered("sm06_trees_", 1, 5)), {{"standing", {1486, 1586}}}));
    p.push_back(backgroundLayer(SHARED, 7, 0.7, "sochi_07_snow.png", {3944, 420}, 480));
    // Limited to the meadow because the track puts its fence at order 8.
    p.push_back(
        rowLayer(MEADOW, 8, 0.8, row(1100, 300, 100, numbered("sm08_trees_", 1, 5)), {{"standing", {1436, 1586}}}));
    p.push_back(
        rowLayer(SHARED, 9, 0.9, row(1100, 50, 100, numbered("sm09_flag_", 1, 5)), {{"standing", {1516, 1556}}}));
    p.push_back(backgroundLayer(SHARED, 10, 1, "sochi_10_track.png", {3944, 560}, 280));
    p.push_back(
        backgroundLayer(SHARED, 111, 1.2 * (1 - PADDER_ZOOM / 9), "sochi_11_track_front.png", {3400, 240}, 120));
    // window() gets the plain 1.4, not the multiplier reduced by PADDER_ZOOM; the other two
    // windowed rows do the same with 1.8 and 2.2.
    p.push_back(rowLayer(SHARED, 112, 1.4 * (1 - PADDER_ZOOM / 7),
                         window(row(2021.25, 87.5, 100, numbered("sm12_flag_", 1, 2)), 1.4), {{"standing", {-50, 0}}}));
    p.push_back(
        backgroundLayer(SHARED, 113, 1.6 * (1 - PADDER_ZOOM / 5.5), "sochi_13_front_snow.png", {3200, 220}, 110));
    p.push_back(rowLayer(SHARED, 114, 1.8 * (1 - PADDER_ZOOM / 4),
                         window(row(2351.25, 112.5, 100, numbered("sm14_flag_", 1, 2)), 1.8),
                         {{"standing", {-50, 0}}}));
    p.push_back(backgroundLayer(SHARED, 115, 2 * (1 - PADDER_ZOOM / 3), "sochi_15_front_line.png", {3000, 160}, 80));
    p.push_back(rowLayer(SHARED, 116, 2.2 * (1 - PADDER_ZOOM / 2),
                         window(row(500, 200, 20, numbered("sm16_trees_", 1, 4)), 2.2), {{"standing", {-100, 0}}}));
    auto pad = rowLayer(SHARED, 117, 2.4 * (1 - PADDER_ZOOM / 2),
                        row(1200, 400, 70, numbered("sochi_ipad_front_layer_object_", 1, 7, 1)), paddingOffsets());
    // Complete pad before pushing it, as the list keeps a copy.
    pad.padding = true;
    pad.background =
        LayerBackground{"sochi_ipad_front_layer_0.png", engine::Vec2{3500, 995} * PADDER_ZOOM, -180 * PADDER_ZOOM};
    p.push_back(pad);

    // Tree rows hang from the top; the meadow's nearer row reuses the far pictures, larger.
    const std::vector<engine::Vec2> trees = {{520, 420}, {600, 460}, {480, 400}, {560, 440}, {640, 480}};
    for (int i = 1; i <= 5; ++i) {
        // The fixed "0" gives the two-digit names that numbered() makes, and holds only while i
        // stays below 10.
        const std::string n = "0" + std::to_string(i);
        m.objects["sm06_trees_" + n] = hangingKind("sochi_06_trees_" + n + ".png", trees[i - 1]);
        // Scaling by 1.4 turns the first tree's 520 by 420 into 728 by 588, from the same picture
        // file.
        m.objects["sm08_trees_" + n] = hangingKind("sochi_06_trees_" + n + ".png", trees[i - 1] * 1.4);
        m.objects["sm09_flag_" + n] = hangingKind("sochi_09_flag_" + n + ".png", {300, 380});
    }
    m.objects["sm12_flag_01"] = standingKind("sochi_12_flag_01.png", {420, 900});
    m.objects["sm12_flag_02"] = standingKind("sochi_12_flag_02.png", {460, 940});
    m.objects["sm14_flag_01"] = standingKind("sochi_14_flag_01.png", {480, 1000});
    m.objects["sm14_flag_02"] = standingKind("sochi_14_flag_02.png", {520, 1040});
    // As tall as the background picture, so a tree standing at offset 0 reaches up to 1536.
    const std::vector<engine::Vec2> front = {{700, 1536}, {760, 1536}, {640, 1536}, {720, 1536}};
    for (int i = 1; i <= 4; ++i) {
        const std::string n = "0" + std::to_string(i);
        m.objects["sm16_trees_" + n] = standingKind("sochi_16_trees_" + n + ".png", front[i - 1]);
    }
    // The 7 must agree with the last number of the padding row above.
    addPaddingKinds(m.objects, "sochi_ipad_front_layer_object_", 7);
    return m;
}

}  // namespace levels
