/*
 * Builds the airport from single large pictures, spread over layers that differ in depth. Layers
 * at order 90 lie behind the skier, who is drawn at 100, and those from 101 up pass in front. Most
 * pictures are placed once at the layer's start and reach their position through the x of their
 * own offset. Two ceiling strips are repeated instead.
 */
#include "config/GameConstants.h"
#include "config/levels/LevelBuilders.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {

// A row this long places exactly one object, at the start of the layer.
constexpr double ONCE = 100000000;

// Places every listed kind, with no chance and no jitter involved. The range sets the height of
// the anchor: the floor, the ceiling or a fixed level.
LayerDescription piecesLayer(double order, double multiplier, const std::vector<std::string>& kinds, Range standing,
                             double distance = ONCE) {
    LayerDescription layer;
    layer.env = {"airport"};
    layer.order = order;
    layer.multiplier = multiplier;
    std::vector<SpawnRow> rows;
    for (const auto& kind : kinds) {
        // One row for each kind, since a row naming several would pick just one of them at random.
        SpawnRow r = row(distance, 0, 100, {kind});
        // Comparing doubles with != works because the default argument is this very constant. Only
        // repeated strips need an end: a step of 1345 over 11619 units starts nine tiles, the last
        // at 10760.
        if (distance != ONCE) {
            r.ends = AIRPORT_LEN;
        }
        rows.push_back(r);
    }
    layer.object_distribution = rows;
    // Ceiling pieces use the class "standing" as well, because imageKind assigns it by default.
    // The range makes the difference.
    layer.object_offsets = {{"standing", standing}};
    return layer;
}

// "air10_sign_change" is drawn from "airport_10_sign_change.png".
ObjectKind piece(const std::string& kind, engine::Vec2 size, engine::Vec2 offset) {
    // Cuts off the leading "air", so a kind's name must begin with those three letters.
    return imageKind("airport_" + kind.substr(3) + ".png", size, offset);
}

}  // namespace

LevelModule airport() {
    LevelModule m;
    auto& p = m.parallaxes;
    const Range floor = {0, 0};
    // The height of the background pictures, so pieces anchored here hang from their top edge.
    const Range ceiling = {1536, 1536};

    p.push_back(piecesLayer(90, 1, {"air00_background_01"}, floor));
    p.push_back(piecesLayer(90.1, 1, {"air00_background_02"}, floor));
    p.push_back(piecesLayer(
        101, 1.1, {"air01_sign_arrivals", "air01_sign_departures", "air01_sign_arrow", "air01_sign_takeoff"}, ceiling));
    p.push_back(piecesLayer(102, 1, {"air02_xray"}, {270, 270}));
    // Ordered just above the machine, so the skeleton is drawn over it.
    p.push_back(piecesLayer(102.5, 1, {"air02_xray_brek"}, {270, 270}));
    // Strips repeated along the whole airport.
    p.push_back(piecesLayer(103, 1.3, {"air03_farm"}, ceiling, 1345));
    p.push_back(piecesLayer(104, 1.4, {"air04_farm"}, ceiling, 2648));
    p.push_back(piecesLayer(105, 1.5, {"air05_fence"}, floor));
    p.push_back(piecesLayer(106, 1.6, {"air06_bags"}, floor));
    p.push_back(piecesLayer(107, 1.7, {"air07_column_01", "air07_column_02"}, floor));
    p.push_back(piecesLayer(108, 1.8, {"air08_bags"}, floor));
    p.push_back(piecesLayer(109, 1.9, {"air09_sign_exit", "air10_sign_change"}, ceiling));

    // The two halves cover the airport exactly; every other piece sits by its offset's x.
    m.objects["air00_background_01"] = piece("air00_background_01", {6000, 1536}, {3000, 768});
    // Centred at 8809.5 and 5619 wide, it spans 6000 to 11619 and meets the first half without a
    // gap.
    m.objects["air00_background_02"] = piece("air00_background_02", {5619, 1536}, {8809.5, 768});
    // The y of a ceiling piece is minus half its height, here 524 / 2, which puts its upper edge
    // on the ceiling. Floor pieces use plus half.
    m.objects["air01_sign_arrivals"] = piece("air01_sign_arrivals", {874, 524}, {9800, -262});
    m.objects["air01_sign_departures"] = piece("air01_sign_departures", {872, 545}, {3000, -272.5});
    m.objects["air01_sign_takeoff"] = piece("air01_sign_takeoff", {455, 656}, {300, -328});
    m.objects["air01_sign_arrow"] = piece("air01_sign_arrow", {290, 547}, {6500, -273.5});
    m.objects["air02_xray"] = piece("air02_xray", {966, 641}, {5900, 320.5});
    m.objects["air03_farm"] = piece("air03_farm", {1345, 148}, {672.5, -74});
    m.objects["air04_farm"] = piece("air04_farm", {2648, 266}, {1324, -133});
    m.objects["air05_fence"] = piece("air05_fence", {6360, 266}, {8680, 133});
    m.objects["air06_bags"] = piece("air06_bags", {8281, 372}, {9140.5, 186});
    m.objects["air07_column_01"] = piece("air07_column_01", {690, 1536}, {4000, 768});
    // An x beyond the airport's 11619 units occurs only in layers with a multiplier above 1, which
    // scroll faster than the track.
    m.objects["air07_column_02"] = piece("air07_column_02", {686, 1536}, {14500, 768});
    m.objects["air08_bags"] = piece("air08_bags", {7204, 451}, {10602, 225.5});
    m.objects["air09_sign_exit"] = piece("air09_sign_exit", {845, 1286}, {14422.5, -643});
    m.objects["air10_sign_change"] = piece("air10_sign_change", {682, 877}, {8422.5, -438.5});

    // The hero's x-ray picture stays hidden until the skier passes the machine drawn behind it.
    ObjectKind xray;
    // Filled in by hand because piece makes only image kinds. The skeleton keeps scale 1, without
    // TRACK_OBJ_ZOOM, to fit the machine's picture.
    xray.class_ = "GameObject";
    xray.offset_class = "standing";
    // The same x as the machine's, so the two must be moved together.
    xray.offset = {5900, 327.5};
    xray.spine =
        ObjectSpine{"spine/xray/brek_xray.json", 1, std::nullopt, {{"idle", {"animation"}}, {"active", {"animation"}}}};
    xray.activatable = true;
    // This is 200 units less than the picture's x, so moving the machine means changing this value
    // too.
    xray.activation_offset = 5700;
    m.objects["air02_xray_brek"] = xray;
    return m;
}

}  // namespace levels
