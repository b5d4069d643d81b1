#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"

// Skeleton part of a skeleton object's settings (design units, design scale).
struct SkeletonObjectSpine {
    std::string file;
    double scale = 1;
    double priority = 0;                            // added to every drawable's priority
    std::map<std::string, std::string> animations;  // logical name to animation name
    std::map<std::string, std::string> strings;     // text tag to text
    std::map<std::string, engine::Vec2> offsets;    // text tag to text offset (art units)
    std::map<std::string, double> text_size;        // text tag to text size (art units)
};

// Bobbing of a chaser: amplitude in design units, frequency in radians per second, phase in radians.
struct ChaserVariation {
    double amplitude = 0;
    double frequency = 0;
    double phase = 0;
};

// The record a small animated skeleton object is built from.
struct SkeletonObjectSettings {
    engine::Vec2 offset;  // added to every position given to the object
    SkeletonObjectSpine spine;
    std::optional<ChaserVariation> variation;  // chasers
    std::optional<double> duration;            // medal shots and the achievement toast, seconds
};
