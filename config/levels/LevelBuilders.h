#pragma once
#include <string>
#include <vector>

#include "config/levels/LayerDescription.h"
#include "config/levels/ObjectKind.h"

// Small constructors that keep the environment tables readable.
namespace levels {

// Kind names prefix + number for numbers from..to, numbers written with `digits` digits.
std::vector<std::string> numbered(const std::string& prefix, int from, int to, int digits = 2);

LayerDescription backgroundLayer(std::vector<std::string> env, double order, double multiplier, std::string image,
                                 engine::Vec2 size, double offsetY);

LayerDescription rowLayer(std::vector<std::string> env, double order, double multiplier, SpawnRow row,
                          std::map<std::string, Range> offsets);

SpawnRow row(double distance, double jitter, double probability, std::vector<std::string> objects);

// An image scenery kind ("GameObject") of the given offset class.
ObjectKind imageKind(std::string image, engine::Vec2 size, engine::Vec2 offset, std::string offsetClass = "standing");

// An image kind that stands on the ground: offset (0, h/2).
ObjectKind standingKind(std::string image, engine::Vec2 size, std::string offsetClass = "standing");
// An image kind that hangs from its y: offset (0, -h/2).
ObjectKind hangingKind(std::string image, engine::Vec2 size, std::string offsetClass = "standing");

// The padding layer's objects prefix + "1" .. prefix + count, images named after them, sized
// by PADDER_ZOOM; the first two thirds stand, the rest use the "hanging" range.
void addPaddingKinds(std::map<std::string, ObjectKind>& objects, const std::string& prefix, int count);

// Padding offsets shared by the environments' padding layers.
std::map<std::string, Range> paddingOffsets();

}  // namespace levels
