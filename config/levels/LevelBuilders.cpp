/*
 * Fills in layer, row and kind structures for the environment modules, leaving unnamed fields at
 * their defaults. Row builders nest: row makes a spawn row and rowLayer wraps it into a layer. The
 * standing and hanging kinds both go through imageKind and differ only in the sign of the vertical
 * offset.
 */
#include "config/levels/LevelBuilders.h"

#include <cstdio>

#include "config/Screen.h"

namespace levels {

std::vector<std::string> numbered(const std::string& prefix, int from, int to, int digits) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        char number[16];
        // The width comes from digits and is filled with zeros: 7 with two digits gives "07",
        // while 123 stays "123".
        std::snprintf(number, sizeof number, "%0*d", digits, i);
        names.push_back(prefix + number);
    }
    return names;
}

LayerDescription backgroundLayer(std::vector<std::string> env, double order, double multiplier, std::string image,
                                 engine::Vec2 size, double offsetY) {
    LayerDescription layer;
    layer.env = std::move(env);
    layer.order = order;
    layer.multiplier = multiplier;
    layer.background = LayerBackground{std::move(image), size, offsetY, false};
    return layer;
}

LayerDescription rowLayer(std::vector<std::string> env, double order, double multiplier, SpawnRow row,
                          std::map<std::string, Range> offsets) {
    LayerDescription layer;
    layer.env = std::move(env);
    layer.order = order;
    layer.multiplier = multiplier;
    layer.object_distribution = std::vector<SpawnRow>{std::move(row)};
    layer.object_offsets = std::move(offsets);
    return layer;
}

// Leaves start and ends unset, so the row has no window until a caller sets one.
SpawnRow row(double distance, double jitter, double probability, std::vector<std::string> objects) {
    SpawnRow r;
    r.distance = distance;
    r.jitter = jitter;
    r.probability = probability;
    r.objects = std::move(objects);
    return r;
}

ObjectKind imageKind(std::string image, engine::Vec2 size, engine::Vec2 offset, std::string offsetClass) {
    ObjectKind kind;
    kind.class_ = "GameObject";
    kind.offset_class = std::move(offsetClass);
    kind.size = size;
    kind.offset = offset;
    kind.images["default"] = std::move(image);
    return kind;
}

ObjectKind standingKind(std::string image, engine::Vec2 size, std::string offsetClass) {
    // A picture 600 high is centred 300 above its anchor, which puts its lower edge on it.
    return imageKind(std::move(image), size, {0, size.y / 2}, std::move(offsetClass));
}

ObjectKind hangingKind(std::string image, engine::Vec2 size, std::string offsetClass) {
    return imageKind(std::move(image), size, {0, -size.y / 2}, std::move(offsetClass));
}

void addPaddingKinds(std::map<std::string, ObjectKind>& objects, const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i) {
        const std::string name = prefix + std::to_string(i);
        // Varies the sizes without randomness, so they are the same on every run. Object 1 is 540
        // by 650 and object 4 is 500 by 650, before the zoom.
        const engine::Vec2 size = engine::Vec2{500.0 + 40 * (i % 4), 600.0 + 50 * (i % 3)} * PADDER_ZOOM;
        // Integer division rounds down: of 10 objects, 6 stand and 4 hang. The hanging ones still
        // rise from their anchor; only their y range differs.
        objects[name] = standingKind(name + ".png", size, i <= count * 2 / 3 ? "standing" : "hanging");
    }
}

std::map<std::string, Range> paddingOffsets() {
    // Scaled by the same zoom as the sizes, so the overlap between objects keeps its proportions.
    // Equal ends fix the standing y.
    return {{"standing", {-640 * PADDER_ZOOM, -640 * PADDER_ZOOM}},
            {"hanging", {-500 * PADDER_ZOOM, -350 * PADDER_ZOOM}}};
}

}  // namespace levels
