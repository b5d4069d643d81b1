/*
 * Builds the mountain environment from three rows of distant ranges, snow and track strips, and a
 * sparse foreground that ends before the airport. Layers name their objects by string, and the
 * second half of the function enters a kind for each of those names. Keys and file names are
 * numbered differently for the ranges, so two formats have to be kept in step. The padding layer
 * is not made here but comes from finland().
 */
#include <cstdio>

#include "config/GameConstants.h"
#include "config/levels/LevelBuilders.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {

const std::vector<std::string> MOUNTAINS = {"mountains"};

// "m03_mountains_5" is drawn from "mountains_03_mountains_05.png".
std::string image(int layer, const std::string& name, int number) {
    // snprintf cuts the name off rather than writing past the buffer, so a name needing more than
    // 95 characters would point to the wrong picture.
    char file[96];
    std::snprintf(file, sizeof file, "mountains_%02d_%s_%02d.png", layer, name.c_str(), number);
    return file;
}

// Enters one kind per size, numbered from 1. offsetsY must have at least as many values as sizes,
// because both are read with the same index.
void addRange(LevelModule& m, int layer, const std::string& name, const std::vector<engine::Vec2>& sizes,
              const std::vector<double>& offsetsY) {
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        char kind[64];
        // The key has no leading zero in its last number, unlike the file: layer 3, number 5 gives
        // "m03_mountains_5". The rows below spell the keys this way.
        std::snprintf(kind, sizeof kind, "m%02d_%s_%d", layer, name.c_str(), number);
        m.objects[kind] = imageKind(image(layer, name, number), sizes[i], {0, offsetsY[i]});
    }
}

}  // namespace

LevelModule mountains() {
    // No foreground covers the airport at the end of the mountains.
    const double E = MOUNTAINS_LEN - AIRPORT_LEN / 2;
    LevelModule m;
    auto& p = m.parallaxes;
    const std::map<std::string, Range> top = {{"standing", {1536, 1536}}};

    p.push_back(backgroundLayer(MOUNTAINS, 0, 0, "mountains_00_background.png", {2048, 1536}, 768));
    p.push_back(rowLayer(MOUNTAINS, 1, 0.2, row(1500, 300, 100, {"m01_mountains_1", "m01_mountains_2"}), top));
    p.push_back(rowLayer(MOUNTAINS, 2, 0.4,
                         row(1700, 400, 100, {"m02_mountains_1", "m02_mountains_2", "m02_mountains_3"}), top));
    p.push_back(
        rowLayer(MOUNTAINS, 3, 0.6,
                 row(1800, 400, 100,
                     {"m03_mountains_1", "m03_mountains_2", "m03_mountains_3", "m03_mountains_4", "m03_mountains_5"}),
                 top));
    p.push_back(backgroundLayer(MOUNTAINS, 4, 0.7, "mountains_04_snow.png", {4100, 700}, 560));
    p.push_back(backgroundLayer(MOUNTAINS, 5, 0.8, "mountains_05_track.png", {4200, 560}, 380));
    p.push_back(backgroundLayer(MOUNTAINS, 6, 1, "mountains_06_track.png", {4243, 527}, 263.5));
    p.push_back(backgroundLayer(MOUNTAINS, 107, 1, "mountains_07_front.png", {4243, 200}, 100));
    // A layer with no picture set and an explicitly empty list of rows; it takes order 108 between
    // the front strip and the stones.
    LayerDescription empty;
    empty.env = MOUNTAINS;
    empty.order = 108;
    empty.multiplier = 1;
    empty.object_distribution = std::vector<SpawnRow>{};
    p.push_back(empty);
    auto stones = row(1500, 400, 60, {"m09_stone_01"});
    // With E at 9000 the stones end at 10800. The row is copied into the layer, so the end must be
    // set before rowLayer() is called.
    stones.ends = E * 1.2;
    p.push_back(rowLayer(MOUNTAINS, 109, 1.2, stones, {{"standing", {20, 60}}}));
    p.push_back(backgroundLayer(MOUNTAINS, 110, 1.3, "mountains_10_snow.png", {3200, 240}, 150));
    p.push_back(backgroundLayer(MOUNTAINS, 111, 1.6, "mountains_11_snow.png", {3000, 260}, 130));
    auto front = row(1400, 400, 80, numbered("m12_front_stuff_", 1, 4));
    front.ends = E * 1.8;
    p.push_back(rowLayer(MOUNTAINS, 112, 1.8, front, {{"standing", {0, 0}}}));

    // Far ranges hang from the top of the scene.
    addRange(m, 1, "mountains", {{2600, 640}, {2900, 700}}, {-320, -350});
    addRange(m, 2, "mountains", {{2800, 760}, {3100, 720}, {2500, 800}}, {-380, -360, -400});
    addRange(m, 3, "mountains", {{3000, 820}, {2700, 880}, {3300, 800}, {2900, 860}, {3253, 836}},
             {-410, -440, -400, -430, -408});
    // 103 is half the height of 206, which puts the lower edge of the stone at the row's offset.
    m.objects["m09_stone_01"] = imageKind("mountains_09_stone_01.png", {723, 206}, {0, 103});
    const std::vector<engine::Vec2> stuff = {{700, 300}, {820, 260}, {600, 340}, {760, 280}};
    // Numbers run from 1 and the sizes from 0, hence i - 1. The limit 4 must match both the size
    // list and the numbered() call of layer 112.
    for (int i = 1; i <= 4; ++i) {
        char kind[32];
        char file[64];
        // Two digits here, since numbered() makes names such as "m12_front_stuff_01" by default.
        std::snprintf(kind, sizeof kind, "m12_front_stuff_%02d", i);
        std::snprintf(file, sizeof file, "mountains_12_front_stuff_%02d.png", i);
        m.objects[kind] = standingKind(file, stuff[i - 1]);
    }
    return m;
}

}  // namespace levels
