/*
 * Adds roadside boards to four groups of environments and defines the five picture kinds they draw
 * from. Each layer has a single spawn row that picks among all the boards. The names in BOARDS
 * must match the keys filled in below, as rows refer to kinds by name.
 */
#include "config/levels/LevelBuilders.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {

// Sponsor boards of invented brands.
const std::vector<std::string> BOARDS = {"billboard_cocoa", "billboard_wax", "billboard_goggles", "billboard_radio",
                                         "billboard_travel"};

// Takes the multiplier before the order, while rowLayer takes them the other way round. With 30
// percent per 5000 units, a board comes about every 16,700 units on average.
LayerDescription boardLayer(std::vector<std::string> env, double multiplier, double order, double probability,
                            Range standing) {
    return rowLayer(std::move(env), order, multiplier, row(5000, 100, probability, BOARDS), {{"standing", standing}});
}

}  // namespace

LevelModule billboards() {
    LevelModule m;
    m.parallaxes.push_back(boardLayer({"finland"}, 0.4, 6.5, 30, {450, 500}));
    m.parallaxes.push_back(boardLayer({"mountains"}, 0.8, 4.5, 30, {450, 500}));
    m.parallaxes.push_back(boardLayer({"colombia-forest", "colombia-meadow"}, 0.75, 10.5, 20, {550, 600}));
    m.parallaxes.push_back(boardLayer({"sochi-meadow", "sochi-track"}, 0.65, 6.5, 50, {550, 600}));

    // The offset 464 is half of 928, so a board rises from its anchor. The default class
    // "standing" matches the range given in boardLayer.
    m.objects["billboard_cocoa"] = imageKind("billboards/cocoa.png", {764, 928}, {0, 464});
    m.objects["billboard_wax"] = imageKind("billboards/wax.png", {764, 928}, {0, 464});
    m.objects["billboard_goggles"] = imageKind("billboards/goggles.png", {764, 928}, {0, 464});
    m.objects["billboard_radio"] = imageKind("billboards/radio.png", {764, 928}, {0, 464});
    m.objects["billboard_travel"] = imageKind("billboards/travel.png", {1099, 928}, {0, 464});
    return m;
}

}  // namespace levels
